#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>

namespace game {

class SliderTimerWidget;

// Whose turn it is in a battle, and how long a turn may last. The player holds index 1, the
// enemy side 2, 3, ... in registration order; a single battle wraps from the last to 1. In a
// party battle the room names the turns and this manager only starts and ends the local
// player's own.
//
// Every turn gets a serial number when it starts. An end that arrives later than the call
// that scheduled it (the countdown, a delayed end, the watchdog, the idle routine, an attack
// routine) carries the serial it was scheduled in, and ends nothing once that turn is over.
class TurnBattleManager : public engine::Component {
public:
    static constexpr float ManualTurnSeconds = 6.0f;
    static constexpr float IdleTurnSeconds = 1.5f;
    static constexpr float IdleStepSeconds = 0.1f;
    static constexpr float EnemyTurnWatchdogSeconds = 15.0f;

    // The player's visible countdown.
    engine::Ref<SliderTimerWidget> sliderTimerWidget;
    // The turn index whose turn it is; 1 = the player.
    int currentIndexTurn = 0;
    // The player's input is locked during the player's own turn while an attack plays.
    bool isPlayerTurnLock = false;
    engine::RoutineHandle _singleEnemyTurnTimer;
    bool wasPlayerBaseAttackInCurrentTurn = false;
    // The serial of the turn that runs now; 0 before the first.
    uint64_t turnSerial = 0;

    void Initialize();
    // Party battle start: the player's index without a turn yet.
    void SoftInitialize();
    // The party room names the local player.
    void StartPlayerTurnOnMultiplayerBattle();
    void OnPlayerTurn();
    void SetNextCharacterTurn();
    // The turn index of the last enemy-side state; 1 when there is none.
    int GetLastIndex() const;
    void OnEnemyTurn();
    // A party battle hands a monster of its own to the AI: that turn gets a serial of its own.
    uint64_t BeginControlledTurn();
    bool IsTurnCurrent(uint64_t serial) const { return serial == turnSerial; }

    // The current player turn ends.
    void EndPlayerTurn();
    // The player turn `serial` ends, if it is still the current turn.
    void EndPlayerTurn(uint64_t serial);
    // Idle play: at once; manual play after `delay` seconds, for the turn current now.
    void DelayedEndPlayerTurn(float delay);
    void EndEnemyTurn();
    void EndEnemyTurn(uint64_t serial);

    void StartSingleEnemyTurnTimer();
    void StopSingleEnemyTurnTimer();
    void LockPlayerTurn() { isPlayerTurnLock = true; }
    void UnLockPlayerTurn() { isPlayerTurnLock = false; }
    bool IsPlayerTurnLocked() const { return isPlayerTurnLock; }
    bool IsPlayerTurn() const { return currentIndexTurn == 1; }
    // The countdown stops without ending the turn; the action that stopped it ends it.
    void ForceCancelSliderTimer();

private:
    uint64_t NextSerial() { return ++turnSerial; }
    void EndPlayerTurnNow();
    void EndEnemyTurnNow();
    void StartCountdown(float seconds, uint64_t serial);
    engine::Routine IdleTurn(uint64_t serial);
    engine::Routine SingleEnemyTurnTimer(uint64_t serial);
};

}  // namespace game
