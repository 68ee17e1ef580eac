#pragma once
#include "engine/core/component.h"

namespace game {

// The idle-life map scene's manager.
class ZanthLifeManager : public engine::Component {
public:
    // Shows the accessible cells around the player's figure, within 10 cells.
    void FreeMoving() {}
};

}  // namespace game
