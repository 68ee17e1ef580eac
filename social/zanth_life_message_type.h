/*
 * Lists the life-map message kinds, numbered explicitly because a payload may give a number or a
 * name.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class ZanthLifeMessageType : int { Join = 0, Move = 1, GetPlayers = 2, Leave = 3 };
BOOST_DESCRIBE_ENUM(ZanthLifeMessageType, Join, Move, GetPlayers, Leave)

}  // namespace game
