/*
 * Ranks item rarities from lowest to highest and makes their names readable at run time.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class Rarity : int { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Mythic = 5 };
BOOST_DESCRIBE_ENUM(Rarity, Common, Uncommon, Rare, Epic, Legendary, Mythic)

}  // namespace game
