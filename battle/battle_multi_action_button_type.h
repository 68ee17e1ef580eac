#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// What the battle's multi-action button offers.
enum class BattleMultiActionButtonType { BaseAttack = 0, Rune = 1, RunOut = 2 };
BOOST_DESCRIBE_ENUM(BattleMultiActionButtonType, BaseAttack, Rune, RunOut)

}  // namespace game
