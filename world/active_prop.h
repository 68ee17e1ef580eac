#pragma once
#include "battle/grid_cell.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// A pick-up prop on a battle grid cell (gold sack, heal rock, paralyse rock).
class ActiveProp : public engine::Component {
public:
    engine::Ref<GridCell> gridCell;

    // Takes the prop: its cell no longer offers it and the prop object hides.
    void OnGet();
};

}  // namespace game
