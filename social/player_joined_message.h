#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The party room's news of a member who joined.
struct PlayerJoinedMessage {
    std::string sessionId;
    std::string characterName;
};
BOOST_DESCRIBE_STRUCT(PlayerJoinedMessage, (), (sessionId, characterName))

}  // namespace game
