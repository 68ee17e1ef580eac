/*
 * Numbers the daily task kinds and describes them for Boost's enum reflection.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class DailyTaskType : int { None = 0, Expedition = 1, Crafting = 2, Tavern = 3, Loot = 4 };
BOOST_DESCRIBE_ENUM(DailyTaskType, None, Expedition, Crafting, Tavern, Loot)

}  // namespace game
