/*
 * Checks the static reward formulas against fixed tables: first the shares by level and class,
 * then the rewards built from them as a count and a percentage, and last the monster chosen for a
 * level. The share tables probe both sides of each step, so a boundary moved by one level fails.
 * The last test alone needs a monster database, which it registers itself.
 */
#include "model/static_reward_formula.h"

#include "model/monster_database.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using enum CharacterProf;

TEST(StaticRewardFormulaTest, SkillHitShareByLevel) {
    const std::pair<int, float> cases[] = {{1, 0.95f}, {19, 0.95f}, {20, 0.4f}, {34, 0.4f}, {35, 0.2f},
                                           {44, 0.2f}, {45, 0.05f}, {64, 0.05f}, {65, 0.02f}};
    // EXPECT_EQ compares floats exactly, so the function has to return the very values of the
    // table, not ones close to them.
    for (auto [skill, share] : cases) EXPECT_EQ(StaticRewardFormula::GetSkillHitsPercentByPlayerLevel(skill), share) << skill;
}

TEST(StaticRewardFormulaTest, ShieldingAndManaSharesByClassAndLevel) {
    const std::pair<int, float> tiers[] = {{9, 0.4f},   {10, 0.2f},  {19, 0.2f},  {20, 0.1f},
                                           {29, 0.1f},  {30, 0.05f}, {49, 0.05f}, {50, 0.02f}};
    for (auto [level, share] : tiers) {
        // For shielding, Knight and Archer follow the tiers and Druid stays at 0.01. For mana the
        // roles swap: Druid and Sorcerer follow the same tiers and Knight stays at 0.01.
        EXPECT_EQ(StaticRewardFormula::GetShieldingByPlayerLevel(level, Knight), share) << level;
        EXPECT_EQ(StaticRewardFormula::GetShieldingByPlayerLevel(level, Archer), share) << level;
        EXPECT_EQ(StaticRewardFormula::GetShieldingByPlayerLevel(level, Druid), 0.01f) << level;
        EXPECT_EQ(StaticRewardFormula::GetManaSpentByPlayerLevel(level, Druid), share) << level;
        EXPECT_EQ(StaticRewardFormula::GetManaSpentByPlayerLevel(level, Sorcerer), share) << level;
        EXPECT_EQ(StaticRewardFormula::GetManaSpentByPlayerLevel(level, Knight), 0.01f) << level;
    }
}

TEST(StaticRewardFormulaTest, Rewards) {
    using Reward = std::pair<int, float>;
    // 0.4 x 336 = 134.4
    EXPECT_EQ(StaticRewardFormula::GetFightingSkillHitsReward(WeaponType::Sword, 30, Knight), (Reward{134, 40}));
    // 0.95 x 33
    EXPECT_EQ(StaticRewardFormula::GetFightingSkillHitsReward(WeaponType::Distance, 11, Archer), (Reward{31, 95}));
    // A wand gives a reward that is present but zero, while a missing weapon type gives no reward
    // at all.
    EXPECT_EQ(StaticRewardFormula::GetFightingSkillHitsReward(WeaponType::Wand, 30, Sorcerer), (Reward{0, 0}));
    EXPECT_FALSE(StaticRewardFormula::GetFightingSkillHitsReward(std::nullopt, 30, Knight).has_value());
    // 0.2 x 72 = 14.4; a druid's 0.01 x 156 = 1.56
    EXPECT_EQ(StaticRewardFormula::GetShieldingHitsReward(15, Knight), (Reward{14, 20}));
    // The count is cut, not rounded: 1.56 becomes 1, just as 515.6 becomes 515 below.
    EXPECT_EQ(StaticRewardFormula::GetShieldingHitsReward(20, Druid), (Reward{1, 1}));
    // 0.4 x 1289 = 515.6; a knight's 0.01 x 194,400
    EXPECT_EQ(StaticRewardFormula::GetMagicSkillHitsReward(5, Sorcerer), (Reward{515, 40}));
    EXPECT_EQ(StaticRewardFormula::GetMagicSkillHitsReward(5, Knight), (Reward{1944, 1}));
}

TEST(StaticRewardFormulaTest, ReferenceMonsterByLevel) {
    // Level 500 shows that the last monster still applies far above the level where it starts.
    const std::pair<int, const char*> cases[] = {
        {1, "Rat"},          {2, "Rat"},           {3, "Spider"},         {4, "Spider"},
        {5, "Troll"},        {6, "Troll"},         {7, "Orc"},            {9, "Orc"},
        {10, "Dread Eye"},   {14, "Dread Eye"},    {15, "Ghoul"},         {19, "Ghoul"},
        {20, "Crypt Shambler"}, {25, "Demon Skeleton"}, {30, "Vampire"},  {35, "Dragon"},
        {40, "Ancient Worm"}, {45, "Giant Worm"},  {50, "Hero"},          {54, "Hero"},
        {55, "Dragon Lord"}, {84, "Dragon Lord"},  {85, "Warlock"},       {109, "Warlock"},
        {110, "Demon"},      {500, "Demon"},
    };
    for (auto [level, name] : cases) EXPECT_EQ(StaticRewardFormula::GetMonsterNameByPlayerLevel(level), name) << level;
}

TEST(StaticRewardFormulaTest, ReferenceMonsterComesFromTheDatabase) {
    EXPECT_EQ(StaticRewardFormula::GetMonsterDataByPlayerLevel(85), nullptr);  // no database
    MonsterDatabase database;
    // The lookup takes no database as a parameter and finds it through the shared instance, so
    // this one has to register first.
    ASSERT_TRUE(database.TryBecomeInstance());
    auto warlock = std::make_shared<MonsterData>();
    warlock->name = "Warlock";
    database.monsters = {warlock};
    EXPECT_EQ(StaticRewardFormula::GetMonsterDataByPlayerLevel(85), warlock);
    // Level 84 maps to Dragon Lord, which this database does not hold, so the result is null
    // although a database is present.
    EXPECT_EQ(StaticRewardFormula::GetMonsterDataByPlayerLevel(84), nullptr);
}

}  // namespace
}  // namespace game
