#pragma once
#include "ui/ui_panel.h"

namespace game {

// The daily task chain.
class DailyTasksPanel : public UiPanel {
};

}  // namespace game
