#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

#include "net/character_entity.h"

namespace game {

// The reply of "character/last-location-players": the camps standing on one location.
struct LastLocationPlayersEntity {
    std::optional<std::vector<CharacterEntity>> players;
    int locationIndex = 0;
};
BOOST_DESCRIBE_STRUCT(LastLocationPlayersEntity, (), (players, locationIndex))

}  // namespace game
