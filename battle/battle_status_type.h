/*
 * Numbers the status kinds from 0 without gaps, so that the icon widget can walk them by value,
 * and repeats them to Boost.Describe for compile-time reflection.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class BattleStatusType : int {
    Poison = 0,
    Fire = 1,
    Energy = 2,
    ManaShield = 3,
    Dodge = 4,
    CounterAttack = 5,
    Guard = 6,
    Paralyze = 7,
    WeaponSurge = 8,
    ArcaneFocus = 9,
    IronWill = 10,
    FlameWard = 11,
    StormWard = 12,
};
BOOST_DESCRIBE_ENUM(BattleStatusType, Poison, Fire, Energy, ManaShield, Dodge, CounterAttack, Guard, Paralyze,
                    WeaponSurge, ArcaneFocus, IronWill, FlameWard, StormWard)

}  // namespace game
