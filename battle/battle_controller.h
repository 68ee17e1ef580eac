#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace game {

// The battle scene's record of the fight as a whole; absent outside the battle scene.
class BattleController : public engine::Component, public engine::FirstLivingInstanceWins<BattleController> {
public:
    bool isBattleStarted = false;
    // Set when the battle stops; delayed battle actions test it before they act.
    bool isBattleEnd = false;

protected:
    void OnStart() override { ClaimInstance(this); }
};

}  // namespace game
