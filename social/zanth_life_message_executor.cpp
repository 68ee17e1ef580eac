/*
 * Turns incoming life-map messages into changes of the scene, which it reaches through the live
 * ZanthLifeManager. Each handler stops when there is no manager, reads the generic payload into a
 * record, and then acts through the spawner or, for a move, the avatar's movement. The executor
 * keeps no state: the nodes of a received path are stored on the avatar that walks it.
 */
#include "social/zanth_life_message_executor.h"

#include "battle/character_base_controller.h"
#include "battle/character_movement.h"
#include "battle/grid_cell.h"
#include "battle/grid_manager.h"
#include "engine/core/log.h"
#include "net/character_entity.h"
#include "social/move_message_value.h"
#include "social/player_leaved_message.h"
#include "social/room_payload.h"
#include "social/zanth_life_manager.h"
#include "social/zanth_life_received_path.h"
#include "social/zanth_life_spawner_manager.h"

#include <string>
#include <vector>

namespace game {

namespace {

// Null both without a manager and when the manager has no spawner, so callers test the result once
// for both cases.
ZanthLifeSpawnerManager* Spawner() {
    ZanthLifeManager* map = ZanthLifeManager::Instance();
    return map ? map->spawnerManager.get() : nullptr;
}

// The text in `what` only names the payload in the Warning; false tells the caller to skip it.
template <class T>
bool ReadPayload(const engine::json::Json& payload, T& out, const char* what) {
    std::string reason;
    if (ReadRoomPayload(payload, out, &reason)) return true;
    engine::Log::Warning(std::string("Life map: dropped a ") + what + " that does not read: " + reason);
    return false;
}

}  // namespace

bool ZanthLifeMessageExecutor::IsZanthLifeReady() const { return ZanthLifeManager::Instance() != nullptr; }

void ZanthLifeMessageExecutor::ExecPlayerJoin(const ZanthLifeMessage& message) {
    if (!IsZanthLifeReady()) return;
    CharacterEntity entity;
    if (!ReadPayload(message.objectValue, entity, "Join")) return;
    if (ZanthLifeSpawnerManager* spawner = Spawner()) spawner->SpawnPlayer(entity, false);
}

void ZanthLifeMessageExecutor::ExecGetPlayers(const ZanthLifeMessage& message) {
    if (!IsZanthLifeReady()) return;
    if (!message.objectValue.is_array()) {
        engine::Log::Warning("Life map: dropped a GetPlayers answer that is not a list");
        return;
    }
    ZanthLifeSpawnerManager* spawner = Spawner();
    if (!spawner) return;
    for (const auto& entry : message.objectValue) {
        CharacterEntity entity;
        // One unreadable entry does not cost the others: with a bad second entry out of three, the
        // first and third are still spawned.
        if (!ReadPayload(entry, entity, "GetPlayers entry")) continue;
        spawner->SpawnPlayer(entity, false);
    }
}

void ZanthLifeMessageExecutor::ExecPlayerLeave(const ZanthLifeMessage& message) {
    if (!IsZanthLifeReady()) return;
    PlayerLeavedMessage left;
    if (!ReadPayload(message.objectValue, left, "Leave")) return;
    // Leave finds avatars by character name, whereas Move finds its avatar by id.
    if (ZanthLifeSpawnerManager* spawner = Spawner()) spawner->DespawnPlayer(left.characterName);
}

void ZanthLifeMessageExecutor::ExecMove(const ZanthLifeMessage& message) {
    if (!IsZanthLifeReady()) return;
    ZanthLifeSpawnerManager* spawner = Spawner();
    CharacterBaseController* avatar = spawner ? spawner->GetPlayerById(message.characterId) : nullptr;
    // A move for an id without an avatar is dropped with no Warning, before its payload is read.
    if (!avatar) return;
    MoveMessageValue value;
    if (!ReadPayload(message.objectValue, value, "Move")) return;

    GridManager* grid = ZanthLifeManager::Instance()->gridManager.get();
    std::vector<Node> built;
    // Without a path the lists stay empty, and the movement is still called with no nodes.
    if (value.path) {
        built.reserve(value.path->size());
        // A position outside the grid, or not a number at all, finds no local node: that node
        // stays in the path without a cell.
        for (const SerializableNode& entry : *value.path) {
            Node* local = grid ? grid->GetNodeFromWorldPosition(entry.worldPosition) : nullptr;
            built.push_back(entry.ToNode(local ? local->gridCell.get() : nullptr));
        }
    }
    std::vector<Node*> nodes;
    nodes.reserve(built.size());
    // Addresses are taken only once the list is complete, since a growing vector may move its
    // nodes.
    for (Node& node : built) nodes.push_back(&node);

    auto* holder = avatar->GetComponent<ZanthLifeReceivedPath>();
    // Added on the avatar's first move and reused for later ones.
    if (!holder) holder = avatar->gameObject()->AddComponent<ZanthLifeReceivedPath>();
    // The holder still owns the previous nodes during this call, so the old walk's pointers stay
    // valid until the new path has taken over.
    if (CharacterMovement* movement = avatar->characterMovement.get()) movement->MoveTroughPath(std::move(nodes));
    // The walk now points into the new nodes; moving the list keeps their addresses.
    holder->nodes = std::move(built);
}

}  // namespace game
