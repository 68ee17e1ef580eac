#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "social/chat_room_handler.h"
#include "social/party_room_handler.h"
#include "social/zanth_life_room_handler.h"

namespace game {

// The one real-time client: everybody reaches a room through its handlers.
class MultiplayerClient : public engine::Component, public engine::FirstInstanceWins<MultiplayerClient> {
public:
    game::PartyRoomHandler& PartyRoomHandler() { return partyRoomHandler_; }
    game::ChatRoomHandler& ChatRoomHandler() { return *chatRoomHandler_; }
    game::ZanthLifeRoomHandler& ZanthLifeRoomHandler() { return zanthLifeRoomHandler_; }
    // Puts another chat handler in place (one that records, in tests); null is ignored.
    void SetChatRoomHandler(std::unique_ptr<game::ChatRoomHandler> handler) {
        if (handler) chatRoomHandler_ = std::move(handler);
    }

protected:
    void OnAwake() override { ClaimInstance(this); }

private:
    game::PartyRoomHandler partyRoomHandler_;
    std::unique_ptr<game::ChatRoomHandler> chatRoomHandler_ = std::make_unique<game::ChatRoomHandler>();
    game::ZanthLifeRoomHandler zanthLifeRoomHandler_;
};

}  // namespace game
