/*
 * Turns party events into changes of the local battle. A handler typically reads the event's
 * generic value into a typed record, looks up the multiplayer ids among the local characters and
 * then acts through their managers; a failed read or lookup ends it with the battle unchanged. The
 * position request differs: it reads nothing and returns an answer for the caller to send. Nodes
 * of received paths are kept in a table after the call, because the movement code is handed only
 * pointers to them.
 */
#include "social/battle_multiplayer_event_executor.h"

#include "battle/battle_character.h"
#include "battle/battle_controller.h"
#include "battle/battle_events_manager.h"
#include "battle/battle_hit.h"
#include "battle/battle_spell_effects_manager.h"
#include "battle/battle_spells_manager.h"
#include "battle/battle_state.h"
#include "battle/battle_state_controller.h"
#include "battle/battle_status.h"
#include "battle/battle_status_manager.h"
#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/grid_manager.h"
#include "battle/main_battle_manager.h"
#include "battle/node.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/monster_database.h"
#include "social/battle_status_message.h"
#include "social/move_message_value.h"
#include "social/room_payload.h"
#include "social/summon_message.h"
#include "social/sync_hp_message.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace game {
namespace {

BattleController* Controller() { return BattleController::Instance(); }

// Null without a battle controller, so callers check the result before using it.
BattleCharacter* Find(const std::string& id) {
    auto* controller = Controller();
    return controller ? controller->GetBattleCharacterByMultiplayerId(id) : nullptr;
}

// Accepts null, so it doubles as the null check: once it is true, both the character and its
// `battleState` can be dereferenced.
bool Alive(const BattleCharacter* character) {
    return character && character->battleState && !character->battleState->isDead;
}

CharacterMovement* MovementOf(BattleCharacter* character) {
    auto* hub = character ? character->characterBaseController.get() : nullptr;
    return hub ? hub->characterMovement.get() : nullptr;
}

// Another client's record: one that does not read is dropped with a Warning.
template <class T>
bool ReadObject(const BattleMessage& message, T& out, const char* what) {
    // `what` serves only the log line. On false the handler must stop and leave `out` unused.
    std::string reason;
    if (ReadRoomPayload(message.objectValue, out, &reason)) return true;
    engine::Log::Warning(std::string("Party battle: dropped a ") + what + " event whose value does not read: " + reason);
    return false;
}

// One NaN or infinite coordinate fails the whole point. ExecMove asks this before looking a sent
// position up on the grid.
bool Finite(const engine::Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The caller must have checked `battleState`, which is dereferenced here directly. HP is zeroed
// first so that whatever Death() sets off already finds 0.
void Kill(BattleCharacter* character) {
    character->battleState->currentHp = 0;
    if (auto* events = character->battleEventsManager.get()) events->Death();
}

// The nodes of the paths walked for other clients; a character's path lives until its next.
std::map<std::string, std::vector<std::unique_ptr<Node>>>& ReceivedPaths() {
    // Keyed by the moving character's multiplayer id. The entry owns the nodes, so replacing it
    // frees the previous path.
    static std::map<std::string, std::vector<std::unique_ptr<Node>>> paths;
    return paths;
}

}  // namespace

void BattleMultiplayerEventExecutor::ExecDealDamageToTarget(const BattleMessage& message) {
    BattleHit hit;
    if (!ReadObject(message, hit, "DealDamageToTarget")) return;
    BattleCharacter* instigator = Find(message.instigatorId);
    BattleCharacter* target = Find(message.targetId);
    if (!instigator || !target) {
        engine::Log::Info("ExecDealDamageToTarget.Cannot find instigator or target!");
        return;
    }
    // A hit on or from a character already dead here is dropped silently, while an id that cannot
    // be found is logged above.
    if (!Alive(instigator) || !Alive(target)) return;
    if (auto* events = instigator->battleEventsManager.get()) events->DealDamageToTarget(target, hit, false, true);
}

void BattleMultiplayerEventExecutor::ExecMove(const BattleMessage& message) {
    MoveMessageValue value;
    if (!ReadObject(message, value, "Move")) return;
    BattleCharacter* instigator = Find(message.instigatorId);
    if (!Alive(instigator)) return;
    auto* movement = MovementOf(instigator);
    if (!movement) return;
    auto* battle = MainBattleManager::Instance();
    auto* grid = battle ? battle->gridManager.get() : nullptr;
    std::vector<std::unique_ptr<Node>> owned;
    std::vector<Node*> path;
    // An event without a path still goes on: the movement gets an empty path and the stored nodes
    // are replaced by none.
    if (value.path) {
        for (const auto& sent : *value.path) {
            // A sent node cannot carry this client's grid cell, so the cell is looked up by world
            // position. Without a grid, a finite position or a matching node the cell is null, but
            // the node still joins the path, which keeps the length that was sent.
            Node* local = grid && Finite(sent.worldPosition) ? grid->GetNodeFromWorldPosition(sent.worldPosition) : nullptr;
            GridCell* cell = local ? local->gridCell.get() : nullptr;
            owned.push_back(std::make_unique<Node>(sent.ToNode(cell)));
            // The nodes live on the heap, so these pointers stay valid while `owned` grows and
            // when it is moved into the table.
            path.push_back(owned.back().get());
        }
    }
    movement->MoveTroughPath(path);
    // Must follow MoveTroughPath: the assignment frees the nodes of the character's previous path,
    // which the movement may hold until it has been given the new one.
    ReceivedPaths()[message.instigatorId] = std::move(owned);
}

// The effect is placed by position alone, so neither id of the message is looked up and no
// character has to be alive.
void BattleMultiplayerEventExecutor::ExecSpellEffect(const BattleMessage& message) {
    engine::Vector3 position;
    if (!ReadObject(message, position, "SpellEffect")) return;
    auto* controller = Controller();
    if (auto* effects = controller ? controller->battleSpellEffectsManager.get() : nullptr)
        effects->SpawnSpellEffectOnAnyPosition(position, message.stringValue, true);
}

void BattleMultiplayerEventExecutor::ExecTeleport(const BattleMessage& message) {
    engine::Vector3 position;
    if (!ReadObject(message, position, "Teleport")) return;
    BattleCharacter* instigator = Find(message.instigatorId);
    if (!Alive(instigator)) return;
    if (auto* movement = MovementOf(instigator)) movement->TeleportTo(position);
}

BattleMessage BattleMultiplayerEventExecutor::ExecAskForPositions(const BattleMessage&) {
    BattleMessage answer;
    answer.type = MultiplayerBattleEventType::AskForPositions;
    auto* battle = MainBattleManager::Instance();
    auto* controller = Controller();
    auto* states = controller ? controller->battleStateController.get() : nullptr;
    // Without an own battle state the answer goes back with an empty `instigatorId`.
    if (states && states->playerBattleState) answer.instigatorId = states->playerBattleState->multiplayerId;
    engine::Vector3 position;
    // The first entry of `players` is taken as the own player; without one, the position keeps its
    // default value.
    if (battle && !battle->players.empty())
        if (auto* player = battle->players.front().get()) position = player->gameObject()->transform().position();
    answer.objectValue = ToRoomPayload(position);
    return answer;
}

void BattleMultiplayerEventExecutor::ExecSyncHp(const BattleMessage& message) {
    SyncHpMessage hp;
    if (!ReadObject(message, hp, "SyncHp")) return;
    BattleCharacter* instigator = Find(message.instigatorId);
    // A character already marked dead is skipped, so a late sync cannot give it HP again.
    if (!Alive(instigator)) return;
    instigator->battleState->currentHp = hp.currentHp;
    instigator->battleState->maxHp = hp.maxHp;
    auto* hub = instigator->characterBaseController.get();
    if (auto* ui = hub ? hub->characterUiController.get() : nullptr) ui->SetHealthBar(*instigator->battleState);
    // Runs after the bar is drawn. A sync of 0 out of 120 shows an empty bar and then raises the
    // death; a negative value is also brought to 0 by Kill.
    if (hp.currentHp <= 0) Kill(instigator);
}

void BattleMultiplayerEventExecutor::ExecBattleStatus(const BattleMessage& message) {
    BattleStatusMessage sent;
    if (!ReadObject(message, sent, "BattleStatus")) return;
    BattleCharacter* instigator = Find(message.instigatorId);
    BattleCharacter* target = Find(message.targetId);
    if (!Alive(instigator) || !Alive(target)) return;
    std::shared_ptr<BattleStatus> status = BattleSpellsManager::GetBattleStatusByType(sent, instigator, target);
    auto* controller = Controller();
    BattleStatusManager* statuses = controller ? controller->battleStatusManager.get() : nullptr;
    // Covers two cases with one log line: no status came of the message, or there is no status
    // manager to register it with.
    if (!status || !statuses) {
        engine::Log::Info("ExecBattleStatus: status is null");
        return;
    }
    // Its sender has announced it already: passing it on would echo it around the party.
    statuses->RegisterBattleStatus(status, nullptr, true);
}

void BattleMultiplayerEventExecutor::ExecSummon(const BattleMessage& message) {
    SummonMessage summon;
    if (!ReadObject(message, summon, "Summon")) return;
    BattleCharacter* summoner = Find(message.instigatorId);
    // A summoner that has died is still accepted, since its state is needed only for the turn
    // index.
    if (!summoner || !summoner->battleState) return;
    const auto* monsters = MonsterDatabase::Instance();
    auto data = monsters ? monsters->GetMonsterByName(summon.monsterName) : nullptr;
    if (!data) return;
    auto* controller = Controller();
    auto* states = controller ? controller->battleStateController.get() : nullptr;
    auto* battle = MainBattleManager::Instance();
    // Checked before registering, so that no battle state is added for a monster that could not be
    // spawned.
    if (!states || !battle) return;
    controller->RegisterEnemyBattleStatesAfterBattleBegin(*data, true, summoner->battleState->turnBattleCharacterIndex,
                                                          summon.multiplayerId);
    // Relies on the registration above having appended the new state: with three states before it,
    // there are now four and the monster gets index 3. Spawning first would tie it to another
    // combatant's state.
    battle->SpawnEnemy(data, static_cast<int>(states->enemiesBattleStates.size()) - 1, summon.position);
}

void BattleMultiplayerEventExecutor::DestroyMultiplayerCharacter(const std::string& characterId) {
    BattleCharacter* character = Find(characterId);
    // Unlike the event handlers that require a living character, this checks only what Kill
    // dereferences.
    if (!character || !character->battleState) return;
    Kill(character);
}

}  // namespace game
