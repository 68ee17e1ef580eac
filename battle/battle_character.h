#pragma once
#include "engine/core/component.h"

namespace game {

// A combatant on the battle grid: binds its battle state to its events, brain and status icons.
class BattleCharacter : public engine::Component {
public:
    bool isInitialized = false;
};

}  // namespace game
