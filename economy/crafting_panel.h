#pragma once
#include "ui/ui_panel.h"

namespace game {

// The crafting recipes and running jobs.
class CraftingPanel : public UiPanel {
};

}  // namespace game
