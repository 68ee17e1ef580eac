/*
 * Presses the popup's action buttons and follows each through the confirm dialog to the bag, the
 * toasts and the requests sent. Most flows start with SetInfo, which names the item and the place
 * it was opened from, then call a handler and answer the dialog. Replies are canned or held back,
 * so a test can look at the bag before, during and after a request. A change to the bag should
 * lead to one inventory save, and a refused or cancelled action to none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/inventory_panel.h"
#include "economy/embed_item_widget.h"
#include "economy/inventory_widget.h"
#include "economy/popup_select_item.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "ui/ui_inventory_item.h"
#include "tests/economy/item_popup_fixture.h"

namespace {

using namespace economy_test;

constexpr const char* kInventoryUpdate = "/character/inventory-update";
constexpr const char* kDepotAdd = "/character/depot/add";
constexpr const char* kDepotGet = "/character/depot/get";

// Adds short ways to answer the shared confirm dialog and to count what is in the bag.
class ItemPopupActionsTest : public ItemPopupTest {
protected:
    PopupConfirmWidget* Dialog() const { return hub->confirmWidget.get(); }
    // The slider is set first because confirming acts on the amount it shows at that moment.
    void Answer(int amount) {
        Dialog()->slider->SetValue(static_cast<float>(amount));
        Dialog()->HandleConfirm();
    }
    // Closes the dialog without confirming, so the pending action is dropped.
    void Cancel() { Dialog()->OverrideClose(); }
    int Gold() const { return character->playerInventory.GetTotalGold(); }
    // Adds up all stacks of the item, as a change may split or merge them. Worn items do not
    // count.
    int QtyOf(int itemId) {
        int qty = 0;
        for (const auto& stack : bag().inventory)
            if (stack->ItemId() == itemId) qty += stack->qty;
        return qty;
    }
};

// The first round is cancelled and must leave both the stack and the server alone. The second
// drops 3 of 10, which leaves 7 and saves once.
TEST_F(ItemPopupActionsTest, DroppingPartOfAStackLeavesTheRestAndSavesOnce) {
    auto arrows = Stack(kArrow, 10);
    bag().inventory = {arrows};
    popup->SetInfo(arrows, UiInventoryButtonType::Inventory);
    popup->HandleDropItem();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the popup closes while the dialog stays";
    EXPECT_EQ(Dialog()->confirmText->text(), "Select amount of Arrow to drop:");
    Cancel();
    EXPECT_EQ(arrows->qty, 10);
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());

    // The popup closed itself when the dialog opened, so it has to be given the item again.
    popup->SetInfo(arrows, UiInventoryButtonType::Inventory);
    popup->HandleDropItem();
    Answer(3);
    EXPECT_EQ(QtyOf(kArrow), 7);
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
}

// Two pieces open the amount dialog; the last one is asked about by name, without an amount.
TEST_F(ItemPopupActionsTest, AUsedUpChargedPieceIsDroppedOneAtATime) {
    auto rings = Stack(kDodgeRing, 2);
    rings->charges = 0;
    rings->isUsedByCharges = true;
    bag().inventory = {rings};
    popup->SetInfo(rings, UiInventoryButtonType::Inventory);
    popup->HandleDropItem();
    Answer(1);
    EXPECT_EQ(QtyOf(kDodgeRing), 1);
    // Read back from the bag, which does not assume that the old pointer is still the stack in it.
    popup->SetInfo(bag().inventory[0], UiInventoryButtonType::Inventory);
    popup->HandleDropItem();
    EXPECT_EQ(Dialog()->confirmText->text(), "Are you sure to drop Ring of Evasion?");
    Dialog()->HandleConfirm();
    EXPECT_TRUE(bag().inventory.empty());
}

// The half is rounded down per piece, before the amount is applied. A price of 1 gives 0, and 25
// gives 12, so four furs bring 48 and not the 50 of halving the total.
TEST_F(ItemPopupActionsTest, QuickSellPaysHalfThePricePerPiece) {
    auto cheap = game::testing::MakeItem(7200, "Bone", 20);
    cheap->serverPrice = 1;
    auto fair = game::testing::MakeItem(7201, "Fur", 20);
    fair->serverPrice = 25;
    database.items.push_back(cheap);
    database.items.push_back(fair);

    auto bone = Stack(7200);
    bag().inventory = {bone};
    popup->SetInfo(bone, UiInventoryButtonType::Inventory);
    popup->HandleQuickSell();
    // A piece worth nothing can still be sold: it leaves the bag and no coins come in.
    EXPECT_EQ(Dialog()->confirmText->text(), "Are you sure to sell this item for 0 gold?");
    Dialog()->HandleConfirm();
    EXPECT_EQ(QtyOf(7200), 0);
    EXPECT_EQ(Gold(), 0);

    auto furs = Stack(7201, 4);
    bag().inventory = {furs};
    popup->SetInfo(furs, UiInventoryButtonType::Inventory);
    popup->HandleQuickSell();
    EXPECT_EQ(Dialog()->confirmText->text(), "Select amount of Fur for sell:");
    Answer(4);
    EXPECT_EQ(QtyOf(7201), 0);
    EXPECT_EQ(Gold(), 48);
}

TEST_F(ItemPopupActionsTest, AChargedItemInUseIsNotSoldAndThePopupStays) {
    auto ring = Stack(kDodgeRing);
    // One charge below a new ring is enough to count as in use.
    ring->charges -= 1;
    bag().inventory = {ring};
    // Given a price, so that the refusal can only come from the charges.
    for (auto& g : database.items)
        if (g->id == kDodgeRing) g->serverPrice = 100;
    popup->SetInfo(ring, UiInventoryButtonType::Inventory);
    popup->HandleQuickSell();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{
                                "You can quick sell only brand new items. Charges in this item are already in use."});
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(QtyOf(kDodgeRing), 1);
}

TEST_F(ItemPopupActionsTest, ASaleWhoseCoinsDoNotFitChangesNothing) {
    // A weightless item worth so much that its coins outweigh the free capacity.
    auto gem = game::testing::MakeItem(7202, "Gem", 0);
    // Half of it is 999 gold, which is 9 platinum and 99 gold coins, so 108 coins would have to be
    // carried. The gem weighs nothing, so selling it frees no capacity.
    gem->serverPrice = 2 * 999;
    database.items.push_back(gem);
    auto gems = Stack(7202);
    bag().inventory = {gems};
    // Fill the capacity with stones until not even a few coins fit.
    while (character->playerInventory.HasCap(1000)) bag().inventory.push_back(Stack(kStone, 1));
    // Drops what the filling loop may have shown, leaving the sale's own toast to compare.
    ForgetToasts();
    // Taken after the filling, so it covers the stones as well as the gem.
    const auto before = bag().inventory.size();
    popup->SetInfo(gems, UiInventoryButtonType::Inventory);
    popup->HandleQuickSell();
    Dialog()->HandleConfirm();
    EXPECT_EQ(QtyOf(7202), 1);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(bag().inventory.size(), before);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This item is too heavy."});
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());
}

// The rune needs magic level 4 and the character has 3, one short. The popup stays open and the
// bar is not saved.
TEST_F(ItemPopupActionsTest, ARuneAboveTheMagicLevelIsNotPutOnTheBar) {
    auto rune = Stack(kRune);
    character->skills.magic = 3;
    popup->SetInfo(rune, UiInventoryButtonType::AddToBattleBar);
    popup->HandleAddToBattleBar();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"You need 4 Magic Level to use this rune."});
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(BodiesOf("/character/battle-bar-update").empty());
}

TEST_F(ItemPopupActionsTest, GoldStaysOutOfTheDepot) {
    auto coins = Stack(kGoldCoin, 5);
    bag().inventory = {coins};
    popup->SetInfo(coins, UiInventoryButtonType::AddToDepot);
    popup->HandleAddToDepot();
    // The kind of toast is compared too: this refusal is a warning.
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"You cannot add gold to depot.", engine::ToastType::Warning}}));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(BodiesOf(kDepotAdd).empty());
}

// The server decides: the item leaves the bag, and the bag is saved, only after a successful
// reply. A refusal shows no toast.
TEST_F(ItemPopupActionsTest, TheDepotKeepsOrTakesTheItemAsTheServerSays) {
    auto sword = Stack(kSword);
    bag().inventory = {sword};
    server.SetReply(kDepotAdd, 400, R"({"success":false,"message":"no","data":null})");
    popup->SetInfo(sword, UiInventoryButtonType::AddToDepot);
    popup->HandleAddToDepot();
    Settle();
    EXPECT_EQ(QtyOf(kSword), 1) << "a refused add keeps the item";
    EXPECT_TRUE(ToastTexts().empty());
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());

    // The reply is replaced and the same sword offered again, so the outcome differs by the answer
    // alone.
    server.SetReply(kDepotAdd, 200, R"({"success":true,"message":null,"data":null})");
    popup->SetInfo(sword, UiInventoryButtonType::AddToDepot);
    popup->HandleAddToDepot();
    Settle();
    EXPECT_EQ(QtyOf(kSword), 0);
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
}

TEST_F(ItemPopupActionsTest, TakingFromTheDepotPostsTheAmountAndAddsItOnlyAfterTheReply) {
    auto depotStack = Stack(kArrow, 8);
    // Holds the reply back until the gate opens, which gives the time to look at the bag in
    // between.
    auto& gate = server.Hold(kDepotGet);
    popup->SetInfo(depotStack, UiInventoryButtonType::Depot);
    popup->HandleGetFromDepot();
    Answer(5);
    // The request travels outside the stepped game time, so this waits until the server has really
    // received it.
    test.RunUntilReal([&] { return !server.Requests().empty(); });
    EXPECT_EQ(QtyOf(kArrow), 0) << "nothing before the answer";
    gate.Open();
    auto bodies = BodiesOf(kDepotGet);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["eqItemSaveData"]["qty"].get<int>(), 5);
    // The request carries both the amount taken, 5, and the size of the whole depot stack, 8.
    EXPECT_EQ(bodies[0]["totalItemQty"].get<int>(), 8);
    EXPECT_EQ(QtyOf(kArrow), 5);
    EXPECT_EQ(depotStack->qty, 8) << "the depot entry is the depot's";
}

// Weight is checked before anything is sent, at two places: after the amount is chosen for a
// stack, and at once for a single piece, which has no dialog.
TEST_F(ItemPopupActionsTest, TooHeavyFromTheDepotSendsNothing) {
    popup->SetInfo(Stack(kStone, 100000), UiInventoryButtonType::Depot);
    popup->HandleGetFromDepot();
    Answer(100000);
    popup->SetInfo(Stack(kHighLevelArmor, 1), UiInventoryButtonType::Depot);
    // Stones are added until there is no room left for the armor's own weight.
    while (character->playerInventory.HasCap(database.GetItemById(kHighLevelArmor)->GetWeight()))
        bag().inventory.push_back(Stack(kStone, 1));
    ForgetToasts();
    popup->HandleGetFromDepot();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This item is too heavy."});
    // Covers both attempts, the stack of stones and the armor.
    EXPECT_TRUE(BodiesOf(kDepotGet).empty());
}

// Once the server has handed the item out it is no longer in the depot, so refusing it for weight
// at that point would lose it. The weight check belongs before the request and is not repeated on
// the reply.
TEST_F(ItemPopupActionsTest, WhatTheServerHandedOutEntersAFullBag) {
    auto armor = Stack(kHighLevelArmor, 1);
    popup->SetInfo(armor, UiInventoryButtonType::Depot);
    auto& gate = server.Hold(kDepotGet);
    popup->HandleGetFromDepot();
    // The bag may be filled only after the request has left, or the check before sending would
    // stop it.
    test.RunUntilReal([&] { return !server.Requests().empty(); });
    // The bag fills up while the request is out.
    while (character->playerInventory.HasCap(1)) bag().inventory.push_back(Stack(kStone, 1));
    gate.Open();
    Settle();
    EXPECT_EQ(QtyOf(kHighLevelArmor), 1);
}

// Looted gold is changed into larger coins at 100 to 1: 250 becomes 2 platinum and 50 gold, saved
// together in one request.
TEST_F(ItemPopupActionsTest, LootingGoldAddsCoinsAndSaves) {
    popup->SetInfo(Stack(kGoldCoin, 250), UiInventoryButtonType::Loot);
    popup->HandleLoot();
    EXPECT_EQ(QtyOf(kPlatinumCoin), 2);
    EXPECT_EQ(QtyOf(kGoldCoin), 50);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
}

// Follows the whole path: the blade's empty socket opens the picker, a tap there opens the popup
// for the shard, and the select button hands it back to the blade.
TEST_F(ItemPopupActionsTest, ASoulshardPickedThroughThePickerGoesIntoTheBlade) {
    auto blade = Stack(kSocketSword);
    auto shard = Stack(kSoulshard, 1);
    bag().inventory = {blade, shard};
    popup->SetInfo(blade, UiInventoryButtonType::Inventory);
    popup->socketEmbedWidget->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    auto* picker = hub->PopupSelectItem();
    ASSERT_TRUE(picker->gameObject()->activeSelf());
    // The player taps the soulshard in the picker's grid, then the popup's select button.
    auto* shardSlot = picker->inventoryWidget->inventorySlots[1].get();
    ASSERT_EQ(shardSlot->GetCurrentPlayerItem(), shard);
    // The slot's own type is passed on, as a tap would do; it is what makes the select button
    // appear.
    popup->SetInfo(shardSlot->GetCurrentPlayerItem(), shardSlot->currentType);
    EXPECT_TRUE(popup->selectItemButton->activeSelf());
    popup->selectItemButton->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    EXPECT_EQ(blade->socketId, kSoulshard);
    // The socket takes its charges from the soulshard, and the shard itself is used up.
    EXPECT_EQ(blade->socketCharges, 12);
    EXPECT_EQ(QtyOf(kSoulshard), 0);
    popup->SetInfo(blade, UiInventoryButtonType::Inventory);
    EXPECT_EQ(popup->socketItemNameText->text(), "Fire Soulshard");
    EXPECT_EQ(popup->socketChargesText->text(), "12x");
}

TEST_F(ItemPopupActionsTest, EquipAndUnequipMoveTheItemAndSave) {
    auto sword = Stack(kSword);
    bag().inventory = {sword};
    popup->SetInfo(sword, UiInventoryButtonType::Inventory);
    popup->HandleEquip();
    ASSERT_NE(bag().weaponEqItem, nullptr);
    EXPECT_EQ(QtyOf(kSword), 0);
    // Opened as an equipment slot this time, since the sword has left the bag and is held by the
    // weapon slot.
    popup->SetInfo(bag().weaponEqItem, UiInventoryButtonType::EqSlot);
    popup->HandleUnEquip();
    EXPECT_EQ(bag().weaponEqItem, nullptr);
    EXPECT_EQ(QtyOf(kSword), 1);
    // One save for putting the sword on and one for taking it off.
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 2u);
}

}  // namespace
