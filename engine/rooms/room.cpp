/*
 * Runs the client side of one room connection as a state machine over phase_. Join finds a seat,
 * opens the socket and starts listening; JoinOver enters at the listening step with a ready
 * socket. OnFrame then accepts only a join or error frame until HandleJoin sets Joined, and
 * afterwards sorts frames by their first byte into errors, messages and state. A bad frame after
 * the join sets closing_, which stops both reading and sending, while the phase moves to Closed
 * only when OnClosed hears from the socket. Failed joins go through FailJoin instead, which
 * reports to the joiner rather than to the listeners.
 */
#include "engine/rooms/room.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/json/msgpack.h"
#include "engine/rooms/room_transport.h"
#include "engine/rooms/rooms_io.h"
#include "engine/rooms/schema_writer.h"

namespace engine {
namespace {

// First byte of every frame.
enum FrameCode : uint8_t {
    kJoinRoom = 10,
    kError = 11,
    kLeaveRoom = 12,
    kRoomData = 13,
    kRoomState = 14,
    kRoomStatePatch = 15,
    kRoomDataSchema = 16,
    kRoomDataBytes = 17,
};

constexpr uint16_t kNormalClose = 1000;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += "; ";
        out += l;
    }
    return out;
}

}  // namespace

// state_ and decoder_ share one Schema object, so what the decoder writes is what the state
// listeners read. The copy into state_ has to come before the move into decoder_, and that follows
// the order in which the members are declared.
RoomBase::RoomBase(std::string name, std::shared_ptr<Schema> state, const SchemaDescriptor& descriptor)
    : name_(std::move(name)), state_(state), decoder_(std::move(state), descriptor) {}

RoomBase::~RoomBase() = default;

// closing_ is tested as well as the phase, because after a bad frame the room stays Joined until
// the socket reports its close.
bool RoomBase::IsConnectionOpen() const { return phase_ == Phase::Joined && !closing_ && socket_ && socket_->IsOpen(); }

// --- Joining --------------------------------------------------------------------------------

void RoomBase::Join(RoomEndpoint endpoint, std::string method, std::string nameOrId, std::string optionsJson,
                    std::function<void(RoomJoinOutcome)> done) {
    phase_ = Phase::Joining;
    joinDone_ = std::move(done);
    joining_ = std::make_unique<RoomOperation>();
    // The callbacks hold the room by shared pointer, so it outlives the matchmaking and the
    // connection even if the caller lets go of it.
    auto self = shared_from_this();
    Matchmake(endpoint, method, nameOrId, std::move(optionsJson), [self, endpoint](MatchmakeResult seat) {
        if (!seat.ok) return self->FailJoin(seat.code, seat.error);
        self->id_ = seat.roomId;
        self->sessionId_ = seat.sessionId;
        // The name given at construction stays when the seat carries none, as can be the case for
        // a join by id, which starts with an empty name.
        if (!seat.roomName.empty()) self->name_ = seat.roomName;
        self->socket_ = RoomSocket::Create(endpoint);
        // With path "/game", process "p1", room "r1" and session "s1" this gives
        // "/game/p1/r1?sessionId=s1". The endpoint path has no trailing slash, so the separator is
        // added here.
        const std::string target = endpoint.path + "/" + EncodeUrlComponent(seat.processId) + "/" +
                                   EncodeUrlComponent(seat.roomId) + "?sessionId=" + EncodeUrlComponent(seat.sessionId);
        self->socket_->Connect(target, [self](std::string error) {
            if (!error.empty()) return self->FailJoin(room_codes::kNoConnection, error);
            self->Listen();
        });
    });
}

// No seat is involved here, so the room id and session id stay empty.
void RoomBase::JoinOver(std::shared_ptr<RoomSocket> socket, std::function<void(RoomJoinOutcome)> done) {
    phase_ = Phase::Joining;
    joinDone_ = std::move(done);
    joining_ = std::make_unique<RoomOperation>();
    socket_ = std::move(socket);
    Listen();
}

// Both callbacks own a reference to the room, which keeps it alive for as long as the socket holds
// them.
void RoomBase::Listen() {
    auto self = shared_from_this();
    socket_->Listen([self](std::vector<uint8_t> frame) { self->OnFrame(std::move(frame)); },
                    [self](int code) { self->OnClosed(code); });
}

void RoomBase::FailJoin(int code, std::string message) {
    // Only the first failure counts. Closing the socket below may lead to OnClosed, which then
    // finds the phase Closed and reports nothing more.
    if (phase_ != Phase::Joining) return;
    phase_ = Phase::Closed;
    joining_.reset();
    // There is no socket yet when matchmaking itself failed.
    if (socket_) socket_->Close(kNormalClose);
    // The callback is moved out of the member before it runs, so the outcome is delivered once.
    if (auto done = std::move(joinDone_)) done(RoomJoinOutcome{false, code, std::move(message)});
}

void RoomBase::HandleJoin(const std::vector<uint8_t>& frame) {
    // u8 length + reconnection token, u8 length + serializer id, then the type reflection.
    size_t at = 1;
    // Reads one length-prefixed text and moves `at` past it. The first test makes sure the length
    // byte exists, which also keeps the subtraction in the second from wrapping below zero. For
    // bytes 10, 2, "ab", 6, "schema" the position goes from 1 to 4 to 11, where the reflection
    // starts.
    auto text = [&](std::string& out) {
        if (at >= frame.size() || frame.size() - at - 1 < frame[at]) return false;
        out.assign(reinterpret_cast<const char*>(frame.data() + at + 1), frame[at]);
        at += 1 + frame[at];
        return true;
    };
    std::string token, serializer;
    if (!text(token) || !text(serializer)) {
        Log::Warning(fmt::format("Room {}: bad join frame", name_));
        return FailJoin(room_codes::kBadFrame, "bad join frame from the server");
    }
    if (serializer == "schema" && at < frame.size()) {
        try {
            reflection_ = DecodeSchemaReflection(std::span<const uint8_t>(frame).subspan(at));
        } catch (const SchemaDecodeError& e) {
            Log::Warning(fmt::format("Room {}: undecodable type reflection: {}", name_, e.what()));
            return FailJoin(room_codes::kBadFrame, "bad join frame from the server");
        }
        // A difference is only logged and the join goes on; decoding still uses this client's own
        // descriptor.
        if (auto differences = CompareSchemaReflection(*reflection_, decoder_.RootDescriptor()); !differences.empty()) {
            Log::Warning(fmt::format("Room {}: the server's state classes differ from this client's: {}", name_,
                                     Joined(differences)));
        }
    }
    phase_ = Phase::Joined;
    joining_.reset();
    // The acknowledgement releases the state and the messages the server holds back. It goes
    // out from the next poll, after the continuations of this one (the joiner registering its
    // handlers) have run, so nothing arrives before they are in place.
    auto self = shared_from_this();
    RoomsIo::Instance().Defer([self] {
        // Checked again because the room may have closed between the join and this deferred call.
        if (self->phase_ == Phase::Joined && self->socket_) self->socket_->Send({kJoinRoom}, nullptr);
    });
    if (auto done = std::move(joinDone_)) done(RoomJoinOutcome{true, 0, {}});
}

// --- Frames ---------------------------------------------------------------------------------

void RoomBase::OnFrame(std::vector<uint8_t> frame) {
    if (phase_ == Phase::Joining) {
        if (frame.empty()) return FailJoin(room_codes::kBadFrame, "empty frame from the server");
        switch (frame[0]) {
            case kJoinRoom: return HandleJoin(frame);
            case kError: {
                SchemaReader r(frame, 1);
                try {
                    // Read into locals in the order of the frame: C++ leaves the evaluation order
                    // of function arguments open, so reading both inside the call could swap them.
                    const int code = r.Int32();
                    std::string message = r.String();
                    return FailJoin(code, std::move(message));
                } catch (const SchemaDecodeError&) {
                    return FailJoin(room_codes::kBadFrame, "bad error frame from the server");
                }
            }
            default:
                Log::Warning(fmt::format("Room {}: frame {} before the join", name_, frame[0]));
                return FailJoin(room_codes::kBadFrame, fmt::format("unexpected frame {} before the join", frame[0]));
        }
    }
    // Frames that still arrive after a bad frame or after the close are dropped here without a log
    // line.
    if (phase_ != Phase::Joined || closing_) return;
    if (frame.empty()) return BadFrame("empty frame");
    switch (frame[0]) {
        case kError: return HandleError(frame);
        case kLeaveRoom:
            // The server asks this client to leave: answer with a consented leave.
            if (socket_->IsOpen()) socket_->Send({kLeaveRoom}, nullptr);
            // The phase stays Joined; the room ends in OnClosed, once the socket reports its
            // close.
            return;
        case kRoomData: return HandleMessage(frame);
        case kRoomState: return HandleState(frame, true);
        case kRoomStatePatch: return HandleState(frame, false);
        case kRoomDataSchema:
        case kRoomDataBytes: return;  // typed and raw messages: the game uses neither
        case kJoinRoom: Log::Warning(fmt::format("Room {}: a second join frame was ignored", name_)); return;
        default: return BadFrame(fmt::format("unknown frame code {}", frame[0]));
    }
}

// A readable error frame is only passed on to the listeners and the room stays open; an unreadable
// one closes it.
void RoomBase::HandleError(const std::vector<uint8_t>& frame) {
    SchemaReader r(frame, 1);
    int code = 0;
    std::string message;
    try {
        code = r.Int32();
        message = r.String();
    } catch (const SchemaDecodeError& e) {
        return BadFrame(fmt::format("bad error frame: {}", e.what()));
    }
    errorListeners_.ForEach([&](const auto& fn) { Engine::Guard("room error listener", [&] { fn(code, message); }); });
}

// The payload is decoded before the handler is looked up, so an undecodable one closes the room
// even when nobody handles its type. A missing handler costs only that message.
void RoomBase::HandleMessage(const std::vector<uint8_t>& frame) {
    SchemaReader r(frame, 1);
    std::string type;
    try {
        // Types are texts; a numeric type is matched by its decimal text.
        type = SchemaReader::IsStringPrefix(r.PeekByte()) ? r.String() : fmt::format("{}", r.Number());
    } catch (const SchemaDecodeError& e) {
        return BadFrame(fmt::format("bad message type: {}", e.what()));
    }
    json::Json payload;  // null: no body
    if (!r.AtEnd()) {
        std::string error;
        bool tooDeep = false;
        auto value = json::FromMsgpack(r.Rest(), &error, &tooDeep);
        if (tooDeep) {
            // Well-formed as far as it was read, only too deep to read safely: the message goes,
            // the room stays.
            Log::Warning(fmt::format("Room {}: message \"{}\" dropped: {}", name_, type, error));
            return;
        }
        if (!value) return BadFrame(fmt::format("undecodable payload of \"{}\": {}", type, error));
        payload = std::move(*value);
    }
    auto it = handlers_.find(type);
    if (it == handlers_.end()) {
        Log::Warning(fmt::format("Room {}: no handler for message \"{}\"", name_, type));
        return;
    }
    auto handler = it->second;  // the handler may replace itself
    Engine::Guard("room message handler", [&] { (*handler)(payload); });
}

void RoomBase::HandleState(const std::vector<uint8_t>& frame, bool first) {
    try {
        // Full states and patches take the same path through the decoder; `first` only tells the
        // listeners which of the two arrived.
        decoder_.Decode(std::span<const uint8_t>(frame).subspan(1));
    } catch (const SchemaDecodeError& e) {
        return BadFrame(fmt::format("undecodable state: {}", e.what()));
    }
    // Logged once per room, as otherwise each later patch could repeat it.
    if (!warnedSkips_ && decoder_.SkippedCount() > 0) {
        warnedSkips_ = true;
        Log::Warning(fmt::format("Room {}: state this client does not declare was skipped ({})", name_,
                                 decoder_.LastSkipReason()));
    }
    stateListeners_.ForEach([&](const auto& fn) { Engine::Guard("room state listener", [&] { fn(*state_, first); }); });
}

void RoomBase::BadFrame(const std::string& reason) {
    Log::Warning(fmt::format("Room {} ({}): bad frame: {}; closing the room", name_, id_, reason));
    // Set before the listeners run, so a Send made from one of them already fails and no further
    // frame is read. The phase is left at Joined so that OnClosed still tells the leave listeners.
    closing_ = true;
    errorListeners_.ForEach(
        [&](const auto& fn) { Engine::Guard("room error listener", [&] { fn(room_codes::kBadFrame, reason); }); });
    socket_->Close(room_codes::kBadFrame);
}

void RoomBase::OnClosed(int code) {
    // Stored first, so that a leave listener calling CloseCode() sees the final value.
    closeCode_ = code;
    if (phase_ == Phase::Joining) {
        return FailJoin(code, fmt::format("the room connection closed before the join (code {})", code));
    }
    if (phase_ != Phase::Joined) return;
    phase_ = Phase::Closed;
    leaving_.reset();
    leaveListeners_.ForEach([&](const auto& fn) { Engine::Guard("room leave listener", [&] { fn(code); }); });
    // Taken out of the member first, so it is already empty when a waiter's continuation runs. The
    // phase is Closed by now, so a new Leave from there completes at once instead of queueing.
    auto waiters = std::move(leaveWaiters_);
    leaveWaiters_.clear();
    for (auto& w : waiters) w(code);
}

// --- Messages and leaving -------------------------------------------------------------------

void RoomBase::OnMessage(std::string type, MessageHandler handler) {
    // Held by shared pointer so that the copy HandleMessage takes keeps a running handler alive
    // when it replaces or removes itself.
    handlers_[std::move(type)] = std::make_shared<MessageHandler>(std::move(handler));
}

void RoomBase::RemoveMessageHandler(const std::string& type) { handlers_.erase(type); }

Task<> RoomBase::Send(std::string type, json::Json payload) {
    // Built now: the payload is what it was when the send was asked for.
    std::vector<uint8_t> frame{kRoomData};
    SchemaWriter(frame).String(type);
    const auto body = json::ToMsgpack(payload);
    frame.insert(frame.end(), body.begin(), body.end());
    return SendFrame(shared_from_this(), std::move(frame));
}

Task<> RoomBase::Send(std::string type) {
    std::vector<uint8_t> frame{kRoomData};
    SchemaWriter(frame).String(type);
    return SendFrame(shared_from_this(), std::move(frame));
}

// Static with `self` by value: the coroutine stores its parameters, so the room lives until the
// write has completed, even if the caller drops it.
Task<> RoomBase::SendFrame(std::shared_ptr<RoomBase> self, std::vector<uint8_t> frame) {
    const bool written = co_await AwaitCallback<bool>([&](Resolver<bool> resolve) {
        self->Write(std::move(frame), [resolve](bool ok) { resolve(ok); });
    });
    if (!written) throw RoomError(room_codes::kNoConnection, "the room's connection is closed");
}

void RoomBase::Write(std::vector<uint8_t> frame, std::function<void(bool)> done) {
    // The refusal is reported through `done` before Write returns, and SendFrame turns it into a
    // RoomError.
    if (!IsConnectionOpen()) {
        done(false);
        return;
    }
    socket_->Send(std::move(frame), std::move(done));
}

Task<int> RoomBase::Leave(bool consented) { return LeaveRoom(shared_from_this(), consented); }

// Holds the room through `self` for the same reason as SendFrame, here until the close code
// arrives.
Task<int> RoomBase::LeaveRoom(std::shared_ptr<RoomBase> self, bool consented) {
    const int code = co_await AwaitCallback<int>([&](Resolver<int> resolve) {
        self->BeginLeave(consented, [resolve](int c) { resolve(c); });
    });
    co_return code;
}

void RoomBase::BeginLeave(bool consented, std::function<void(int)> done) {
    // In any phase but Joined there is nothing to wait for; the code is 0 if no connection has
    // ended yet.
    if (phase_ != Phase::Joined) {
        done(closeCode_);
        return;
    }
    leaveWaiters_.push_back(std::move(done));
    // A second call during a leave only joins the waiters and gets the same close code, whatever
    // its `consented` says.
    if (leaving_) return;
    leaving_ = std::make_unique<RoomOperation>();
    if (!socket_->IsOpen()) return;  // already closing: the close code will come
    if (consented) {
        // The socket is left open here: the leave completes when the server closes it and OnClosed
        // runs.
        socket_->Send({kLeaveRoom}, nullptr);
    } else {
        socket_->Close(kNormalClose);
    }
}

}  // namespace engine
