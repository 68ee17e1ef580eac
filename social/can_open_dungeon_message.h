#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// Request and answer of "can_open_dungeon" and "check_can_open_dungeon". A request sets only
// `mapId`; the texts go out as null.
struct CanOpenDungeonMessage {
    // The dungeon's location name.
    std::string mapId;
    // No party holds the dungeon and it is not closed.
    bool canOpen = false;
    // The party that holds the dungeon.
    std::optional<std::string> existingPartyId;
    std::optional<std::string> characterName;
    std::optional<std::string> characterId;
    // Seconds until the dungeon opens again; 0 or less when it is not closed.
    int closedUntil = 0;
};
BOOST_DESCRIBE_STRUCT(CanOpenDungeonMessage, (), (mapId, canOpen, existingPartyId, characterName, characterId, closedUntil))

}  // namespace game
