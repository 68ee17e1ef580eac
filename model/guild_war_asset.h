#pragma once
#include "social/guild_war_type.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// How a kind of guild war is shown.
struct GuildWarAsset {
    GuildWarType type = GuildWarType::None;
    std::string name;
    std::string desc;
    // Sprite name.
    std::string icon;
};
BOOST_DESCRIBE_STRUCT(GuildWarAsset, (), (type, name, desc, icon))

}  // namespace game
