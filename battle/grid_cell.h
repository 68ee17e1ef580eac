#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// One cell of the battle grid as a scene object.
class GridCell : public engine::Component {
public:
    // A pick-up prop is shown on the cell and not yet taken.
    bool isActivePropActive = false;
    // The shown prop.
    engine::Ref<engine::GameObject> activePropGo;
};

}  // namespace game
