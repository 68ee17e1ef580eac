/*
 * Covers the rules for item rarity: a score selects a band of chances, a roll in that band gives
 * the rarity, further draws may give a bonus slug, and a slug parses back into a bonus that has a
 * name prefix. The draws come from a scripted source that hands out listed values in order and
 * fails the test on a draw beyond the list. A bonus lists its fields as extra experience, critical
 * chance, life steal and chain damage.
 */
#include "model/rarity_static.h"

#include "scripted_random.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

// Lower bounds are inclusive: 199.9 is still in the lowest band and 200 opens the next. A score of
// -1 gets the top band.
TEST(RarityStaticTest, BandsByScore) {
    const std::pair<float, float> cases[] = {
        {0, 0},        {199.9f, 0},  {200, 200}, {499.99f, 200}, {500, 500},
        {3000, 500},   {-1, 500},    {std::numeric_limits<float>::max(), 500},
    };
    for (auto [score, minScore] : cases) EXPECT_EQ(RarityStatic::GetConfig(score).MinScore, minScore) << score;
    EXPECT_EQ(RarityStatic::GetRarityChances(3000).at(Rarity::Mythic), 2.0f);
}

// Rolls are matched against a running sum up to 100, so a band that fell short would leave the
// highest rolls without a rarity.
TEST(RarityStaticTest, BandChancesSumToHundred) {
    for (const auto& config : RarityStatic::RarityConfigs()) {
        float sum = 0;
        for (const auto& [rarity, chance] : config.Chances) sum += chance;
        EXPECT_NEAR(sum, 100.0f, 1e-3f) << config.MinScore;
        EXPECT_EQ(config.Chances.size(), 6u);
    }
}

// At score 1000 Mythic comes last with a chance of 2, so it covers the stretch above 98 and a roll
// of 98.5 lands there.
TEST(RarityStaticTest, RollWalksTheRunningSumInRarityOrder) {
    struct Case {
        float score;
        float roll;
        Rarity expected;
    } cases[] = {
        {100, 0, Rarity::Common},        {100, 97, Rarity::Common},       {100, 97.5f, Rarity::Uncommon},
        {100, 99, Rarity::Uncommon},     {100, 99.5f, Rarity::Rare},      {100, 99.95f, Rarity::Legendary},
        {300, 85.5f, Rarity::Uncommon},  {300, 99.95f, Rarity::Mythic},   {1000, 98.5f, Rarity::Mythic},
        {1000, 65, Rarity::Common},      {1000, 80, Rarity::Uncommon},    {1000, 90.5f, Rarity::Epic},
    };
    for (const auto& c : cases) {
        testing::ScriptedRandom random;
        random.floats = {c.roll};
        EXPECT_EQ(RarityStatic::RollRarity(c.score, random), c.expected) << c.score << " roll " << c.roll;
    }
}

TEST(RarityStaticTest, TopDrawOfTheLowBandIsLegendary) {
    // Mythic has no chance below 200, so the running sum reaches 100 at Legendary.
    testing::ScriptedRandom random;
    // The scripted source accepts a float equal to the upper bound, so a roll of exactly 100 has
    // to find a rarity.
    random.floats = {100};
    EXPECT_EQ(RarityStatic::RollRarity(0, random), Rarity::Legendary);
}

// A coin of 0.5 or more leads to an index among the rarity's non-zero effects, in field order.
// Rare holds 2, 3, 1 and 0, so index 2 gives life steal 1.
TEST(RarityStaticTest, BonusSlugRolls) {
    struct Case {
        Rarity rarity;
        float coin;
        int pick;
        std::string expected;
    } cases[] = {
        {Rarity::Uncommon, 0.49f, -1, ""},  // the half without effect
        {Rarity::Uncommon, 0.5f, 0, "extraExpPercent_1"},
        {Rarity::Uncommon, 0.5f, 1, "critChance_2"},
        {Rarity::Rare, 1.0f, 2, "lifeStealPercent_1"},
        {Rarity::Mythic, 0.7f, 3, "chainDamageChance_6"},
        {Rarity::Legendary, 0.7f, 1, "critChance_10"},
        {Rarity::Common, 0.9f, -1, ""},  // nothing to carry
    };
    for (const auto& c : cases) {
        testing::ScriptedRandom random;
        random.values = {c.coin};
        // A pick of -1 leaves the list empty, so an integer draw would fail the case.
        if (c.pick >= 0) random.ints = {c.pick};
        EXPECT_EQ(RarityStatic::RollSingleBonusSlug(c.rarity, random), c.expected);
        // The coin has to be used up even for Common.
        EXPECT_TRUE(random.Exhausted());
    }
    testing::ScriptedRandom random;
    random.values = {0.5f};
    random.ints = {0};
    RarityStatic::RollSingleBonusSlug(Rarity::Epic, random);
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{0, 3}}));  // Epic carries no chain damage
}

// A slug is a key, an underscore and an integer. Text that does not fit, or a number too large for
// an int, gives an all-zero bonus instead of an error.
TEST(RarityStaticTest, SlugsBecomeBonuses) {
    struct Case {
        const char* slug;
        RarityBonus expected;
    } cases[] = {
        {"lifeStealPercent_8", {0, 0, 8, 0}},
        {"extraExpPercent_5", {5, 0, 0, 0}},
        {"critChance_15", {0, 15, 0, 0}},
        {"chainDamageChance_6", {0, 0, 0, 6}},
        {"", {}},
        {"critChance", {}},        // no value part
        {"critChance_", {}},
        {"critChance_x", {}},      // not a decimal integer
        {"critChance_1.5", {}},
        {"critChance_99999999999", {}},
        {"speed_5", {}},           // unknown key
        {"CritChance_5", {}},      // keys are exact
        {"_5", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RarityStatic::GetRarityEffect(c.slug), c.expected) << c.slug;
}

// The kind of effect decides, not its size: chain damage 3 wins over critical chance 5, and
// critical chance wins over experience.
TEST(RarityStaticTest, PrefixTakesTheStrongestEffect) {
    const std::pair<RarityBonus, const char*> cases[] = {
        {{0, 0, 8, 0}, "Vampiric"}, {{0, 5, 0, 3}, "Chained"}, {{0, 5, 0, 0}, "Deadly"},
        {{1, 0, 0, 0}, "Wise"},     {{1, 2, 0, 0}, "Deadly"},  {{}, ""},
    };
    for (const auto& [bonus, prefix] : cases) EXPECT_EQ(RarityStatic::GetRarityEffectPrefix(bonus), prefix);
}

// The values 9 and -1 lie outside the six rarities and get grey.
TEST(RarityStaticTest, ColoursPerRarity) {
    const std::pair<int, engine::Color> cases[] = {
        {0, {0.8f, 0.84f, 0.88f, 1}}, {1, {0.2f, 1.0f, 0.2f, 1}}, {2, {0.2f, 0.6f, 1.0f, 1}},
        {3, {0.8f, 0.2f, 1.0f, 1}},   {4, {1.0f, 0.85f, 0.0f, 1}}, {5, {1.0f, 0.5f, 0.0f, 1}},
        {9, {0.5f, 0.5f, 0.5f, 1}},   {-1, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [rarity, colour] : cases) EXPECT_EQ(RarityStatic::GetRarityColor(rarity), colour) << rarity;
}

TEST(RarityStaticTest, BonusesMapHoldsEachRaritysValues) {
    const auto& map = RarityStatic::RarityBonusesMap();
    EXPECT_EQ(map.at(Rarity::Common), (RarityBonus{0, 0, 0, 0}));
    EXPECT_EQ(map.at(Rarity::Rare), (RarityBonus{2, 3, 1, 0}));
    EXPECT_EQ(map.at(Rarity::Legendary), (RarityBonus{4, 10, 5, 3}));
    EXPECT_EQ(map.at(Rarity::Mythic), (RarityBonus{5, 15, 8, 6}));
}

}  // namespace
}  // namespace game
