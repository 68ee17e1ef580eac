#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The languages the client speaks; English is the source text and needs no dictionary.
enum class GameLanguage : int { English = 0, Polish = 1, Portuguese = 2 };
BOOST_DESCRIBE_ENUM(GameLanguage, English, Polish, Portuguese)

}  // namespace game
