#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The party room's news of a member who left.
struct PlayerLeavedMessage {
    std::string sessionId;
    std::string characterName;
    std::string characterId;
};
BOOST_DESCRIBE_STRUCT(PlayerLeavedMessage, (), (sessionId, characterName, characterId))

}  // namespace game
