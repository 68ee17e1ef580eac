/*
 * Names the equipment slots an item can occupy, with separate values for one-handed and two-handed
 * weapons.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class SlotType : int {
    None = 0,
    OneHanded = 1,
    TwoHanded = 2,
    Shield = 3,
    Head = 4,
    Body = 5,
    Legs = 6,
    Feet = 7,
    Ring = 8,
    Amulet = 9,
    Ammo = 10,
};
BOOST_DESCRIBE_ENUM(SlotType, None, OneHanded, TwoHanded, Shield, Head, Body, Legs, Feet, Ring, Amulet, Ammo)

}  // namespace game
