/*
 * Measures a combatant's reach in grid steps and carries its attack through to the end of the
 * turn. For the player, TryToPlayerAttack locks the turn and has the events manager strike,
 * OnAfterPlayerAttack reopens the turn for a short window, and the slider timer's callback closes
 * it again. A monster's attack first asks the room in a party battle, then faces the target and
 * strikes. Steps that run later carry the turn serial read at the start, because a timer or
 * routine can fire when another turn is already running.
 */
#include "battle/character_attack_controller.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_random.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "model/game_item.h"
#include "model/monster_data.h"
#include "model/percent_roulette.h"
#include "model/player_item.h"
#include "social/multiplayer_turn_battle_manager.h"
#include "ui/slider_timer_widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

// After an attack the player waits a moment, then keeps a short window before the turn ends.
constexpr float AfterAttackSeconds = 0.5f;
constexpr float IdleAfterAttackSeconds = 0.1f;
// Wait and window add up to 0.5 + 1 = 1.5 s in manual play and to 0.1 + 0.25 = 0.35 s in an idle
// battle.
constexpr float AfterAttackWindowSeconds = 1;
constexpr float IdleAfterAttackWindowSeconds = 0.25f;
// An attack out of reach still ends the turn, after this pause in manual play.
constexpr float OutOfReachEndSeconds = 1;
// How often a combatant next to its target steps aside before attacking, in percent.
constexpr float RoamPercent = 25;

MainBattleManager* Battle() { return MainBattleManager::Instance(); }

// Null when a link of the chain is missing, as with the other lookups here, so callers test the
// pointer before using it.
TurnBattleManager* Turns() {
    MainBattleManager* battle = Battle();
    return battle ? battle->turnBattleManager.get() : nullptr;
}

GridManager* Grid() {
    MainBattleManager* battle = Battle();
    return battle ? battle->gridManager.get() : nullptr;
}

bool IsIdle() {
    MainBattleManager* battle = Battle();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    return idle && idle->isIdleBattle;
}

BattleBarWidget* Bar() {
    BattleController* controller = BattleController::Instance();
    BattleUiController* ui = controller ? controller->battleUiController.get() : nullptr;
    return ui ? ui->battleBarWidget.get() : nullptr;
}

bool HasEncounter() {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters && encounters->currentEncounter;
}

// Without an encounter the battle counts as solo, and TryToMonsterAttack then strikes without
// asking the room.
bool IsPartyBattle() {
    EncounterManager* encounters = EncounterManager::Instance();
    const Encounter* encounter = encounters ? encounters->currentEncounter.get() : nullptr;
    return encounter && encounter->isMultiplayerBattle;
}

AutoBattleManager* AutoBattle() {
    MainBattleManager* battle = Battle();
    return battle ? battle->autoBattleManager.get() : nullptr;
}

}  // namespace

// Writes 3 or nothing: in all other cases the field keeps the value it already had, 1 by default.
void CharacterAttackController::SetAttackDistance() {
    CharacterBaseController* hub = characterBaseController.get();
    const BattleState* state = hub ? hub->battleState.get() : nullptr;
    if (!state || !state->isPlayer) return;
    const PlayerItem* weapon = state->weaponItem.get();
    // A weapon whose quantity has run out, or that has no game item behind it, counts as no
    // weapon.
    if (!weapon || weapon->qty <= 0 || !weapon->gameItem()) return;
    WeaponType type = weapon->gameItem()->weaponTypeEnum;
    if (type == WeaponType::Wand || type == WeaponType::Distance) attackDistance = 3;
}

// Both positions are mapped to grid nodes and the nodes are compared. If either one has no node,
// the raw positions are measured instead.
int CharacterAttackController::GetDistanceToTarget(engine::Vector3 position) const {
    GridManager* grid = Grid();
    Node* own = grid ? grid->GetNodeFromWorldPosition(transform().position()) : nullptr;
    Node* other = grid ? grid->GetNodeFromWorldPosition(position) : nullptr;
    if (own && other) return GridManager::GetGridDistanceBetweenTwoNodes(*own, *other);
    // Off the grid: the same measure on the positions themselves.
    engine::Vector3 d = position - transform().position();
    // One world unit counts as one step here. An offset of (2.6, -1.2) gives max(2.6, 1.2) = 2.6,
    // rounded to 3 steps.
    return static_cast<int>(std::lround(std::max(std::abs(d.x), std::abs(d.y))));
}

bool CharacterAttackController::IsValidDistanceToAttack(engine::Vector3 position, int forcedDistance) const {
    int reach = forcedDistance > 0 ? forcedDistance : attackDistance;
    // The limit is inclusive: with a reach of 1 a neighbour one step away can be hit, diagonal
    // ones too, since the larger axis counts.
    return reach >= GetDistanceToTarget(position);
}

int CharacterAttackController::GetHighestAttackRangeFromAttacks() const {
    const CharacterBaseController* hub = characterBaseController.get();
    const BattleState* state = hub ? hub->battleState.get() : nullptr;
    // Starting at 0 also makes 0 the answer when the state is missing or its ranges are all
    // negative.
    int highest = 0;
    if (state)
        for (const MonsterAttack& attack : state->monsterAttacks) highest = std::max(highest, attack.range);
    return highest;
}

// A null or dead target is refused without ending the turn, so the caller still has to see the
// turn to its end. A living target out of reach does end it.
void CharacterAttackController::TryToPlayerAttack(CharacterBaseController* target) {
    if (!target) {
        engine::Log::Error("TryToPlayerAttack target is null");
        return;
    }
    if (!target->battleState || target->battleState->isDead) {
        engine::Log::Info("Avoid TryToPlayerAttack target is dead!");
        return;
    }
    TurnBattleManager* turns = Turns();
    if (attackDistance < GetDistanceToTarget(target->transform().position())) {
        // An idle battle has nobody to wait for, so the turn ends at once instead of after the
        // pause.
        if (IsIdle()) {
            EndTurnAfterAttackWithDelay();
            return;
        }
        // The turn may change during the pause. Comparing the serial when the callback fires keeps
        // it from ending a turn that began in the meantime.
        uint64_t serial = turns ? turns->turnSerial : 0;
        engine::Ref<CharacterAttackController> self(this);
        Invoke(
            [self, serial] {
                CharacterAttackController* controller = self.get();
                TurnBattleManager* now = Turns();
                if (controller && now && now->IsTurnCurrent(serial)) controller->EndTurnAfterAttackWithDelay();
            },
            OutOfReachEndSeconds);
        return;
    }
    // The running slider timer goes first, so that its callback cannot close the turn in the
    // middle of the attack. The lock then makes ReadBattleTap in the movement code ignore taps
    // until OnAfterPlayerAttack lifts it.
    if (turns) turns->ForceCancelSliderTimer();
    if (GridManager* grid = Grid()) grid->HideGrid();
    if (turns) turns->LockPlayerTurn();
    CharacterBaseController* hub = characterBaseController.get();
    if (CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr)
        animator->RotateToTarget(&target->transform());
    BattleCharacter* self = hub ? hub->battleCharacter.get() : nullptr;
    if (BattleEventsManager* events = self ? self->battleEventsManager.get() : nullptr) {
        // The target has to be set first, because the call that deals the attack takes none.
        events->SetTarget(target->battleCharacter.get());
        events->DealPlayerBaseAttack();
    }
    if (turns) {
        // While this is set, a tap on an enemy is ignored by ReadBattleTap, so the window after
        // the attack serves for walking and not for a second blow.
        turns->wasPlayerBaseAttackInCurrentTurn = true;
        StartRoutine(OnAfterPlayerAttack(turns->turnSerial));
    }
}

// Waits, reopens the controls, lets an idle battle take its follow-up action and starts the timer
// that closes the window. Managers are fetched after the wait, since the battle may have ended
// during it.
engine::Routine CharacterAttackController::OnAfterPlayerAttack(uint64_t serial) {
    // Read once before the wait, so the pause, the follow-up and the window all go by the same
    // mode even if it is switched meanwhile.
    bool idle = IsIdle();
    co_await engine::WaitSeconds(idle ? IdleAfterAttackSeconds : AfterAttackSeconds);
    TurnBattleManager* turns = Turns();
    // The window belongs to the turn of the attack; a later turn has its own.
    if (!turns || !turns->IsTurnCurrent(serial) || !HasEncounter()) co_return;
    if (BattleBarWidget* bar = Bar()) bar->Unlock();
    if (GridManager* grid = Grid()) grid->ShowAccessibleCells(transform().position(), 0);
    if (AutoBattleManager* autoBattle = AutoBattle()) {
        autoBattle->SetVariant(BattleMultiActionButtonType::RunOut);
        autoBattle->UnlockBattleMultiActionButton();
    }
    // ReadBattleTap refuses a locked turn, so without this the player could not use the window to
    // walk.
    turns->UnLockPlayerTurn();
    // The idle follow-up dashes or loots; with both options off the character stays put.
    MainBattleManager* battle = Battle();
    IdleBattleManager* options = battle ? battle->idleBattleManager.get() : nullptr;
    if (idle && options && (options->useRunOut || options->useLoot)) battle->TryToDoIdlePlayerMultiButtonAction();
    // Started after the idle follow-up, so the callback can tell by IsWalking whether that action
    // set the player moving. A tap that starts a walk during the window cancels this timer.
    if (SliderTimerWidget* timer = turns->sliderTimerWidget.get()) {
        engine::Ref<CharacterAttackController> self(this);
        timer->StartTimer(idle ? IdleAfterAttackWindowSeconds : AfterAttackWindowSeconds, [self, serial] {
            CharacterAttackController* controller = self.get();
            TurnBattleManager* now = Turns();
            // A dash or loot walk the idle tap started ends the turn itself when it arrives;
            // ending it here would leave the player stopping mid-walk in the next turn.
            if (controller && now && now->IsTurnCurrent(serial) && !controller->IsWalking())
                controller->LockGridAndUiAfterAutoAttackThenEndTurn();
        });
    }
}

// A missing hub or movement part counts as standing still, which lets the window's timer end the
// turn.
bool CharacterAttackController::IsWalking() const {
    CharacterBaseController* hub = characterBaseController.get();
    CharacterMovement* movement = hub ? hub->characterMovement.get() : nullptr;
    return movement && movement->isMoving;
}

// Takes back what OnAfterPlayerAttack opened: bar, action button, turn and grid. The button
// returns from RunOut to BaseAttack, and the turn ends once everything is locked.
void CharacterAttackController::LockGridAndUiAfterAutoAttackThenEndTurn() {
    if (BattleBarWidget* bar = Bar()) bar->Lock();
    if (AutoBattleManager* autoBattle = AutoBattle()) {
        autoBattle->SetVariant(BattleMultiActionButtonType::BaseAttack);
        autoBattle->LockBattleMultiActionButton();
    }
    TurnBattleManager* turns = Turns();
    if (turns) turns->LockPlayerTurn();
    if (GridManager* grid = Grid()) grid->HideGrid();
    EndTurnAfterAttackWithDelay();
}

void CharacterAttackController::TryToMonsterAttack(CharacterBaseController* target, std::function<void()> callback) {
    TurnBattleManager* turns = Turns();
    // Read before the room is asked, so it names the turn the attack was requested in and not the
    // one running when the answer arrives.
    uint64_t serial = turns ? turns->turnSerial : 0;
    if (!IsPartyBattle()) {
        MonsterAttackNow(target, std::move(callback), serial);
        return;
    }
    MainBattleManager* battle = Battle();
    MultiplayerTurnBattleManager* party = battle ? battle->multiplayerTurnBattleManager.get() : nullptr;
    if (!party) return;
    // The room answers later: the target may have gone by then, and the turn with it.
    engine::Ref<CharacterAttackController> self(this);
    engine::Ref<CharacterBaseController> aimed(target);
    // The lambda is mutable because it moves the callback out of itself, so it is good for a
    // single call. A target that has vanished arrives as null, which MonsterAttackNow handles by
    // ending the enemy turn.
    party->IfPlayerTurn([self, aimed, callback = std::move(callback), serial]() mutable {
        if (CharacterAttackController* controller = self.get())
            controller->MonsterAttackNow(aimed.get(), std::move(callback), serial);
    });
}

void CharacterAttackController::MonsterAttackNow(CharacterBaseController* target, std::function<void()> callback,
                                                 uint64_t serial) {
    if (!target) {
        // The serial goes along because this can run long after the request, when the room's
        // answer was slow.
        if (TurnBattleManager* turns = Turns()) turns->EndEnemyTurn(serial);
        return;
    }
    CharacterBaseController* hub = characterBaseController.get();
    if (CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr)
        animator->RotateToTarget(&target->transform());
    BattleCharacter* self = hub ? hub->battleCharacter.get() : nullptr;
    if (BattleEventsManager* events = self ? self->battleEventsManager.get() : nullptr) {
        events->SetTarget(target->battleCharacter.get());
        // The callback is handed over here; this class does not run it afterwards.
        events->DealMonsterBaseAttack(std::move(callback));
    }
}

// When a condition fails, control falls through to the callback at the bottom. Once MoveTo is
// called the callback belongs to it, hence the early return: running it here as well would make
// the combatant act twice.
void CharacterAttackController::TryToRoam(std::function<void()> callback) {
    CharacterBaseController* hub = characterBaseController.get();
    const BattleState* state = hub ? hub->battleState.get() : nullptr;
    BattleCharacter* current = state ? state->currentTarget.get() : nullptr;
    GridManager* grid = Grid();
    CharacterMovement* movement = hub ? hub->characterMovement.get() : nullptr;
    // The roulette draws from the gameplay random source only when target, grid and movement
    // exist, and before the reach is checked. Reordering these tests changes how many numbers are
    // drawn and so the results of later draws.
    if (current && grid && movement && PercentRoulette::Exec(RoamPercent, BattleRandom::Gameplay()) &&
        IsValidDistanceToAttack(current->transform().position(), 0)) {
        // The idle player facing its enemy keeps to the four cells in line with it.
        MainBattleManager* battle = Battle();
        IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
        bool orthogonal = state->isPlayer && idle && idle->isIdleBattle && idle->useFaceToEnemy;
        std::vector<Node*> cells = grid->GetAvailableSurroundingCells(current->transform().position(), orthogonal);
        if (!cells.empty()) {
            // The pick is used as an index, so this relies on Range leaving out its upper bound: 3
            // cells give 0, 1 or 2.
            int pick = BattleRandom::Gameplay().Range(0, static_cast<int>(cells.size()));
            movement->MoveTo(cells[pick]->worldPosition, std::move(callback));
            return;
        }
    }
    if (callback) callback();
}

// Adds no delay of its own; pauses such as OutOfReachEndSeconds have passed before it is called.
void CharacterAttackController::EndTurnAfterAttackWithDelay() {
    TurnBattleManager* turns = Turns();
    if (!turns) return;
    CharacterBaseController* hub = characterBaseController.get();
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    // The player is recognised by sharing the battle's player state, not by the isPlayer flag. If
    // the hub, its state or the controller is missing, the enemy branch is taken.
    bool isPlayer = hub && hub->battleState && states && states->playerBattleState == hub->battleState;
    if (isPlayer) turns->EndPlayerTurn();
    else turns->EndEnemyTurn();
}

}  // namespace game
