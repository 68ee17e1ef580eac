#pragma once
#include "engine/core/task.h"
#include "social/can_open_dungeon_message.h"
#include "social/close_dungeon_message.h"
#include "social/open_dungeon_message.h"
#include "social/room_handler.h"
#include "social/room_state_schemas.h"

#include <optional>
#include <string>

namespace game {

// Holds the world-dungeon room, joined on the first send. It keeps no dungeon status: every
// answer goes to the world-dungeon manager of the map being shown.
class DungeonRoomHandler : public LazyRoomHandler<schema::DungeonRoomState> {
public:
    DungeonRoomHandler()
        : LazyRoomHandler({"dungeon_room", "Leave from dungeon room", "Error dungeon room", "Dungeon room join error"}) {}

    // None of these is awaitable. Requests go out with `mapId` only.
    void SendCanOpenDungeonMessage(const CanOpenDungeonMessage& message);
    void SendOpenDungeonMessage(const OpenDungeonMessage& message);
    void SendCloseDungeonMessage(const CloseDungeonMessage& message);
    // Only while the main interface is the active scene; elsewhere nothing joins or goes out.
    void SendCheckCanOpenDungeonMessage(const CanOpenDungeonMessage& message);

    // The `locationName` of the character's last location; none without a character, a world
    // database or a template at that index.
    static std::optional<std::string> CurrentLocationName();

protected:
    void InitMessageHandlers() override;

private:
    void OnDungeonBroadcast(const std::string& type, const std::string& mapId);
};

}  // namespace game
