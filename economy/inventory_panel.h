#pragma once
#include "ui/ui_panel.h"

namespace game {

// The bag, the equipment and the battle bars.
class InventoryPanel : public UiPanel {
};

}  // namespace game
