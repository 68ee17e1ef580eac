#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The payload of an idle-life Leave message.
struct PlayerLeftMessage {
    std::string characterName;
};
BOOST_DESCRIBE_STRUCT(PlayerLeftMessage, (), (characterName))

}  // namespace game
