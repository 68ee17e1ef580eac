/*
 * Drives the turn cycle of a battle. A player turn opens the grid and the bar, then starts either
 * a countdown or the idle routine; its end moves the index on, and enemy turns follow one index at
 * a time until the index passes the last one and wraps. Both kinds of turn start by drawing a new
 * serial, which makes callbacks left over from earlier turns harmless. In a party battle the index
 * does not advance: the end of a turn is handed to the party manager instead.
 */
#include "battle/turn_battle_manager.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_state_controller.h"
#include "battle/character_base_controller.h"
#include "battle/encounter_manager.h"
#include "battle/enemy_ai.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/log.h"
#include "social/multiplayer_turn_battle_manager.h"
#include "ui/game_controller.h"
#include "ui/slider_timer_widget.h"
#include "ui/ui_controller.h"

#include <fmt/format.h>

namespace game {

namespace {

const Encounter* CurrentEncounter() {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters ? encounters->currentEncounter.get() : nullptr;
}

// Without an encounter this is false too, so false does not prove a single battle.
// SetNextCharacterTurn and EndEnemyTurnNow therefore test CurrentEncounter first.
bool IsPartyBattle() {
    const Encounter* encounter = CurrentEncounter();
    return encounter && encounter->isMultiplayerBattle;
}

// A missing controller reads as a battle that has not ended.
bool IsBattleEnd() {
    BattleController* controller = BattleController::Instance();
    return controller && controller->isBattleEnd;
}

bool IsIdle() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

BattleStateController* States() {
    MainBattleManager* battle = MainBattleManager::Instance();
    BattleController* controller = battle ? battle->battleController.get() : nullptr;
    return controller ? controller->battleStateController.get() : nullptr;
}

GridManager* Grid() {
    MainBattleManager* battle = MainBattleManager::Instance();
    return battle ? battle->gridManager.get() : nullptr;
}

void SetBaseAttackVariant() {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr)
        autoBattle->SetVariant(BattleMultiActionButtonType::BaseAttack);
}

void LockBar() {
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->Lock();
}

}  // namespace

void TurnBattleManager::Initialize() {
    currentIndexTurn = 1;
    OnPlayerTurn();
}

// Leaves the bar locked and the grid hidden until StartPlayerTurnOnMultiplayerBattle opens the
// turn.
void TurnBattleManager::SoftInitialize() {
    currentIndexTurn = 1;
    if (SliderTimerWidget* timer = sliderTimerWidget.get()) timer->CancelTimer();
    LockBar();
    if (GridManager* grid = Grid()) grid->HideGrid();
    SetBaseAttackVariant();
}

void TurnBattleManager::StartPlayerTurnOnMultiplayerBattle() {
    engine::Log::Info("StartPlayerTurnOnMultiplayerBattle");
    currentIndexTurn = 1;
    OnPlayerTurn();
}

void TurnBattleManager::OnPlayerTurn() {
    // Drawn before the bar unlocks, so ends scheduled in the previous turn are already stale when
    // the player can act.
    uint64_t serial = NextSerial();
    wasPlayerBaseAttackInCurrentTurn = false;
    isPlayerTurnLock = false;

    MainBattleManager* battle = MainBattleManager::Instance();
    CharacterBaseController* player = battle && !battle->players.empty() ? battle->players.front().get() : nullptr;
    // The cells are centred on the first entry of players. With an empty list the turn still
    // starts, only without a grid.
    if (GridManager* grid = Grid(); grid && player) grid->ShowAccessibleCells(player->transform().position(), 0);

    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->Unlock();
    SetBaseAttackVariant();

    if (IsIdle()) {
        StartRoutine(IdleTurn(serial));
    } else {
        StartCountdown(ManualTurnSeconds, serial);
    }
}

void TurnBattleManager::StartCountdown(float seconds, uint64_t serial) {
    SliderTimerWidget* timer = sliderTimerWidget.get();
    if (!timer) return;
    // The callback carries the serial of the turn it was started for, and EndPlayerTurn compares
    // it when the time runs out. Without a timer widget no countdown runs at all.
    engine::Ref<TurnBattleManager> self(this);
    timer->StartTimer(seconds, [self, serial] {
        if (TurnBattleManager* turns = self.get()) turns->EndPlayerTurn(serial);
    });
}

// Plays the idle turn in steps and starts the countdown last, so an undisturbed turn takes 0.1 +
// 1.5 = 1.6 seconds, or 1.7 with the extra rune step. The battle or the turn can end during each
// wait, so both are tested again afterwards.
engine::Routine TurnBattleManager::IdleTurn(uint64_t serial) {
    if (IsBattleEnd() || !IsTurnCurrent(serial)) co_return;
    if (MainBattleManager* battle = MainBattleManager::Instance()) battle->TryToUseIdleBattleBar();
    co_await engine::WaitSeconds(IdleStepSeconds);
    if (IsBattleEnd() || !IsTurnCurrent(serial)) co_return;
    if (MainBattleManager* battle = MainBattleManager::Instance()) battle->TryToDoIdlePlayerMultiButtonAction();
    // The action may itself have ended the turn; going on would play a second action in someone
    // else's turn.
    if (!IsTurnCurrent(serial)) co_return;

    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    BattleMultiActionButton* button = autoBattle ? autoBattle->BattleMultiActionButton() : nullptr;
    // If the button still stands on the rune, a second action follows as a base attack, so an idle
    // turn can hold both.
    if (button && button->CurrentType() == BattleMultiActionButtonType::Rune) {
        co_await engine::WaitSeconds(IdleStepSeconds);
        if (IsBattleEnd() || !IsTurnCurrent(serial)) co_return;
        SetBaseAttackVariant();
        if (MainBattleManager* now = MainBattleManager::Instance()) now->TryToDoIdlePlayerMultiButtonAction();
        if (!IsTurnCurrent(serial)) co_return;
    }
    StartCountdown(IdleTurnSeconds, serial);
}

void TurnBattleManager::SetNextCharacterTurn() {
    if (IsBattleEnd() || !CurrentEncounter()) return;
    if (IsPartyBattle()) {
        engine::Log::Info("SetNextCharacterTurn");
        return;
    }
    currentIndexTurn += 1;
    // With a last index of 3 the index runs 1, 2, 3, and the next step, 4, wraps to 1. With no
    // enemies the last index is 1, so 2 wraps at once and the player is on turn again.
    if (currentIndexTurn > GetLastIndex()) {
        currentIndexTurn = 1;
        OnPlayerTurn();
    } else if (currentIndexTurn != 1) {
        OnEnemyTurn();
    } else {
        // Reached when the index was still at its initial 0: 0 + 1 gives the player's turn.
        OnPlayerTurn();
    }
}

int TurnBattleManager::GetLastIndex() const {
    BattleStateController* states = States();
    if (!states || states->enemiesBattleStates.empty()) return 1;
    // Takes the back of the list as the highest index, so the states must stay ordered by
    // turnBattleCharacterIndex. An enemy that is dead but still listed keeps its index, and
    // OnEnemyTurn passes over it.
    return states->enemiesBattleStates.back()->turnBattleCharacterIndex;
}

void TurnBattleManager::OnEnemyTurn() {
    // The new serial must come before the watchdog starts, because the watchdog remembers the
    // value it finds. The watchdog in turn starts before the early returns below, so in a single
    // battle a turn that finds nobody to act still ends after 15 seconds.
    NextSerial();
    StartSingleEnemyTurnTimer();
    LockBar();
    MainBattleManager* battle = MainBattleManager::Instance();
    if (IsBattleEnd() || !battle || !battle->isBattleBegun) return;

    BattleStateController* states = States();
    if (!states) return;
    for (const auto& state : states->enemiesBattleStates) {
        if (!state || state->turnBattleCharacterIndex != currentIndexTurn) continue;
        if (state->isMultiplayerPlayer || state->isDead) {
            // This starts the next turn from inside the loop: if 2 and 3 are dead, both are passed
            // over in nested calls before 4 acts. The return is essential, since currentIndexTurn
            // has changed and further iterations could match it and start that turn twice.
            EndEnemyTurn();
            return;
        }
        BattleCharacter* character = state->battleCharacter.get();
        CharacterBaseController* hub = character ? character->characterBaseController.get() : nullptr;
        EnemyAi* ai = hub ? hub->enemyAi.get() : nullptr;
        // A character without its AI (its model never came) leaves the turn to the watchdog.
        if (ai) ai->OnTurnBegin();
        return;
    }
}

uint64_t TurnBattleManager::BeginControlledTurn() { return NextSerial(); }

// Uses the serial current at the moment of the call, so it cannot detect a late end. Code that
// waits before ending a turn must keep its serial and use the other overload.
void TurnBattleManager::EndPlayerTurn() { EndPlayerTurn(turnSerial); }

void TurnBattleManager::EndPlayerTurn(uint64_t serial) {
    // An end that arrives during an enemy's turn is dropped here without a log entry.
    if (currentIndexTurn != 1) return;
    if (!IsTurnCurrent(serial)) {
        engine::Log::Warning(
            fmt::format("EndPlayerTurn of turn {0} arrived during turn {1}; ignored.", serial, turnSerial));
        return;
    }
    EndPlayerTurnNow();
}

void TurnBattleManager::EndPlayerTurnNow() {
    if (SliderTimerWidget* timer = sliderTimerWidget.get()) timer->CancelTimer();
    LockBar();
    if (GridManager* grid = Grid()) grid->HideGrid();
    SetBaseAttackVariant();
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->DisableRuneAttackCancelOverlays();
    // A rune or spell left armed would fire at the next turn's first tap instead of a walk.
    if (GridManager* grid = Grid()) grid->ClearAttackableCells();
    // Has to come after the cleanup above. With no enemies it runs OnPlayerTurn directly, and
    // locking the bar or hiding the grid afterwards would undo the new turn's setup.
    SetNextCharacterTurn();
    if (IsPartyBattle()) {
        // The turn is over although the index stays 1: no late end of it may report again.
        NextSerial();
        MainBattleManager* battle = MainBattleManager::Instance();
        if (auto* party = battle ? battle->multiplayerTurnBattleManager.get() : nullptr)
            party->HandleEndPlayerTurnEnd();
    }
}

void TurnBattleManager::DelayedEndPlayerTurn(float delay) {
    if (IsIdle()) {
        EndPlayerTurn();
        return;
    }
    // Captured now, not when the delay expires. If turn 7 ends early and two enemies take 8 and 9,
    // the player is back at index 1 in turn 10; the late callback still holds 7 and is refused.
    uint64_t serial = turnSerial;
    engine::Ref<TurnBattleManager> self(this);
    Invoke(
        [self, serial] {
            TurnBattleManager* turns = self.get();
            if (turns && !IsBattleEnd()) turns->EndPlayerTurn(serial);
        },
        delay);
}

void TurnBattleManager::EndEnemyTurn() { EndEnemyTurn(turnSerial); }

// The index is not consulted here, unlike in EndPlayerTurn; the serial alone decides.
void TurnBattleManager::EndEnemyTurn(uint64_t serial) {
    if (!IsTurnCurrent(serial)) {
        engine::Log::Warning(
            fmt::format("EndEnemyTurn of turn {0} arrived during turn {1}; ignored.", serial, turnSerial));
        return;
    }
    EndEnemyTurnNow();
}

void TurnBattleManager::EndEnemyTurnNow() {
    // Stopped before the turn moves on, because SetNextCharacterTurn may start a watchdog for the
    // next enemy, which a later stop would kill.
    StopSingleEnemyTurnTimer();
    if (!CurrentEncounter()) return;
    if (IsPartyBattle()) {
        // Spends the serial before reporting, so a second end of the same turn is refused instead
        // of being reported twice.
        NextSerial();
        MainBattleManager* battle = MainBattleManager::Instance();
        if (auto* party = battle ? battle->multiplayerTurnBattleManager.get() : nullptr) party->HandleEndEnemyTurnEnd();
        return;
    }
    SetNextCharacterTurn();
}

void TurnBattleManager::StartSingleEnemyTurnTimer() {
    StopSingleEnemyTurnTimer();
    // The room watches a party battle's turns.
    if (IsBattleEnd() || IsPartyBattle()) return;
    _singleEnemyTurnTimer = StartRoutine(SingleEnemyTurnTimer(turnSerial));
}

void TurnBattleManager::StopSingleEnemyTurnTimer() {
    if (_singleEnemyTurnTimer) StopRoutine(_singleEnemyTurnTimer);
    // Clearing the handle makes a repeated stop do nothing.
    _singleEnemyTurnTimer = {};
}

engine::Routine TurnBattleManager::SingleEnemyTurnTimer(uint64_t serial) {
    co_await engine::WaitSeconds(EnemyTurnWatchdogSeconds);
    // Second guard beside StopSingleEnemyTurnTimer: a watchdog that outlives its turn finds
    // another serial and leaves without ending or reporting anything.
    if (IsBattleEnd() || !IsTurnCurrent(serial)) co_return;
    EndEnemyTurn(serial);
    GameController::HandleErrorLogToServer("SingleEnemyTurnTimer", "SingleEnemyTurnTimer");
}

void TurnBattleManager::ForceCancelSliderTimer() {
    if (SliderTimerWidget* timer = sliderTimerWidget.get()) timer->CancelTimer();
}

}  // namespace game
