#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"

namespace game {

class BattleStatusManager;
class BattleUiController;

// The battle scene's record of the fight as a whole; absent outside the battle scene.
class BattleController : public engine::Component, public engine::FirstLivingInstanceWins<BattleController> {
public:
    bool isBattleStarted = false;
    // Set when the battle stops; delayed battle actions test it before they act.
    bool isBattleEnd = false;
    engine::Ref<BattleUiController> battleUiController;
    // Every status of every character of this battle.
    engine::Ref<BattleStatusManager> battleStatusManager;

    // Back to the main interface: the battle stops, a party battle leaves its room and the
    // party (under the global loader), the encounter is cleared. Leaving twice is harmless:
    // without an encounter only the battle stops.
    engine::Task<> LeaveBattle();

protected:
    void OnStart() override { ClaimInstance(this); }
};

}  // namespace game
