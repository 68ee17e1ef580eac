/*
 * Checks the random generator by drawing many values from fixed seeds, so a failure repeats on
 * each run. Integer ranges leave out the upper bound while float ranges may touch both ends, and
 * equal seeds must give equal sequences. Generated identifiers are checked for their form and for
 * differing between two calls.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomTest, IntRangeExcludesUpperAndCollapsedBoundsGiveLower) {
    engine::RandomGenerator gen(42);
    struct Case { int min, max; } cases[] = {{0, 1}, {5, 5}, {7, 3}, {-3, 2}, {0, 10}};
    for (auto c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int v = gen.Range(c.min, c.max);
            // An empty or reversed range is legal and yields the lower argument: {7, 3} gives 7.
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min);
            } else {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            }
        }
    }
}

TEST(RandomTest, IntRangeReachesEveryValue) {
    engine::RandomGenerator gen(7);
    std::set<int> seen;
    // With four possible values, 1000 draws make a missed one practically impossible.
    for (int i = 0; i < 1000; ++i) seen.insert(gen.Range(2, 6));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
    engine::RandomGenerator gen(3);
    for (int i = 0; i < 5000; ++i) {
        float v = gen.Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        float u = gen.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomTest, SameSeedReplaysSameDraws) {
    engine::RandomGenerator a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomTest, GuidIsThirtyTwoLowercaseHexDigits) {
    auto g = engine::NewGuid();
    ASSERT_EQ(g.size(), 32u);
    for (char c : g) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << g;
    EXPECT_NE(g, engine::NewGuid());
}

}  // namespace
