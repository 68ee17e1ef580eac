#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/task.h"

#include <string>

namespace game {

class BattleBaseEffectsManager;
class BattleCharacter;
class BattleProjectileManager;
class BattleSpellEffectsManager;
class BattleStateController;
class BattleStatusManager;
class BattleUiController;
struct MonsterData;

// The battle scene's record of the fight as a whole; absent outside the battle scene.
class BattleController : public engine::Component, public engine::FirstLivingInstanceWins<BattleController> {
public:
    // Starts before the battle manager, whose start may begin the battle at once.
    static constexpr int StartOrder = -50;

    engine::Ref<BattleStateController> battleStateController;
    engine::Ref<BattleUiController> battleUiController;
    engine::Ref<BattleSpellEffectsManager> battleSpellEffectsManager;
    engine::Ref<BattleStatusManager> battleStatusManager;
    engine::Ref<BattleProjectileManager> battleProjectileManager;
    engine::Ref<BattleBaseEffectsManager> battleBaseEffectsManager;
    bool isBattleStarted = false;
    // Set when the battle stops; delayed battle actions test it before they act.
    bool isBattleEnd = false;
    // The soul points the result awarded (0 on a loss); the result popup shows this same draw.
    int awardedSoulPoints = 0;

    // The player's state (turn index 1) and one per starting enemy (2, 3, ...).
    void CreateBattleStates();
    // A combatant joining during the battle takes the turn after the last one registered.
    void RegisterEnemyBattleStatesAfterBattleBegin(const MonsterData& monsterData, bool isSummon,
                                                   int summonOwnerTurnIndex, const std::string& multiplayerId);
    // Once the last starting enemy is bound: the HUD's bars, the statuses, the regeneration widgets.
    void Initialize();
    void StopBattle();
    // A loss without confirmation, then back to the main interface.
    void RunAway();
    // Rewards and saves of the finished battle. Acts once per battle: a later call (a run-away
    // tap or a party leave after the result) would add the skill progress again and report a
    // won guild-war or PvP fight as lost.
    void HandleBattleResult(bool isWin);
    bool IsResultHandled() const { return resultHandled_; }
    // The experience of the bound enemies that are not allies, with the experience boost.
    int GetExpGain() const;
    // One battle in ten gives 1 or 2; every call draws anew.
    int GetSoulPointsGain() const;
    // The enemy-side character carrying the party id, else the player when its state does;
    // nobody for the empty id, which every single-battle combatant carries.
    BattleCharacter* GetBattleCharacterByMultiplayerId(const std::string& multiplayerId) const;

    // Back to the main interface: the battle stops, a party battle leaves its room and the
    // party (under the global loader), the encounter is cleared. Leaving twice is harmless:
    // without an encounter only the battle stops.
    engine::Task<> LeaveBattle();

    int ExecutionOrder() const override { return StartOrder; }

protected:
    void OnStart() override;

private:
    bool resultHandled_ = false;
};

}  // namespace game
