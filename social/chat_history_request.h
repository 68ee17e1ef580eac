#pragma once
#include "model/guild.h"
#include "social/chat_message_type.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Asks the chat room for a channel's recent lines.
struct ChatHistoryRequest {
    ChatMessageType type = ChatMessageType::Global;
    Guild guildId = Guild::None;
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(ChatHistoryRequest, (), (type, guildId, partyId))

}  // namespace game
