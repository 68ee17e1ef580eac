// Food and charged items in a fought battle: the gains reach the player's battle character of a
// real battle, within its maxima, and not the character outside it.
#include "app/battle_regeneration.h"
#include "battle/battle_character.h"
#include "model/charges_item_action.h"
#include "model/hp_mana_regen_manager.h"
#include "tests/support/battle_harness.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::BattleHarness;
using testing::CharacterFixture;

// A level 8 character with 60 HP and 10 mana, low enough that a gain in battle is visible. The
// tests compare against the 60 afterwards to show that the character outside the battle was left
// alone.
CharacterFixture Hurt() {
    CharacterFixture fixture;
    fixture.level = 8;
    fixture.hp = 60;
    fixture.mana = 10;
    return fixture;
}

class BattleRegenerationTest : public ::testing::Test {
protected:
    BattleRegenerationTest() {
        InstallBattleRegeneration();
        h.AddMonster("Slime", 10);
    }
    ~BattleRegenerationTest() override {
        // The hooks are static and would outlive the fixture, so they are cleared for the tests
        // that follow in the same process.
        HealChargesAction::healPlayerInBattle = nullptr;
        HpManaRegenManager::incrementPlayerInBattle = nullptr;
    }

    // Needs a started battle: it dereferences the player's battle character, so call it after
    // StartBattle has succeeded.
    BattleState& Player() { return *h.States()->playerBattleCharacter->battleState; }

    BattleHarness h{Hurt()};
};

TEST_F(BattleRegenerationTest, AFedTickInTheFightHealsTheBattleCharacterUpToItsMaximum) {
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    h.Character().feedTime = 10;
    HpManaRegenManager::Instance()->Initialize();
    BattleState& player = Player();
    const int hp = player.currentHp;
    const int mana = player.currentMana;
    // A whole tick must fit below the maximum, or the cap would hide the exact gain checked below.
    ASSERT_LT(hp + HpManaRegenManager::kHpPerTick, player.maxHp);
    // Within the player's first turn, so nothing else changes the figures.
    h.RunFor(3.05f);
    EXPECT_EQ(player.currentHp, hp + HpManaRegenManager::kHpPerTick);
    EXPECT_EQ(player.currentMana, mana + HpManaRegenManager::kManaPerTick);
    EXPECT_EQ(h.Character().currentHp, 60) << "the battle's figures, not the character's";
    // The one tick within 3.05 seconds takes the feed time from 10 to 8.
    EXPECT_EQ(h.Character().feedTime, 8);

    // Leaves 3 HP and 1 mana of room before the second tick, which must fill both exactly and not
    // pass the maxima.
    player.currentHp = player.maxHp - 3;
    player.currentMana = player.maxMana - 1;
    h.RunFor(3.0f);
    EXPECT_EQ(player.currentHp, player.maxHp);
    EXPECT_EQ(player.currentMana, player.maxMana);
}

TEST_F(BattleRegenerationTest, AChargeHealsInTheFightOnlyWhileThereIsSomethingToRestore) {
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleState& player = Player();
    const int hp = player.currentHp;
    const int mana = player.currentMana;
    AmuletOfHealingChargesAction amulet;
    EXPECT_TRUE(amulet.Exec());
    EXPECT_EQ(player.currentHp, hp + amulet.hp());
    EXPECT_EQ(player.currentMana, mana + amulet.mana());
    EXPECT_EQ(h.Character().currentHp, 60);

    struct Case {
        const char* name;
        bool hpFull, manaFull, manaOnly, used;
    };
    // The last two cases start from the same figures, HP missing and mana full, and differ only in
    // the mana-only flag: it makes the missing HP not count, so the charge is refused.
    for (const Case& c : {Case{"both full", true, true, false, false}, Case{"mana missing", true, false, false, true},
                          Case{"hp missing", false, true, false, true},
                          Case{"mana only, mana full", false, true, true, false}}) {
        SCOPED_TRACE(c.name);
        // 20 points of room hold the whole gain of 5 HP and 2 mana, so the cap cannot shorten it.
        player.currentHp = c.hpFull ? player.maxHp : player.maxHp - 20;
        player.currentMana = c.manaFull ? player.maxMana : player.maxMana - 20;
        const int hpBefore = player.currentHp;
        const int manaBefore = player.currentMana;
        HealChargesAction charge(5, 2, c.manaOnly);
        EXPECT_EQ(charge.Exec(), c.used);
        // A figure that starts full stays at its maximum even when the charge is used. With mana
        // missing, HP stays full and mana goes from 20 below its maximum to 18 below.
        EXPECT_EQ(player.currentHp, c.used && !c.hpFull ? hpBefore + 5 : hpBefore);
        EXPECT_EQ(player.currentMana, c.used && !c.manaFull ? manaBefore + 2 : manaBefore);
    }
}

}  // namespace
}  // namespace game
