/*
 * Feeds hits and mana into a character's skills and compares the resulting levels, leftover
 * counters and toast texts, then reads back the bonuses of worn items. The first two tests run
 * tables of cases on one shared character, so each pass resets the skills and the toast log before
 * it acts. The last test puts equipment on step by step, and its expectations depend on what was
 * put on earlier.
 */
#include "model/player_skills.h"

#include "tests/support/player_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

namespace items = testing::items;

class PlayerSkillsTest : public testing::PlayerTest {};

// Each level gained takes its cost off the hit counter and the rest carries over. From sword 10,
// 47 hits pay for two levels and leave 1, so those two levels cost 46 together.
TEST_F(PlayerSkillsTest, HitsLevelUpAsOftenAsTheyAllowWithOneToastPerLevel) {
    struct Case {
        const char* what;
        CharacterProf prof;
        int weaponId;  // 0: none
        WeaponType force;
        int startLevel;
        int hits;
        // Pointers to members let one loop check different skills. The last row pairs the fist
        // level with the sword counter, since neither may move without a weapon.
        int PlayerSkills::*level;
        int PlayerSkills::*counter;
        int levelAfter, counterAfter, toasts;
    } cases[] = {
        {"sword 10 with 47 hits", CharacterProf::Knight, items::kSword, WeaponType::None, 10, 47, &PlayerSkills::sword,
         &PlayerSkills::swordHits, 12, 1, 2},
        {"short of the next level", CharacterProf::Knight, items::kSword, WeaponType::None, 12, 43, &PlayerSkills::sword,
         &PlayerSkills::swordHits, 12, 43, 0},
        {"forced shielding whatever is worn", CharacterProf::Knight, items::kSword, WeaponType::Shield, 10, 10,
         &PlayerSkills::shielding, &PlayerSkills::shieldingHits, 11, 0, 1},
        {"an archer's distance", CharacterProf::Archer, items::kSpear, WeaponType::None, 11, 70,
         &PlayerSkills::distance, &PlayerSkills::distanceHits, 13, 1, 2},
        {"a wand trains nothing", CharacterProf::Sorcerer, items::kWand, WeaponType::None, 10, 5, &PlayerSkills::magic,
         &PlayerSkills::magicHits, 10, 0, 0},
        {"no weapon trains nothing", CharacterProf::Knight, 0, WeaponType::None, 10, 50, &PlayerSkills::fist,
         &PlayerSkills::swordHits, 10, 0, 0},
    };
    for (const auto& c : cases) {
        character->prof = c.prof;
        bag().weaponEqItem = c.weaponId ? Stack(c.weaponId) : nullptr;
        // A fresh value clears the counters too, otherwise hits left by the previous row would
        // count towards this one.
        character->skills = PlayerSkills{};
        character->skills.*c.level = c.startLevel;
        ForgetToasts();
        character->skills.AddHitsToSkill(c.hits, c.force);
        EXPECT_EQ(character->skills.*c.level, c.levelAfter) << c.what;
        EXPECT_EQ(character->skills.*c.counter, c.counterAfter) << c.what;
        EXPECT_EQ(static_cast<int>(ToastTexts().size()), c.toasts) << c.what;
        for (const auto& text : ToastTexts()) EXPECT_EQ(text, "You have advanced in skill fighting!");
    }
    EXPECT_TRUE(Paths().empty()) << "skills are posted by the callers";
}

// Both classes pay 800 for the first level; the second costs a Knight 2400, three times as much,
// and a Druid 880, 1.1 times. So 3199 mana leaves a Knight at level 1 with 2399.
TEST_F(PlayerSkillsTest, ManaSpentRaisesTheMagicLevelByTheClassCurve) {
    struct Case {
        CharacterProf prof;
        int mana;
        int magicAfter, leftOver;
    } cases[] = {
        {CharacterProf::Knight, 799, 0, 799},
        {CharacterProf::Knight, 800 + 2399, 1, 2399},
        {CharacterProf::Knight, 800 + 2400, 2, 0},
        {CharacterProf::Druid, 800 + 880 + 5, 2, 5},
    };
    for (const auto& c : cases) {
        character->prof = c.prof;
        character->skills = PlayerSkills{};
        ForgetToasts();
        character->skills.AddManaSpentToSkill(c.mana);
        EXPECT_EQ(character->skills.magic, c.magicAfter);
        EXPECT_EQ(character->skills.magicHits, c.leftOver);
        EXPECT_EQ(ToastTexts(), std::vector<std::string>(c.magicAfter, "You have advanced in magic level!"));
    }
}

TEST_F(PlayerSkillsTest, WornItemsAddTheirSkillValuesExceptLegsAndRing) {
    auto amulet = database.GetItemById(items::kAmulet);
    auto legs = database.GetItemById(items::kLegs);
    // The database hands out const definitions, so the casts are needed to give them values here.
    // The legs' 3 must not show up in the sums below.
    std::const_pointer_cast<GameItem>(amulet)->sword = 2;
    std::const_pointer_cast<GameItem>(amulet)->magic = 3;
    std::const_pointer_cast<GameItem>(legs)->sword = 3;
    bag().amuletEqItem = Stack(items::kAmulet);
    bag().legsEqItem = Stack(items::kLegs);
    character->skills.sword = 20;
    character->skills.magic = 4;
    character->skills.fist = 7;

    EXPECT_EQ(character->skills.GetSkillEqBonus(WeaponType::Sword), 2);
    EXPECT_EQ(character->skills.GetAttackingSkill(), 7) << "no weapon: the fist, without bonus";
    bag().ringEqItem = Stack(items::kSwordRing);
    bag().ringEqItem->charges = 0;
    EXPECT_EQ(character->skills.GetSkillEqBonus(WeaponType::Sword), 2) << "a ring without charges";
    bag().ringEqItem->charges = 4;
    // With charges left the ring adds 8 on top of the amulet's 2.
    EXPECT_EQ(character->skills.GetSkillEqBonus(WeaponType::Sword), 10);
    EXPECT_EQ(character->skills.GetSkillEqBonus(WeaponType::Axe), 0);
    EXPECT_EQ(character->skills.GetSkillEqBonus(WeaponType::Shield), 0);
    bag().weaponEqItem = Stack(items::kSword);
    // The base sword of 20 plus the 10 from amulet and ring.
    EXPECT_EQ(character->skills.GetAttackingSkill(), 30);
    EXPECT_EQ(character->skills.GetTotalMagicLevel(), 7);
    bag().weaponEqItem = Stack(items::kWand);
    EXPECT_EQ(character->skills.GetAttackingSkill(), 7);
}

}  // namespace
}  // namespace game
