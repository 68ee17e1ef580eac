#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Codes a room reports besides the server's own (matchmaking errors such as 4212, close codes
// such as 4000 for a consented leave).
namespace room_codes {
// No reply from the server at all, or the room's connection is already closed.
inline constexpr int kNoConnection = 0;
// A frame this client cannot read; the client closes the room with this code.
inline constexpr int kBadFrame = 1002;
// The server closed without giving a code.
inline constexpr int kNoStatus = 1005;
// The connection ended without a close frame.
inline constexpr int kAbnormalClose = 1006;
inline constexpr int kConsented = 4000;
}  // namespace room_codes

// A failed room operation; what() is the text the player is shown.
class RoomError : public std::runtime_error {
public:
    RoomError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

}  // namespace engine
