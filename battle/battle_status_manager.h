#pragma once
#include "engine/core/component.h"

namespace game {

// The timed statuses of the battle.
class BattleStatusManager : public engine::Component {
public:
    bool isInitialized = false;

    void Initialize() { isInitialized = true; }
};

}  // namespace game
