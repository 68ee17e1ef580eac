#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The kind of a dungeon exploration step; a step is never Empty.
enum class DungeonTileType : int { Empty = 0, Monster = 1, Loot = 2, Boss = 3, Exp = 4, Skill = 5, Magic = 6 };
BOOST_DESCRIBE_ENUM(DungeonTileType, Empty, Monster, Loot, Boss, Exp, Skill, Magic)

}  // namespace game
