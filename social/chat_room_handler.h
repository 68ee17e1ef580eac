#pragma once
#include "engine/core/task.h"
#include "model/guild.h"
#include "engine/ui/ui_event.h"
#include "social/chat_history.h"
#include "social/chat_history_request.h"
#include "social/chat_message.h"
#include "social/chat_message_type.h"
#include "social/room_handler.h"
#include "social/room_state_schemas.h"

#include <functional>
#include <string>
#include <utility>

namespace game {

// Holds the chat room, joined on first use. A line or a history request that still finds no
// room after the join is dropped.
class ChatRoomHandler : public LazyRoomHandler<schema::ChatRoomState> {
public:
    ChatRoomHandler()
        : LazyRoomHandler({"chat_room", "Leave from chat room", "Error chat room", "Chat join error"}) {}

    // Raised for a line that arrives while the chat popup is closed.
    engine::UiEvent<> OnNewMessageWhenPopupIsNotVisible;

    // Asks for a channel's recent lines; they come back as a room message. Not awaitable.
    virtual void GetChatHistory(ChatMessageType type, Guild guild, std::string partyId) {
        engine::Detach(RequestHistory(ChatHistoryRequest{type, guild, std::move(partyId)}));
    }
    // Sends one line; returns at once.
    virtual void SendMessage(ChatMessage message) {
        engine::Detach(SendWhenConnected("chat_message", ToRoomPayload(message)));
    }

    // A line the room delivered: to the open popup, else the event and its channel's dot; to
    // the mini chats either way.
    void HandleChatMessage(const ChatMessage& message);
    // A history reply: each line to the open popup, then each to the mini chats; no event, no dot.
    void HandleChatHistory(const ChatHistory& history);

protected:
    void InitMessageHandlers() override;

private:
    engine::Task<> RequestHistory(ChatHistoryRequest request) {
        if (!IsConnected()) co_await Join();
        if (!room) co_return;
        co_await SendWhenConnected("chat_history", ToRoomPayload(request));
    }
};

}  // namespace game
