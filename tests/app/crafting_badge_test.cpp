// The bottom bar's crafting badge follows the crafting jobs.
#include "app/ui_bottom_bar.h"
#include "tests/economy/crafting_fixture.h"

#include <gtest/gtest.h>

namespace crafting_test {
namespace {

class CraftingBadgeTest : public CraftingTest {
protected:
    CraftingBadgeTest() {
        auto* object = UiBottomBarPrefab(nullptr);
        object->SetActive(true);
        bar = object->GetComponent<UiBottomBar>();
        test.RunFor(0.6f);
    }
    bool Badge() const { return bar->craftingCompletedBadge->activeSelf(); }

    UiBottomBar* bar = nullptr;
};

TEST_F(CraftingBadgeTest, ShownWhileCraftsWaitOrAJobIsDone) {
    EXPECT_FALSE(Badge());
    manager->StartCrafting(kSoulshard);
    // The first craft becomes ready somewhere between 5 and 11, so this check falls before it and
    // the next, at 5 + 6 = 11, after it.
    Background(5);
    EXPECT_FALSE(Badge()) << "a running job with nothing crafted";
    Background(6);
    EXPECT_TRUE(Badge()) << "a craft waits";
    manager->CollectIntoInventory(kSoulshard);
    EXPECT_FALSE(Badge());
    // Collecting clears the waiting craft but the job runs on; 100 more carries it to its end,
    // which brings the badge back.
    Background(100);
    EXPECT_TRUE(Badge()) << "the job is done";
    manager->CollectIntoInventory(kSoulshard);
    EXPECT_FALSE(Badge()) << "the done job is gone";
}

// The craft is ready before this bar exists, so the badge must be worked out from the stored jobs
// and not from a notice of completion.
TEST_F(CraftingBadgeTest, BarStartingLaterReadsTheJobs) {
    manager->StartCrafting(kSoulshard);
    Background(11);
    auto* later = UiBottomBarPrefab(nullptr);
    later->SetActive(true);
    test.RunFor(0.6f);
    EXPECT_TRUE(later->GetComponent<UiBottomBar>()->craftingCompletedBadge->activeSelf());
}

}  // namespace
}  // namespace crafting_test
