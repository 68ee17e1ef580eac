#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Sent when the turn of a monster this client played ends.
struct EndControlMonsterMessage {
    std::string currentControlMonsterUniqId;
    // The own character's name.
    std::string characterName;
};
BOOST_DESCRIBE_STRUCT(EndControlMonsterMessage, (), (currentControlMonsterUniqId, characterName))

}  // namespace game
