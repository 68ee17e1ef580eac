/*
 * Checks the item stack, which joins a shared template with its own quantity, charges, socket and
 * rarity, and the flat record it is saved as. A stack's stats come from the template's numbers
 * scaled by rarity, and two stacks count as the same item when everything but quantity agrees.
 * Saving turns a stack into a record and loading turns it back, with the template looked up by id
 * in the published ItemDatabase. Tests that go through that lookup therefore publish a database
 * before they build a stack by id.
 */
#include "model/player_item.h"

#include "model/eq_item_save_data.h"
#include "model/item_database.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Each call makes a new object, so two templates with one id are different pointers. The identity
// test relies on this: its stacks must match by id, not by address.
std::shared_ptr<GameItem> Template(int id, int charges = 0) {
    auto item = std::make_shared<GameItem>();
    item->id = id;
    item->charges = charges;
    return item;
}

TEST(PlayerItemTest, RarityScalesStatsAtLeastOnePointAboveBase) {
    struct Case {
        int rarity;
        int attack, armor;
        int expectedAttack, expectedArmor;
    } cases[] = {
        {0, 10, 10, 10, 10},  // Common keeps the base
        {1, 10, 10, 11, 11},  // 10.5 rounds to even 10, the base, so one point more
        {1, 50, 50, 52, 52},  // the single-precision product is just under 52.5
        {2, 15, 15, 16, 16},  // 16.5 rounds to even 16
        {3, 10, 10, 12, 12},  // Epic: 12 and 11.5 -> 12
        {4, 7, 7, 9, 9},      // 9.45 and 9.1
        {5, 45, 10, 68, 14},  // 67.5 rounds to even 68; 14.5 to 14
        {5, 1, 1, 2, 2},      // base 1 gains a point at every rarity from Uncommon up
        {1, 1, 1, 2, 2},
        {3, 0, 0, 0, 0},      // base 0 stays 0
        {9, 10, 10, 10, 10},  // not a rarity: unchanged
        {-1, 10, 10, 10, 10},
    };
    // One number fills the three attack fields and another the two armor fields, so each getter
    // must use the multiplier of its own group. In the row {5, 1, 1}, 1 * 1.5 rounds to even 2
    // unaided, while 1 * 1.45 rounds to 1, equals the base and gets the extra point.
    for (const auto& c : cases) {
        auto item = Template(1);
        item->attack = c.attack;
        item->minDmg = c.attack;
        item->maxDmg = c.attack;
        item->armor = c.armor;
        item->defense = c.armor;
        PlayerItem stack;
        stack.SetGameItem(item);
        stack.rarity = c.rarity;
        EXPECT_EQ(stack.GetAttack(), c.expectedAttack) << "rarity " << c.rarity << " attack " << c.attack;
        EXPECT_EQ(stack.GetMinDmg(), c.expectedAttack);
        EXPECT_EQ(stack.GetMaxDmg(), c.expectedAttack);
        EXPECT_EQ(stack.GetArmor(), c.expectedArmor) << "rarity " << c.rarity << " armor " << c.armor;
        EXPECT_EQ(stack.GetDefense(), c.expectedArmor);
    }
}

TEST(PlayerItemTest, MultipliersPerRarity) {
    const float offensive[] = {1, 1.05f, 1.1f, 1.2f, 1.35f, 1.5f};
    const float defensive[] = {1, 1.05f, 1.1f, 1.15f, 1.3f, 1.45f};
    for (int r = 0; r <= 5; ++r) {
        EXPECT_EQ(PlayerItem::GetOffensiveMultiplier(r), offensive[r]);
        EXPECT_EQ(PlayerItem::GetDefensiveMultiplier(r), defensive[r]);
    }
    // Rarities just outside 0 to 5 fall back to a multiplier of 1, in line with the unchanged
    // stats of rarity 9 and -1 above.
    EXPECT_EQ(PlayerItem::GetOffensiveMultiplier(6), 1.0f);
    EXPECT_EQ(PlayerItem::GetDefensiveMultiplier(-1), 1.0f);
}

TEST(PlayerItemTest, TemplateGivesStartingChargesOnlyToAFreshStack) {
    struct Case {
        int charges;
        bool usedUp;
        int expected;
    } cases[] = {{0, false, 5}, {0, true, 0}, {2, false, 2}};
    for (const auto& c : cases) {
        PlayerItem stack;
        // Charges and the used-up flag must be in place before SetGameItem, because that call
        // decides whether to fill in the template's 5. Zero charges with the flag set means they
        // were spent, so they stay 0.
        stack.charges = c.charges;
        stack.isUsedByCharges = c.usedUp;
        stack.SetGameItem(Template(1, 5));
        EXPECT_EQ(stack.charges, c.expected);
    }
    PlayerItem none;
    none.SetGameItem(nullptr);
    EXPECT_EQ(none.charges, 0);
    EXPECT_TRUE(none.rarityEffect.empty());
}

TEST(PlayerItemTest, IdentityIgnoresOnlyQuantity) {
    auto base = [] {
        PlayerItem stack;
        stack.SetGameItem(Template(10));
        stack.qty = 1;
        stack.charges = 3;
        stack.socketId = 4;
        stack.socketCharges = 5;
        stack.rarity = 2;
        stack.rarityEffect = "critChance_3";
        return stack;
    };
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Each one makes a single
        // change, so a failing row names the field that the comparison overlooks.
        void (*change)(PlayerItem&);
        bool same;
    } cases[] = {
        {"quantity", [](PlayerItem& s) { s.qty = 40; }, true},
        {"template", [](PlayerItem& s) { s.SetGameItem(Template(11)); }, false},
        {"no template", [](PlayerItem& s) { s.SetGameItem(nullptr); }, false},
        {"charges", [](PlayerItem& s) { s.charges = 2; }, false},
        {"used up", [](PlayerItem& s) { s.isUsedByCharges = true; }, false},
        {"socket", [](PlayerItem& s) { s.socketId = 0; }, false},
        {"socket charges", [](PlayerItem& s) { s.socketCharges = 0; }, false},
        {"rarity", [](PlayerItem& s) { s.rarity = 3; }, false},
        {"effect vs empty", [](PlayerItem& s) { s.rarityEffect = ""; }, false},
    };
    for (const auto& c : cases) {
        PlayerItem other = base();
        c.change(other);
        // Asked both ways round, since the comparison must be symmetric; the row without a
        // template puts the null on either side.
        EXPECT_EQ(base().IsTheSameItem(other), c.same) << c.what;
        EXPECT_EQ(other.IsTheSameItem(base()), c.same) << c.what;
    }
}

TEST(PlayerItemTest, StacksWithoutTemplateAreTheSameItemOnlyWithTheSameId) {
    auto loaded = [](int itemId) {
        PlayerItem stack;
        stack.SetGameItemById(itemId);
        return stack;
    };
    ItemDatabase database;
    ASSERT_TRUE(database.TryBecomeInstance());
    PlayerItem unknownTen = loaded(10);  // made while the content did not know item 10
    ASSERT_EQ(unknownTen.gameItem(), nullptr);
    // Filled only after unknownTen was made. Done earlier, unknownTen would get a template and the
    // pair "with and without template" could not be built.
    database.items = {Template(10)};
    struct Case {
        const char* what;
        PlayerItem a, b;
        bool same;
    } cases[] = {
        {"different unknown ids", loaded(777), loaded(778), false},
        {"the same unknown id", loaded(777), loaded(777), true},
        {"a known and an unknown id", loaded(10), loaded(777), false},
        {"the same id with and without template", loaded(10), unknownTen, false},
        {"no item and an unknown id", PlayerItem{}, loaded(777), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsTheSameItem(c.b), c.same) << c.what;
        EXPECT_EQ(c.b.IsTheSameItem(c.a), c.same) << c.what;
    }
    // The id is kept even when no template was found for it, which is what lets an unknown item be
    // saved again.
    EXPECT_EQ(loaded(777).ItemId(), 777);
    EXPECT_EQ(loaded(10).ItemId(), 10);
}

TEST(PlayerItemTest, SingleItemAndSaveFormCarryEveryIdentityField) {
    PlayerItem stack;
    stack.SetGameItem(Template(2160, 9));
    stack.qty = 7;
    stack.charges = 4;
    stack.isUsedByCharges = true;
    stack.socketId = 3;
    stack.socketCharges = 8;
    stack.rarity = 5;
    stack.rarityEffect = "lifeStealPercent_8";

    // The stack holds 4 charges while its template starts with 9, so a single item that took its
    // charges from the template would fail the identity check.
    auto single = stack.GetSinglePlayerItem();
    EXPECT_EQ(single->qty, 1);
    EXPECT_EQ(single->gameItem(), stack.gameItem());
    EXPECT_TRUE(single->IsTheSameItem(stack));

    // The record is filled by position, and its numbers all differ, so two swapped fields would
    // show.
    EXPECT_EQ(stack.ToEqItemSaveData(), (EqItemSaveData{2160, 7, 4, true, 3, 8, 5, "lifeStealPercent_8"}));
    EXPECT_EQ(EqItemSaveData::GetFromPlayerItem(&stack), stack.ToEqItemSaveData());
    EXPECT_FALSE(EqItemSaveData::GetFromPlayerItem(nullptr).has_value());
    EXPECT_TRUE(stack.IsRarityEffect());
    EXPECT_EQ(stack.GetRarity(), 5);
}

TEST(EqItemSaveDataTest, ToPlayerItemKeepsStoredChargesOverTheTemplates) {
    ItemDatabase database;
    ASSERT_TRUE(database.TryBecomeInstance());
    database.items = {Template(7618, 10)};

    // Zero charges with the flag set: if ToPlayerItem attached the template before restoring the
    // flag, the stack would come back with the template's 10.
    EqItemSaveData saved{7618, 2, 0, true, 0, 0, 1, ""};
    auto usedUp = saved.ToPlayerItem();
    EXPECT_EQ(usedUp->gameItem()->id, 7618);
    EXPECT_EQ(usedUp->charges, 0);
    EXPECT_TRUE(usedUp->isUsedByCharges);
    EXPECT_EQ(usedUp->qty, 2);
    EXPECT_EQ(usedUp->rarity, 1);

    saved.isUsedByCharges = false;
    saved.charges = 3;
    EXPECT_EQ(saved.ToPlayerItem()->charges, 3);
    EXPECT_EQ(saved.ToPlayerItem()->ToEqItemSaveData(), saved);

    // Id 99 is not in the database, so only the stored id can carry it through loading, splitting
    // off one item and saving.
    saved.itemId = 99;
    auto unknown = saved.ToPlayerItem();
    EXPECT_EQ(unknown->gameItem(), nullptr);
    EXPECT_EQ(unknown->ToEqItemSaveData(), saved) << "an item the content does not know is saved as it was read";
    EXPECT_EQ(unknown->GetSinglePlayerItem()->ToEqItemSaveData().itemId, 99);
}

}  // namespace
}  // namespace game
