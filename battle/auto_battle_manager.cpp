/*
 * Plays the own character's turn automatically: attack the nearest enemy, use the armed rune, walk
 * to cells with props or run away. Each action picks a target or a cell; if it has to walk,
 * PrepareTheMove first locks the bar, hides the grid and stops the turn's countdown. After that
 * the countdown can no longer end the turn, so a walk that finds no path, or that ends without an
 * attack, calls EndTurnSoon. Shared battle objects are looked up at each use and may be null.
 */
#include "battle/auto_battle_manager.h"

#include "battle/battle_bar_widget.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_multi_action_button.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/grid_cell.h"
#include "battle/grid_manager.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/player_feedback.h"
#include "model/spell_database.h"
#include "ui/ui_controller.h"

#include <exception>
#include <limits>
#include <string>

namespace game {

namespace {

// An automatic action that acted ends the turn this long after it (at once in idle play).
constexpr float EndTurnDelaySeconds = 0.2f;

MainBattleManager* Battle() { return MainBattleManager::Instance(); }

GridManager* Grid() {
    MainBattleManager* battle = Battle();
    return battle ? battle->gridManager.get() : nullptr;
}

TurnBattleManager* Turns() {
    MainBattleManager* battle = Battle();
    return battle ? battle->turnBattleManager.get() : nullptr;
}

IdleBattleManager* Idle() {
    MainBattleManager* battle = Battle();
    return battle ? battle->idleBattleManager.get() : nullptr;
}

// Without an idle manager the battle counts as a normal one.
bool IsIdle() {
    IdleBattleManager* idle = Idle();
    return idle && idle->isIdleBattle;
}

BattleStateController* States() {
    MainBattleManager* battle = Battle();
    BattleController* controller = battle ? battle->battleController.get() : nullptr;
    return controller ? controller->battleStateController.get() : nullptr;
}

// A character without a battle state counts as not alive, so callers may read battleState once
// this has returned true.
bool IsAlive(const BattleCharacter* character) {
    return character && character->battleState && !character->battleState->isDead;
}

// Left as a square because it is only compared: offsets of 3 and 4 give 25 where the distance is
// 5, and the order of distances is the same. Do not compare it with a range in cells.
float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void AutoBattleManager::SetVariant(BattleMultiActionButtonType type) {
    if (game::BattleMultiActionButton* button = battleMultiActionButton.get()) button->SetVariant(type);
}

void AutoBattleManager::LockBattleMultiActionButton() {
    if (game::BattleMultiActionButton* button = battleMultiActionButton.get()) button->Lock();
}

void AutoBattleManager::UnlockBattleMultiActionButton() {
    if (game::BattleMultiActionButton* button = battleMultiActionButton.get()) button->Unlock();
}

void AutoBattleManager::EndTurnSoon() {
    if (TurnBattleManager* turns = Turns()) turns->DelayedEndPlayerTurn(EndTurnDelaySeconds);
}

// Call this only when the turn is about to be used. It stops the countdown, so whoever calls it
// must make sure that a move, an attack or EndTurnSoon follows.
void AutoBattleManager::PrepareTheMove() {
    if (BattleBarWidget* bar = UiController::currentBattleBarWidget.get()) bar->Lock();
    if (GridManager* grid = Grid()) grid->HideGrid();
    if (TurnBattleManager* turns = Turns()) turns->ForceCancelSliderTimer();
}

// Finds the closest living enemy in a straight line, ignoring paths and attack range. If that is a
// summon, its living owner is returned instead, even when the owner stands further away.
BattleCharacter* AutoBattleManager::GetNearestTargetToPlayer() {
    CharacterBaseController* player = playerCharacterBaseController.get();
    BattleStateController* states = States();
    if (!player || !states) return nullptr;
    engine::Vector3 from = player->transform().position();
    BattleCharacter* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : states->enemiesBattleCharacters) {
        BattleCharacter* character = ref.get();
        // The enemies list can also hold allies of the player, so they are filtered out here.
        if (!IsAlive(character) || character->battleState->isAlly) continue;
        float distance = SquaredDistance(from, character->transform().position());
        // The strict comparison keeps the earlier entry when two are equally far.
        if (distance < best) {
            best = distance;
            nearest = character;
        }
    }
    // Covers both a missing target and an ordinary enemy; only a summon goes on to the search for
    // its owner.
    if (!nearest || !nearest->battleState->isSummon) return nearest;
    for (const auto& ref : states->enemiesBattleCharacters) {
        BattleCharacter* character = ref.get();
        if (!character || !character->battleState) continue;
        if (character->battleState->turnBattleCharacterIndex != nearest->battleState->summonOwnerTurnIndex) continue;
        // The first character with the owner's turn index decides. If it is dead, or if no entry
        // matches, the summon itself remains the target.
        return IsAlive(character) ? character : nearest;
    }
    return nearest;
}

// Attacks at once if the nearest target is in range; otherwise walks towards it and tries again on
// arrival.
void AutoBattleManager::TryToAutoAttack() {
    BattleCharacter* target = GetNearestTargetToPlayer();
    if (!target) {
        engine::Log::Info("AutoBattleManager No Target");
        return;
    }
    if (!IsAlive(target)) {
        engine::Log::Info("Target is dead");
        return;
    }
    CharacterBaseController* player = playerCharacterBaseController.get();
    CharacterAttackController* attack = player ? player->characterAttackController.get() : nullptr;
    CharacterBaseController* targetHub = target->characterBaseController.get();
    GridManager* grid = Grid();
    if (!attack || !targetHub || !grid) return;
    engine::Vector3 targetPosition = target->transform().position();
    if (attack->IsValidDistanceToAttack(targetPosition, 0)) {
        if (!IsIdle()) {
            // In a normal battle the attack starts from where the character stands, with no move
            // and without stopping the countdown here.
            attack->TryToPlayerAttack(targetHub);
            return;
        }
        // Idle play sometimes steps aside first, so the character does not stand still.
        engine::Ref<CharacterAttackController> attacker(attack);
        // The attack runs later, in the callback, when either side may be gone. The references
        // then give null where raw pointers would dangle.
        engine::Ref<CharacterBaseController> aimed(targetHub);
        attack->TryToRoam([attacker, aimed] {
            if (CharacterAttackController* controller = attacker.get()) controller->TryToPlayerAttack(aimed.get());
        });
        return;
    }

    engine::Vector3 from = player->transform().position();
    IdleBattleManager* idle = Idle();
    // Facing the enemy matters only if an idle manager exists and asks for it; otherwise the flag
    // is false.
    Node* cell = grid->SelectClosestValidNode(from, targetPosition, idle && idle->useFaceToEnemy);
    if (!cell) {
        engine::Log::Info("closestMoveNode is null. Retrun");
        EndTurnSoon();
        return;
    }
    engine::Vector3 destination = cell->worldPosition;
    constexpr int reach = MainBattleManager::MAX_PLAYER_MOVE_DIST;
    // The chosen cell may lie beyond one turn's move. In that case the character goes to the cell
    // within reach that is closest to the target and covers the rest in later turns.
    if (!grid->IsNodeInAccessibleNodes(cell, from, reach, true)) {
        Node* nearest = grid->GetNodeThatIsClosestToGivenTarget(grid->GetAccessibleNodes(from, reach, true),
                                                                targetPosition);
        // The zero vector stands for no destination and is tested below.
        destination = nearest ? nearest->worldPosition : engine::Vector3::Zero();
    }
    PrepareTheMove();
    if (destination == engine::Vector3::Zero()) {
        engine::Log::Info("No accessible node, turn end");
        // PrepareTheMove has already stopped the countdown, so returning without this would leave
        // the turn open.
        EndTurnSoon();
        return;
    }
    CharacterMovement* movement = player->characterMovement.get();
    if (!movement) return;
    engine::Ref<AutoBattleManager> self(this);
    engine::Ref<CharacterAttackController> attacker(attack);
    engine::Ref<BattleCharacter> aimed(target);
    // Range and life are checked again on arrival, because a shortened walk may still end too far
    // from the target. In that case the turn ends without an attack.
    movement->MoveTo(destination, [self, attacker, aimed] {
        AutoBattleManager* manager = self.get();
        if (!manager) return;
        // A target that died on the way (a poison tick, a chain hit) is refused by the attack
        // without ending anything, and the countdown is already stopped: the turn ends here.
        BattleCharacter* now = aimed.get();
        CharacterBaseController* hub = now ? now->characterBaseController.get() : nullptr;
        CharacterAttackController* controller = attacker.get();
        if (controller && hub && IsAlive(now) && controller->IsValidDistanceToAttack(now->transform().position(), 0)) {
            controller->TryToPlayerAttack(hub);
            return;
        }
        manager->EndTurnSoon();
    });
}

// Aims the armed rune or spell at the nearest enemy, or at the player if the rune heals, and
// triggers the grid as if that cell had been chosen.
void AutoBattleManager::TryToRuneAttack() {
    BattleCharacter* target = GetNearestTargetToPlayer();
    GridManager* grid = Grid();
    if (!grid) return;
    const SpellDatabase* spells = SpellDatabase::Instance();
    if (grid->registeredGameRune && spells) {
        auto spell = spells->GetBySpellName(grid->registeredGameRune->runeSpellName);
        // The switch to the player comes before the check for a missing target, so a healing rune
        // works with no enemy left. With no rune registered, the nearest enemy stays the target.
        if (spell && spell->runeType == "healing") {
            BattleStateController* states = States();
            target = states ? states->playerBattleCharacter.get() : nullptr;
        }
    }
    if (!target) {
        player_feedback::Toast("No target in attack range.", NotificationType::Error);
        return;
    }
    Node* node = grid->GetNodeFromWorldPosition(target->transform().position());
    // Does nothing unless the attackable cells are on display, so the rune or spell has to be
    // armed first.
    if (node && grid->IsAttackableGridActivated()) grid->InvokeAttackableGrid(node);
}

// Walks to the nearest cell with props that can be reached in one move. This method only starts
// the walk; it does not pick anything up itself.
void AutoBattleManager::TryToLoot() {
    CharacterBaseController* player = playerCharacterBaseController.get();
    GridManager* grid = Grid();
    if (!player || !grid) return;
    engine::Vector3 from = player->transform().position();
    std::vector<GridCell*> cells = grid->GetActiveAndAccessibleCellsWithProps(from, MainBattleManager::MAX_PLAYER_MOVE_DIST);
    if (cells.empty()) {
        IdleBattleManager* idle = Idle();
        // With nothing to collect, idle play can be set to run from enemies instead.
        if (idle && idle->useRunOut) TryToRunOut();
        return;
    }
    GridCell* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (GridCell* cell : cells) {
        float distance = SquaredDistance(from, cell->transform().position());
        // The list is not empty here, so the loop leaves a cell in nearest for the move below.
        if (distance < best) {
            best = distance;
            nearest = cell;
        }
    }
    try {
        PrepareTheMove();
        CharacterMovement* movement = player->characterMovement.get();
        // A missing movement component and a refused path are handled alike: no walk starts, so
        // the turn has to be ended here.
        if (!movement || !movement->MoveTo(nearest->transform().position())) {
            engine::Log::Info("TryToLoot NoPath. EndPlayerTurn");
            EndTurnSoon();
        }
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Error TryToLoot ") + failure.what());
        // The countdown may already be stopped when the exception arrives, so the end of the turn
        // is requested before it is passed on to the caller.
        EndTurnSoon();
        throw;
    }
}

// Moves to the escape cell the grid picks, measured against the battle's enemies, and only if
// there is a living enemy to run from.
void AutoBattleManager::TryToRunOut() {
    if (!GetNearestTargetToPlayer()) {
        // Idle play reaches this without the user asking for it, so the message is kept for normal
        // battles.
        if (!IsIdle()) player_feedback::Toast("No enemy aroud you. No need to run.", NotificationType::Warning);
        return;
    }
    CharacterBaseController* player = playerCharacterBaseController.get();
    GridManager* grid = Grid();
    MainBattleManager* battle = Battle();
    if (!player || !grid || !battle) return;
    engine::Vector3 escape = grid->GetBestEscapePosition(player->transform().position(), &battle->enemies,
                                                         MainBattleManager::MAX_PLAYER_MOVE_DIST);
    // Zero means the grid found no escape. The bar and the countdown are still untouched at this
    // point, and the turn is given up.
    if (escape == engine::Vector3::Zero()) {
        EndTurnSoon();
        return;
    }
    try {
        // The same pattern as in TryToLoot: prepare, move, and end the turn if no walk starts or
        // an exception interrupts it.
        PrepareTheMove();
        CharacterMovement* movement = player->characterMovement.get();
        if (!movement || !movement->MoveTo(escape)) {
            engine::Log::Info("TryToRunOut NoPath. EndPlayerTurn");
            EndTurnSoon();
        }
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Error TryToRunOut ") + failure.what());
        EndTurnSoon();
        throw;
    }
}

}  // namespace game
