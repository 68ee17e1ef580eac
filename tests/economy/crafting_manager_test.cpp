// Crafting jobs against a wall clock the test moves: crafts, limits, notifications, collecting.
#include "economy/crafting_widget.h"
#include "engine/core/engine.h"
#include "tests/economy/crafting_fixture.h"
#include "world/daily_task_type.h"

#include <gtest/gtest.h>

namespace crafting_test {
namespace {

using engine::ToastType;

// Runs crafting jobs through the manager, moving the wall clock either second by second with
// Foreground or in one jump with Background, then reading the job's counters. A craft that is done
// first waits in collectedQty and moves to claimedQty once taken, while totalCraftedQty keeps
// counting both. These counters and the toasts count crafts, but the bag counts items, so one
// soulshard craft adds 2 to Qty. The fixture's character starts with 10 soul points and the
// default templates, and the expected numbers below follow from those.
class CraftingJobsTest : public CraftingTest {
protected:
    // A row of the template, as the crafting screen shows it.
    CraftingWidget* Row(int itemId) {
        auto* row = CraftingWidgetPrefab(nullptr, "row")->GetComponent<CraftingWidget>();
        row->SetInfo(CraftingDatabase::Instance()->GetByItemId(itemId));
        test.Step();
        return row;
    }
    // The fresh stack only tells the bag which item to count; it is never added.
    int Qty(int itemId) { return bag().GetItemQty(*Stack(itemId)); }
};

// Three crafts of 10 s need 30 s, so 35 s passes the limit with time to spare. Starting costs 2 of
// the 10 soul points, which leaves 8.
TEST_F(CraftingJobsTest, ForegroundJobCraftsToItsLimitAndOneCollectTakesEverything) {
    manager->StartCrafting(kSoulshard);
    EXPECT_EQ(character->soulPoints, 8);
    auto* row = Row(kSoulshard);
    Foreground(35);

    ASSERT_TRUE(Job(kSoulshard));
    EXPECT_TRUE(Job(kSoulshard)->isFullyCompleted);
    EXPECT_EQ(Job(kSoulshard)->collectedQty, 3);
    EXPECT_EQ(row->craftingInfoText->text(), "Crafted: 3/3");
    EXPECT_TRUE(row->completedBadge->activeSelf());

    // Toasts are compared as a whole list further down, so earlier ones have to be dropped first.
    ForgetToasts();
    row->OnStartCraftingButtonPressed();
    // 3 crafts of 2 items each. The toast below says 3x because it counts crafts.
    EXPECT_EQ(Qty(kSoulshard), 6);
    EXPECT_FALSE(Job(kSoulshard)) << "a fully completed job leaves at its first collect";
    EXPECT_EQ(Toasts(),
              (std::vector<std::pair<std::string, ToastType>>{{"Collected 3x Fire Soulshard", ToastType::Normal}}));
    // All three crafts go out in a single inventory post, not one post per craft.
    EXPECT_EQ(BodiesOf("/character/inventory-update").size(), 1u);
    EXPECT_EQ(row->craftingInfoText->text(), "2x / 10s") << "the item can be crafted again";
}

TEST_F(CraftingJobsTest, BackgroundLongerThanTheJobGivesOnlyTheCraftsLeft) {
    manager->StartCrafting(kSoulshard);
    // 12 s gives one whole craft and 2 s towards the next. Collecting it now leaves 3 - 1 = 2
    // crafts for the long absence.
    Foreground(12);
    ASSERT_EQ(manager->CollectCraftedItem(kSoulshard), 1);

    Background(1000);
    // Holding the pointer lets the last check read this same job after the second wait.
    const auto job = Job(kSoulshard);
    ASSERT_TRUE(job);
    // 1000 s would be enough for 100 crafts of 10 s, but only the 2 left under the limit are made.
    EXPECT_EQ(job->collectedQty, 2);
    EXPECT_EQ(job->claimedQty, 1);
    EXPECT_EQ(job->totalCraftedQty, 3);
    EXPECT_TRUE(job->isFullyCompleted);
    Background(1000);
    EXPECT_EQ(job->totalCraftedQty, 3) << "a completed job is not advanced";
}

TEST_F(CraftingJobsTest, CollectingOneCraftOfThreeKeepsTheJobRunning) {
    manager->StartCrafting(kSoulshard);
    auto* row = Row(kSoulshard);
    Foreground(11);
    row->OnStartCraftingButtonPressed();
    EXPECT_EQ(Qty(kSoulshard), 2);
    // The limit shown is what is still to be collected: 3 crafts less the 1 claimed.
    EXPECT_EQ(row->craftingInfoText->text(), "Crafted: 0/2");
    ASSERT_TRUE(Job(kSoulshard));
    EXPECT_FALSE(Job(kSoulshard)->isFullyCompleted);
    // 11 s and 10 s make 21 s, so the second craft lands at 20 s. Collecting must therefore not
    // restart the time already spent on it.
    Foreground(10);
    EXPECT_EQ(Job(kSoulshard)->collectedQty, 1);
    EXPECT_EQ(row->craftingInfoText->text(), "Crafted: 1/2");
}

TEST_F(CraftingJobsTest, StartRefusalsChangeNothing) {
    struct Case {
        const char* name;
        int itemId;
        int soulPoints;
        bool runningAlready;
        std::vector<std::pair<std::string, ToastType>> toasts;
    };
    const std::vector<Case> cases = {
        {"unknown item", 4242, 10, false, {}},
        {"level too low", kHelmet, 10, false, {{"Your level is too low!", ToastType::Warning}}},
        {"job exists", kSoulshard, 10, true, {}},
        {"too few soul points", kSoulshard, 1, false, {{"Not enough Soul Points!", ToastType::Error}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A soulshard job left by the "job exists" case would get the next case refused for the
        // wrong reason, before its soul points mattered.
        manager->craftingProgress.clear();
        if (c.runningAlready) manager->StartCrafting(c.itemId);
        // Set after the first start, because that start itself costs soul points.
        character->soulPoints = c.soulPoints;
        // The copy holds the same job pointers, so the comparison shows that no job was added,
        // dropped or replaced. It doesn't compare the fields inside a job.
        const auto jobsBefore = manager->craftingProgress;
        ForgetToasts();
        manager->StartCrafting(c.itemId);
        EXPECT_EQ(character->soulPoints, c.soulPoints);
        EXPECT_EQ(manager->craftingProgress, jobsBefore);
        EXPECT_EQ(Toasts(), c.toasts);
    }
}

TEST_F(CraftingJobsTest, NewJobStartsAtTheClockWithNothingDone) {
    manager->StartCrafting(kSoulshard);
    ASSERT_EQ(manager->craftingProgress.size(), 1u);
    const CraftingProgress& job = *manager->craftingProgress[0];
    // Job times are whole Unix seconds, hence the division of the clock's milliseconds.
    EXPECT_EQ(job.lastUpdateTime, clock.UtcNow().ToUnixTimeMilliseconds() / 1000);
    EXPECT_EQ(job.collectedQty + job.claimedQty + job.totalCraftedQty, 0);
    EXPECT_FALSE(job.isFullyCompleted);
    EXPECT_EQ(job.currentProgressTime, 0);
    EXPECT_EQ(BodiesOf("/character/base-update").size(), 1u) << "the soul points are posted";
}

TEST_F(CraftingJobsTest, CompletionAnnouncesThenCountsTheDailyTaskOnce) {
    character->dailyTask.currentTask = DailyTaskType::Crafting;
    // With room for 3, a second count for the same job would show up as 2 instead of being hidden
    // by the maximum.
    character->dailyTask.progressMax = 3;
    manager->StartCrafting(kSoulshard);
    Background(40);
    // Oldest first: the finished line has to be handed out before the line with the number of
    // crafts.
    EXPECT_EQ(TopTexts(),
              (std::vector<std::string>{"Crafting Fire Soulshard has been finished.", "Crafted 3x Fire Soulshard"}));
    Background(40);
    EXPECT_EQ(TopTexts().size(), 2u) << "a completed job announces nothing more";
    EXPECT_EQ(character->dailyTask.progressCurrent, 1);
    EXPECT_EQ(BodiesOf("/character/daily-task-update").size(), 1u);
}

TEST_F(CraftingJobsTest, RunningJobAnnouncesOnlyItsCraftsAndTheirTapCollects) {
    manager->StartCrafting(kArrow);
    // 31 s at 15 s a craft is 2 crafts with 1 s over.
    Background(31);
    ASSERT_EQ(TopTexts(), (std::vector<std::string>{"Crafted 2x Arrow"}));
    EXPECT_EQ(Job(kArrow)->currentProgressTime, 1) << "the time beyond whole crafts stays";
    TopNotifications()[0]->OnTap();
    // Tapping the notification collects both crafts: 2 times 4 arrows.
    EXPECT_EQ(Qty(kArrow), 8);
    EXPECT_EQ(Job(kArrow)->claimedQty, 2);
    EXPECT_EQ(Job(kArrow)->collectedQty, 0);
}

TEST_F(CraftingJobsTest, FullBagKeepsTheCraftsInTheJob) {
    manager->StartCrafting(kSoulshard);
    Background(12);
    // Nearly full: less room left than the two soulshards of one craft weigh.
    const int stoneWeight = Stack(kStone)->gameItem()->GetWeight();
    // Integer division leaves less room than one stone weighs. The stack is kept in a variable so
    // that the same one can be taken out again below.
    auto stones = Stack(kStone, character->GetCap() / stoneWeight);
    bag().AddToInventory(stones, true);
    const int arrowWeight = Stack(kArrow)->gameItem()->GetWeight();
    // The capacity is read again now that the stones are in, so the arrows fill only what they
    // left.
    bag().AddToInventory(Stack(kArrow, character->GetCap() / arrowWeight), true);
    // Guards the setup: with room for a whole craft, the refusal below would never happen.
    ASSERT_LT(character->GetCap(), 2 * Stack(kSoulshard)->gameItem()->GetWeight());
    ForgetToasts();

    manager->CollectIntoInventory(kSoulshard);
    EXPECT_EQ(Toasts(),
              (std::vector<std::pair<std::string, ToastType>>{{"This item is too heavy.", ToastType::Error}}));
    // A refused collect must leave the craft waiting and unclaimed, or the player would lose it.
    EXPECT_EQ(Job(kSoulshard)->collectedQty, 1);
    EXPECT_EQ(Job(kSoulshard)->claimedQty, 0);
    EXPECT_EQ(Qty(kSoulshard), 0);

    bag().RemoveFromInventory(stones);
    manager->CollectIntoInventory(kSoulshard);
    EXPECT_EQ(Qty(kSoulshard), 2) << "the kept craft is collected later";
}

TEST_F(CraftingJobsTest, NoTimePerCraftOrAClockSetBackCraftsNothing) {
    // The stone template takes 0 s a craft, so elapsed time can't be turned into a number of
    // crafts. The job exists but makes nothing.
    manager->StartCrafting(kStone);
    Background(0);
    Background(100);
    EXPECT_EQ(Job(kStone)->totalCraftedQty, 0);

    manager->StartCrafting(kSoulshard);
    // The clock goes back an hour. The stored time has to follow it down: if it stayed, 10 s later
    // the clock would still be 3590 s behind it and the last check would find no craft.
    Background(-3600);
    const auto job = Job(kSoulshard);
    EXPECT_EQ(job->totalCraftedQty, 0);
    EXPECT_EQ(job->currentProgressTime, 0);
    EXPECT_EQ(job->lastUpdateTime, clock.UtcNow().ToUnixTimeMilliseconds() / 1000);
    Foreground(10);
    EXPECT_EQ(job->collectedQty, 1) << "crafting goes on from the clock's new time";
}

TEST_F(CraftingJobsTest, JobsAndTheirProgressSurviveASceneLoad) {
    test.engine().RegisterScene("First", [] {});
    test.engine().RegisterScene("Second", [] {});
    // A first scene is loaded before the job starts, so that the second load really replaces a
    // scene while the job runs.
    test.engine().LoadScene("First");
    test.Step();
    manager->StartCrafting(kSoulshard);
    Foreground(5);
    test.engine().LoadScene("Second");
    test.Step();
    ASSERT_EQ(CraftingManager::Instance(), manager);
    ASSERT_TRUE(Job(kSoulshard));
    EXPECT_EQ(Job(kSoulshard)->currentProgressTime, 5);
    // The 5 s from before the load and these 5 s make one 10 s craft. Progress lost in the load
    // would leave collectedQty at 0.
    Foreground(5);
    EXPECT_EQ(Job(kSoulshard)->collectedQty, 1) << "the update runs in the new scene";
}

TEST_F(CraftingJobsTest, LaterManagerRegistersNothing) {
    // The fixture's manager is already registered when this one is added, so Instance has to keep
    // returning the first.
    auto* copy = engine::GameObject::Create("copy")->AddComponent<CraftingManager>();
    test.Step();
    EXPECT_EQ(CraftingManager::Instance(), manager);
    manager->StartCrafting(kSoulshard);
    EXPECT_TRUE(copy->craftingProgress.empty());
}

}  // namespace
}  // namespace crafting_test
