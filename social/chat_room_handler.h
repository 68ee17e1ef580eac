#pragma once
#include "model/guild.h"
#include "social/chat_message.h"
#include "social/chat_message_type.h"

#include <string>

namespace game {

// Holds the chat room. A line or a history request that finds no open room is dropped.
class ChatRoomHandler {
public:
    virtual ~ChatRoomHandler() = default;
    bool IsConnected() const { return false; }
    // Asks for a channel's recent lines; they come back as a room message. Not awaitable.
    virtual void GetChatHistory(ChatMessageType type, Guild guild, std::string partyId) {
        (void)type, (void)guild, (void)partyId;
    }
    // Sends one line when the room is open; returns at once.
    void SendMessage(ChatMessage message) { (void)message; }
};

}  // namespace game
