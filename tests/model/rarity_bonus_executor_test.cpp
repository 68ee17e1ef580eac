/*
 * Adds up the rarity bonuses of eight equipment slots field by field, with an empty slot given as
 * nullopt.
 */
#include "model/rarity_bonus_executor.h"

#include "model/rarity_static.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RarityBonusExecutorTest, SumsEverySlotAndCountsEmptySlotsAsZero) {
    auto deadlyWeapon = RarityStatic::GetRarityEffect("critChance_10");
    auto deadlyBoots = RarityStatic::GetRarityEffect("critChance_5");
    RarityBonus total = RarityBonusExecutor::GetTotalEqRarityBonus(deadlyWeapon, std::nullopt, std::nullopt,
                                                                   std::nullopt, std::nullopt, deadlyBoots,
                                                                   std::nullopt, std::nullopt);
    // Both slugs set the second field, so 10 and 5 make 15 and the others stay zero.
    EXPECT_EQ(total, (RarityBonus{0, 15, 0, 0}));

    // Two slots share each field with different amounts, so a slot left out or counted twice
    // changes a sum: without the fifth, the first field would be 1 instead of 11.
    RarityBonus each[8] = {{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 4},
                           {10, 0, 0, 0}, {0, 20, 0, 0}, {0, 0, 30, 0}, {0, 0, 0, 40}};
    EXPECT_EQ(RarityBonusExecutor::GetTotalEqRarityBonus(each[0], each[1], each[2], each[3], each[4], each[5],
                                                         each[6], each[7]),
              (RarityBonus{11, 22, 33, 44}));
    EXPECT_EQ(RarityBonusExecutor::GetTotalEqRarityBonus(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                         std::nullopt, std::nullopt, std::nullopt, std::nullopt),
              RarityBonus{});
}

}  // namespace
}  // namespace game
