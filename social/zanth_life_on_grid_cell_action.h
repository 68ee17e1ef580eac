#pragma once
#include "battle/grid_position.h"
#include "engine/core/component.h"

#include <functional>

namespace game {

// A cell trigger of the idle-life map, run when the player's figure stops on its cell.
class ZanthLifeOnGridCellAction : public engine::Component {
public:
    GridPosition position;
    std::function<void()> onActionTriggered;
};

}  // namespace game
