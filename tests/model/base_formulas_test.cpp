/*
 * Pins the results of the experience, skill and magic level formulas with tables of inputs and
 * expected numbers. The rows also cover the places where 32-bit arithmetic runs out: the
 * experience curve wraps to negative values there, while the skill formula stops at the largest
 * int.
 */
#include "model/base_formulas.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(BaseFormulasTest, ExperienceCurve) {
    // All rows fit 50 * (L^3 - 3L^2 + 8L) / 3 for level L: level 10 gives 50 * 780 / 3 = 13000.
    const std::pair<int, int> cases[] = {
        {1, 100},     {2, 200},      {3, 400},      {4, 800},       {5, 1500},      {6, 2600},
        {7, 4200},    {8, 6400},     {9, 9300},     {10, 13000},    {20, 116000},   {30, 409000},
        {50, 1965000}, {64, 4172800}, {65, 4374500},
    };
    for (auto [level, exp] : cases) EXPECT_EQ(BaseFormulas().ExpToNextLevel(level), exp) << level;
}

TEST(BaseFormulasTest, ExperienceCurveRisesUntilThirtyTwoBitsRunOut) {
    // Counting levels up from 1 relies on every threshold being above the one before.
    BaseFormulas formulas;
    constexpr int kLast = BaseFormulas::MAX_LEVEL;
    // The last comparison is kLast - 2 against kLast - 1. Going one further would fail, because
    // the value at kLast is negative.
    for (int level = 1; level < kLast - 1; ++level) {
        ASSERT_LT(formulas.ExpToNextLevel(level), formulas.ExpToNextLevel(level + 1)) << level;
    }
    // Three times 714,612,600 is 2,143,837,800, just under 2^31 = 2,147,483,648, so the product
    // before the division by 3 still fits.
    EXPECT_EQ(formulas.ExpToNextLevel(kLast - 1), 714612600) << "the threshold of the last level";
    EXPECT_LT(formulas.ExpToNextLevel(kLast), 0);  // the product passes 2^31 and wraps
}

TEST(BaseFormulasTest, ExperienceCurveWrapsAroundFarBeyondTheCap) {
    // 399,400,800,000 taken modulo 2^32 as a signed value is -31,158,528; a third of it truncates.
    EXPECT_EQ(BaseFormulas().ExpToNextLevel(2000), -10386176);
}

TEST(BaseFormulasTest, RequiredSkillPointsByClassAndWeapon) {
    using enum WeaponType;
    using CharacterProf::Knight, CharacterProf::Archer, CharacterProf::Druid, CharacterProf::Sorcerer;
    struct Case {
        WeaponType weapon;
        int skill;
        CharacterProf prof;
        int hits;
    } cases[] = {
        {Sword, 8, Knight, 20},     {Sword, 9, Knight, 25},     {Sword, 10, Knight, 10},
        {Sword, 11, Knight, 36},    {Sword, 12, Knight, 44},    {Sword, 15, Knight, 72},
        {Sword, 17, Knight, 97},  // base 51 capped at the knight's melee 50
        {Sword, 20, Knight, 130},   {Sword, 30, Knight, 336},   {Sword, 40, Knight, 872},
        {Sword, 50, Knight, 2263},  {Shield, 15, Knight, 72},
        {Distance, 20, Knight, 156}, {Distance, 40, Knight, 1745},  // distance cap 100
        {Distance, 10, Archer, 10}, {Distance, 11, Archer, 33},
        {Distance, 12, Archer, 36},  // base 34 capped at 30
        {Distance, 15, Archer, 48}, {Distance, 20, Archer, 78}, {Distance, 30, Archer, 202},
        {Distance, 40, Archer, 523}, {Sword, 20, Archer, 145},  {Sword, 40, Archer, 1745},
        {Sword, 20, Druid, 156},    {Sword, 30, Druid, 605},    {Club, 20, CharacterProf::None, 156},
        {Wand, 20, Sorcerer, 0},    {Armor, 20, Knight, 0},     {Ammunition, 20, Archer, 0},
        {None, 20, Knight, 0},      {Wand, 10, Sorcerer, 10},   // skill 10 needs 10 whatever the type
        {Sword, 300, Knight, 2147483647},                        // beyond 32 bits
        {Sword, 1000, Druid, 2147483647},                        // beyond single precision
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseFormulas().GetRequiredSkillPoints(c.weapon, c.skill, c.prof), c.hits)
            << static_cast<int>(c.weapon) << " skill " << c.skill << " prof " << static_cast<int>(c.prof);
    }
}

TEST(BaseFormulasTest, RequiredMagicLevelManaByClass) {
    using enum CharacterProf;
    // From 800 at level 0, Knight and None grow by a factor of 3 a level, Archer by 1.4 and the
    // other two by about 1.1, with fractions rounded up: Archer at 5 gives 800 * 5.37824 = 4302.6,
    // so 4303. Spent mana counts half: 2400 - 400 / 2 = 2200, and 2400 - 4801 / 2 = -0.5, which
    // rounds up to 0.
    struct Case {
        int magicLevel;
        int spent;
        CharacterProf prof;
        float mana;
    } cases[] = {
        {0, 0, Knight, 800},      {0, 0, Archer, 800},      {0, 0, Druid, 800},      {0, 0, None, 800},
        {1, 0, Knight, 2400},     {2, 0, Knight, 7200},     {5, 0, Knight, 194400},  {1, 0, None, 2400},
        {1, 0, Archer, 1120},     {2, 0, Archer, 1568},     {5, 0, Archer, 4303},    {10, 0, Archer, 23141},
        {1, 0, Druid, 880},       {2, 0, Sorcerer, 968},    {5, 0, Druid, 1289},     {10, 0, Sorcerer, 2075},
        {20, 0, Druid, 5383},     {30, 0, Sorcerer, 13960}, {50, 0, Druid, 93913},
        {1, 400, Knight, 2200},   {1, 4801, Knight, 0},  // ceiling of -0.5
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseFormulas().GetRequiredMagicLevelMana(c.magicLevel, c.spent, c.prof), c.mana)
            << "ml " << c.magicLevel << " prof " << static_cast<int>(c.prof);
    }
}

}  // namespace
}  // namespace game
