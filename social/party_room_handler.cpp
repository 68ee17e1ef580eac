/*
 * Holds one party room at a time and routes its messages. CreateRoom and JoinToRoom both end in
 * Hold, which stores the room, adds the listeners and registers the message handlers. A Get
 * request stores its callback in a slot and sends a message; the reply handler of the same name
 * passes the answer to that slot. The other handlers look up the lobby or the battle when the
 * message arrives. The listener ids belong to the room held now, so DetachListeners has to run
 * before `room` is replaced or reset.
 */
#include "social/party_room_handler.h"

#include "battle/battle_controller.h"
#include "battle/main_battle_manager.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/rooms/room_error.h"
#include "model/notification_type.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "net/character_entity.h"
#include "social/battle_message.h"
#include "social/battle_multiplayer_manager.h"
#include "social/control_monster_message.h"
#include "social/empty_message.h"
#include "social/get_party_time_message.h"
#include "social/multiplayer_domain_converters.h"
#include "social/multiplayer_turn_battle_manager.h"
#include "social/party_view_controller.h"
#include "social/player_character_name_id_message.h"
#include "social/player_joined_message.h"
#include "social/player_leaved_message.h"
#include "ui/game_controller.h"

#include <boost/describe/enum_to_string.hpp>

#include <exception>

namespace game {
namespace {

constexpr const char* kRoomName = "party_room";

// Without a running engine the answer is false, so neither the lobby nor the battle branch is
// taken.
bool SceneIs(const char* name) {
    const auto* engine = engine::Engine::Current();
    return engine != nullptr && engine->ActiveSceneName() == name;
}

bool InLobby() { return SceneIs(GameController::PartySceneName); }

bool InParty() {
    const auto* own = PlayerCharacter::Instance();
    return own != nullptr && own->IsInParty();
}

// A battle manager that exists and is not destroyed.
MainBattleManager* LiveBattle() { return MainBattleManager::Instance(); }

// The name sent to the room is the enumerator's own name: GetPlayers goes out as "GetPlayers", the
// string its reply handler is registered under. Renaming an enumerator therefore changes the
// message. A value with no described name is sent as its number in text.
std::string TypeName(MultiplayerMessageType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? name : std::to_string(static_cast<int>(type));
}

// Passes a reply to the callback in the slot. The slot is not emptied afterwards, so a later reply
// of the same kind reaches the same callback.
template <class Slot, class... Args>
void Answer(Slot& slot, Args&&... args) {
    if (!slot) return;
    // A reply for a screen or a battle that is gone is dropped.
    if (slot.owned && !slot.owner) return;
    // Called through a copy, because the callback may ask again and so overwrite this very slot
    // while it is still running.
    auto callback = slot.callback;
    callback(std::forward<Args>(args)...);
}

}  // namespace

PartyRoomHandler::~PartyRoomHandler() {
    *alive_ = false;
    // The flag is lowered first, as message handlers share it and can outlive this object. The
    // leave, error and state listeners capture `this` with no such check, so they must be removed
    // here. Both calls run in the destructor body, while the members still exist.
    DetachListeners();
    DestroyBoundFrames();
}

engine::Task<bool> PartyRoomHandler::CreateRoom() {
    std::shared_ptr<engine::Room<schema::PartyRoomState>> created;
    std::string failure;
    try {
        // A missing client is thrown as a room error, so it takes the same path to the toast as a
        // failure of the connection itself.
        if (!client) throw engine::RoomError(engine::room_codes::kNoConnection, "No connection to the room server");
        created = co_await client->Create<schema::PartyRoomState>(kRoomName, ToDictionary(CharacterEntity::FromPlayerCharacter()));
    } catch (const std::exception& e) {
        failure = e.what();
        // An exception may carry no text; the toast still needs some.
        if (failure.empty()) failure = "Cannot create room";
    }
    if (!created) {
        player_feedback::Toast(failure, NotificationType::Error);
        co_return false;
    }
    // The order matters: `old` keeps the former room alive, DetachListeners still finds it in
    // `room`, and only then does Hold put the new one there. It is left in the background, so the
    // caller does not wait for the goodbye.
    auto old = room;
    DetachListeners();
    Hold(std::move(created));
    if (old) engine::Detach(LeaveDetached(std::move(old)));
    co_return true;
}

engine::Task<bool> PartyRoomHandler::JoinToRoom(std::string roomId) {
    // Makes repeated calls cheap: the lobby's SetInfo joins by id on each refresh and normally
    // ends here.
    if (room && room->Id() == roomId) co_return true;
    // The former room is given up before the new join is tried, so a failed join does not bring it
    // back.
    if (room) co_await LeaveRoom();
    std::shared_ptr<engine::Room<schema::PartyRoomState>> joined;
    std::string failure;
    try {
        if (!client) throw engine::RoomError(engine::room_codes::kNoConnection, "No connection to the room server");
        joined = co_await client->JoinById<schema::PartyRoomState>(roomId, ToDictionary(CharacterEntity::FromPlayerCharacter()));
    } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty()) failure = "Cannot join room";
    }
    if (!joined) {
        player_feedback::Toast(failure, NotificationType::Error);
        co_return false;
    }
    // Another join or a create may have finished meanwhile; the newest room is the one held.
    auto old = room;
    // Same order as in CreateRoom: detach while `room` is still the old one, then hold the new
    // one.
    DetachListeners();
    Hold(std::move(joined));
    if (old) engine::Detach(LeaveDetached(std::move(old)));
    co_return true;
}

engine::Task<> PartyRoomHandler::LeaveRoom() {
    if (!room) co_return;
    // The local copy keeps the room alive until its leave completes. The member is reset before
    // the wait, so code running meanwhile already sees no room held. With the listeners gone,
    // OnLeave does not treat this as a lost connection.
    auto held = room;
    DetachListeners();
    room.reset();
    co_await held->Leave(true);
}

// Static, with the pointer taken by value: the coroutine owns the old room until the leave is done
// and does not need this handler to live that long.
engine::Task<> PartyRoomHandler::LeaveDetached(std::shared_ptr<engine::Room<schema::PartyRoomState>> old) {
    co_await old->Leave(true);
}

engine::Task<> PartyRoomHandler::SendMessage(MultiplayerMessageType type, engine::json::Json payload) {
    const std::string name = TypeName(type);
    if (!room) {
        engine::Log::Warning("party_room: \"" + name + "\" not sent: no party room is held");
        co_return;
    }
    // OnLeave or LeaveRoom may reset `room` during the wait; the copy keeps the room valid for the
    // send.
    auto held = room;
    try {
        // Only a RoomError is turned into a warning below; another exception passes on to whoever
        // awaits this task.
        co_await held->Send(name, std::move(payload));
    } catch (const engine::RoomError& e) {
        // The room closed under the send; its leave event reports the loss.
        engine::Log::Warning("party_room: \"" + name + "\" was not sent: " + e.what());
    }
}

// The slot is filled before the request goes out, so the reply cannot meet an older callback.
// `owned` is stored apart from the Ref, because an empty Ref alone cannot tell "no owner was
// given" from "the owner is gone"; Answer drops the reply only in the second case.
void PartyRoomHandler::GetRoomMembers(PlayersCallback callback, engine::Component* owner) {
    OnGetPlayersCallback = {std::move(callback), owner != nullptr, engine::Ref<engine::Component>(owner)};
    engine::Detach(SendMessage(MultiplayerMessageType::GetPlayers, EmptyMessage{}));
}

void PartyRoomHandler::GetRoomMonsters(MonstersCallback callback, engine::Component* owner) {
    OnGetMonstersCallback = {std::move(callback), owner != nullptr, engine::Ref<engine::Component>(owner)};
    engine::Detach(SendMessage(MultiplayerMessageType::GetMonsters, EmptyMessage{}));
}

void PartyRoomHandler::GetCurrentTurn(TurnCallback callback, engine::Component* owner) {
    OnGetCurrentTurn = {std::move(callback), owner != nullptr, engine::Ref<engine::Component>(owner)};
    engine::Detach(SendMessage(MultiplayerMessageType::GetCurrentTurn, EmptyMessage{}));
}

void PartyRoomHandler::GetPartyTimer() {
    engine::Detach(SendMessage(MultiplayerMessageType::GetPartyTime, EmptyMessage{}));
}

std::optional<std::string> PartyRoomHandler::Owner() const {
    if (!room) return std::nullopt;
    return room->State().owner;
}

// Message handlers are not removed here. Those of a room let go stay registered on it, and the
// check inside Handle discards what they still deliver.
void PartyRoomHandler::DetachListeners() {
    if (!room) return;
    room->RemoveLeaveListener(leaveListener_);
    room->RemoveErrorListener(errorListener_);
    room->RemoveStateChangeListener(stateListener_);
}

// Needs a non-null room, which both callers check first. `room` is set before InitMessageHandlers,
// since Handle registers on the member and remembers its address.
void PartyRoomHandler::Hold(std::shared_ptr<engine::Room<schema::PartyRoomState>> newRoom) {
    room = std::move(newRoom);
    leaveListener_ = room->AddLeaveListener([this](int code) { OnLeave(code); });
    errorListener_ = room->AddErrorListener([this](int code, const std::string& message) { OnError(code, message); });
    stateListener_ = room->AddStateChangeListener(
        [this](const schema::PartyRoomState& state, bool first) { OnStateChangeHandler(state, first); });
    InitMessageHandlers();
}

void PartyRoomHandler::OnLeave(int code) {
    engine::Log::Info(std::to_string(code));
    engine::Log::Info("Leave from party room");
    // Forgotten before any reaction, so the lobby's refresh below cannot take the lost room for
    // one still held.
    room.reset();
    // A character in no party needs no reaction. One in a party gets one only in the lobby or the
    // main battle; in other scenes the room is just forgotten.
    if (!InParty()) return;
    if (InLobby()) {
        engine::Detach(PlayerCharacter::Instance()->LeaveFromParty());
        if (auto* lobby = PartyViewController::Instance()) lobby->HardRefresh();
        player_feedback::Toast("Disconnected from party room.", NotificationType::Normal);
    } else if (SceneIs(GameController::MainBattleSceneName)) {
        if (auto* battle = BattleController::Instance()) battle->RunAway();
        engine::Detach(PlayerCharacter::Instance()->LeaveFromParty());
        player_feedback::Toast("Disconnected from party room.", NotificationType::Normal);
    }
}

void PartyRoomHandler::OnError(int code, const std::string& message) {
    engine::Log::Error(std::to_string(code));
    engine::Log::Error(message);
    engine::Log::Error("Error party room");
}

// Messages reach the handler only while it lives and only from the room it holds now: a room
// let go may still deliver a few before its leave completes.
template <class T>
void PartyRoomHandler::Handle(const std::string& type, std::function<void(T)> handler) {
    // The address is only compared, not followed. Once another room is held, or none, it no longer
    // matches and the message is dropped.
    const engine::RoomBase* from = room.get();
    OnRoomMessage<T>(*room, type, [this, alive = alive_, from, handler = std::move(handler)](T message) {
        // `alive` is a shared copy inside the lambda and must be tested first: `room` is a member
        // and cannot be read once the handler is gone.
        if (!*alive || room.get() != from) return;
        handler(std::move(message));
    });
}

// Runs once for each room held. The strings have to equal what the room sends. Screens and battles
// are looked up when a message arrives instead of being captured, so a scene change between
// messages leaves no stale pointer.
void PartyRoomHandler::InitMessageHandlers() {
    using Json = engine::json::Json;
    Handle<PlayerJoinedMessage>("PlayerJoined", [](PlayerJoinedMessage m) {
        if (!InLobby()) return;
        player_feedback::Toast(m.characterName + " has joined to party!", NotificationType::Normal);
        if (auto* lobby = PartyViewController::Instance()) lobby->Refresh();
    });
    Handle<PlayerLeavedMessage>("PlayerLeaved", [](PlayerLeavedMessage m) {
        if (InLobby()) {
            player_feedback::Toast("Party member has left your party.", NotificationType::Normal);
            if (auto* lobby = PartyViewController::Instance()) lobby->Refresh();
        } else if (SceneIs(GameController::MainBattleSceneName) && InParty()) {
            player_feedback::Toast(m.characterName + " has left your party.", NotificationType::Warning);
            auto* battle = LiveBattle();
            if (auto* relay = battle ? battle->battleMultiplayerManager.get() : nullptr)
                relay->MultiplayerEventExecutor().DestroyMultiplayerCharacter(m.characterId);
        }
    });
    Handle<PlayerCharacterNameIdMessage>("EndMultiplayerTurn", [](PlayerCharacterNameIdMessage m) {
        auto* battle = LiveBattle();
        if (auto* turns = battle ? battle->multiplayerTurnBattleManager.get() : nullptr)
            turns->OnCurrentPlayerTurnChange(m.characterName);
    });
    Handle<BattleMessage>("BattleMessage", [](BattleMessage m) {
        auto* battle = LiveBattle();
        if (auto* relay = battle ? battle->battleMultiplayerManager.get() : nullptr) relay->OnBattleMessage(m);
    });
    Handle<ControlMonsterMessage>("ControlMonster", [](ControlMonsterMessage m) {
        auto* battle = LiveBattle();
        auto* turns = battle ? battle->multiplayerTurnBattleManager.get() : nullptr;
        if (turns == nullptr) return;
        const auto* own = PlayerCharacter::Instance();
        // The match is by character name. A message that names another player is logged and
        // otherwise ignored, so a monster is run by the client it was given to.
        if (own != nullptr && m.currentPlayerName == own->characterName) {
            turns->ControlMonster(m.uniqId);
        } else {
            engine::Log::Info("ControlMonsterMessage not valid character id!");
        }
    });
    Handle<std::vector<DomainMultiplayerMonster>>("GetMonstersState", [](std::vector<DomainMultiplayerMonster> list) {
        auto* battle = LiveBattle();
        if (auto* turns = battle ? battle->multiplayerTurnBattleManager.get() : nullptr)
            turns->SetMonstersStateBeforeTurnStart(list);
    });
    // The payload is ignored; it only signals that some ready state changed, and the member list
    // is refreshed as a whole.
    Handle<Json>("PlayerReadyStateInLobby", [](Json) {
        if (!InLobby()) return;
        if (auto* lobby = PartyViewController::Instance()) lobby->RefreshMembersList();
    });
    // This message, not the click on Play, is what starts the battle on a client, including the
    // one that clicked.
    Handle<Json>("HandlePlay", [](Json) {
        if (!InLobby()) return;
        if (auto* lobby = PartyViewController::Instance()) lobby->OnHandlePlay();
    });
    Handle<GetPartyTimeMessage>("GetPartyTime", [](GetPartyTimeMessage m) {
        if (!InLobby()) return;
        if (auto* lobby = PartyViewController::Instance()) lobby->SetTimer(m.timeInSeconds);
    });
    // The last three handlers serve the slots filled by GetRoomMembers, GetRoomMonsters and
    // GetCurrentTurn. They work in whatever scene is active, since the slot's owner decides
    // whether the answer is still wanted.
    Handle<std::vector<DomainMultiplayerPlayer>>("GetPlayers", [this](std::vector<DomainMultiplayerPlayer> list) {
        Answer(OnGetPlayersCallback, std::move(list));
    });
    Handle<std::vector<DomainMultiplayerMonster>>("GetMonsters", [this](std::vector<DomainMultiplayerMonster> list) {
        Answer(OnGetMonstersCallback, std::move(list));
    });
    Handle<std::string>("GetCurrentTurn", [this](std::string name) { Answer(OnGetCurrentTurn, std::move(name)); });
}

}  // namespace game
