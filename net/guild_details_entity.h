#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

#include "model/guild.h"
#include "net/character_entity.h"

namespace game {

// The reply of "guild/guild-details/{guild}/{page}": one page of members.
struct GuildDetailsEntity {
    std::optional<std::string> id;
    Guild guild = Guild::None;
    int warPoints = 0;
    std::optional<std::vector<CharacterEntity>> members;
    // Members in all pages.
    int totalCount = 0;
};
BOOST_DESCRIBE_STRUCT(GuildDetailsEntity, (), (id, guild, warPoints, members, totalCount))

}  // namespace game
