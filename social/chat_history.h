#pragma once
#include "social/chat_message.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The reply to a chat history request.
struct ChatHistory {
    ChatMessageType type = ChatMessageType::Global;
    std::vector<ChatMessage> messages;
};
BOOST_DESCRIBE_STRUCT(ChatHistory, (), (type, messages))

}  // namespace game
