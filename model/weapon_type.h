/*
 * Names the types an item's weapon type can take, which include shield, armor and ammunition
 * besides weapons.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class WeaponType : int {
    None = 0,
    Axe = 1,
    Sword = 2,
    Club = 3,
    Distance = 4,
    Shield = 5,
    Armor = 6,
    Wand = 7,
    Ammunition = 8,
};
BOOST_DESCRIBE_ENUM(WeaponType, None, Axe, Sword, Club, Distance, Shield, Armor, Wand, Ammunition)

}  // namespace game
