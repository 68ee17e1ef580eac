/*
 * Numbers the guilds, with zero for none, and describes them for reflection.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class Guild : int { None = 0, Flameborn = 1, Frostveil = 2 };
BOOST_DESCRIBE_ENUM(Guild, None, Flameborn, Frostveil)

}  // namespace game
