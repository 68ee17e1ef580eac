/*
 * Exercises the collect-items mission from offer to pay: when the city badge shows it, how an
 * offer is drawn from loot and crafting lists, and what accepting, declining, cancelling and
 * finishing do to the character. The fixture builds small databases whose entries sit on the edges
 * of the filters, and scripted random numbers make the draw predictable. Popup tests write a fixed
 * offer straight into the character's task, then drive the popup's handlers and read back toasts,
 * posted bodies, the bag and the cooldown timer. The popup reads that same task, so the offer must
 * be in place before it is refreshed or reopened.
 */
#include "app/task_city_badges.h"
#include "economy/crafting_database.h"
#include "economy/loot_widget.h"
#include "economy/popup_reward.h"
#include "engine/testing/log_capture.h"
#include "model/static_reward_formula.h"
#include "tests/app/world_interface_fixture.h"
#include "tests/model/scripted_random.h"
#include "ui/popup_confirm_widget.h"
#include "ui/ui_inventory_item.h"
#include "world/collect_items_task_badge_widget.h"
#include "world/collect_items_task_icon.h"
#include "world/collect_items_task_widget.h"
#include "world/expedition_template.h"
#include "world/popup_collect_items_task.h"

#include <gtest/gtest.h>

namespace {

using namespace world_test;
using game::testing::MakeItem;
using game::testing::ScriptedRandom;
namespace items = game::testing::items;

constexpr const char* kCollectPost = "/character/collect-task-update";
constexpr int kLeather = 5001, kFang = 5002, kFeather = 5003, kClaw = 5004, kHide = 5005, kRare = 5006;

class CollectItemsTaskTest : public WorldTest {
protected:
    CollectItemsTaskTest() {
        int id = 11300;
        for (const char* name : PlayerCollectTask::kRewardCandidates)
            PlayerTest::database.items.push_back(MakeItem(++id, name, 20));
        for (auto [itemId, name] : std::vector<std::pair<int, const char*>>{{kLeather, "Leather"},
                                                                            {kFang, "Fang"},
                                                                            {kFeather, "Feather"},
                                                                            {kClaw, "Claw"},
                                                                            {kHide, "Hide"},
                                                                            {kRare, "Rare Gem"}})
            PlayerTest::database.items.push_back(MakeItem(itemId, name, 10));
        auto& rat = *std::const_pointer_cast<MonsterData>(monsters->GetMonsterByName("Rat"));
        // The filter keeps Fang at 3000 and leaves out the Rare Gem at 2999. Gold coins are left
        // out in spite of their 100000, so coins are excluded for what they are and not for the
        // drop figure.
        rat.loot = {{items::kGoldCoin, 30, 100000},
                    {kFang, 4, 3000},
                    {kRare, 5, 2999},
                    {items::kSword, 1, 50000},
                    {kLeather, 1, 90000}};
        auto& bug = *std::const_pointer_cast<MonsterData>(monsters->GetMonsterByName("Bug"));
        // Fang comes up a second time here with a count of 9. The Rat's entry is met first and
        // wins, which is why the draw test expects the bounds 1 to 4 for it.
        bug.loot = {{kFang, 9, 90000}, {items::kPlatinumCoin, 2, 90000}, {kFeather, 3, 5000}, {kClaw, 2, 5000}};
        const std::string referenceName = StaticRewardFormula::GetMonsterNameByPlayerLevel(8);
        // A reference monster is added when the fixture has none of that name. Its exp of 40 gives
        // the offer's experience, 40 * 20 = 800.
        if (!monsters->GetMonsterByName(referenceName)) {
            auto reference = std::make_shared<MonsterData>();
            reference->name = referenceName;
            monsters->monsters.push_back(reference);
        }
        std::const_pointer_cast<MonsterData>(monsters->GetMonsterByName(referenceName))->exp = 40;
        auto expedition = std::make_shared<ExpeditionTemplate>();
        // The order matters: the Rat's loot is met before the Bug's, and the scripted numbers are
        // consumed in that order.
        expedition->possibleMonsters = {{"Rat"}, {"Bug"}};
        world.locations[1]->expeditionGroupTemplates[0]->expeditionTemplates.push_back(expedition);
        character->mapProgression.completedMaps = {"1_1"};
        auto craft = [](int itemId, int level, std::vector<CharacterProf> profs = {}, bool excluded = false) {
            auto entry = std::make_shared<CraftingTemplate>();
            entry->itemId = itemId;
            entry->fromLevel = level;
            entry->profs = std::move(profs);
            entry->excludedFromCollectItemsTask = excluded;
            return std::shared_ptr<const CraftingTemplate>(entry);
        };
        crafting =
            engine::GameObject::Create("CraftingDatabase")
                ->AddComponent<CraftingDatabase>(std::vector<std::shared_ptr<const CraftingTemplate>>{
                    // Of the six, three can be drawn by the test character at level 8: the helmet,
                    // the Knight's amulet and the arrows, whose level 8 just qualifies. The shield
                    // needs level 9, the legs are for Druids and kHide carries the exclusion flag.
                    craft(items::kHelmet, 1), craft(items::kShield, 9), craft(items::kLegs, 1, {CharacterProf::Druid}),
                    craft(items::kAmulet, 1, {CharacterProf::Knight}), craft(kHide, 1, {}, true),
                    craft(items::kArrow, 8)});
        test.Step();
        popup = hub->PopupCollectItemsTask();
    }
    PlayerCollectTask& task() { return character->playerCollectTask; }
    void Confirm() {
        hub->confirmWidget->HandleConfirm();
        Settle();
    }
    // A fixed offer: 10 Fang and 5 Leather for 300 gold and 800 experience.
    void Offer() {
        // The quantities add up to 15, the divisor behind the percentages the popup tests expect:
        // 3 Fang held gives 3 / 15 = 20%.
        task().items = {{"Fang", 10}, {"Leather", 5}};
        task().goldReward = 300;
        task().expReward = 800;
        task().itemsRewards = {{"Gold Bag", 1}, {"Exp Scroll", 3}};
    }

    CraftingDatabase* crafting = nullptr;
    PopupCollectItemsTask* popup = nullptr;
};

TEST_F(CollectItemsTaskTest, TheOfferShowsFromLevelSixWithoutACooldown) {
    struct Case {
        const char* name;
        int level;
        bool cooldown;
        bool active;
        bool visible;
    };
    for (const Case& c : {Case{"level 5", 5, false, false, false}, Case{"level 6", 6, false, false, true},
                          Case{"cooling down", 6, true, false, false}, Case{"accepted", 9, false, true, false}}) {
        SCOPED_TRACE(c.name);
        character->exp = ExpOfLevel(c.level);
        // A cooldown set for one case would otherwise carry over, and the accepted case would be
        // hidden for the wrong reason.
        character->timer.serializableTimes.clear();
        if (c.cooldown) character->timer.SetTime("collect_task", engine::DateTime::Now().AddMinutes(3));
        task().isActive = c.active;
        EXPECT_EQ(task().ShouldBeVisible(), c.visible);
        auto* city = engine::GameObject::Create("cityView");
        AddTaskCityBadges(*city);
        test.Step();
        auto* badge = city->Find("collectItemsTaskBadgeWidget")->GetComponent<CollectItemsTaskBadgeWidget>();
        EXPECT_EQ(badge->wrapper->activeSelf(), c.visible);
        engine::Destroy(city);
        test.Step();
    }
}

// The offer takes two crafted items and then four loot items, in each group those with the lowest
// scripted sort values. Loot quantities are drawn for all candidates before the sort, crafting
// quantities after it and just for the chosen two, so moving a draw shifts the numbers behind it.
TEST_F(CollectItemsTaskTest, AnOfferDrawsInItsOrder) {
    ScriptedRandom random;
    // Loot quantities as the candidates are met: Fang (countMax 4), Short Sword (equipment),
    // Leather (countMax 1), Feather (3), Claw (2).
    random.ints = {3, 2, 1, 1, 1};
    // Crafting order: Steel Helmet, Amulet of Focus, Arrow; then their quantities.
    random.values = {0.9f, 0.1f, 0.5f};
    // Sorted by 0.9, 0.1 and 0.5 the crafted items run amulet, arrow, helmet. The first two are
    // kept and get 12 and 2.
    random.ints.insert(random.ints.end(), {12, 2});
    // Loot order: Fang, Short Sword, Leather, Feather, Claw.
    random.values.insert(random.values.end(), {0.3f, 0.8f, 0.1f, 0.6f, 0.2f});
    // Gold, then the reward order and the four quantities.
    random.ints.push_back(35);
    random.values.insert(random.values.end(), {0.5f, 0.4f, 0.3f, 0.2f, 0.1f});
    random.ints.insert(random.ints.end(), {1, 2, 3, 1});
    task().GenerateTask(random);
    EXPECT_TRUE(random.Exhausted());
    // The Short Sword's bounds are 1 to 3 though its loot entry says 1: equipment does not use the
    // entry's count.
    const std::vector<std::pair<int, int>> lootBounds{{1, 4}, {1, 3}, {1, 1}, {1, 3}, {1, 2}};
    EXPECT_EQ((std::vector<std::pair<int, int>>(random.intBounds.begin(), random.intBounds.begin() + 5)), lootBounds);
    // Loot quantities are the drawn counts times 10: Fang's 3 becomes 30, Leather's 1 becomes 10.
    // The Short Sword drew 0.8, the highest sort value, and is dropped although its quantity had
    // been drawn.
    EXPECT_EQ(
        task().items,
        (std::vector<PlayerCollectItem>{
            {"Amulet of Focus", 12}, {"Arrow", 2}, {"Leather", 10}, {"Claw", 10}, {"Fang", 30}, {"Feather", 10}}));
    // Five loot draws and two crafting draws come first, so index 7 is the gold factor. The script
    // gives 35, the largest integer below 36, and level 8 turns it into 280.
    EXPECT_EQ(random.intBounds[7], (std::pair<int, int>{20, 36}));
    EXPECT_EQ(task().goldReward, 8 * 35);
    EXPECT_EQ(task().expReward, 40 * 20);
    EXPECT_EQ(task().itemsRewards,
              (std::vector<PlayerCollectItem>{
                  {"Exp Scroll", 1}, {"Small Potions Bag", 2}, {"Small Gold Bag", 3}, {"Small Runes Bag", 1}}));
    EXPECT_FALSE(task().isActive);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(CollectItemsTaskTest, TheShareCountsOnlyWhatIsRequired) {
    struct Case {
        std::vector<PlayerCollectItem> items;
        int fangs;
        int leather;
        int percent;
    };
    // 20 Fang count as the 10 required, so 10 / 15 gives 67. Shares of 12.5 and 37.5 come out as
    // 12 and 38, which is rounding halves to the even neighbour. An empty list gives 0 and not a
    // division by zero.
    for (const Case& c : {Case{{{"Fang", 10}, {"Leather", 5}}, 20, 0, 67}, Case{{{"Fang", 8}}, 1, 0, 12},
                          Case{{{"Fang", 8}}, 3, 0, 38}, Case{{}, 5, 5, 0},
                          // One item required twice counts once against the sum.
                          Case{{{"Fang", 4}, {"Fang", 4}}, 4, 0, 50}}) {
        bag().inventory.clear();
        if (c.fangs) bag().AddToInventory(Stack(kFang, c.fangs), true);
        if (c.leather) bag().AddToInventory(Stack(kLeather, c.leather), true);
        task().items = c.items;
        EXPECT_EQ(task().GetProgressPercentage(), c.percent) << c.fangs;
    }
}

TEST_F(CollectItemsTaskTest, AcceptingPostsTheTaskAndShowsTheIcon) {
    character->exp = ExpOfLevel(8);
    popup->OverrideOpen();
    EXPECT_TRUE(popup->buttonAccept->activeSelf());
    EXPECT_FALSE(popup->buttonFinish->activeSelf());
    EXPECT_FALSE(task().items.empty());
    EXPECT_TRUE(Requests().empty()) << "rolling an offer posts nothing";
    // Replaces the random offer that opening rolled; the popup shows these numbers after SetInfo
    // redraws it.
    Offer();
    bag().AddToInventory(Stack(kFang, 3), true);
    popup->collectItemsTaskWidget->SetInfo();
    const auto slots = popup->collectItemsTaskWidget->collectItemsLootWidget->GetUiInventoryItems();
    EXPECT_EQ(slots[0]->amountText->text(), "10 (3)");
    EXPECT_EQ(slots[1]->amountText->text(), "5 (0)");
    EXPECT_EQ(popup->collectItemsTaskWidget->progressText->text(), "20%");
    EXPECT_EQ(popup->collectItemsTaskWidget->rewardGoldText->text(), "300");
    popup->HandleAccept();
    EXPECT_TRUE(task().isActive);
    EXPECT_EQ(ToastTexts().back(), "Collect items mission has been accepted!");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_EQ(BodiesOf(kCollectPost).size(), 1u);
    EXPECT_EQ(BodiesOf(kCollectPost)[0]["collectTask"]["items"][0],
              engine::json::Json::parse(R"({"itemName":"Fang","qty":10})"));
    auto* icon = registry->topBar->collectItemsTaskIcon.get();
    EXPECT_TRUE(icon->iconWrapper->activeSelf());
    EXPECT_EQ(icon->progressText->text(), "20%");
    // Reopening shows the same task with its finish and cancel.
    popup->OverrideOpen();
    EXPECT_EQ(task().items.size(), 2u);
    EXPECT_TRUE(popup->buttonFinish->activeSelf());
    EXPECT_TRUE(popup->buttonCancel->activeSelf());
    EXPECT_FALSE(popup->buttonAccept->activeSelf());
}

TEST_F(CollectItemsTaskTest, ClosingAnOfferDeclinesItForTenMinutesWithoutAToast) {
    popup->OverrideOpen();
    popup->HandleClosePopupByButton();
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "nothing before the answer";
    // Clears earlier toasts, so the empty check further down speaks for the decline alone.
    ForgetToasts();
    const auto before = engine::DateTime::Now();
    Confirm();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    const auto until = character->timer.GetTime("collect_task") - before;
    EXPECT_NEAR(until.TotalMinutes(), 10, 0.1);
    EXPECT_TRUE(task().items.empty());
    EXPECT_TRUE(ToastTexts().empty());
    EXPECT_EQ(BodiesOf(kCollectPost).size(), 1u);
}

TEST_F(CollectItemsTaskTest, ACancelWaitsForItsPostBeforeItsToast) {
    Offer();
    task().isActive = true;
    popup->OverrideOpen();
    // Holding the reply splits the cancel in two: task state and cooldown change at once, while
    // the popup stays open until the post has returned.
    auto& gate = server.Hold(kCollectPost);
    popup->HandleCancel();
    // Called directly, without the Settle in Confirm(), since the reply is still held.
    hub->confirmWidget->HandleConfirm();
    test.RunFor(0.5f);
    EXPECT_FALSE(task().isActive);
    EXPECT_NE(character->timer.GetTime("collect_task"), engine::DateTime());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    gate.Open();
    Settle();
    EXPECT_EQ(ToastTexts().back(), "Collect items mission has been canceled.");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The first attempt is one Leather short and must change nothing. The second must take the items
// before it adds the coins, or the nearly full bag would have no room for them.
TEST_F(CollectItemsTaskTest, AFinishNeedsEveryItemThenHandsThemInBeforeThePay) {
    Offer();
    task().isActive = true;
    bag().AddToInventory(Stack(kFang, 10), true);
    bag().AddToInventory(Stack(kLeather, 4), true);
    popup->OverrideOpen();
    popup->HandleFinish();
    EXPECT_EQ(Toasts().back(),
              (std::pair<std::string, engine::ToastType>{"Collect required items first!", engine::ToastType::Error}));
    EXPECT_TRUE(task().isActive);
    EXPECT_TRUE(Requests().empty());

    bag().AddToInventory(Stack(kLeather, 1), true);
    // The bag full to the last ounce: only the hand-in makes room for the coins.
    const int coins = 3 * Stack(items::kPlatinumCoin)->gameItem()->GetWeight();
    while (character->GetCap() >= 1000) bag().AddToInventory(Stack(items::kStone), true);
    while (character->GetCap() >= coins) bag().AddToInventory(Stack(items::kArrow), true);
    // The three platinum coins of the pay fit only once the fangs and the leather have left.
    ASSERT_LT(character->GetCap(), coins);
    // If item weights change so that this no longer holds, the test stops here instead of passing
    // without testing the order.
    ASSERT_GE(character->GetCap() + 10 * Stack(kFang)->gameItem()->GetWeight() +
                  5 * Stack(kLeather)->gameItem()->GetWeight(),
              coins);
    const int exp = character->exp;
    popup->HandleFinish();
    EXPECT_EQ(bag().GetItemQty(*Stack(kFang)), 0);
    EXPECT_EQ(bag().GetItemQty(*Stack(kLeather)), 0);
    EXPECT_EQ(bag().GetTotalGold(), 300);
    EXPECT_EQ(character->exp, exp + 880) << "with the character's bonus of a tenth";
    EXPECT_FALSE(task().isActive);
    // A finished mission rests for 120 minutes, against 10 after a declined offer.
    EXPECT_NEAR((character->timer.GetTime("collect_task") - engine::DateTime::Now()).TotalMinutes(), 120, 0.1);
    EXPECT_EQ(ToastTexts().back(), "Collect items mission has been finished!");
    auto* chest = hub->PopupReward();
    ASSERT_TRUE(chest->gameObject()->activeSelf());
    std::vector<std::string> rewards;
    for (auto* slot : chest->lootWidget->GetUiInventoryItems())
        if (slot->currentPlayerItem)
            rewards.push_back(slot->currentPlayerItem->gameItem()->name + " x" +
                              std::to_string(slot->currentPlayerItem->qty) +
                              (slot->currentPlayerItem->charges == 0 ? "" : " charged"));
    EXPECT_EQ(rewards, (std::vector<std::string>{"Gold Bag x1", "Exp Scroll x3"}));
    const auto paths = Paths();
    // Looks for each path anywhere in the list, so the order of the posts is left open.
    for (const char* path :
         {kCollectPost, "/character/inventory-update", "/character/base-update", "/character/timer-update"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
}

TEST_F(CollectItemsTaskTest, AnItemRequiredTwiceNeedsBothQuantities) {
    // Two entries of 4 need 8 in total. 6 Fang would satisfy either entry on its own, so the
    // refusal shows that the entries are added up; 2 more make the 8, and handing in leaves 0.
    task() = {true, {{"Fang", 4}, {"Fang", 4}}, 10, 10, {}};
    bag().AddToInventory(Stack(kFang, 6), true);
    popup->OverrideOpen();
    popup->HandleFinish();
    EXPECT_EQ(ToastTexts().back(), "Collect required items first!");
    bag().AddToInventory(Stack(kFang, 2), true);
    popup->HandleFinish();
    EXPECT_EQ(bag().GetItemQty(*Stack(kFang)), 0);
    EXPECT_FALSE(task().isActive);
}

}  // namespace
