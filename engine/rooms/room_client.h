#pragma once
// The client of the real-time framework's rooms for one endpoint. Building it opens nothing;
// each room joined opens its own connection.
//
//   engine::RoomClient client("ws://127.0.0.1:2567");
//   auto room = co_await client.JoinOrCreate<game::ChatRoomState>("chat_room", {{"guildId", 1}});
//   room->OnMessage("chat_message", [](const engine::json::Json& m) { ... });
//   co_await room->Send("chat_history", {{"type", "Global"}});
#include <map>
#include <memory>
#include <string>

#include "engine/core/task.h"
#include "engine/json/options.h"
#include "engine/rooms/room.h"
#include "engine/rooms/room_endpoint.h"
#include "engine/rooms/room_error.h"

namespace engine {

// Join options: sent to the server as one JSON object.
using RoomOptions = std::map<std::string, json::Json>;

class RoomClient {
public:
    // Throws std::invalid_argument for anything but a ws:// or wss:// URL with a host.
    explicit RoomClient(const std::string& endpointUrl);

    const RoomEndpoint& Endpoint() const { return endpoint_; }

    // Each yields the joined room, or fails with RoomError carrying the server's message.
    template <class TState>
    Task<std::shared_ptr<Room<TState>>> Create(std::string roomName, RoomOptions options = {}) const {
        return JoinAs<TState>(endpoint_, "create", roomName, roomName, OptionsJson(options));
    }
    template <class TState>
    Task<std::shared_ptr<Room<TState>>> JoinOrCreate(std::string roomName, RoomOptions options = {}) const {
        return JoinAs<TState>(endpoint_, "joinOrCreate", roomName, roomName, OptionsJson(options));
    }
    template <class TState>
    Task<std::shared_ptr<Room<TState>>> JoinById(std::string roomId, RoomOptions options = {}) const {
        return JoinAs<TState>(endpoint_, "joinById", roomId, "", OptionsJson(options));
    }

private:
    static std::string OptionsJson(const RoomOptions& options);

    // Parameters by value: the client may be gone before the join ends.
    template <class TState>
    static Task<std::shared_ptr<Room<TState>>> JoinAs(RoomEndpoint endpoint, std::string method, std::string nameOrId,
                                                      std::string roomName, std::string optionsJson) {
        auto room = std::make_shared<Room<TState>>(std::move(roomName));
        RoomJoinOutcome outcome = co_await AwaitCallback<RoomJoinOutcome>([&](Resolver<RoomJoinOutcome> resolve) {
            room->Join(endpoint, method, nameOrId, optionsJson, [resolve](RoomJoinOutcome o) { resolve(std::move(o)); });
        });
        if (!outcome.ok) throw RoomError(outcome.code, outcome.message);
        co_return room;
    }

    RoomEndpoint endpoint_;
};

}  // namespace engine
