/*
 * Sends the dungeon requests as detached tasks and routes what the room sends back to the
 * world-dungeon manager. Direct answers go straight to the manager, while an open or close
 * broadcast only counts as a hint. If it names the location being shown, a status check is sent,
 * and the answer to that check is what changes the manager's status.
 */
#include "social/dungeon_room_handler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "model/player_character.h"
#include "ui/game_controller.h"
#include "world/swipe_world_database.h"
#include "world/world_dungeon_manager.h"

namespace game {
namespace {

// A request names the dungeon and nothing else.
CanOpenDungeonMessage Request(const std::string& mapId) {
    // Starts from a fresh message, so anything else the caller's message holds stays behind.
    CanOpenDungeonMessage request;
    request.mapId = mapId;
    return request;
}

}  // namespace

void DungeonRoomHandler::SendCanOpenDungeonMessage(const CanOpenDungeonMessage& message) {
    engine::Detach(SendWhenConnected("can_open_dungeon", ToRoomPayload(Request(message.mapId))));
}

void DungeonRoomHandler::SendOpenDungeonMessage(const OpenDungeonMessage& message) {
    engine::Detach(SendWhenConnected("open_dungeon", ToRoomPayload(message)));
}

void DungeonRoomHandler::SendCloseDungeonMessage(const CloseDungeonMessage& message) {
    engine::Detach(SendWhenConnected("close_dungeon", ToRoomPayload(message)));
}

void DungeonRoomHandler::SendCheckCanOpenDungeonMessage(const CanOpenDungeonMessage& message) {
    const auto* engine = engine::Engine::Current();
    if (engine == nullptr || engine->ActiveSceneName() != GameController::MainInterfaceSceneName) return;
    engine::Detach(SendWhenConnected("check_can_open_dungeon", ToRoomPayload(Request(message.mapId))));
}

std::optional<std::string> DungeonRoomHandler::CurrentLocationName() {
    const auto* own = PlayerCharacter::Instance();
    const auto* world = SwipeWorldDatabase::Instance();
    if (own == nullptr || world == nullptr) return std::nullopt;
    // The sign is tested before the cast, because -1 as a size_t would be a huge index. With 3
    // templates, 0 to 2 pass and 3 gives none.
    if (own->lastLocation < 0 || static_cast<size_t>(own->lastLocation) >= world->templates.size()) return std::nullopt;
    const auto& location = world->templates[static_cast<size_t>(own->lastLocation)];
    if (!location) return std::nullopt;
    return location->locationName;
}

void DungeonRoomHandler::InitMessageHandlers() {
    // The manager is looked up when an answer arrives, not at registration, so an answer that
    // comes while there is no manager is dropped.
    Handle<CanOpenDungeonMessage>("can_open_dungeon", [](CanOpenDungeonMessage answer) {
        if (auto* manager = WorldDungeonManager::Instance()) manager->OnCanOpenDungeonAnswer(answer);
    });
    Handle<OpenDungeonMessage>("open_dungeon", [this](OpenDungeonMessage m) { OnDungeonBroadcast("open_dungeon", m.mapId); });
    Handle<CloseDungeonMessage>("close_dungeon", [this](CloseDungeonMessage m) { OnDungeonBroadcast("close_dungeon", m.mapId); });
    Handle<CanOpenDungeonMessage>("check_can_open_dungeon", [](CanOpenDungeonMessage status) {
        if (auto* manager = WorldDungeonManager::Instance()) manager->SetDungeonStatus(status);
    });
}

void DungeonRoomHandler::OnDungeonBroadcast(const std::string& type, const std::string& mapId) {
    // Without a manager the status answer would have no receiver, so no check is sent.
    if (WorldDungeonManager::Instance() == nullptr) return;
    const auto shown = CurrentLocationName();
    if (!shown) {
        engine::Log::Warning("dungeon_room: \"" + type + "\" for " + mapId + " ignored: the current location has no name");
        return;
    }
    // This compares a location name with a map id, so a dungeon's `mapId` must be spelled exactly
    // like the `locationName` of its template.
    if (*shown == mapId) SendCheckCanOpenDungeonMessage(Request(mapId));
}

}  // namespace game
