#pragma once
#include "ui/ui_panel.h"

namespace game {

// The quest stages of an expedition group.
class ExpeditionQuestPanel : public UiPanel {
};

}  // namespace game
