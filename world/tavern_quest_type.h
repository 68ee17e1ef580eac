/*
 * Names the kinds of tavern quest and describes them for reflection.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class TavernQuestType : int { Magic = 0, Fighting = 1, Shielding = 2 };
BOOST_DESCRIBE_ENUM(TavernQuestType, Magic, Fighting, Shielding)

}  // namespace game
