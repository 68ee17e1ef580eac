/*
 * Drives the hunting task list, its cards, the running-task popup, the top bar icon and the city
 * badge against a test world. The fixture fills a task database; the tests call the widgets'
 * handlers and then read texts, toasts, posted bodies and the character's record. A start or a
 * cancel takes hold once the shared confirm popup is answered, whereas a finish acts at once.
 * Random draws are scripted, so values must be queued in the order the code asks for them:
 * experience, gold, then item quantities.
 */
#include "app/city_badge_widget.h"
#include "app/task_city_badges.h"
#include "battle/encounter.h"
#include "economy/loot_widget.h"
#include "engine/assets/fake_asset_provider.h"
#include "engine/rig/monster_rig.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/sprite_renderer.h"
#include "model/asset_key_map.h"
#include "tests/app/world_interface_fixture.h"
#include "tests/model/scripted_random.h"
#include "ui/monster_avatar.h"
#include "ui/pagination_widget.h"
#include "ui/popup_confirm_widget.h"
#include "ui/ui_inventory_item.h"
#include "world/hunting_task_database.h"
#include "world/hunting_task_icon_widget.h"
#include "world/hunting_task_widget.h"
#include "world/hunting_tasks_panel.h"
#include "world/locked_timer_widget.h"
#include "world/popup_hunting_task.h"

#include <gtest/gtest.h>

namespace {

using namespace world_test;
using game::testing::ScriptedRandom;

constexpr const char* kTaskPost = "/character/hunting-task-update";

// Rewards are given as item name, chance in percent, then lowest and highest quantity: {"Stone",
// 12.5f, 1, 3} shows on a card as "12.5%" and "1-3x".
std::shared_ptr<HuntingTaskTemplate> Task(int id, int fromLevel, const std::string& monster, int from, int to,
                                          std::vector<HuntingTaskItemReward> rewards = {}) {
    auto task = std::make_shared<HuntingTaskTemplate>();
    task->id = id;
    task->fromLevel = fromLevel;
    task->monsterName = monster;
    task->countFrom = from;
    task->countTo = to;
    task->delayInMinutes = 30;
    task->itemRewards = std::move(rewards);
    return task;
}

// Holds two level-1 tasks, so the list order is the database order: Card(0) is the Rat and Card(1)
// is the Wolf. Tests that index cards or use task ids 1 and 2 rely on this.
class HuntingTasksTest : public WorldTest {
protected:
    HuntingTasksTest() {
        // The Wolf: 1,234 experience a kill and up to 150 gold coins.
        auto wolf = std::make_shared<MonsterData>();
        wolf->name = "Wolf";
        wolf->exp = 1234;
        wolf->loot = {{game::testing::items::kGoldCoin, 150, 100000}};
        monsters->monsters.push_back(wolf);
        tasks = engine::GameObject::Create("HuntingTaskDatabase")
                    ->AddComponent<HuntingTaskDatabase>(std::vector<std::shared_ptr<const HuntingTaskTemplate>>{
                        // The Wolf's list deliberately names an item that does not exist between
                        // two that do, to show that a bad entry is skipped without shifting the
                        // others out of step.
                        Task(1, 1, "Rat", 3, 6, {{"Stone", 12.5f, 1, 3}, {"Short Sword", 100, 1, 2}}),
                        Task(2, 1, "Wolf", 3, 10,
                             {{"Stone", 12.5f, 1, 3}, {"No Such Thing", 50, 1, 2}, {"Short Sword", 100, 1, 1}}),
                    });
        test.Step();
        panel = registry->huntingTasksPanel.get();
        popup = hub->popupHuntingTask.get();
    }

    HuntingTaskWidget* Card(int i) { return panel->huntingTaskWidgets[i].get(); }
    // Answers the confirm popup with yes, then settles so that the resulting request is recorded
    // before a test counts bodies.
    void Confirm() {
        hub->confirmWidget->HandleConfirm();
        Settle();
    }
    // Reads the filled slots in order and skips those without an item, so the result's length is
    // the number of rewards shown. The secondary label holds the chance, the amount label the
    // quantity range.
    std::vector<std::string> Labels(HuntingTaskWidget* card, bool secondary) {
        std::vector<std::string> out;
        for (auto* slot : card->lootWidget->GetUiInventoryItems()) {
            if (!slot->currentPlayerItem) continue;
            out.push_back(secondary ? slot->secondaryLabelText->text() : slot->amountText->text());
        }
        return out;
    }
    HuntingTaskIconWidget* Icon() { return registry->topBar->huntingTaskIconWidget.get(); }

    // Borrowed pointers into the scene; the fixture does not delete them.
    HuntingTaskDatabase* tasks = nullptr;
    HuntingTasksPanel* panel = nullptr;
    PopupHuntingTask* popup = nullptr;
};

TEST_F(HuntingTasksTest, TasksAreListedByLevelKeepingTheDatabaseOrderFiveAPage) {
    tasks->templates.clear();
    // Ids 10 to 16 take these levels in turn. Sorted by level with ties left in place, they read
    // 11, 14 (level 1), 16 (2), 13 (3), 10, 12 (5), 15 (9).
    const int levels[] = {5, 1, 5, 3, 1, 9, 2};
    for (int i = 0; i < 7; ++i) tasks->templates.push_back(Task(10 + i, levels[i], "Rat", 1, 2));
    panel->SetInfo();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Card(i)->gameObject()->activeSelf());
        shown.push_back(Card(i)->currentHuntingTaskTemplate->id);
    }
    // The two level-5 tasks straddle the page break: 10 closes this page and 12 opens the next, so
    // an unstable sort could swap them and fail here.
    EXPECT_EQ(shown, (std::vector<int>{11, 14, 16, 13, 10}));
    panel->paginationWidget->OnNextPage();
    test.Step();
    EXPECT_EQ(Card(0)->currentHuntingTaskTemplate->id, 12);
    EXPECT_EQ(Card(1)->currentHuntingTaskTemplate->id, 15);
    // Seven tasks leave two for the second page. The other three cards must be hidden, or they
    // would go on showing tasks of the first page.
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(Card(i)->gameObject()->activeSelf()) << i;
}

TEST_F(HuntingTasksTest, ACardShowsTheRangesWithSeparatorsPricesAndChances) {
    engine::testing::LogCapture logs;
    engine::FakeAssetProvider models;
    // The prefab carries a sorting group because the checks below read the layer and order the
    // avatar gives it.
    models.SetPrefab("Monsters/wolf", [](engine::GameObject* parent) {
        auto* model = engine::GameObject::Create("wolf", parent);
        model->AddComponent<engine::MonsterRig>();
        model->AddComponent<engine::SortingGroup>();
        return model;
    });
    // Ties the monster's name to the key its model is requested under; the key must match the
    // prefab registered above.
    engine::GameObject::Create("AssetKeyMap")
        ->AddComponent<AssetKeyMap>(std::vector<AssetKeyEntry>{{"Wolf", "Monsters/wolf"}});
    test.Step();
    panel->SetInfo();
    HuntingTaskWidget* wolf = Card(1);
    EXPECT_EQ(wolf->nameText->text(), "Wolf");
    EXPECT_EQ(wolf->countText->text(), "3-10");
    // 1234 experience a kill over 3 to 10 kills: 3 x 1234 = 3702 and 10 x 1234 = 12340.
    EXPECT_EQ(wolf->expText->text(), "3,702-12,340");
    // The 150-coin loot entry counts in full for each kill: 3 x 150 = 450 and 10 x 150 = 1500, the
    // latter shortened to "1.50K", unlike the experience.
    EXPECT_EQ(wolf->goldText->text(), "450-1.50K");
    // The unknown reward is left out, with a warning, and the slots follow the shown rewards.
    EXPECT_EQ(Labels(wolf, true), (std::vector<std::string>{"12.5%", "100%"}));
    EXPECT_EQ(Labels(wolf, false), (std::vector<std::string>{"1-3x", "1-1x"}));
    EXPECT_GE(logs.Count(engine::LogType::Warning), 1);
    // The wolf's model, at its kit's scale, drawn over the card.
    MonsterAvatar* avatar = wolf->monsterAvatar.get();
    // The model arrives when the test says so; the frame after it gives the avatar its copy, which
    // is checked for null before use.
    EXPECT_TRUE(models.Complete("Monsters/wolf"));
    test.Step();
    ASSERT_NE(avatar->instantiatedGo.get(), nullptr);
    EXPECT_EQ(avatar->instantiatedGo->transform().localScale, MonsterAvatar::kMonsterRigScale);
    const auto* group = avatar->instantiatedGo->GetComponent<engine::SortingGroup>();
    EXPECT_EQ(group->sortingLayerName(), "UI");
    EXPECT_EQ(group->sortingOrder(), 1002);
    // Ten gold a kill for a monster without coins.
    EXPECT_EQ(Card(0)->goldText->text(), "30-60");
}

TEST_F(HuntingTasksTest, ThePaneAndTheCooldownCoverTheStart) {
    struct Case {
        const char* name;
        bool running;
        bool cooldown;
        bool pane;
        bool timer;
    };
    // The cooldown wins over the pane: with both conditions true the timer shows and the pane does
    // not. The start button appears when neither covers it.
    for (const Case& c : {Case{"free", false, false, false, false}, Case{"another task runs", true, false, true, false},
                          Case{"cooling down", false, true, false, true}, Case{"both", true, true, false, true}}) {
        SCOPED_TRACE(c.name);
        // The running task is number 2, so for the Rat's card, number 1, it is another task. A
        // default record means that no task runs.
        character->huntingTask = c.running ? PlayerHuntingTask{2, 0, 5, "Wolf"} : PlayerHuntingTask{};
        character->timer.serializableTimes.clear();
        // Cooldowns are kept under "hunting_task_" plus the task id. Half a minute of slack keeps
        // the text at 29 minutes however long the frame takes, and the comparison below cuts the
        // seconds off.
        if (c.cooldown) character->timer.SetTime("hunting_task_1", engine::DateTime::Now().AddMinutes(29.5));
        panel->SetInfo();
        test.Step();
        HuntingTaskWidget* rat = Card(0);
        EXPECT_EQ(rat->inProgressPane->activeSelf(), c.pane);
        EXPECT_EQ(rat->lockedTimerWidget->gameObject()->activeSelf(), c.timer);
        EXPECT_EQ(rat->startButton->gameObject()->activeSelf(), !c.pane && !c.timer);
        if (c.timer) {
            EXPECT_EQ(rat->lockedTimerWidget->timerText->text().substr(0, 7), "00h:29m");
        }
    }
}

TEST_F(HuntingTasksTest, AStartDrawsTheTargetBelowTheUpperEndAndReplacesTheRunningTask) {
    character->huntingTask = PlayerHuntingTask{2, 7, 8, "Wolf"};
    // At level 4 this sorts behind both level-1 tasks and becomes Card(2), used below for equal
    // ends.
    tasks->templates.push_back(Task(3, 4, "Bug", 5, 5));
    panel->SetInfo();
    ScriptedRandom random;
    random.ints = {5};
    Card(0)->HandleStart(random);
    EXPECT_EQ(character->huntingTask.taskId, 2) << "nothing before the answer";
    Confirm();
    // The Rat's ends, 3 and 6, are handed to the random source as they are; the scripted 5 becomes
    // the target.
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{3, 6}}));
    EXPECT_EQ(character->huntingTask.taskId, 1);
    EXPECT_EQ(character->huntingTask.currentCount, 0);
    EXPECT_EQ(character->huntingTask.targetCount, 5);
    EXPECT_EQ(character->huntingTask.targetName, "Rat");
    EXPECT_EQ(ToastTexts().back(), "New task has been started!");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Replacing the Wolf costs a single post with the new record; the dropped task is not
    // announced separately.
    ASSERT_EQ(BodiesOf(kTaskPost).size(), 1u);
    EXPECT_EQ(BodiesOf(kTaskPost)[0]["huntingTask"],
              engine::json::Json::parse(R"({"taskId":1,"currentCount":0,"targetCount":5,"targetName":"Rat"})"));
    EXPECT_EQ(Icon()->progressText->text(), "0%");

    // Equal ends give that value.
    panel->SetInfo();
    // A draw is still made when both ends are 5, so the script needs a value for it.
    random.ints = {5};
    Card(2)->HandleStart(random);
    Confirm();
    EXPECT_EQ(random.intBounds.back(), (std::pair<int, int>{5, 5}));
    EXPECT_EQ(character->huntingTask.targetCount, 5);
}

TEST_F(HuntingTasksTest, KillsOfTheTargetCountPastTheTargetAndOthersPostNothing) {
    character->huntingTask = PlayerHuntingTask{1, 3, 5, "Rat"};
    // Assigning the record directly does not touch the icon, so it is refreshed by hand before 3
    // of 5 reads as 60%.
    registry->topBar->RefreshHuntingTaskIcon();
    EXPECT_EQ(Icon()->progressText->text(), "60%");
    EXPECT_FALSE(Icon()->completeIcon->activeSelf());
    Encounter bugs;
    bugs.monsters = {monsters->GetMonsterByName("Bug")};
    character->huntingTask.TryToCollectEncounter(bugs);
    EXPECT_TRUE(BodiesOf(kTaskPost).empty());
    Encounter rats;
    // Three rats and one bug: the count goes from 3 to 6, past the target of 5, and is not cut
    // back.
    rats.monsters = {monsters->GetMonsterByName("Rat"), monsters->GetMonsterByName("Bug"),
                     monsters->GetMonsterByName("Rat"), monsters->GetMonsterByName("Rat")};
    character->huntingTask.TryToCollectEncounter(rats);
    EXPECT_EQ(character->huntingTask.currentCount, 6);
    // One post for the whole encounter, not one per kill.
    ASSERT_EQ(BodiesOf(kTaskPost).size(), 1u);
    // 6 of 5 would be 120%; the icon stops at 100%, and the popup below likewise shows "5/5" while
    // the record keeps 6.
    EXPECT_EQ(Icon()->progressText->text(), "100%");
    EXPECT_TRUE(Icon()->completeIcon->activeSelf());
    EXPECT_TRUE(Icon()->iconWrapper->activeSelf());
    Icon()->OnTap();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->huntingTaskWidget->countText->text(), "5/5");
}

TEST_F(HuntingTasksTest, AnUnfinishedTaskIsRefused) {
    // One kill short, so the refusal must leave the record, the server and the open popup as they
    // were.
    character->huntingTask = PlayerHuntingTask{1, 4, 5, "Rat"};
    popup->SetInfo();
    popup->HandleFinish();
    EXPECT_EQ(Toasts().back(),
              (std::pair<std::string, engine::ToastType>{"This task is not finished yet!", engine::ToastType::Error}));
    EXPECT_EQ(character->huntingTask.taskId, 1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

TEST_F(HuntingTasksTest, AFinishPaysPutsTheTaskOnItsCooldownAndSavesThePay) {
    struct Case {
        const char* name;
        // One roll for each known reward; the unknown item uses none, hence two rolls for three
        // entries. A reward is won when the roll is below its chance: 0.1 beats 12.5% while 0.5
        // does not, and 1.0 misses even at 100%.
        std::deque<float> rolls;
        // Experience first, then gold, then a quantity for each reward won. With no item won, two
        // values are enough.
        std::deque<int> ints;
        const char* message;
        int stones;
        int swords;
    };
    for (const Case& c : {
             Case{"no item", {0.5f, 1.0f}, {3702, 451}, "Task completed: EXP: 3702, Gold: 451", 0, 0},
             Case{"items",
                  {0.1f, 0.2f},
                  {5000, 999, 2, 1},
                  "Task completed: EXP: 5000, Gold: 999, Items: Stone x2, Short Sword x1",
                  2,
                  1},
         }) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so bag, experience and timers are put back before each
        // finish.
        bag().inventory.clear();
        // The base for the experience check. A draw of 3702 credits 3702 x 1.1 = 4072 after
        // truncation, while the toast names the plain 3702.
        character->exp = ExpOfLevel(8);
        character->timer.serializableTimes.clear();
        character->huntingTask = PlayerHuntingTask{2, 12, 10, "Wolf"};
        // Lets earlier requests go out before they are counted, so that the paths collected below
        // belong to the finish.
        Settle();
        const size_t before = Requests().size();
        popup->SetInfo();
        ScriptedRandom random;
        random.values = c.rolls;
        random.ints = c.ints;
        popup->HandleFinish(random);
        // No scripted value may be left over, which proves that the finish made the expected
        // number of draws.
        EXPECT_TRUE(random.Exhausted());
        // The pay is drawn between the ends the card shows, 3 to 10 kills' worth, and does not
        // depend on the 12 kills recorded.
        EXPECT_EQ(random.intBounds[0], (std::pair<int, int>{3702, 12340}));
        EXPECT_EQ(random.intBounds[1], (std::pair<int, int>{450, 1500}));
        EXPECT_EQ(ToastTexts().back(), c.message);
        // The character's own bonus of a tenth comes on top.
        EXPECT_EQ(character->exp, ExpOfLevel(8) + static_cast<int>(static_cast<float>(c.ints.front()) * 1.1f));
        EXPECT_EQ(bag().GetItemQty(*Stack(game::testing::items::kStone)), c.stones);
        EXPECT_EQ(bag().GetItemQty(*Stack(game::testing::items::kSword)), c.swords);
        EXPECT_EQ(bag().GetTotalGold(), c.stones ? 999 : 451);
        EXPECT_FALSE(character->huntingTask.IsTaskInProgress());
        // A default time stands for a timer that was not set.
        EXPECT_NE(character->timer.GetTime("hunting_task_2"), engine::DateTime());
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FALSE(Icon()->iconWrapper->activeSelf());
        std::vector<std::string> paths;
        auto all = Requests();
        for (size_t i = before; i < all.size(); ++i) paths.push_back(all[i].path);
        // Presence is enough here; the order of these posts is left open.
        for (const char* path :
             {"/character/base-update", "/character/inventory-update", "/character/timer-update", kTaskPost}) {
            EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
        }
    }
}

TEST_F(HuntingTasksTest, AStackTooHeavyIsRefusedWhileTheRestOfTheFinishHappens) {
    tasks->templates = {Task(5, 1, "Rat", 1, 2, {{"Stone", 100, 5000, 5001}})};
    character->huntingTask = PlayerHuntingTask{5, 1, 1, "Rat"};
    ScriptedRandom random;
    // A roll of 0 wins the 100% stones; the draws after it are 7 experience, 12 gold and 5000
    // stones.
    random.values = {0};
    random.ints = {7, 12, 5000};
    popup->SetInfo();
    popup->HandleFinish(random);
    EXPECT_EQ(bag().GetItemQty(*Stack(game::testing::items::kStone)), 0);
    const auto texts = ToastTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "This item is too heavy."), texts.end());
    // The closing toast lists what was drawn, so it names the stones although the bag refused
    // them. It comes after the weight toast.
    EXPECT_EQ(texts.back(), "Task completed: EXP: 7, Gold: 12, Items: Stone x5000");
    EXPECT_EQ(bag().GetTotalGold(), 12);
    EXPECT_FALSE(character->huntingTask.IsTaskInProgress());
    EXPECT_NE(character->timer.GetTime("hunting_task_5"), engine::DateTime());
}

TEST_F(HuntingTasksTest, ATaskWhoseTemplateIsGoneShowsItsRecordPaysNothingAndCanBeCancelled) {
    // No template has id 77, so name and counts must come from the record itself.
    character->huntingTask = PlayerHuntingTask{77, 3, 4, "Ghost"};
    popup->SetInfo();
    EXPECT_EQ(popup->huntingTaskWidget->nameText->text(), "Ghost");
    EXPECT_EQ(popup->huntingTaskWidget->countText->text(), "3/4");
    // Filled up to 4 of 4, so that the finish gets past the check for unfinished tasks and reaches
    // the template lookup.
    character->huntingTask.currentCount = 4;
    engine::testing::LogCapture logs;
    popup->HandleFinish();
    ASSERT_EQ(logs.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(logs.Of(engine::LogType::Warning)[0].message, "HuntingTaskTemplate is null! Id: 77");
    EXPECT_EQ(character->exp, ExpOfLevel(8));
    // The task stays after the failed finish, which leaves cancelling as the way out.
    EXPECT_EQ(character->huntingTask.taskId, 77);
    popup->HandleCancel();
    Confirm();
    EXPECT_FALSE(character->huntingTask.IsTaskInProgress());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(character->timer.GetTime("hunting_task_77"), engine::DateTime()) << "a cancel sets no cooldown";
    // This post belongs to the cancel; the finish that failed sent nothing.
    ASSERT_EQ(BodiesOf(kTaskPost).size(), 1u);
}

TEST_F(HuntingTasksTest, TheCityBadgeOpensTheList) {
    auto* city = engine::GameObject::Create("cityView");
    AddTaskCityBadges(*city);
    // The badge is looked up by object name, so renaming it breaks this test.
    auto* badge = city->Find("huntingTasksBadge");
    ASSERT_NE(badge, nullptr);
    badge->GetComponent<CityBadgeWidget>()->OnTap();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Card(0)->nameText->text(), "Rat");
}

}  // namespace
