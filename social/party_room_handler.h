#pragma once
#include "engine/core/task.h"

namespace game {

// Holds the party room. Without a room the character is no party's owner.
class PartyRoomHandler {
public:
    // Leaves the held party room (a consented leave) and forgets it; completes at once when no
    // room is held.
    engine::Task<> LeaveRoom() { co_return; }
};

}  // namespace game
