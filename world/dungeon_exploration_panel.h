#pragma once
#include "ui/ui_panel.h"

namespace game {

// The grid of a running dungeon exploration.
class DungeonExplorationPanel : public UiPanel {
};

}  // namespace game
