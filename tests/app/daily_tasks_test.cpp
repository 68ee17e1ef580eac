/*
 * Exercises the daily task chain, which runs from Expedition through Crafting and Tavern to Loot
 * and then ends. The fixture swaps the asset database's templates for four plain ones in that same
 * order. Tests write the character's daily task directly, then report progress, claim rewards or
 * fill the panel, and read back posts, toasts, cards and the top bar icon. Where targets and
 * reward rolls matter, they come from a scripted random source.
 */
#include "economy/crafting_panel.h"
#include "economy/loot_widget.h"
#include "economy/popup_reward.h"
#include "model/assets_database.h"
#include "tests/app/world_interface_fixture.h"
#include "tests/model/scripted_random.h"
#include "ui/info_title_widget.h"
#include "ui/ui_inventory_item.h"
#include "world/daily_task_icon_widget.h"
#include "world/daily_tasks_panel.h"
#include "world/tavern_panel.h"
#include "world/world_map_panel.h"

#include <gtest/gtest.h>

namespace {

using namespace world_test;
using engine::json::Json;
using game::testing::ScriptedRandom;

constexpr const char* kDailyPost = "/character/daily-task-update";

class DailyTasksTest : public WorldTest {
protected:
    DailyTasksTest() {
        assets = engine::GameObject::Create("AssetsDatabase")->AddComponent<AssetsDatabase>();
        assets->dailyTaskTemplates.clear();
        for (DailyTaskType type :
             {DailyTaskType::Expedition, DailyTaskType::Crafting, DailyTaskType::Tavern, DailyTaskType::Loot}) {
            auto entry = std::make_shared<DailyTaskTemplate>();
            entry->type = type;
            entry->title = "Task " + std::to_string(static_cast<int>(type));
            entry->description = "Do it";
            // Each reward is an item name, a quantity and a chance in percent. The second names no
            // known item and is left out, so a card shows 50% and 10% in its first two slots and a
            // claim makes two rolls, not three.
            entry->dailyTaskRewards = {{"Stone", 2, 50}, {"No Such Thing", 1, 100}, {"Short Sword", 1, 10}};
            assets->dailyTaskTemplates.push_back(entry);
        }
        assets->Initialize();
        test.Step();
        panel = registry->dailyTasksPanel.get();
    }
    PlayerDailyTask& daily() { return character->dailyTask; }
    InfoTitleWidget* Card(int i) { return panel->infoTitleWidgets[i].get(); }
    DailyTaskIconWidget* Icon() { return registry->topBar->dailyTaskIconWidget.get(); }

    AssetsDatabase* assets = nullptr;
    DailyTasksPanel* panel = nullptr;
};

TEST_F(DailyTasksTest, ProgressOfTheCurrentTaskIsCappedAndPostedAndOtherTasksAreDropped) {
    // Progress is 10 of 20. The Crafting report is dropped, 0 changes nothing yet posts, and 15
    // would make 25 but stops at 20, which the icon shows as 100%.
    daily() = {DailyTaskType::Loot, false, 10, 20};
    daily().TryToCompleteTask(DailyTaskType::Crafting, 3);
    EXPECT_TRUE(BodiesOf(kDailyPost).empty());
    daily().TryToCompleteTask(DailyTaskType::Loot, 0);
    ASSERT_EQ(BodiesOf(kDailyPost).size(), 1u) << "a loot report of 0 is still posted";
    daily().TryToCompleteTask(DailyTaskType::Loot, 15);
    EXPECT_EQ(daily().progressCurrent, 20);
    EXPECT_EQ(BodiesOf(kDailyPost).back()["dailyTask"],
              Json::parse(R"({"currentTask":"Loot","isDailyCompleted":false,"progressCurrent":20,"progressMax":20})"));
    EXPECT_EQ(Icon()->progressText->text(), "100%");
    EXPECT_TRUE(Icon()->completeIcon->activeSelf());
}

TEST_F(DailyTasksTest, TheFourClaimsRunTheChainToItsEnd) {
    // A task that has not begun starts at Expedition, its target drawn with bounds 2 and 6; 5 is
    // the largest integer below the upper one.
    PlayerDailyTask none;
    ScriptedRandom start;
    start.ints = {5};
    none.Init(start);
    EXPECT_EQ(none.currentTask, DailyTaskType::Expedition);
    EXPECT_EQ(start.intBounds, (std::vector<std::pair<int, int>>{{2, 6}}));

    daily() = {DailyTaskType::Expedition, false, 3, 3};
    struct Step {
        DailyTaskType next;
        std::pair<int, int> bounds;
        int target;
        const char* toast;
    };
    // The toast names the task being claimed, while the bounds belong to the one that follows.
    // Claiming Expedition, for example, draws Crafting's target with bounds 3 and 9.
    for (const Step& s : {Step{DailyTaskType::Crafting, {3, 9}, 8, "Expedition task has been completed!"},
                          Step{DailyTaskType::Tavern, {1, 4}, 1, "Crafting task has been completed!"},
                          Step{DailyTaskType::Loot, {15, 51}, 50, "Tavern task has been completed!"}}) {
        SCOPED_TRACE(s.toast);
        ScriptedRandom random;
        // Two rolls of 1 lose against chances of 50% and 10%, so the chain is tested without
        // rewards.
        random.values = {1, 1};
        random.ints = {s.target};
        daily().CompleteTask(random);
        EXPECT_EQ(daily().currentTask, s.next);
        EXPECT_EQ(daily().progressCurrent, 0);
        EXPECT_EQ(daily().progressMax, s.target);
        EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{s.bounds}));
        EXPECT_EQ(ToastTexts().back(), s.toast);
        daily().progressCurrent = daily().progressMax;
    }
    // No integers are scripted: after Loot comes None, which has no target to draw.
    ScriptedRandom last;
    last.values = {1, 1};
    daily().CompleteTask(last);
    EXPECT_EQ(daily().currentTask, DailyTaskType::None);
    EXPECT_TRUE(daily().isDailyCompleted);
    EXPECT_EQ(daily().progressCurrent, 0);
    EXPECT_EQ(daily().progressMax, 0);
    EXPECT_EQ(ToastTexts().back(), "Loot task has been completed!");
    EXPECT_EQ(BodiesOf(kDailyPost).size(), 4u);
    EXPECT_FALSE(Icon()->iconWrapper->activeSelf());
    // A done chain stays done.
    daily().Init(last);
    EXPECT_EQ(daily().currentTask, DailyTaskType::None);
}

TEST_F(DailyTasksTest, RewardsAreRolledInOrderAndOnlyWonOnesOpenTheChest) {
    daily() = {DailyTaskType::Crafting, false, 4, 4};
    ScriptedRandom random;
    // A roll must be below the chance: 0.49 wins the Stone at 50%, and 0.1 misses the Short Sword
    // at 10% because it merely equals it.
    random.values = {0.49f, 0.1f};
    daily().RewardPlayer(random);
    auto* chest = hub->PopupReward();
    ASSERT_TRUE(chest->gameObject()->activeSelf());
    std::vector<std::string> names;
    for (auto* slot : chest->lootWidget->GetUiInventoryItems())
        if (slot->currentPlayerItem) names.push_back(slot->currentPlayerItem->gameItem()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Stone"}));
    EXPECT_TRUE(random.Exhausted());
}

TEST_F(DailyTasksTest, AClaimWithoutItsTemplateStillAdvances) {
    // Position 1 is the Crafting template. Without it there is nothing to roll, so the script
    // holds just the next target, and the claim must still move on to Tavern.
    assets->dailyTaskTemplates.erase(assets->dailyTaskTemplates.begin() + 1);
    daily() = {DailyTaskType::Crafting, false, 4, 4};
    ScriptedRandom random;
    random.ints = {2};
    daily().CompleteTask(random);
    EXPECT_EQ(daily().currentTask, DailyTaskType::Tavern);
    EXPECT_FALSE(hub->PopupReward()->gameObject()->activeSelf());
}

TEST_F(DailyTasksTest, TheCardsFollowTheChain) {
    struct Want {
        bool completed;
        float opacity;
        bool open;
        bool claim;
        std::string percent;
    };
    struct Case {
        const char* name;
        PlayerDailyTask task;
        std::vector<Want> cards;
    };
    // Once the chain has ended all four cards are completed and faded to 0.6, while a completed
    // card in a chain still running keeps full opacity.
    const Want done{true, 0.6f, false, false, "0%"};
    for (const Case& c : {
             Case{"chain done", {DailyTaskType::None, true, 0, 0}, {done, done, done, done}},
             Case{"crafting under way",
                  {DailyTaskType::Crafting, false, 1, 4},
                  {{true, 1, false, false, "0%"},
                   {false, 1, true, false, "25%"},
                   {false, 0.6f, false, false, "0%"},
                   {false, 0.6f, false, false, "0%"}}},
             Case{"crafting reached",
                  {DailyTaskType::Crafting, false, 4, 4},
                  {{true, 1, false, false, "0%"},
                   {false, 1, true, true, "100%"},
                   {false, 0.6f, false, false, "0%"},
                   {false, 0.6f, false, false, "0%"}}},
         }) {
        SCOPED_TRACE(c.name);
        daily() = c.task;
        panel->SetInfo();
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            InfoTitleWidget* card = Card(i);
            EXPECT_TRUE(card->gameObject()->activeSelf());
            EXPECT_EQ(card->completedPane->activeSelf(), c.cards[i].completed);
            EXPECT_FLOAT_EQ(card->canvasGroup->alpha(), c.cards[i].opacity);
            EXPECT_EQ(card->openButton->gameObject()->activeSelf(), c.cards[i].open);
            // The claim button needs the target reached: 1 of 4 gives 25% and just the open
            // button, 4 of 4 gives both.
            EXPECT_EQ(card->claimButton->gameObject()->activeSelf(), c.cards[i].claim);
            EXPECT_EQ(card->progressBarText->text(), c.cards[i].percent);
            EXPECT_EQ(card->uiInventoryItems[0]->secondaryLabelText->text(), "50%");
            EXPECT_EQ(card->uiInventoryItems[1]->secondaryLabelText->text(), "10%");
        }
    }
    // The claim button claims and fills the cards again.
    Card(1)->claimButton->Click();
    // The loop's last case left Crafting at 4 of 4, so the click is a valid claim. The test does
    // not call SetInfo again; the button has to refill the cards.
    EXPECT_EQ(daily().currentTask, DailyTaskType::Tavern);
    EXPECT_TRUE(Card(2)->openButton->gameObject()->activeSelf());
}

TEST_F(DailyTasksTest, TheOpenButtonClosesThePanelAndGoesWhereTheTaskIsDone) {
    struct Case {
        DailyTaskType type;
        std::function<bool()> reached;
    };
    for (const Case& c : {
             Case{DailyTaskType::Expedition, [&] { return registry->worldMapPanel->gameObject()->activeSelf(); }},
             Case{DailyTaskType::Crafting, [&] { return registry->craftingPanel->gameObject()->activeSelf(); }},
             Case{DailyTaskType::Tavern, [&] { return registry->tavernPanel->gameObject()->activeSelf(); }},
             Case{DailyTaskType::Loot, [&] { return registry->worldMapPanel->gameObject()->activeSelf(); }},
         }) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Expedition and Loot both lead to the world map, so a map left open by the first case
        // would let the last one pass without its tap doing anything.
        for (UiPanel* p :
             {static_cast<UiPanel*>(registry->worldMapPanel.get()),
              static_cast<UiPanel*>(registry->craftingPanel.get()), static_cast<UiPanel*>(registry->tavernPanel.get())})
            p->gameObject()->SetActive(false);
        daily() = {c.type, false, 0, 3};
        panel->SetInfo();
        // Card positions start at 0 and these task types at 1, hence the shift.
        Card(static_cast<int>(c.type) - 1)->openButton->Click();
        Settle();
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_TRUE(c.reached());
    }
    // A default template leads nowhere, and the false return tells the caller so.
    DailyTaskTemplate none;
    EXPECT_FALSE(panel->OnOpenButtonTap(none));
}

TEST_F(DailyTasksTest, TheIconOpensThePanel) {
    daily() = {DailyTaskType::Tavern, false, 0, 2};
    // The task was written directly, past the progress report that also updates the icon, so the
    // icon has to be refreshed by hand.
    registry->topBar->RefreshDailyTaskIcon();
    EXPECT_EQ(Icon()->progressText->text(), "0%");
    Icon()->OnTap();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

}  // namespace
