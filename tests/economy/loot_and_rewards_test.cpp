/*
 * Exercises the chest popup, the generic reward list, the item picker and the embed slot by
 * calling the handlers their buttons would call. A test hands a list to a popup, triggers one
 * action, then compares the bag, the popup's own list, the slots and the toasts, since loot must
 * leave one place exactly when it reaches the other. The fixture shares one hub between the
 * popups, so an amount asked by the picker is answered through the hub's confirm dialog. Animation
 * is driven by advancing test time, not by waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/embed_item_widget.h"
#include "economy/loot_widget.h"
#include "economy/popup_generic_rewards.h"
#include "economy/popup_reward.h"
#include "economy/popup_select_item.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "tests/support/player_fixture.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

namespace {

using namespace game;
using namespace game::testing::items;

class LootAndRewardsTest : public game::testing::PlayerTest {
protected:
    LootAndRewardsTest() {
        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<PopupController>();
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        // The 8 is the number of loot slots in the row. The twelve-entry test needs more entries
        // than slots, so raising it to 12 or more would empty that test of its meaning.
        chest = PopupRewardPrefab(hubObject, "popupReward", 8);
        hub->popupReward = chest;
        test.Step();
    }
    // Rarity cycles through 0 to 5, so Entries(12) holds each rarity twice. With more than six
    // entries compare total quantities through QtyOf rather than the number of stacks in the bag.
    std::vector<std::shared_ptr<PlayerItem>> Entries(int count, int itemId = kArrow, int qty = 1) {
        std::vector<std::shared_ptr<PlayerItem>> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(Stack(itemId, qty));
            out.back()->rarity = i % 6;  // distinct, so the bag keeps them apart
        }
        return out;
    }
    LootWidget* Row() const { return chest->lootWidget.get(); }
    // Sums over all stacks of the item, because the same item in different rarities lies in the
    // bag as separate stacks.
    int QtyOf(int itemId) {
        int qty = 0;
        for (const auto& stack : bag().inventory)
            if (stack->ItemId() == itemId) qty += stack->qty;
        return qty;
    }

    PopupController* hub = nullptr;
    PopupReward* chest = nullptr;
};

TEST_F(LootAndRewardsTest, TakeAllWeighsEveryStackOfTheList) {
    std::vector<std::shared_ptr<PlayerItem>> arrows = {Stack(kArrow, 10), Stack(kArrow, 10), Stack(kArrow, 10)};
    // Three rarities keep the arrows as three list entries of 10, so the weight check has to add
    // them up to see 30.
    arrows[1]->rarity = 1;
    arrows[2]->rarity = 2;
    const int weight = 30 * database.GetItemById(kArrow)->GetWeight();
    // Free capacity just below the three stacks, well above one of them.
    while (character->GetCap() >= weight + 1000) bag().inventory.push_back(Stack(kStone, 1));
    // The filler is put in the bag with quantity 0 and then grown in place. The loop stops at the
    // first arrow that brings the free capacity under the weight of 30, which is a finer step than
    // adding stones.
    auto filler = Stack(kArrow, 0);
    filler->rarity = 5;
    bag().inventory.push_back(filler);
    while (character->GetCap() >= weight) ++filler->qty;
    // Both bounds guard the setup: one stack of 10 must still fit while all 30 must not. Otherwise
    // the refusal below would not prove that the weights are summed.
    ASSERT_LT(character->GetCap(), weight);
    ASSERT_GE(character->GetCap(), weight / 3);
    ForgetToasts();
    chest->SetInfo(arrows);
    Row()->TryToTakeAll();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"You don't have enough capacity to carry it all at once."});
    // The filler holds the only arrows in the bag, so an unchanged total shows that nothing was
    // taken, not even the stacks that would have fitted.
    EXPECT_EQ(QtyOf(kArrow), filler->qty);
}

TEST_F(LootAndRewardsTest, TakeAllTakesTheWholeListNotOnlyWhatTheRowShows) {
    const auto loot = Entries(12);
    chest->SetInfo(loot);
    ASSERT_EQ(Row()->lootSlots.size(), 8u);
    Row()->TryToTakeAll();
    EXPECT_EQ(QtyOf(kArrow), 12);
    EXPECT_TRUE(chest->loot.empty());
    EXPECT_TRUE(Row()->Items().empty());
    // Twelve entries reach the server as one inventory update, not as one request per entry.
    EXPECT_EQ(BodiesOf("/character/inventory-update").size(), 1u);
    EXPECT_EQ(loot.size(), 12u) << "the caller's list is not edited";
}

TEST_F(LootAndRewardsTest, AnEntryTheBagRefusesStaysInTheChestAndTheRow) {
    auto heavy = Stack(kStone, 100000);
    auto sword = Stack(kSword);
    chest->SetInfo({heavy, sword});
    Row()->HandleTakeAll();
    EXPECT_EQ(QtyOf(kSword), 1);
    EXPECT_EQ(chest->loot, std::vector<std::shared_ptr<PlayerItem>>{heavy});
    EXPECT_EQ(Row()->Items(), std::vector<std::shared_ptr<PlayerItem>>{heavy});
    // The slots are refilled from the front after the taking: the refused stones sit in slot 0 and
    // slot 1, which held the sword, is emptied.
    EXPECT_EQ(Row()->lootSlots[0]->GetCurrentPlayerItem(), heavy);
    EXPECT_EQ(Row()->lootSlots[1]->GetCurrentPlayerItem(), nullptr);
}

TEST_F(LootAndRewardsTest, TakingOneOfTwoRaritiesOfASwordLeavesTheOther) {
    auto plain = Stack(kSword);
    auto rare = Stack(kSword);
    rare->rarity = 2;
    chest->SetInfo({plain, rare});
    // Both swords share an item id, so the chest must drop the entry that was taken and not the
    // first one with that id. The call bypasses the row, yet the chest's list and the slots have
    // to follow.
    ASSERT_TRUE(UiInventoryItem::LootIntoBag(rare));
    EXPECT_EQ(chest->loot, std::vector<std::shared_ptr<PlayerItem>>{plain});
    EXPECT_EQ(Row()->lootSlots[0]->GetCurrentPlayerItem(), plain);
}

TEST_F(LootAndRewardsTest, AGoldEntryTakenAloneLeavesTheChest) {
    auto gold = Stack(kGoldCoin, 30);
    auto sword = Stack(kSword);
    chest->SetInfo({gold, sword});
    // Once the gold has left slot 0 the sword moves up into it. If the gold entry stayed in the
    // chest's list, the take-all below would add it again and give 60 instead of 30.
    Row()->lootSlots[0]->HandleLootAll();
    EXPECT_EQ(chest->loot, std::vector<std::shared_ptr<PlayerItem>>{sword});
    EXPECT_EQ(Row()->lootSlots[0]->GetCurrentPlayerItem(), sword);
    Row()->TryToTakeAll();
    EXPECT_EQ(character->playerInventory.GetTotalGold(), 30) << "the gold is taken once";
}

TEST_F(LootAndRewardsTest, AnEmptyChestOpensThenSaysSoAndCloses) {
    chest->SetInfo({});
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    // The second call comes before any time has passed, so it meets a chest that is already
    // opening and must not start a second animation or a second toast.
    chest->OpenChest();
    chest->OpenChest();
    // The chest takes 2 s to open; the rewards then grow for 0.3 s.
    test.RunFor(1.9f);
    EXPECT_TRUE(chest->gameObject()->activeSelf()) << "still animating";
    EXPECT_TRUE(ToastTexts().empty());
    // The first run stops at 1.9 s, just short of the 2 s opening, and this one ends at 2.1 s,
    // just past it. The toast and the closing are thereby pinned to the end of the opening.
    test.RunFor(0.2f);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"No loot this time..."}) << "once, for a double tap";
    EXPECT_FALSE(chest->gameObject()->activeSelf());
}

TEST_F(LootAndRewardsTest, AFullChestShowsItsRewardsAfterTheAnimation) {
    chest->SetInfo(Entries(2));
    chest->OpenChest();
    EXPECT_FALSE(chest->openButton->activeSelf());
    // Opening and growing take 2 + 0.3 = 2.3 s, so at 2.5 s the scale must have come to rest at 1.
    test.RunFor(2.5f);
    EXPECT_FALSE(chest->treasureImageWrapper->activeSelf());
    EXPECT_TRUE(chest->rewardsWrapper->activeSelf());
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    EXPECT_NEAR(chest->rewardsWrapper->transform().localScale.x, 1.0f, 1e-4);
    EXPECT_EQ(chest->treasureImage->sprite(), chest->treasureOpenSprite);
}

TEST_F(LootAndRewardsTest, TheGenericListShowsContinueOnlyWithAnAction) {
    auto* list = PopupGenericRewardsPrefab(hub->gameObject(), "popupGenericRewards", 3);
    // Five entries meet three slots: the last slot, index 2, is filled and the rest of the list
    // has to be tolerated.
    list->OverrideOpen(Entries(5), nullptr);
    EXPECT_FALSE(list->continueButton->activeSelf());
    EXPECT_EQ(list->uiInventoryItems[2]->currentType, UiInventoryButtonType::PreviewOnly);
    EXPECT_NE(list->uiInventoryItems[2]->GetCurrentPlayerItem(), nullptr);
    int continued = 0;
    // The same list is opened again with a single entry, so slot 1 must lose the item left there
    // by the first call.
    list->OverrideOpen(Entries(1), [&] { ++continued; });
    EXPECT_TRUE(list->continueButton->activeSelf());
    EXPECT_EQ(list->uiInventoryItems[1]->GetCurrentPlayerItem(), nullptr);
    list->OnContinue();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(list->gameObject()->activeSelf());
}

TEST_F(LootAndRewardsTest, ThePickerAsksAnAmountOnlyForAStackInNormalMode) {
    auto* picker = BuildPopup<PopupSelectItem>(hub->gameObject(), "popupSelectItem");
    std::vector<int> answers;
    auto record = [&](PopupSelectItemSelectedItem picked) { answers.push_back(picked.qty); };
    picker->SetInfo(record, true);
    picker->HandleSelect(Stack(kArrow, 9));
    EXPECT_EQ(answers, std::vector<int>{1}) << "single mode never asks";
    picker->SetInfo(record, false);
    picker->HandleSelect(Stack(kArrow, 1));
    EXPECT_EQ(answers, (std::vector<int>{1, 1}));
    // Unlike the single arrow before it, a stack of 9 opens the hub's confirm dialog. The callback
    // runs only once that dialog is confirmed, with the slider's 6 as the amount.
    picker->HandleSelect(Stack(kArrow, 9));
    EXPECT_EQ(answers.size(), 2u) << "waits for the amount";
    hub->confirmWidget->slider->SetValue(6);
    hub->confirmWidget->HandleConfirm();
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 6}));
}

TEST_F(LootAndRewardsTest, ClearingAnEmbedSlotTellsTheEmbedCallbackFirst) {
    auto* slot = EmbedItemWidgetPrefab(hub->gameObject(), "embed")->GetComponent<EmbedItemWidget>();
    std::vector<std::string> calls;
    slot->RegisterOnEmbedCallback([&](std::shared_ptr<PlayerItem> item) { calls.push_back(item ? "item" : "none"); });
    slot->RegisterOnClearCallback([&] { calls.push_back("clear"); });
    auto stack = Stack(kArrow, 7);
    // Picks 3 out of 7: the slot holds its own copy with quantity 3, and the source stack keeps
    // its 7.
    slot->HandleSelected({stack, 3});
    ASSERT_NE(slot->currentPlayerItem, nullptr);
    EXPECT_NE(slot->currentPlayerItem, stack) << "a copy";
    EXPECT_EQ(slot->currentPlayerItem->qty, 3);
    EXPECT_EQ(stack->qty, 7);
    // Clearing reports to both callbacks: the embed callback gets a null item first, then the
    // clear callback runs. A handler for embedding must therefore accept null.
    slot->Clear();
    EXPECT_EQ(calls, (std::vector<std::string>{"item", "none", "clear"}));
}

}  // namespace
