/*
 * Checks what the item popup shows for an item and for the place it was opened from: texts, lines,
 * buttons, socket area, drop list and rarity badge. SetInfo fills the whole popup from a player
 * item and a slot type, and the tests then read its widgets. One popup serves all rows of a table,
 * so text or visibility left over from the previous item would show up as a failure. The socket
 * tests go further and follow a change through the confirm dialog to the bag and the save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/spell_grid_preview_widget.h"
#include "economy/embed_item_widget.h"
#include "economy/inventory_item_popup_widget.h"
#include "economy/monster_label_widget.h"
#include "economy/popup_select_item_selected_item.h"
#include "economy/rarity_bonus_widget.h"
#include "economy/rarity_chance_badge_widget.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/global_variables.h"
#include "model/monster_database.h"
#include "model/rarity_static.h"
#include "model/spell_database.h"
#include "tests/economy/item_popup_fixture.h"
#include "tests/support/player_fixture.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"
#include "world/expedition_group_template.h"
#include "world/expedition_template.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_location_template.h"

namespace {

using namespace game;
using namespace game::testing::items;
using namespace economy_test;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InventoryItemPopupTest : public economy_test::ItemPopupTest {};

TEST_F(InventoryItemPopupTest, EachKindOfItemWritesItsLines) {
    // One row per kind of item. An empty attack text means that the text is not compared, not that
    // it should be empty.
    struct Case {
        const char* name;
        int id;
        int rarity = 0;
        std::string effect;
        std::string title, subtitle;
        std::vector<std::string> shownLines;
        std::string attack = "";
    };
    // The weight sentence is common to all subtitles, so the rows give just the figure, in ounces
    // with two decimals.
    auto weighs = [](const char* figure) { return std::string("This item weighs ") + figure + " oz."; };
    // The rows show where a kind departs from the plain form: an effect adds a word before the
    // name, a wand gives a range, a bow points to its ammunition, and a soulshard states its
    // damage per three attacks.
    const std::vector<Case> cases = {
        {"uncommon plain", kPlainRing, 1, "", "Plain Ring", weighs("0.40"), {"Rarity", "Slot", "Type"}},
        {"crit at common", kSword, 0, "critChance_10", "Deadly Short Sword", weighs("17.50"),
         {"Rarity", "Attack", "Defense", "Slot", "Type"}, "12"},
        {"rune", kRune, 0, "", "Fire Rune",
         "You can use the rune in battle. Assign it to your battle bar to use it during combat. \nBurns. " +
             weighs("0.10"),
         {"MagLevel", "Type"}},
        {"one character", kOneChar, 0, "", "Pebble", "x" + weighs("0.10"), {"Type"}},
        {"food", kFood, 0, "", "Hearth Bread",
         "Tasty. " + weighs("0.10") + " <color=green>HP and Mana regeneration active for: +2m:30s</color>.", {"Type"}},
        {"wand", kWand, 0, "", "Ember Wand", weighs("9.50"), {"Rarity", "Attack", "Slot", "Type"}, "Min. 5 - Max. 9"},
        {"ammunition bow", kBow, 0, "", "Long Bow",
         "A bow. Requires ammo (arrow) to perform attacks. " + weighs("0.10"), {"Rarity", "Attack", "Slot", "Type"},
         "Depends on ammo"},
        {"soulshard", kSoulshard, 0, "", "Fire Soulshard", weighs("0.20"), {"Attack", "Element", "Type"},
         "10-20 per 3 attacks"},
        {"party shard", kPartyShard, 0, "", "Party Shard of Rats", weighs("0.10"), {"Type", "PartyShard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = Stack(c.id);
        item->rarity = c.rarity;
        item->rarityEffect = c.effect;
        popup->SetInfo(item, UiInventoryButtonType::PreviewOnly);
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        EXPECT_EQ(popup->currentPlayerItem, item);
        EXPECT_EQ(popup->Title->text(), c.title);
        EXPECT_EQ(popup->Subtitle->text(), c.subtitle);
        std::vector<std::string> shown;
        // Names of all the lines looked at, each found as a child called stem plus Wrapper. A line
        // missing from this list could be shown without the test noticing.
        for (const char* stem : {"FromLevel", "MagLevel", "Type", "Rarity", "Attack", "Defense", "Armor", "Magic",
                                 "Club", "Axe", "Sword", "Distance", "Prof", "Slot", "Element", "BreakChance",
                                 "PartyShard"}) {
            auto* wrapper = popup->gameObject()->Find(std::string(stem) + "Wrapper");
            // A renamed or removed line stops the test here instead of being taken for a hidden
            // one.
            ASSERT_NE(wrapper, nullptr) << stem;
            if (wrapper->activeSelf()) shown.push_back(stem);
        }
        auto sorted = [](std::vector<std::string> v) { std::sort(v.begin(), v.end()); return v; };
        // Sorted on both sides, so the rows need not follow the order of the list above.
        EXPECT_EQ(sorted(shown), sorted(c.shownLines));
        if (!c.attack.empty()) EXPECT_EQ(popup->AttackText->text(), c.attack);
        // The popup's own icon slot must receive the same item and slot type as the popup.
        EXPECT_EQ(popup->uiInventoryItem->GetCurrentPlayerItem(), item);
        EXPECT_EQ(popup->uiInventoryItem->currentType, UiInventoryButtonType::PreviewOnly);
    }
}

// The line appears for a raised rarity or for an effect, and is hidden when an item has neither.
TEST_F(InventoryItemPopupTest, TheRarityEffectLine) {
    auto* line = popup->RarityBonusWidget.get();
    auto ring = Stack(kPlainRing);
    // Raised rarity without an effect: the line is open, its texts are empty and the icon falls
    // back to the default one.
    ring->rarity = 1;
    popup->SetInfo(ring, UiInventoryButtonType::PreviewOnly);
    ASSERT_TRUE(line->gameObject()->activeSelf());
    EXPECT_EQ(line->titleText->text(), "");
    EXPECT_EQ(line->valueText->text(), "");
    EXPECT_EQ(line->staticValueText->text(), "");
    EXPECT_EQ(line->icon->sprite(), line->iconExpBonus);

    auto sword = Stack(kSword);
    // The effect is a kind and an amount joined by an underscore, so critChance_10 becomes Crit
    // chance and +10%, with an icon for the kind.
    sword->rarityEffect = "critChance_10";
    popup->SetInfo(sword, UiInventoryButtonType::PreviewOnly);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    EXPECT_EQ(line->titleText->text(), "Crit chance");
    EXPECT_EQ(line->valueText->text(), "+10%");
    EXPECT_EQ(line->icon->sprite(), line->critBonus);

    // A common item without effect has no line.
    popup->SetInfo(Stack(kSword), UiInventoryButtonType::PreviewOnly);
    EXPECT_FALSE(line->gameObject()->activeSelf());

    // The rarity's gains over the template, by kind.
    struct Case {
        int id, rarity;
        const char* text;
    };
    // The gains are whole numbers over the template. The sword has 12 attack and rarity 3 adds
    // 20%, which is 2.4 and shows as +2. The wand's gain is a range, 3 on the minimum of 5 and 5
    // on the maximum of 9.
    for (const Case& c : {Case{kSword, 3, "Damage +2"}, Case{kWand, 5, "Damage +3-5"}, Case{kShield, 3, "Defense +2"},
                          Case{kLegs, 5, "Armor +3"}}) {
        SCOPED_TRACE(c.text);
        auto item = Stack(c.id);
        item->rarity = c.rarity;
        // Called on the line itself with no effect, so the text comes from the rarity alone.
        line->SetInfo({}, *item);
        EXPECT_EQ(line->staticValueText->text(), c.text);
    }
}

// The first shard lists its monsters with their chances. The second has none to list: its line
// stays open, so the text has to be emptied or the rats would still be there.
TEST_F(InventoryItemPopupTest, ThePartyShardLineNeverKeepsThePreviousText) {
    popup->SetInfo(Stack(kPartyShard), UiInventoryButtonType::PreviewOnly);
    EXPECT_EQ(popup->PartyShardText->text(), "- Rat [12.5%]\n<color=red>- Rat King [1%]</color>");
    popup->SetInfo(Stack(kLonelyShard), UiInventoryButtonType::PreviewOnly);
    EXPECT_TRUE(popup->PartyShardWrapper->activeSelf());
    EXPECT_EQ(popup->PartyShardText->text(), "");
}

TEST_F(InventoryItemPopupTest, AUsedUpChargedItemSaysItIsDestroyed) {
    auto ring = Stack(kDodgeRing);
    // No charges left and marked as used by charges, the ring says it is destroyed in place of the
    // number of charges.
    ring->charges = 0;
    ring->isUsedByCharges = true;
    popup->SetInfo(ring, UiInventoryButtonType::Inventory);
    EXPECT_EQ(popup->Subtitle->text(), "This item weighs 0.40 oz. <color=red>This item is destroyed</color>.");
    auto fresh = Stack(kDodgeRing);
    popup->SetInfo(fresh, UiInventoryButtonType::Inventory);
    EXPECT_EQ(popup->Subtitle->text(), "This item weighs 0.40 oz. Charges left: 50");
}

// The slot type picks the set of buttons and the item's kind narrows it. In battle an item in the
// bag keeps only the drop button, so it can be neither equipped, used nor sold.
TEST_F(InventoryItemPopupTest, TheButtonsFollowTheSlotTypeAndTheBattle) {
    struct Case {
        const char* name;
        int id;
        UiInventoryButtonType type;
        bool inBattle;
        std::vector<std::string> buttons;
    };
    using B = UiInventoryButtonType;
    // The button names are compared in order, so a row must list them as ShownButtons returns
    // them.
    const std::vector<Case> cases = {
        {"sword in bag", kSword, B::Inventory, false, {"equipButton", "dropButton", "quickSellButton"}},
        {"sword in bag in battle", kSword, B::Inventory, true, {"dropButton"}},
        {"potion in bag", kPotion, B::Inventory, false, {"useButton", "dropButton", "quickSellButton", "battleBarButton"}},
        {"potion in bag in battle", kPotion, B::Inventory, true, {"dropButton"}},
        {"rune in bag", kRune, B::Inventory, false, {"dropButton", "battleBarButton"}},
        {"worn", kSword, B::EqSlot, false, {"unEquipButton"}},
        {"loot gold", kGoldCoin, B::Loot, false, {"lootButton"}},
        {"preview", kSword, B::PreviewOnly, false, {}},
        {"add to bar", kPotion, B::AddToBattleBar, false, {"addToBattleBarButton"}},
        {"on bar", kPotion, B::RemoveFromBattleBar, false, {"removeFromBattleBarButton"}},
        {"picker", kSword, B::SelectItem, false, {"selectItemButton"}},
        {"to depot", kSword, B::AddToDepot, false, {"addToDepotButton"}},
        {"from depot", kSword, B::Depot, false, {"getFromDepotButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before SetInfo, which decides on the buttons while it fills the popup.
        GlobalVariables::isInBattle = c.inBattle;
        popup->SetInfo(Stack(c.id), c.type);
        EXPECT_EQ(ShownButtons(), c.buttons);
    }
    // The flag is static and would reach into later tests if it stayed set.
    GlobalVariables::isInBattle = false;
    // The name marks the item as a recipe. It gets its preview button even as PreviewOnly, where
    // the sword above had none.
    auto recipe = game::testing::MakeItem(7100, "Crafting Recipe: Bread", 20);
    database.items.push_back(recipe);
    popup->SetInfo(Stack(7100), B::PreviewOnly);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"previewCraftingRecipeButton"});
}

// The area is shown for any item with a socket, but the slot for embedding appears only for worn
// items and those in the bag. Picking a soulshard is open in one case alone: an empty socket on an
// item in the bag.
TEST_F(InventoryItemPopupTest, TheSocketAreaBySlotType) {
    auto* embed = popup->socketEmbedWidget.get();
    auto bare = Stack(kSocketSword);
    auto socketed = Stack(kSocketSword);
    socketed->socketId = kSoulshard;
    socketed->socketCharges = 12;
    // Still holds its soulshard, but without charges, which is not the same as an empty socket.
    auto spent = Stack(kSocketSword);
    spent->socketId = kSoulshard;
    spent->socketCharges = 0;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* name;
        std::shared_ptr<PlayerItem> item;
        UiInventoryButtonType type;
        bool embedShown;
        const char *itemName, *charges;
        engine::Color nameColor;
        bool blocked;
    };
    using B = UiInventoryButtonType;
    const engine::Color white = engine::Color::White(), red = engine::Color::Red();
    // Grey is the colour of an empty socket, white of a soulshard with charges and red of a spent
    // one. Loot names the soulshard but gives neither its charges nor its colour.
    for (const Case& c : {Case{"worn, empty", bare, B::EqSlot, true, "---", "---", grey, true},
                          Case{"bag, empty", bare, B::Inventory, true, "---", "---", grey, false},
                          Case{"depot, empty", bare, B::Depot, false, "---", "---", grey, true},
                          Case{"worn, soulshard", socketed, B::EqSlot, true, "Fire Soulshard", "12x", white, true},
                          Case{"bag, spent soulshard", spent, B::Inventory, true, "Fire Soulshard", "0x", red, true},
                          Case{"loot, soulshard", socketed, B::Loot, false, "Fire Soulshard", "---", grey, true}}) {
        SCOPED_TRACE(c.name);
        popup->SetInfo(c.item, c.type);
        EXPECT_TRUE(popup->socketWrapper->activeSelf());
        EXPECT_EQ(embed->gameObject()->activeSelf(), c.embedShown);
        EXPECT_EQ(popup->socketItemNameText->text(), c.itemName);
        EXPECT_EQ(popup->socketChargesText->text(), c.charges);
        EXPECT_EQ(popup->socketItemNameText->color(), c.nameColor);
        // Compared only where the embed slot is visible; in the hidden rows the value has no
        // meaning.
        if (c.embedShown) EXPECT_EQ(embed->isBlockToOpenPopup, c.blocked);
    }
    popup->SetInfo(socketed, B::Inventory);
    EXPECT_EQ(popup->socketChargesText->color(), engine::Color::Green());
    ASSERT_NE(embed->currentPlayerItem, nullptr);
    // The embed slot holds the soulshard as an item of its own, not the blade.
    EXPECT_EQ(embed->currentPlayerItem->ItemId(), kSoulshard);
    // No socket at all: no area, whatever the slot.
    popup->SetInfo(Stack(kSword), B::Inventory);
    EXPECT_FALSE(popup->socketWrapper->activeSelf());
}

TEST_F(InventoryItemPopupTest, AWornItemAsksToBeMovedToTheBagFirst) {
    popup->SetInfo(Stack(kSocketSword), UiInventoryButtonType::EqSlot);
    // Tapping the socket of a worn item answers with this advice and does not open the picker.
    popup->socketEmbedWidget->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{
                                "Please move the item from your equipment to the inventory to embed a Soulshard."});
}

// Clear only asks. The socket is emptied and the bag saved once the dialog is confirmed, so until
// then the soulshard must still be in place.
TEST_F(InventoryItemPopupTest, RemovingASoulshardAsksFirstAndThenEmptiesTheSocket) {
    auto blade = Stack(kSocketSword);
    blade->socketId = kSoulshard;
    blade->socketCharges = 12;
    bag().inventory = {blade};
    popup->SetInfo(blade, UiInventoryButtonType::Inventory);
    popup->socketEmbedWidget->Clear();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the popup closes at once";
    EXPECT_EQ(blade->socketId, kSoulshard) << "nothing before the answer";
    auto* confirm = hub->confirmWidget.get();
    EXPECT_EQ(confirm->confirmText->text(), "Are you sure to remove Soulshard from this item?");
    confirm->HandleConfirm();
    EXPECT_EQ(blade->socketId, 0);
    EXPECT_EQ(blade->socketCharges, 0);
    EXPECT_EQ(BodiesOf("/character/inventory-update").size(), 1u);
}

// A stack shares one socket state, so a piece has to be split off. Three swords and a shard become
// a stack of two without a soulshard and a single sword with it.
TEST_F(InventoryItemPopupTest, ASoulshardIntoAStackSocketsOnePiece) {
    auto swords = Stack(kSocketSword, 3);
    auto shard = Stack(kSoulshard, 1);
    bag().inventory = {swords, shard};
    popup->SetInfo(swords, UiInventoryButtonType::Inventory);
    popup->socketEmbedWidget->HandleSelected({shard, 1});
    // Still two entries: the shard is used up and the split sword takes its place.
    ASSERT_EQ(bag().inventory.size(), 2u);
    EXPECT_EQ(bag().inventory[0], swords);
    EXPECT_EQ(swords->qty, 2);
    EXPECT_EQ(swords->socketId, 0);
    EXPECT_EQ(bag().inventory[1]->qty, 1);
    EXPECT_EQ(bag().inventory[1]->socketId, kSoulshard);
    EXPECT_EQ(bag().inventory[1]->socketCharges, 12);
}

TEST_F(InventoryItemPopupTest, PickingWhatIsNoSoulshardChangesNothing) {
    auto blade = Stack(kSocketSword);
    auto stone = Stack(kStone, 2);
    bag().inventory = {blade, stone};
    popup->SetInfo(blade, UiInventoryButtonType::Inventory);
    // The stone is handed over as if picked. The refusal must leave the blade's socket empty and
    // both stones in the bag.
    popup->socketEmbedWidget->HandleSelected({stone, 1});
    EXPECT_EQ(blade->socketId, 0);
    EXPECT_EQ(stone->qty, 2);
    EXPECT_EQ(popup->socketEmbedWidget->currentPlayerItem, nullptr) << "the slot is emptied again";
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"It's not a soulshard!"});
}

// Walks the world from location to group to expedition to monster and lists those whose loot has
// the item. Three monsters drop the sword, but only the first two met are named.
TEST_F(InventoryItemPopupTest, TheDropListNamesTheFirstMonstersMetWithTheirChance) {
    MonsterDatabase monsters;
    for (const char* name : {"Rat", "Cave Rat", "Big Rat"}) {
        auto monster = std::make_shared<MonsterData>();
        monster->name = name;
        // Chances are parts of 100000, so 1500 is written as 1.5%.
        monster->loot = {{kStone, 1, 100000}, {kSword, 1, 1500}};
        monsters.monsters.push_back(monster);
    }
    monsters.TryBecomeInstance();
    auto expedition = std::make_shared<ExpeditionTemplate>();
    // This order decides who is named: Rat and Cave Rat come first, so Big Rat is left out.
    expedition->possibleMonsters = {{"Rat"}, {"Cave Rat"}, {"Big Rat"}};
    auto group = std::make_shared<ExpeditionGroupTemplate>();
    group->expeditionTemplates = {expedition};
    auto location = std::make_shared<SwipeWorldLocationTemplate>();
    location->expeditionGroupTemplates = {group};
    engine::GameObject::Create("world")->AddComponent<SwipeWorldDatabase>(
        std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>>{location});
    // Comes before the popup asks for the world, so that the component just added can start up.
    test.Step();

    popup->SetInfo(Stack(kSword), UiInventoryButtonType::Inventory);
    EXPECT_TRUE(popup->DropWrapper->activeSelf());
    ASSERT_EQ(popup->MonsterLabelWidgets.size(), 2u);
    EXPECT_EQ(popup->MonsterLabelWidgets[0]->label->text(), "[1.5%] Rat");
    EXPECT_EQ(popup->MonsterLabelWidgets[1]->label->text(), "[1.5%] Cave Rat");
    // The label closes the popup.
    popup->MonsterLabelWidgets[0]->OnTap();
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // No monster here drops arrows, so the whole drop area is hidden, including the labels left
    // from the sword.
    popup->SetInfo(Stack(kArrow), UiInventoryButtonType::Inventory);
    EXPECT_FALSE(popup->DropWrapper->activeSelf());
}

// A tap shows the grants of the rarity set at that moment as a toast, so the two taps leave one
// toast for Common and one for Epic.
TEST_F(InventoryItemPopupTest, TheRarityBadgeListsWhatTheRarityGrants) {
    auto* badge = popup->rarityChanceBadgeWidget.get();
    badge->SetInfo(0, 0);
    EXPECT_EQ(badge->rarityLabelText->text(), "Common");
    EXPECT_EQ(badge->chanceLabelText->text(), "0%");
    badge->OnTap();
    badge->SetInfo(3, 12.5f);
    EXPECT_EQ(badge->rarityLabelText->text(), "Epic");
    // The chance is written without needless decimals: 0 gives 0% and 12.5 gives 12.5%.
    EXPECT_EQ(badge->chanceLabelText->text(), "12.5%");
    EXPECT_EQ(badge->rarityLabelText->color(), RarityStatic::GetRarityColor(3));
    badge->OnTap();
    auto toasts = ToastTexts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], "No bonuses.");
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the toast and leaves the list of possible effects after it open.
    EXPECT_EQ(toasts[1].rfind("Static bonuses:\n+20% attack and damage\n+15% armor and defense\n"
                              "Additional, possible effect bonus:\n",
                              0),
              0u)
        << toasts[1];
}

// One unit of food lasts 1.5 seconds and part seconds are dropped: 100 gives 150 seconds or
// 2m:30s, 7 gives 10.5 and shows 10s. Minutes do not turn into hours, so 2400 is 60m:00s, with the
// seconds padded to two digits.
TEST_F(InventoryItemPopupTest, AFoodsTimeIsWrittenInMinutesAndSeconds) {
    EXPECT_EQ(InventoryItemPopupWidget::FeedTimeText(100), "2m:30s");
    EXPECT_EQ(InventoryItemPopupWidget::FeedTimeText(7), "0m:10s");
    EXPECT_EQ(InventoryItemPopupWidget::FeedTimeText(2400), "60m:00s");
}

}  // namespace
