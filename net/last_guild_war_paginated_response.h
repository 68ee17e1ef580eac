#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

#include "net/guild_war_entity.h"

namespace game {

// The reply of "guild/guild-wars/{guild}/{page}".
struct LastGuildWarPaginatedResponse {
    std::optional<std::vector<GuildWarEntity>> result;
    // Records in all pages.
    int totalCount = 0;
};
BOOST_DESCRIBE_STRUCT(LastGuildWarPaginatedResponse, (), (result, totalCount))

}  // namespace game
