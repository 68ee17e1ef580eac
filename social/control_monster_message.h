#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Which client plays a party monster's turn.
struct ControlMonsterMessage {
    std::string uniqId;
    // The character whose client must play the monster.
    std::string currentPlayerName;
};
BOOST_DESCRIBE_STRUCT(ControlMonsterMessage, (), (uniqId, currentPlayerName))

}  // namespace game
