#pragma once

namespace engine {

// An operation someone waits for (matchmaking, connecting, a write, a leave), counted while it
// lives as the rooms' work in flight: the script runner keeps real time while there is any.
class RoomOperation {
public:
    RoomOperation();
    ~RoomOperation();
    RoomOperation(const RoomOperation&) = delete;
    RoomOperation& operator=(const RoomOperation&) = delete;
};

}  // namespace engine
