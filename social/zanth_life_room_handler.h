#pragma once
#include "engine/core/task.h"
#include "model/player_character.h"
#include "social/room_handler.h"
#include "social/room_state_schemas.h"
#include "social/zanth_life_message.h"
#include "social/zanth_life_message_executor.h"

#include <utility>

namespace game {

// Holds the idle-life map room, joined on first use (entering the map). A message that still
// finds no room after the join is dropped.
class ZanthLifeRoomHandler : public LazyRoomHandler<schema::ZanthLifeRoomState> {
public:
    ZanthLifeRoomHandler()
        : LazyRoomHandler({"zl_room", "Leave from zanth life room", "Error zanth life room", "Zl room join error"}) {}

    // Stamps the own character id and sends the message. Not awaitable.
    void SendMessage(ZanthLifeMessage message) { engine::Detach(Send(std::move(message))); }

    // Created with the handler; applies what the room delivers to the life-map scene.
    ZanthLifeMessageExecutor _messageExecutor;

    // One arriving message, by its type; a type this client does not know is ignored.
    void Dispatch(const ZanthLifeMessage& message);

protected:
    void InitMessageHandlers() override;
    // On the map the player is taken back to the main interface; elsewhere nothing shows.
    void OnRoomLost() override;

private:
    engine::Task<> Send(ZanthLifeMessage message) {
        if (!IsConnected()) co_await Join();
        if (!IsConnected()) co_return;
        if (const auto* own = PlayerCharacter::Instance()) message.characterId = own->characterId;
        co_await SendWhenConnected("zl_message", ToRoomPayload(message));
    }
};

}  // namespace game
