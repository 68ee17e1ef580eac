#pragma once
#include "ui/ui_panel.h"

namespace game {

// The hunting tasks offered in the city.
class HuntingTasksPanel : public UiPanel {
public:
    // Fills the task list and opens the panel.
    virtual void SetInfo() { Open(); }
};

}  // namespace game
