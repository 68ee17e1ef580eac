#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// What stopped a missed hit.
enum class BattleHitBlockType : int { Armor = 0, Shield = 1, Dodge = 2 };
BOOST_DESCRIBE_ENUM(BattleHitBlockType, Armor, Shield, Dodge)

}  // namespace game
