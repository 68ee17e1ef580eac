#pragma once
// One joined room: its id, its synchronised state, its messages and its events. Rooms come from
// RoomClient; everything they report runs on the main thread, from the engine's poll.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/task.h"
#include "engine/json/options.h"
#include "engine/rooms/room_endpoint.h"
#include "engine/rooms/room_error.h"
#include "engine/rooms/room_listeners.h"
#include "engine/rooms/room_operation.h"
#include "engine/rooms/schema_decoder.h"
#include "engine/rooms/schema_reflection.h"

namespace engine {

class RoomSocket;

struct RoomJoinOutcome {
    bool ok = false;
    int code = 0;
    std::string message;
};

class RoomBase : public std::enable_shared_from_this<RoomBase> {
public:
    using MessageHandler = std::function<void(const json::Json& payload)>;

    virtual ~RoomBase();
    RoomBase(const RoomBase&) = delete;
    RoomBase& operator=(const RoomBase&) = delete;

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& SessionId() const { return sessionId_; }
    // True from the join until the connection starts to close.
    bool IsConnectionOpen() const;
    // The close code once the connection has ended; 0 before.
    int CloseCode() const { return closeCode_; }

    // Sends a message: the type, then the payload as MessagePack. Completes once written; fails
    // with RoomError when the connection is closed.
    Task<> Send(std::string type, json::Json payload);
    // A message without a body.
    Task<> Send(std::string type);

    // One handler per type; a second registration replaces the first. A message without a
    // body arrives as null.
    void OnMessage(std::string type, MessageHandler handler);
    void RemoveMessageHandler(const std::string& type);

    // Consented: asks the server to let go (it closes with 4000); otherwise closes with 1000.
    // Yields the close code; at once for a room already closed.
    Task<int> Leave(bool consented = true);

    int AddLeaveListener(std::function<void(int code)> listener) { return leaveListeners_.Add(std::move(listener)); }
    void RemoveLeaveListener(int id) { leaveListeners_.Remove(id); }
    int AddErrorListener(std::function<void(int code, const std::string& message)> listener) {
        return errorListeners_.Add(std::move(listener));
    }
    void RemoveErrorListener(int id) { errorListeners_.Remove(id); }

    // The server's state classes as it announced them when the room was joined (null if it sent
    // none).
    const SchemaReflection* TypeReflection() const { return reflection_.get(); }
    const SchemaDecoder& Decoder() const { return decoder_; }

    // RoomClient's part: matchmaking, then the connection, then the server's join frame.
    void Join(RoomEndpoint endpoint, std::string method, std::string nameOrId, std::string optionsJson,
              std::function<void(RoomJoinOutcome)> done);
    // The join's last part, over a socket already connected: the frames it hands over, from the
    // server's join frame on. Join ends here; tests and fuzzing start here with a socket of
    // their own.
    void JoinOver(std::shared_ptr<RoomSocket> socket, std::function<void(RoomJoinOutcome)> done);

protected:
    RoomBase(std::string name, std::shared_ptr<Schema> state, const SchemaDescriptor& descriptor);

    const Schema& StateSchema() const { return *state_; }
    int AddStateListenerBase(std::function<void(const Schema&, bool)> listener) {
        return stateListeners_.Add(std::move(listener));
    }
    void RemoveStateListenerBase(int id) { stateListeners_.Remove(id); }

private:
    enum class Phase { Idle, Joining, Joined, Closed };

    static Task<> SendFrame(std::shared_ptr<RoomBase> self, std::vector<uint8_t> frame);
    static Task<int> LeaveRoom(std::shared_ptr<RoomBase> self, bool consented);
    void Write(std::vector<uint8_t> frame, std::function<void(bool)> done);
    void BeginLeave(bool consented, std::function<void(int)> done);

    void Listen();
    void OnFrame(std::vector<uint8_t> frame);
    void OnClosed(int code);
    void HandleJoin(const std::vector<uint8_t>& frame);
    void HandleMessage(const std::vector<uint8_t>& frame);
    void HandleState(const std::vector<uint8_t>& frame, bool first);
    void HandleError(const std::vector<uint8_t>& frame);
    void FailJoin(int code, std::string message);
    void BadFrame(const std::string& reason);

    std::string name_;
    std::string id_;
    std::string sessionId_;
    std::shared_ptr<Schema> state_;
    SchemaDecoder decoder_;
    std::shared_ptr<const SchemaReflection> reflection_;
    std::shared_ptr<RoomSocket> socket_;

    Phase phase_ = Phase::Idle;
    bool closing_ = false;  // after a bad frame: nothing more is read
    int closeCode_ = 0;
    bool warnedSkips_ = false;
    std::function<void(RoomJoinOutcome)> joinDone_;
    std::unique_ptr<RoomOperation> joining_;
    std::unique_ptr<RoomOperation> leaving_;
    std::vector<std::function<void(int)>> leaveWaiters_;

    std::unordered_map<std::string, std::shared_ptr<MessageHandler>> handlers_;
    RoomListeners<int> leaveListeners_;
    RoomListeners<int, const std::string&> errorListeners_;
    RoomListeners<const Schema&, bool> stateListeners_;
};

// A room whose synchronised state is a TState (a class declared with ENGINE_SCHEMA).
template <class TState>
class Room final : public RoomBase {
public:
    explicit Room(std::string name) : RoomBase(std::move(name), std::make_shared<TState>(), SchemaDescriptorOf<TState>()) {}

    const TState& State() const { return static_cast<const TState&>(StateSchema()); }

    // Raised after the full state (first = true) and after every patch (first = false).
    int AddStateChangeListener(std::function<void(const TState& state, bool first)> listener) {
        return AddStateListenerBase(
            [listener = std::move(listener)](const Schema& s, bool first) { listener(static_cast<const TState&>(s), first); });
    }
    void RemoveStateChangeListener(int id) { RemoveStateListenerBase(id); }
};

}  // namespace engine
