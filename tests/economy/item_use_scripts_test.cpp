/*
 * The tests run the scripts that fire when an item is used, such as gold bags, elixirs, scrolls
 * and pouches, and check what the character gains, which toasts appear and what is posted. Most
 * scripts take a scripted random source: a test queues the rolls, runs the script with a null
 * argument, then compares the recorded bounds and the result. The fixture adds the reward items to
 * the catalogue by name, and the last test goes the whole way from using a stack to its script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/item_use_scripts.h"
#include "economy/use_item_events.h"
#include "engine/testing/log_capture.h"
#include "model/monster_database.h"
#include "model/on_after_item_use_script.h"
#include "tests/model/scripted_random.h"
#include "tests/support/player_fixture.h"

namespace {

using namespace game;
using namespace game::testing::items;

class ItemUseScriptsTest : public game::testing::PlayerTest {
protected:
    ItemUseScriptsTest() {
        int id = 7400;
        // Ids run on from 7400 in list order, so Club Ring is 7400 and Fireball Rune 7413. That
        // stays clear of the 7500 used by the last test.
        for (const char* name : {"Club Ring", "Sword Ring", "Axe Ring", "Energy Ring", "Life Ring", "Ring of Healing",
                                 "Might Ring", "Time Ring", "Amulet of Healing", "Protection Amulet",
                                 "Stone Skin Amulet", "Life Potion", "Mana Potion", "Fireball Rune"}) {
            auto item = game::testing::MakeItem(id++, name, 80);
            // The match is case-sensitive and works anywhere in the name, so "Ring of Healing"
            // gets its charges as well, while the amulets get none here.
            if (std::string(name).find("Ring") != std::string::npos) item->charges = 30;
            database.items.push_back(item);
        }
    }
    int Gold() const { return character->playerInventory.GetTotalGold(); }
    // Rolls queued in ints are handed out in order, and intBounds records the range asked for. The
    // upper bound is excluded: {10, 21} means 10 to 20.
    game::testing::ScriptedRandom random;
};

TEST_F(ItemUseScriptsTest, TheNineKindsAreKnownByTheirClassNames) {
    for (const std::string& kind : ItemUseScriptKinds()) {
        SCOPED_TRACE(kind);
        auto script = MakeItemUseScript(kind, "some item");
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->itemName, "some item");
    }
    EXPECT_NE(dynamic_cast<GoldBag*>(MakeItemUseScript("GoldBag", "x").get()), nullptr);
    EXPECT_NE(dynamic_cast<TavernPointsElixir*>(MakeItemUseScript("TavernPointsElixir", "x").get()), nullptr);
}

TEST_F(ItemUseScriptsTest, GoldBagsGiveLevelTimesTheRoll) {
    struct Case {
        int level, roll, gold;
        bool small;
    };
    // Gold is level times roll, for example 50 x 20 = 1000, or 2 x 15 = 30 for a small bag. The
    // rolls chosen are the lowest and highest each bag can draw.
    for (const Case& c : {Case{1, 10, 10, false}, Case{1, 20, 20, false}, Case{50, 10, 500, false},
                          Case{50, 20, 1000, false}, Case{2, 5, 10, true}, Case{2, 15, 30, true}}) {
        SCOPED_TRACE(c.gold);
        // All cases share one character, so the bag, toasts and recorded bounds are cleared each
        // time; leftover gold would otherwise add to the next total.
        bag().inventory.clear();
        ForgetToasts();
        character->exp = game::testing::ExpOfLevel(c.level);
        random.ints = {c.roll};
        random.intBounds.clear();
        if (c.small)
            SmallGoldBag(random).Exec(nullptr);
        else
            GoldBag(random).Exec(nullptr);
        EXPECT_EQ(random.intBounds.back(), c.small ? std::make_pair(5, 16) : std::make_pair(10, 21));
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"+" + std::to_string(c.gold) + " gold.",
                                                          "+" + std::to_string(c.gold) + " gold!"}));
    }
}

TEST_F(ItemUseScriptsTest, SoulPointsStopAtAHundredButTheRollIsShown) {
    // 95 + 27 would be 122, so the total stops at 100, yet the toast still names the full 27.
    character->soulPoints = 95;
    random.ints = {27};
    SoulPointsElixir(random).Exec(nullptr);
    EXPECT_EQ(character->soulPoints, 100);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"+27 Soul Points!"});
    EXPECT_EQ(BodiesOf("/character/base-update").size(), 1u);
}

TEST_F(ItemUseScriptsTest, TavernPointsArePosted) {
    character->playerTavern.points = 3;
    random.ints = {20};
    TavernPointsElixir(random).Exec(nullptr);
    EXPECT_EQ(character->playerTavern.points, 23);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"+20 Tavern Points!"});
    EXPECT_EQ(BodiesOf("/character/tavern-update").size(), 1u);
}

TEST_F(ItemUseScriptsTest, TheExpScrollShowsItsRollAlsoWhenNothingIsAdded) {
    MonsterDatabase monsters;
    for (auto [name, exp] : {std::pair<const char*, int>{"Rat", 5}, {"Dragon Lord", 100}}) {
        auto monster = std::make_shared<MonsterData>();
        monster->name = name;
        monster->exp = exp;
        monsters.monsters.push_back(monster);
    }
    monsters.TryBecomeInstance();
    // The roll multiplies a monster's experience: 7 x 5 for the Rat gives the 35 in the toast. In
    // the second part 10 x 100 for the Dragon Lord gives 1000.
    random.ints = {7};
    ExpScroll(random).Exec(nullptr);
    EXPECT_EQ(random.intBounds.back(), std::make_pair(5, 11));
    // The toast names the scroll's amount, not what the character's own bonuses make of it.
    EXPECT_EQ(character->exp, 38);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"+35 exp!"});

    ForgetToasts();
    // One level past the cap, where the scroll adds nothing although its toast still appears.
    const int capExp = game::testing::ExpOfLevel(PlayerCharacter::LEVEL_CAP + 1);
    character->exp = capExp;
    ASSERT_TRUE(character->IsLevelGap());
    random.ints = {10};
    ExpScroll(random).Exec(nullptr);
    EXPECT_EQ(character->exp, capExp);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"+1000 exp!"});
}

TEST_F(ItemUseScriptsTest, TheMysticPouchDrawsFromItsElevenRingsAndAmulets) {
    // The first and last index of the eleven rewards, so both ends of the list are checked.
    random.ints = {0, 10};
    MysticPouch(random).Exec(nullptr);
    MysticPouch(random).Exec(nullptr);
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{0, 11}, {0, 11}}));
    ASSERT_EQ(bag().inventory.size(), 2u);
    EXPECT_EQ(bag().inventory[0]->gameItem()->name, "Club Ring");
    EXPECT_EQ(bag().inventory[0]->charges, 30);
    EXPECT_FALSE(bag().inventory[0]->isUsedByCharges);
    EXPECT_EQ(bag().inventory[1]->gameItem()->name, "Stone Skin Amulet");
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Rewards: 1x Club Ring.", "Rewards: 1x Stone Skin Amulet."}));
}

TEST_F(ItemUseScriptsTest, APouchOnAFullBagStillGivesItsRing) {
    while (character->playerInventory.HasCap(1)) bag().inventory.push_back(Stack(kStone, 1));
    // The loop above fills the bag until it has no room for even one more unit of weight; toasts
    // shown so far are dropped so that only the pouch's own remains.
    ForgetToasts();
    random.ints = {1};
    MysticPouch(random).Exec(nullptr);
    EXPECT_EQ(bag().inventory.back()->gameItem()->name, "Sword Ring");
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Rewards: 1x Sword Ring."});
}

TEST_F(ItemUseScriptsTest, ARewardTheItemFileLacksIsSkipped) {
    engine::testing::LogCapture log;
    // The first number picks the kind of rune and the second is the amount. Index 0 names an item
    // without a catalogue entry, which costs one warning and leaves the bag and the toasts empty.
    random.ints = {0, 12};  // "light magic missile rune" is not in this catalogue
    SmallRunesBag(random).Exec(nullptr);
    EXPECT_TRUE(bag().inventory.empty());
    EXPECT_TRUE(ToastTexts().empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    random.ints = {2, 15};
    SmallRunesBag(random).Exec(nullptr);
    ASSERT_EQ(bag().inventory.size(), 1u);
    EXPECT_EQ(bag().inventory[0]->qty, 15);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Claimed 15x Fireball Rune!"});
}

TEST_F(ItemUseScriptsTest, ThePotionsBagDrawsTheKindThenTheAmount) {
    random.ints = {1, 10};
    SmallPotionsBag(random).Exec(nullptr);
    // Two kinds, then an amount from 2 to 10. Index 1 is the Mana Potion and the roll of 10 is the
    // top of the range.
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{0, 2}, {2, 11}}));
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Claimed 10x Mana Potion!"});
}

TEST_F(ItemUseScriptsTest, UsingABagRunsItsScriptFromTheItemDatabase) {
    auto bagItem = game::testing::MakeItem(7500, "Gold Bag", 20);
    database.items.push_back(bagItem);
    // The script is tied to its item by the name "Gold Bag"; no id is passed.
    database.onAfterItemUseScripts = {MakeItemUseScript("GoldBag", "Gold Bag")};
    auto stack = Stack(7500, 1);
    bag().inventory = {stack};
    UseItemEvents::HandleUseItem(stack->GetSinglePlayerItem());
    // No scripted random source is handed in here, so the test checks a range: a roll of 10 to 20
    // at level 1.
    EXPECT_GE(Gold(), 10);
    EXPECT_LE(Gold(), 20);
    // The bag may now hold gold, so the test looks for the used item's id instead of expecting an
    // empty bag.
    for (const auto& s : bag().inventory) EXPECT_NE(s->ItemId(), 7500);
}

}  // namespace
