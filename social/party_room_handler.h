#pragma once
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/rooms/room.h"
#include "engine/rooms/room_client.h"
#include "social/room_state_schemas.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace game {

// Holds the party room. Nothing makes or joins one yet, so the character is no party's owner
// and leaving completes at once.
class PartyRoomHandler {
public:
    PartyRoomHandler() = default;
    PartyRoomHandler(const PartyRoomHandler&) = delete;
    PartyRoomHandler& operator=(const PartyRoomHandler&) = delete;
    ~PartyRoomHandler() { DetachListeners(); }

    void Initialize(std::shared_ptr<engine::RoomClient> roomClient) { client = std::move(roomClient); }
    bool IsConnected() const { return room && room->IsConnectionOpen(); }

    // Leaves the held party room (a consented leave) and forgets it; completes at once when no
    // room is held.
    engine::Task<> LeaveRoom() { co_return; }
    // The character id the held room's state names as the party's owner; none without a room.
    std::optional<std::string> Owner() const { return std::nullopt; }

    // Removes this handler's leave, error and state listeners from the held room.
    void DetachListeners() {
        if (!room) return;
        room->RemoveLeaveListener(leaveListener_);
        room->RemoveErrorListener(errorListener_);
        room->RemoveStateChangeListener(stateListener_);
    }
    void OnLeave(int code) {
        engine::Log::Info(std::to_string(code));
        engine::Log::Info("Leave from party room");
        room.reset();
    }
    void OnError(int code, const std::string& message) {
        engine::Log::Error(std::to_string(code));
        engine::Log::Error(message);
        engine::Log::Error("Error party room");
    }

    std::shared_ptr<engine::RoomClient> client;
    std::shared_ptr<engine::Room<schema::PartyRoomState>> room;

private:
    int leaveListener_ = 0;
    int errorListener_ = 0;
    int stateListener_ = 0;
};

}  // namespace game
