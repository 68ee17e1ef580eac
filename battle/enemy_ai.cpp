/*
 * Plays the turn of one computer-run combatant. OnTurnBegin stores the turn's serial and TakeTurn
 * picks a target, then attacks, walks or roams depending on the distance. Walks and attacks finish
 * later, so their follow-ups ask IsOwnTurn whether the stored serial is still current before they
 * act. Where no action can start, EndTurn passes the turn on so the battle does not stall.
 */
#include "battle/enemy_ai.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_brain_manager.h"
#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/encounter_manager.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/pathfinding.h"
#include "battle/turn_battle_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/game_controller.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace game {

namespace {

MainBattleManager* Battle() { return MainBattleManager::Instance(); }

// Null outside a battle, like the lookups beside it; callers treat that as nothing to do.
TurnBattleManager* Turns() {
    MainBattleManager* battle = Battle();
    return battle ? battle->turnBattleManager.get() : nullptr;
}

GridManager* Grid() {
    MainBattleManager* battle = Battle();
    return battle ? battle->gridManager.get() : nullptr;
}

BattleStateController* States() {
    BattleController* controller = BattleController::Instance();
    return controller ? controller->battleStateController.get() : nullptr;
}

bool HasEncounter() {
    EncounterManager* encounters = EncounterManager::Instance();
    return encounters && encounters->currentEncounter;
}

// The kind of a failure as the source names it.
std::string KindOf(const std::exception& failure) {
    const char* mangled = typeid(failure).name();
    int status = 0;
    // The demangler returns malloc'ed memory, hence std::free as the deleter. If demangling fails,
    // the raw name is reported instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

// False as well when there is no turn manager, so late follow-ups also stop once the battle is
// gone.
bool EnemyAi::IsOwnTurn() const {
    TurnBattleManager* turns = Turns();
    return turns && turns->IsTurnCurrent(turnSerial_);
}

// Passes the serial stored at the start of the turn, not the manager's present one, so a late call
// names the turn it belongs to.
void EnemyAi::EndTurn() {
    if (TurnBattleManager* turns = Turns()) turns->EndEnemyTurn(turnSerial_);
}

void EnemyAi::ReportFailure(const std::string& failure) {
    GameController::HandleErrorLogToServer("ERROR! Something went wrong in enemy AI!",
                                           "OnTurnBegin." + gameObject()->name() + ". " + failure);
}

void EnemyAi::OnTurnBegin() {
    TurnBattleManager* turns = Turns();
    turnSerial_ = turns ? turns->turnSerial : 0;
    // Ending the turn starts the next combatant's turn inside this call: a failure raised on from
    // here would unwind through that start and be reported a second time by whoever catches it.
    try {
        TakeTurn();
    } catch (const std::exception& failure) {
        // Reported before the turn ends, because EndTurn runs the next combatant's start inside
        // this call and its log entries would otherwise come first.
        ReportFailure(KindOf(failure) + ": " + failure.what());
        EndTurn();
    } catch (...) {
        // Reached by thrown values that do not derive from std::exception and so carry no text to
        // report.
        ReportFailure("unknown failure");
        EndTurn();
    }
}

// Chooses one action by distance. From 2 up, a target out of range is walked to and one in range
// is attacked; at 1 the combatant roams and then attacks; below 1 it walks. For example, at
// distance 3 and in range, a pure monster attacks and then closes in, while others attack and stay
// put.
void EnemyAi::TakeTurn() {
    CharacterBaseController* hub = characterBaseController.get();
    BattleState* state = hub ? hub->battleState.get() : nullptr;
    if (!state) {
        GameController::HandleErrorLogToServer("Go is null", "OnTurnBegin." + gameObject()->name());
        EndTurn();
        return;
    }
    if (state->isDead) {
        engine::Log::Error("Go is dead");
        EndTurn();
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("Go is not active");
        EndTurn();
        return;
    }
    // Runs every turn, since the nearest target may have moved or died since the last one.
    TryToSetDefaultTarget();
    CharacterBaseController* goal = target.get();
    if (!goal) {
        engine::Log::Info("Skip, target is null");
        EndTurn();
        return;
    }

    CharacterAttackController* attack = hub->characterAttackController.get();
    if (!attack) {
        EndTurn();
        return;
    }
    engine::Vector3 at = goal->transform().position();
    int distance = attack->GetDistanceToTarget(at);
    if (distance >= 2) {
        // Measured with the longest-ranged attack: the combatant walks first only if even that one
        // cannot reach.
        if (!attack->IsValidDistanceToAttack(at, attack->GetHighestAttackRangeFromAttacks())) {
            MoveToTarget();
        } else if (state->IsPureMonster()) {
            // Attacks from afar, closes in, and attacks again when the walk ends.
            engine::Ref<EnemyAi> self(this);
            // The callback holds a Ref because this component may be destroyed before the attack
            // ends. MoveToTarget checks the turn itself.
            attack->TryToMonsterAttack(goal, [self] {
                if (EnemyAi* ai = self.get()) ai->MoveToTarget();
            });
        } else {
            attack->TryToMonsterAttack(goal, {});
        }
    } else if (distance == 1) {
        engine::Ref<EnemyAi> self(this);
        // Hub, attack controller and target are all read again after roaming, as they may have
        // changed or vanished meanwhile.
        attack->TryToRoam([self] {
            EnemyAi* ai = self.get();
            if (!ai || !ai->IsOwnTurn()) return;
            CharacterBaseController* own = ai->characterBaseController.get();
            if (CharacterAttackController* controller = own ? own->characterAttackController.get() : nullptr)
                controller->TryToMonsterAttack(ai->target.get(), {});
        });
    } else {
        MoveToTarget();
    }
    TryToSummon();
}

void EnemyAi::TryToSummon() {
    // The action started above may already have ended this turn.
    if (!IsOwnTurn()) return;
    CharacterBaseController* hub = characterBaseController.get();
    BattleState* state = hub ? hub->battleState.get() : nullptr;
    BattleStateController* states = States();
    if (!state || !states || !state->IsAbleToSummon()) return;
    // Counts this combatant's active summons in the enemies' state list and stops at the limit.
    if (state->GetActiveSummon(states->enemiesBattleStates) >= MaxActiveSummons) return;
    BattleCharacter* self = hub->battleCharacter.get();
    if (BattleEventsManager* events = self ? self->battleEventsManager.get() : nullptr) events->CallMonsterSummon();
}

// Second half of a turn that walked: attacks the target from the new position. The encounter is
// checked too, as it may have been cleared during the walk.
void EnemyAi::OnMovementDone() {
    if (!IsOwnTurn() || !HasEncounter()) return;
    CharacterBaseController* hub = characterBaseController.get();
    if (CharacterAttackController* attack = hub ? hub->characterAttackController.get() : nullptr)
        attack->TryToMonsterAttack(target.get(), {});
}

// An ally takes the target auto battle would choose, and loses its old one if there is none. Any
// other combatant keeps its previous target when nothing is found.
void EnemyAi::TryToSetDefaultTarget() {
    CharacterBaseController* hub = characterBaseController.get();
    BattleState* state = hub ? hub->battleState.get() : nullptr;
    if (!state) return;
    if (state->isAlly) {
        MainBattleManager* battle = Battle();
        AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
        BattleCharacter* nearest = autoBattle ? autoBattle->GetNearestTargetToPlayer() : nullptr;
        target = nearest ? nearest->characterBaseController.get() : nullptr;
        return;
    }
    if (BattleCharacter* nearest = GetNearestTarget()) target = nearest->characterBaseController.get();
}

// Compares the first player with the nearest living ally. A tie between them goes to the ally:
// with allies at 3 and 2 and the player at 2, the ally at 2 is returned. If only one side exists
// it is chosen, and with neither the result is null.
BattleCharacter* EnemyAi::GetNearestTarget() const {
    MainBattleManager* battle = Battle();
    CharacterBaseController* playerHub = battle && !battle->players.empty() ? battle->players.front().get() : nullptr;
    BattleCharacter* player = playerHub ? playerHub->battleCharacter.get() : nullptr;
    engine::Vector3 own = transform().position();

    BattleCharacter* companion = nullptr;
    float companionDistance = 0;
    if (BattleStateController* states = States()) {
        for (const auto& ref : states->enemiesBattleCharacters) {
            BattleCharacter* character = ref.get();
            const BattleState* state = character ? character->battleState.get() : nullptr;
            // The player's allies are kept in the enemies' list, so the flag is what tells them
            // apart.
            if (!state || state->isDead || !state->isAlly) continue;
            float distance = engine::Vector3::Distance(character->transform().position(), own);
            // The first ally is accepted whatever its distance, since companionDistance starts at
            // 0 and nothing could be nearer.
            if (!companion || distance < companionDistance) {
                companion = character;
                companionDistance = distance;
            }
        }
    }
    if (!companion || !player) return companion ? companion : player;
    return engine::Vector3::Distance(player->transform().position(), own) < companionDistance ? player : companion;
}

void EnemyAi::MoveToTarget() {
    // A follow-up that comes after its turn is over acts no more.
    if (!IsOwnTurn()) return;
    CharacterBaseController* hub = characterBaseController.get();
    CharacterBaseController* goal = target.get();
    GridManager* grid = Grid();
    engine::Vector3 own = transform().position();
    Node* cell = goal && grid ? grid->SelectClosestValidNode(own, goal->transform().position(), false) : nullptr;
    if (!cell) {
        engine::Log::Info("Cannot find closest cell");
        EndTurn();
        return;
    }
    // The grid needs no check here: a cell was found, and that takes a grid.
    Pathfinding* finder = grid->pathfinding.get();
    auto path = finder ? finder->FindPath(own, cell->worldPosition) : std::nullopt;
    if (!path || path->empty()) {
        engine::Log::Info("Cannot found path. Turn end.");
        EndTurn();
        return;
    }
    // However long the path, one move covers at most its first two cells.
    size_t index = std::min(path->size() - 1, static_cast<size_t>(MaxStepsPerMove - 1));
    // With a limit of two, a path of five cells gives min(4, 1) = 1, the second cell; a path of
    // one gives 0. The empty path had to be refused earlier, because size() - 1 would wrap around.
    Node* step = (*path)[index];
    CharacterMovement* movement = hub ? hub->characterMovement.get() : nullptr;
    // MoveTo returning false means no walk is under way to carry the turn on, so it ends here.
    if (!step || !movement || !movement->MoveTo(step->worldPosition)) EndTurn();
}

void EnemyAi::StopRunningOut() {
    CharacterBaseController* hub = characterBaseController.get();
    BattleCharacter* self = hub ? hub->battleCharacter.get() : nullptr;
    if (BattleBrainManager* brain = self ? self->battleBrainManager.get() : nullptr) brain->isRunningOut = false;
}

// Walks away from the players instead of attacking. The brain's running-out flag stays set while
// the retreat is under way and is cleared here only if it cannot start.
void EnemyAi::TryToRunOut() {
    // A retreat that does not start leaves nothing to end the turn but the watchdog, and the
    // brain's flag would cut this combatant's next attack short: both are settled here.
    auto giveUp = [this] {
        StopRunningOut();
        EndTurn();
    };
    if (!IsOwnTurn()) {
        // Only the flag is cleared: the turn running now belongs to someone else and must not be
        // ended.
        StopRunningOut();
        return;
    }
    CharacterBaseController* hub = characterBaseController.get();
    BattleCharacter* self = hub ? hub->battleCharacter.get() : nullptr;
    MainBattleManager* battle = Battle();
    GridManager* grid = Grid();
    if (!target || !self || !battle || !grid) {
        giveUp();
        return;
    }
    engine::Vector3 escape =
        grid->GetBestEscapePosition(self->transform().position(), &battle->players, RunOutDistance);
    engine::Vector3 offset = escape - engine::Vector3::Zero();
    // A position at the origin is taken as no escape found. The squared length is compared, so
    // 1e-10 means within 0.00001 units of it.
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z < 1e-10f) {
        giveUp();
        return;
    }
    CharacterMovement* movement = hub->characterMovement.get();
    if (!movement || !movement->MoveTo(escape)) giveUp();
}

}  // namespace game
