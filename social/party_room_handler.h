#pragma once
#include "engine/core/coroutine_support.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "engine/rooms/room.h"
#include "engine/rooms/room_client.h"
#include "social/domain_multiplayer_monster.h"
#include "social/domain_multiplayer_player.h"
#include "social/multiplayer_message_type.h"
#include "social/room_payload.h"
#include "social/room_state_schemas.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Component;
}

namespace game {

// Holds the party room: created by the leader, joined by id by the others, left with consent.
// The same room carries the lobby and the party battle; incoming messages go to the screen or
// the battle that is live, and are dropped when none is.
class PartyRoomHandler : public engine::CoroutineOwner {
public:
    using PlayersCallback = std::function<void(std::vector<DomainMultiplayerPlayer>)>;
    using MonstersCallback = std::function<void(std::vector<DomainMultiplayerMonster>)>;
    using TurnCallback = std::function<void(std::string)>;

    PartyRoomHandler() = default;
    PartyRoomHandler(const PartyRoomHandler&) = delete;
    PartyRoomHandler& operator=(const PartyRoomHandler&) = delete;
    ~PartyRoomHandler() override;

    void Initialize(std::shared_ptr<engine::RoomClient> roomClient) { client = std::move(roomClient); }
    bool IsConnected() const { return room && room->IsConnectionOpen(); }

    // Makes a new party room. The room held before stays held, listeners and all, until the new
    // one exists; then it is let go with consent. Yields whether a new room was made; a failure
    // is shown as an Error toast.
    engine::Task<bool> CreateRoom();
    // True at once when the room of that id is held. A held room of another party is left first
    // (consented). A failure is shown as an Error toast and yields false.
    engine::Task<bool> JoinToRoom(std::string roomId);
    // Detaches the listeners, then leaves with consent: leaving is not losing the room.
    engine::Task<> LeaveRoom();

    // Sends under the member name of `type` to the held room. With none held nothing goes out
    // (a Warning says so).
    engine::Task<> SendMessage(MultiplayerMessageType type, engine::json::Json payload);
    template <class T>
    engine::Task<> SendMessage(MultiplayerMessageType type, const T& payload) {
        return SendMessage(type, ToRoomPayload(payload));
    }

    // Each keeps its callback in one slot (the newest wins; every later reply of that kind goes
    // to it), then asks. A callback given an owner is dropped once that owner is gone.
    void GetRoomMembers(PlayersCallback callback, engine::Component* owner = nullptr);
    void GetRoomMonsters(MonstersCallback callback, engine::Component* owner = nullptr);
    void GetCurrentTurn(TurnCallback callback, engine::Component* owner = nullptr);
    // The reply goes to the lobby.
    void GetPartyTimer();

    void OnStateChangeHandler(const schema::PartyRoomState&, bool) {}
    // The character id the held room's state names as the party's owner; none without a room.
    std::optional<std::string> Owner() const;

    // Removes this handler's leave, error and state listeners from the held room.
    void DetachListeners();
    // The room was lost (Algorithms of the room's loss): forgets it, then reacts on the lobby or
    // the battle while the character is in a party.
    void OnLeave(int code);
    void OnError(int code, const std::string& message);

    std::shared_ptr<engine::RoomClient> client;
    std::shared_ptr<engine::Room<schema::PartyRoomState>> room;

    template <class F>
    struct Slot {
        F callback;
        bool owned = false;
        engine::Ref<engine::Component> owner;
        explicit operator bool() const { return static_cast<bool>(callback); }
    };
    Slot<PlayersCallback> OnGetPlayersCallback;
    Slot<MonstersCallback> OnGetMonstersCallback;
    Slot<TurnCallback> OnGetCurrentTurn;

private:
    void Hold(std::shared_ptr<engine::Room<schema::PartyRoomState>> newRoom);
    void InitMessageHandlers();
    static engine::Task<> LeaveDetached(std::shared_ptr<engine::Room<schema::PartyRoomState>> old);
    template <class T>
    void Handle(const std::string& type, std::function<void(T)> handler);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int leaveListener_ = 0;
    int errorListener_ = 0;
    int stateListener_ = 0;
};

}  // namespace game
