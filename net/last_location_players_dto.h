/*
 * Carries a search for characters at one location: who asks, which location, and how many at most.
 */
#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// The body of "character/last-location-players".
struct LastLocationPlayersDto {
    std::optional<std::string> instigatorId;
    int maxCount = 0;
    int locationIndex = 0;
};
BOOST_DESCRIBE_STRUCT(LastLocationPlayersDto, (), (instigatorId, maxCount, locationIndex))

}  // namespace game
