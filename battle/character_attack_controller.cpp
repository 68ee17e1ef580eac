#include "battle/character_attack_controller.h"

#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/character_base_controller.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "model/game_item.h"
#include "model/monster_data.h"
#include "model/player_item.h"
#include "ui/slider_timer_widget.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// After an attack the player waits a moment, then keeps a short window before the turn ends.
constexpr float AfterAttackSeconds = 0.5f;
constexpr float IdleAfterAttackSeconds = 0.1f;
constexpr float AfterAttackWindowSeconds = 1;
constexpr float IdleAfterAttackWindowSeconds = 0.25f;
// An attack out of reach still ends the turn, after this pause in manual play.
constexpr float OutOfReachEndSeconds = 1;

MainBattleManager* Battle() { return MainBattleManager::Instance(); }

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

}  // namespace

void CharacterAttackController::SetAttackDistance() {
    CharacterBaseController* hub = characterBaseController.get();
    const BattleState* state = hub ? hub->battleState.get() : nullptr;
    if (!state || !state->isPlayer) return;
    const PlayerItem* weapon = state->weaponItem.get();
    if (!weapon || weapon->qty <= 0 || !weapon->gameItem()) return;
    WeaponType type = weapon->gameItem()->weaponTypeEnum;
    if (type == WeaponType::Wand || type == WeaponType::Distance) attackDistance = 3;
}

int CharacterAttackController::GetDistanceToTarget(engine::Vector3 position) const {
    GridManager* grid = Grid();
    Node* own = grid ? grid->GetNodeFromWorldPosition(transform().position()) : nullptr;
    Node* other = grid ? grid->GetNodeFromWorldPosition(position) : nullptr;
    if (own && other) return GridManager::GetGridDistanceBetweenTwoNodes(*own, *other);
    // Off the grid: the same measure on the positions themselves.
    engine::Vector3 d = position - transform().position();
    return static_cast<int>(std::lround(std::max(std::abs(d.x), std::abs(d.y))));
}

bool CharacterAttackController::IsValidDistanceToAttack(engine::Vector3 position, int forcedDistance) const {
    int reach = forcedDistance > 0 ? forcedDistance : attackDistance;
    return reach >= GetDistanceToTarget(position);
}

int CharacterAttackController::GetHighestAttackRangeFromAttacks() const {
    const CharacterBaseController* hub = characterBaseController.get();
    const BattleState* state = hub ? hub->battleState.get() : nullptr;
    int highest = 0;
    if (state)
        for (const MonsterAttack& attack : state->monsterAttacks) highest = std::max(highest, attack.range);
    return highest;
}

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
        if (IsIdle()) {
            EndTurnAfterAttackWithDelay();
            return;
        }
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
    if (turns) turns->ForceCancelSliderTimer();
    if (GridManager* grid = Grid()) grid->HideGrid();
    if (turns) turns->LockPlayerTurn();
    CharacterBaseController* hub = characterBaseController.get();
    if (CharacterAnimator* animator = hub ? hub->characterAnimator.get() : nullptr)
        animator->RotateToTarget(&target->transform());
    BattleCharacter* self = hub ? hub->battleCharacter.get() : nullptr;
    if (BattleEventsManager* events = self ? self->battleEventsManager.get() : nullptr) {
        events->SetTarget(target->battleCharacter.get());
        events->DealPlayerBaseAttack();
    }
    if (turns) {
        turns->wasPlayerBaseAttackInCurrentTurn = true;
        StartRoutine(OnAfterPlayerAttack(turns->turnSerial));
    }
}

engine::Routine CharacterAttackController::OnAfterPlayerAttack(uint64_t serial) {
    bool idle = IsIdle();
    co_await engine::WaitSeconds(idle ? IdleAfterAttackSeconds : AfterAttackSeconds);
    TurnBattleManager* turns = Turns();
    // The window belongs to the turn of the attack; a later turn has its own.
    if (!turns || !turns->IsTurnCurrent(serial) || !HasEncounter()) co_return;
    if (BattleBarWidget* bar = Bar()) bar->Unlock();
    if (GridManager* grid = Grid()) grid->ShowAccessibleCells(transform().position(), 0);
    turns->UnLockPlayerTurn();
    if (idle) {
        if (MainBattleManager* battle = Battle()) battle->TryToDoIdlePlayerMultiButtonAction();
    }
    if (SliderTimerWidget* timer = turns->sliderTimerWidget.get()) {
        engine::Ref<CharacterAttackController> self(this);
        timer->StartTimer(idle ? IdleAfterAttackWindowSeconds : AfterAttackWindowSeconds, [self, serial] {
            CharacterAttackController* controller = self.get();
            TurnBattleManager* now = Turns();
            if (controller && now && now->IsTurnCurrent(serial)) controller->LockGridAndUiAfterAutoAttackThenEndTurn();
        });
    }
}

void CharacterAttackController::LockGridAndUiAfterAutoAttackThenEndTurn() {
    if (BattleBarWidget* bar = Bar()) bar->Lock();
    TurnBattleManager* turns = Turns();
    if (turns) turns->LockPlayerTurn();
    if (GridManager* grid = Grid()) grid->HideGrid();
    EndTurnAfterAttackWithDelay();
}

void CharacterAttackController::EndTurnAfterAttackWithDelay() {
    TurnBattleManager* turns = Turns();
    if (!turns) return;
    CharacterBaseController* hub = characterBaseController.get();
    BattleController* controller = BattleController::Instance();
    BattleStateController* states = controller ? controller->battleStateController.get() : nullptr;
    bool isPlayer = hub && hub->battleState && states && states->playerBattleState == hub->battleState;
    if (isPlayer) turns->EndPlayerTurn();
    else turns->EndEnemyTurn();
}

}  // namespace game
