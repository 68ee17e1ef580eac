#pragma once
#include "model/guild.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// How a guild is shown.
struct GuildAsset {
    Guild guild = Guild::None;
    std::string guildName;
    std::string guildDesc;
    // Sprite names.
    std::string bg;
    std::string emblem;
};
BOOST_DESCRIBE_STRUCT(GuildAsset, (), (guild, guildName, guildDesc, bg, emblem))

}  // namespace game
