/*
 * Pins down conversions from floating point to integers at the inputs where a plain cast would be
 * undefined or would round another way: ties, NaN, infinities and values past the target type's
 * limits. Literal inputs are compared with exact integers, and the tests share no state but two
 * constants. Out-of-range input is expected to clamp to the nearest limit, and NaN to become 0.
 */
#include "engine/core/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NumbersTest, RoundHalfEven) {
    struct Case {
        float value;
        int expected;
    } cases[] = {
        {2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},  {1.5f, 2},
        {2.4999f, 2}, {2.5001f, 3}, {-0.4f, 0},  {7.0f, 7},   {1e10f, INT_MAX},
        {-1e10f, INT_MIN}, {kNaN, 0}, {kInf, INT_MAX}, {-kInf, INT_MIN},
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the same holds below
    // zero.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::RoundHalfEven(c.value), c.expected) << c.value;
    }
    // A single-precision product rounds as the float it is, not as the exact decimal product.
    EXPECT_EQ(engine::RoundHalfEven(0.5f * 5.0f), 2);
    EXPECT_EQ(engine::RoundHalfEven(2.5), 2);
}

TEST(NumbersTest, SaturatingCastEdges) {
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e300, INT_MAX},
        {std::nan(""), 0},
    };
    // 2147483647.9 reaches INT_MAX by dropping its fraction, while 2147483648.0 gets there by
    // clamping.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SaturatingCast<int>(c.value), c.expected) << c.value;
    }
    // The largest float below 2^31 still fits; 2^31 itself does not.
    EXPECT_EQ(engine::SaturatingCast<int>(2147483520.0f), 2147483520);
    EXPECT_EQ(engine::SaturatingCast<int>(2147483648.0f), INT_MAX);
    // 9.3e18 is above the int64_t maximum of about 9.22e18.
    EXPECT_EQ(engine::SaturatingCast<int64_t>(9.3e18), INT64_MAX);
    EXPECT_EQ(engine::SaturatingCast<uint8_t>(-1.0f), 0);
    EXPECT_EQ(engine::SaturatingCast<uint8_t>(300.0f), 255);
}

TEST(NumbersTest, FloorAndCeil) {
    EXPECT_EQ(engine::FloorToInt(-0.5f), -1);
    EXPECT_EQ(engine::CeilToInt(-0.5f), 0);
    EXPECT_EQ(engine::FloorToInt(2.0f), 2);
    EXPECT_EQ(engine::CeilToInt(2.0001f), 3);
    EXPECT_EQ(engine::CeilToInt(kNaN), 0);
}

}  // namespace
