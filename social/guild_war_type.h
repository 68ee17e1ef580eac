/*
 * Names the guild war modes. Their values matter as numbers: 1 to 4 are team sizes, and 1 to 7
 * select the win rolls.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

enum class GuildWarType : int {
    None = 0,
    OneVsOne = 1,
    TwoVsTwo = 2,
    ThreeVsThree = 3,
    FourVsFour = 4,
    OneVsThreeMonsters = 5,
    OneVsFourMonsters = 6,
    TwoVsFourMonsters = 7,
};
BOOST_DESCRIBE_ENUM(GuildWarType, None, OneVsOne, TwoVsTwo, ThreeVsThree, FourVsFour, OneVsThreeMonsters,
                    OneVsFourMonsters, TwoVsFourMonsters)

}  // namespace game
