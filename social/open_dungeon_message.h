#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A dungeon's party was made: sent by the opener, broadcast to everyone in the room.
struct OpenDungeonMessage {
    std::string mapId;
    std::string characterId;
    std::string characterName;
    // The new dungeon party's id.
    std::string partyId;
};
BOOST_DESCRIBE_STRUCT(OpenDungeonMessage, (), (mapId, characterId, characterName, partyId))

}  // namespace game
