#pragma once
#include <boost/describe/class.hpp>

namespace game {

// The bonuses a rarity effect grants, in percent.
struct RarityBonus {
    int extraExpPercent = 0;
    int critChance = 0;
    int lifeStealPercent = 0;
    int chainDamageChance = 0;

    friend bool operator==(const RarityBonus&, const RarityBonus&) = default;
};
BOOST_DESCRIBE_STRUCT(RarityBonus, (), (extraExpPercent, critChance, lifeStealPercent, chainDamageChance))

}  // namespace game
