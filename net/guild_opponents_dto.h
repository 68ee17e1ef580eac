#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// The body of "guild/guild-opponents": characters of one guild within an experience band.
struct GuildOpponentsDto {
    std::optional<std::string> instigatorId;
    // The guild to search by member name.
    std::optional<std::string> enemyGuild;
    int lowExp = 0;
    int highExp = 0;
    int maxCount = 0;
};
BOOST_DESCRIBE_STRUCT(GuildOpponentsDto, (), (instigatorId, enemyGuild, lowExp, highExp, maxCount))

}  // namespace game
