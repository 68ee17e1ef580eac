// Room frames through the room's own frame handler, from the join frame to the close, over a
// stand-in socket: whatever the server sends, the room joins or fails, delivers, drops or
// closes, and never crashes; once closed it sends nothing more.
//
// Input: frames, each a 16-bit little-endian length and that many bytes (the last frame takes
// what is left); the socket closes with 4000 after the last one unless the room closed first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/rooms/room.h"
#include "engine/rooms/room_transport.h"
#include "engine/rooms/rooms_io.h"
#include "fuzz/fuzz_check.h"
#include "social/room_state_schemas.h"

namespace {

class StandInSocket : public engine::RoomSocket {
public:
    void Connect(std::string, std::function<void(std::string)> done) override { done(""); }
    void Listen(FrameHandler onFrame, CloseHandler onClose) override {
        onFrame_ = std::move(onFrame);
        onClose_ = std::move(onClose);
    }
    void Send(std::vector<uint8_t>, std::function<void(bool)> done) override {
        FUZZ_CHECK(!closeCode_);  // the room sends nothing after it asked to close
        if (done) done(true);
    }
    void Close(uint16_t code) override {
        if (!closeCode_) closeCode_ = code;
    }
    bool IsOpen() const override { return !closeCode_; }

    // As the real socket does: frames until the close, then the close code once.
    void Deliver(std::vector<uint8_t> frame) {
        if (!closeCode_ && onFrame_) onFrame_(std::move(frame));
    }
    void Finish() {
        if (!closeCode_) closeCode_ = 4000;
        if (auto onClose = std::move(onClose_)) onClose(*closeCode_);
        onFrame_ = nullptr;
    }

private:
    FrameHandler onFrame_;
    CloseHandler onClose_;
    std::optional<int> closeCode_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoLevel(engine::LogType::Log, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto room = std::make_shared<engine::Room<game::schema::PartyRoomState>>("party_room");
    auto socket = std::make_shared<StandInSocket>();
    int joins = 0;
    room->JoinOver(socket, [&](engine::RoomJoinOutcome) { ++joins; });
    int messages = 0;
    room->OnMessage("chat", [&](const engine::json::Json& payload) { messages += payload.is_object() ? 1 : 0; });
    room->AddStateChangeListener([&](const game::schema::PartyRoomState&, bool) {
        FUZZ_CHECK(room->Decoder().Inconsistencies(true).empty());
    });
    std::span<const uint8_t> frames(data, size);
    while (!frames.empty()) {
        size_t length = frames.size();
        if (frames.size() >= 2) {
            length = std::min<size_t>(frames[0] | (frames[1] << 8), frames.size() - 2);
            frames = frames.subspan(2);
        }
        socket->Deliver(std::vector<uint8_t>(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(length)));
        frames = frames.subspan(length);
        engine::RoomsIo::Instance().Poll();
    }
    socket->Finish();
    engine::RoomsIo::Instance().Poll();
    FUZZ_CHECK(joins == 1);
    FUZZ_CHECK(!room->IsConnectionOpen());
    return 0;
}
