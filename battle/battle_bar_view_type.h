#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// Where a battle bar is shown.
enum class BattleBarViewType : int { InInventory = 0, InBattle = 1 };
BOOST_DESCRIBE_ENUM(BattleBarViewType, InInventory, InBattle)

}  // namespace game
