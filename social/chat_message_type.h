#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The chat channel; Private has no tab and no sender.
enum class ChatMessageType : int { Global = 0, Guild = 1, Party = 2, Private = 3 };
BOOST_DESCRIBE_ENUM(ChatMessageType, Global, Guild, Party, Private)

}  // namespace game
