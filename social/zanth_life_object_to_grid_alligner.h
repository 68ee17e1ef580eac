#pragma once
#include "battle/grid_position.h"
#include "engine/core/component.h"

namespace game {

// An object of the idle-life map that stands on a grid cell and makes it unwalkable.
class ZanthLifeObjectToGridAlligner : public engine::Component {
public:
    GridPosition position;
};

}  // namespace game
