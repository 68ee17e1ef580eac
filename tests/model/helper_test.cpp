/*
 * Checks the helpers for number texts, ids, grids and shuffling, mostly by tables of input and
 * expected output. Shuffling is tested with scripted draws for the exact steps and with a seeded
 * generator for the spread.
 */
#include "model/helper.h"

#include "engine/core/random.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace game {
namespace {

// Values are rounded to two decimals and trailing zeros dropped, so "9.999" becomes "10". "1.005"
// gives "1.01", which a binary double, lying just below 1.005, would miss. Text that is no plain
// number comes back unchanged.
TEST(HelperTest, NumberWithComma) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"1234.5", "1,234.5"},   {"999", "999"},        {"0", "0"},
        {"-1234", "-1,234"},      {"1234.567", "1,234.57"}, {"1.005", "1.01"},    {"9.999", "10"},
        {"1.10", "1.1"},          {"007", "7"},            {".5", "0.5"},        {"1,234", "1,234"},
        {" 42 ", "42"},           {"abc", "abc"},          {"", ""},             {"12a", "12a"},
        {"1e5", "1e5"},           {"-", "-"},              {"1.2.3", "1.2.3"},
        {"99999999999999999999999999999999", "99999999999999999999999999999999"},  // beyond the decimal range
    };
    for (auto [text, expected] : cases) EXPECT_EQ(Helper::NumberWithComma(text), expected) << text;
}

// Whole thousands have no decimals, other amounts from 1000 up have two: 1001 is "1.00K". Negative
// prices are not shortened.
TEST(HelperTest, FormatPrice) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {999, "999"},     {-5000, "-5000"},  {1000, "1K"},        {1001, "1.00K"},
        {1500, "1.50K"},   {2500, "2.50K"},  {12000, "12K"},    {1234567, "1234.57K"}, {1005, "1.01K"},
        {999999, "1000.00K"},
    };
    for (auto [price, expected] : cases) EXPECT_EQ(Helper::FormatPrice(price), expected) << price;
}

TEST(HelperTest, UniqueIdsAreThirtyTwoLowercaseHexDigits) {
    std::string a = Helper::GenerateUniqueId();
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, Helper::GenerateUniqueId());
}

// The longest row sets the width; with only empty rows it is 0 and the rows remain.
TEST(HelperTest, RaggedRowsBecomeARectanglePaddedWithZeros) {
    using Grid = std::vector<std::vector<int>>;
    const std::pair<Grid, Grid> cases[] = {
        {{{1, 2, 3}, {4}}, {{1, 2, 3}, {4, 0, 0}}},
        {{{}, {5, 6}}, {{0, 0}, {5, 6}}},
        {{}, {}},
        {{{}, {}}, {{}, {}}},
    };
    for (const auto& [rows, expected] : cases) EXPECT_EQ(Helper::ConvertListTo2DArray(rows), expected);
}

// Traced: "abcd" becomes "dbca", stays so as index 2 swaps with itself, then becomes "bdca". The
// upper bound is exclusive and shrinks by one each step.
TEST(HelperTest, ShuffleSwapsFromTheEndWithTheDrawnIndex) {
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    testing::ScriptedRandom random;
    random.ints = {0, 2, 0};  // swap 0<->3, then 2<->2, then 0<->1
    Helper::ShuffleList(list, random);
    EXPECT_EQ(list, (std::vector<char>{'b', 'd', 'c', 'a'}));
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));

    std::vector<int> single = {7};
    Helper::ShuffleList(single, random);  // draws nothing
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST(HelperTest, ShuffleWithASeededGeneratorReachesEveryOrder) {
    engine::Random::InitState(1234);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list = {1, 2, 3};
        Helper::ShuffleList(list);
        ++seen[list];
    }
    // Six orders over 6000 rounds average 1000 each, so 800 leaves room for chance, and the fixed
    // seed makes the counts repeatable.
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_GT(count, 800) << "an order is rare";
}

}  // namespace
}  // namespace game
