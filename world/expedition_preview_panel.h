#pragma once
#include "ui/ui_panel.h"

namespace game {

// The preview of an expedition group before it is run.
class ExpeditionPreviewPanel : public UiPanel {
};

}  // namespace game
