#pragma once
// The wire under a room: the matchmaking request over HTTP(S) and the room's WebSocket, both on
// the one polled I/O context. Callbacks run from that poll, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rooms/room_endpoint.h"

namespace engine {

struct MatchmakeResult {
    bool ok = false;
    // On failure: the server's error code, else the HTTP status, else 0 (no reply at all).
    int code = 0;
    std::string error;
    std::string roomId;
    std::string processId;
    std::string roomName;
    std::string sessionId;
};

// POST {path}/matchmake/{method}/{nameOrId} with `body` (a JSON object) and reads the seat
// reservation or the server's error.
void Matchmake(const RoomEndpoint& endpoint, const std::string& method, const std::string& nameOrId, std::string body,
               std::function<void(MatchmakeResult)> done);

class RoomSocket {
public:
    using FrameHandler = std::function<void(std::vector<uint8_t> frame)>;
    using CloseHandler = std::function<void(int code)>;

    static std::shared_ptr<RoomSocket> Create(const RoomEndpoint& endpoint);
    virtual ~RoomSocket() = default;

    // TCP, TLS for wss (certificate and host verified), then the WebSocket handshake on `target`
    // (path and query). `done` gets an empty text on success, else why it failed.
    virtual void Connect(std::string target, std::function<void(std::string error)> done) = 0;
    // Keeps one read outstanding until the connection ends (so the server's pings are answered),
    // hands every frame to `onFrame`, then the close code once to `onClose`: the code of the
    // server's close frame, 1005 when it carried none, 1006 when none came.
    virtual void Listen(FrameHandler onFrame, CloseHandler onClose) = 0;
    // Queued and written one at a time, as binary frames; `done(true)` once written, `done(false)`
    // when the connection is closed first.
    virtual void Send(std::vector<uint8_t> frame, std::function<void(bool written)> done) = 0;
    // Starts the closing handshake with `code`; the close code still arrives through onClose.
    virtual void Close(uint16_t code) = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace engine
