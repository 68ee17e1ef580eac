/*
 * Gives the character classes fixed integer values and describes them to Boost for reflection.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class CharacterProf : int { None = 0, Knight = 1, Archer = 2, Druid = 3, Sorcerer = 4 };
BOOST_DESCRIBE_ENUM(CharacterProf, None, Knight, Archer, Druid, Sorcerer)

}  // namespace game
