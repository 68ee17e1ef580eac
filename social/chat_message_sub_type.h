#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The kind of a chat line, which selects the record its data carries.
enum class ChatMessageSubType : int { None = 0, PartyInvite = 1, GuildWar = 2, RareLoot = 3 };
BOOST_DESCRIBE_ENUM(ChatMessageSubType, None, PartyInvite, GuildWar, RareLoot)

}  // namespace game
