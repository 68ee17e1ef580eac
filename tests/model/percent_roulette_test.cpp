/*
 * Checks that a roulette wins when the scripted draw lies strictly below the percentage.
 */
#include "model/percent_roulette.h"

#include "scripted_random.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PercentRouletteTest, DrawBelowPercentWins) {
    // At 10 percent a draw of 0.099 wins and 0.1 loses. A draw of 1 loses even at 100 percent.
    struct Case {
        float percent;
        float draw;
        bool wins;
    } cases[] = {
        {0, 0, false},       {0, 1, false},       {100, 0, true},   {100, 0.999f, true},
        {100, 1, false},     {10, 0.099f, true},  {10, 0.1f, false}, {50, 0.25f, true},
    };
    for (const auto& c : cases) {
        testing::ScriptedRandom random;
        random.values = {c.draw};
        EXPECT_EQ(PercentRoulette::Exec(c.percent, random), c.wins) << c.percent << " " << c.draw;
    }
}

}  // namespace
}  // namespace game
