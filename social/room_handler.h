#pragma once
// What the handlers of the rooms joined on first use (chat, dungeon, life map) share: the lazy
// join, the send step, forgetting a lost room and logging its errors.
#include "engine/core/coroutine_support.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/json/options.h"
#include "engine/rooms/room.h"
#include "engine/rooms/room_client.h"
#include "model/notification_type.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "social/room_payload.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The log texts and room name of one handler.
struct RoomHandlerTexts {
    const char* roomName;
    const char* leave;
    const char* error;
    const char* joinError;
};

// The join options of the rooms joined on first use, read from the character at that moment.
inline engine::RoomOptions LazyRoomJoinOptions() {
    engine::RoomOptions options{{"characterName", ""}, {"guildId", 0}, {"partyId", nullptr}};
    if (const auto* own = PlayerCharacter::Instance()) {
        options["characterName"] = own->characterName;
        options["guildId"] = static_cast<int>(own->guild);
        if (own->partyId) options["partyId"] = *own->partyId;
    }
    return options;
}

// Its coroutines belong to it: a handler destroyed with a join or a send in flight drops them.
template <class TState>
class LazyRoomHandler : public engine::CoroutineOwner {
public:
    explicit LazyRoomHandler(RoomHandlerTexts texts) : texts_(texts) {}
    ~LazyRoomHandler() override {
        *alive_ = false;
        DetachListeners();
        DestroyBoundFrames();
    }
    LazyRoomHandler(const LazyRoomHandler&) = delete;
    LazyRoomHandler& operator=(const LazyRoomHandler&) = delete;

    // The shared client (null when it could not be built, with the reason a join then reports).
    void Initialize(std::shared_ptr<engine::RoomClient> roomClient, std::string clientBuildError = {}) {
        client = std::move(roomClient);
        clientBuildError_ = std::move(clientBuildError);
    }

    virtual bool IsConnected() const { return room && room->IsConnectionOpen(); }

    // Joins unless a room is held. A join asked for while one is in progress waits for that one
    // and ends with it: two joins at once would leave an extra open room behind.
    engine::Task<> Join() {
        if (room) co_return;
        if (isJoining) {
            co_await engine::AwaitCallback<bool>([this](engine::Resolver<bool> resolve) { joinWaiters_.push_back(resolve); });
            co_return;
        }
        isJoining = true;
        DetachListeners();
        std::shared_ptr<engine::Room<TState>> joined;
        std::string failure;
        try {
            if (!client) throw engine::RoomError(engine::room_codes::kNoConnection, clientBuildError_);
            joined = co_await client->template JoinOrCreate<TState>(texts_.roomName, LazyRoomJoinOptions());
        } catch (const std::exception& e) {
            failure = e.what();
            if (failure.empty()) failure = "Room join failed";
        }
        isJoining = false;
        if (joined) {
            room = std::move(joined);
            leaveListener_ = room->AddLeaveListener([this](int code) { OnLeave(code); });
            errorListener_ = room->AddErrorListener([this](int code, const std::string& message) { OnError(code, message); });
            InitMessageHandlers();
        } else {
            engine::Log::Error(texts_.joinError);
            engine::Log::Error(failure);
            player_feedback::Toast(failure, NotificationType::Error);
        }
        for (auto& resolve : std::exchange(joinWaiters_, {})) resolve(true);
    }

    // Removes this handler's listeners from the held room; nothing without one.
    void DetachListeners() {
        if (!room) return;
        room->RemoveLeaveListener(leaveListener_);
        room->RemoveErrorListener(errorListener_);
    }

    void OnLeave(int code) {
        engine::Log::Info(std::to_string(code));
        engine::Log::Info(texts_.leave);
        room.reset();
        OnRoomLost();
    }

    void OnError(int code, const std::string& message) {
        engine::Log::Error(std::to_string(code));
        engine::Log::Error(message);
        engine::Log::Error(texts_.error);
    }

    std::shared_ptr<engine::RoomClient> client;
    std::shared_ptr<engine::Room<TState>> room;
    // A join is in progress.
    bool isJoining = false;

protected:
    // Registers the room's incoming messages on the room just joined.
    virtual void InitMessageHandlers() {}
    // After a lost room was forgotten.
    virtual void OnRoomLost() {}

    // Registers an incoming message on the held room. A held room may outlive this handler (a
    // room is never left), so the handler is reached only while it lives.
    template <class T>
    void Handle(const std::string& type, std::function<void(T)> handler) {
        OnRoomMessage<T>(*room, type, [alive = alive_, handler = std::move(handler)](T message) {
            if (*alive) handler(std::move(message));
        });
    }

    // Joins when not connected; a message that still finds no room is dropped.
    engine::Task<> SendWhenConnected(std::string type, engine::json::Json payload) {
        if (!IsConnected()) co_await Join();
        if (!IsConnected()) co_return;
        auto held = room;
        try {
            co_await held->Send(std::move(type), std::move(payload));
        } catch (const engine::RoomError& e) {
            // The room closed under the send; its leave event reports the loss.
            engine::Log::Warning(std::string(texts_.roomName) + ": a message was not sent: " + e.what());
        }
    }

private:
    RoomHandlerTexts texts_;
    std::string clientBuildError_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<engine::Resolver<bool>> joinWaiters_;
    int leaveListener_ = 0;
    int errorListener_ = 0;
};

}  // namespace game
