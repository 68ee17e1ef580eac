#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A dungeon's party battle started: the dungeon stays closed for `delayInMinutes`.
struct CloseDungeonMessage {
    std::string mapId;
    // The sender's party.
    std::string partyId;
    int delayInMinutes = 0;
};
BOOST_DESCRIBE_STRUCT(CloseDungeonMessage, (), (mapId, partyId, delayInMinutes))

}  // namespace game
