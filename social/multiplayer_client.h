#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/rooms/room.h"
#include "engine/rooms/room_client.h"
#include "social/chat_room_handler.h"
#include "social/dungeon_room_handler.h"
#include "social/party_room_handler.h"
#include "social/room_state_schemas.h"
#include "social/zanth_life_room_handler.h"

namespace game {

// The one real-time client: everybody reaches a room through its handlers. The first instance
// that wakes builds the client and the four handlers; a later copy builds nothing.
class MultiplayerClient : public engine::Component, public engine::FirstInstanceWins<MultiplayerClient> {
public:
    MultiplayerClient();
    ~MultiplayerClient() override;

    game::PartyRoomHandler& PartyRoomHandler() { return *partyRoomHandler_; }
    game::ChatRoomHandler& ChatRoomHandler() { return *chatRoomHandler_; }
    game::ZanthLifeRoomHandler& ZanthLifeRoomHandler() { return *zanthLifeRoomHandler_; }
    game::DungeonRoomHandler& DungeonRoomHandler() { return *dungeonRoomHandler_; }
    // The party handler's held room; null without one.
    engine::Room<schema::PartyRoomState>* PartyRoom() const { return partyRoomHandler_->room.get(); }

    // Puts another chat handler in place (one that records, in tests); null is ignored.
    void SetChatRoomHandler(std::unique_ptr<game::ChatRoomHandler> handler);

    // Connect, then the handlers in the order party, chat, life map, dungeon, each given the client.
    void RunConnect();
    // Builds the client for the endpoint the settings choose at this moment.
    void Connect();

    // Null when building failed; `clientBuildError` then says why.
    std::shared_ptr<engine::RoomClient> client;
    std::string clientBuildError;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    bool builtHandlers_ = false;
    bool chatHandlerInstalled_ = false;
    std::unique_ptr<game::PartyRoomHandler> partyRoomHandler_;
    std::unique_ptr<game::ChatRoomHandler> chatRoomHandler_;
    std::unique_ptr<game::ZanthLifeRoomHandler> zanthLifeRoomHandler_;
    std::unique_ptr<game::DungeonRoomHandler> dungeonRoomHandler_;
};

}  // namespace game
