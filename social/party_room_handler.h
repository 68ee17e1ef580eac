#pragma once
#include "engine/core/task.h"

#include <optional>
#include <string>

namespace game {

// Holds the party room. Without a room the character is no party's owner.
class PartyRoomHandler {
public:
    // Leaves the held party room (a consented leave) and forgets it; completes at once when no
    // room is held.
    engine::Task<> LeaveRoom() { co_return; }
    // The character id the held room's state names as the party's owner; none without a room.
    std::optional<std::string> Owner() const { return std::nullopt; }
};

}  // namespace game
