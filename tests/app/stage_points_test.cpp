/*
 * Tests the stage points of the map: when they are locked, what a tap says, their badges and
 * colours, and how they fade in. Most tests change the character directly and then call a refresh,
 * since the points do not follow such changes by themselves. The same controller also lays out the
 * camp slots and triggers the expedition tutorial. A separate fixture covers the countdown widget,
 * which reads the character's timer keys under a fake clock.
 */
#include "tests/app/world_interface_fixture.h"

#include "engine/core/clock.h"
#include "ui/badge_widget.h"
#include "ui/popup_tutorial.h"
#include "world/expedition_preview_panel.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/locked_timer_widget.h"
#include "world/map_stage_point_widget.h"
#include "world/map_stage_points_controller.h"
#include "world/world_pvp_player_camp.h"

#include <gtest/gtest.h>

namespace world_test {
namespace {

// Dots are red when locked, green when open and yellow during a cooldown or a running exploration.
// The tests compare for equality, so these must match the widget's values exactly.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
// Colours the icon of a locked point, not its dot; an open point's icon is plain white.
const engine::Color kLockedTint{1, 0.53f, 0.53f, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

class StagePointsTest : public WorldTest {
protected:
    // Passing false leaves the building to this constructor, so the third group can be added
    // before Build and the world is entered with three points.
    StagePointsTest() : WorldTest(false) {
        // A third point on the Vale, for the intro's timing.
        auto third = Group("1_3", 1);
        // The link is made both ways: the group names its location, and the location lists the
        // group.
        third->swipeWorldLocationTemplate = world.locations[1];
        world.locations[1]->expeditionGroupTemplates.push_back(third);
        Build();
        CastleOwner("Frostveil");
        Enter();
        test.RunFor(1);
    }
    MapStagePointsController* Points() const {
        return UiController::currentExpeditionSwipeWorldController->mapStagePointsController.get();
    }
    MapStagePointWidget* Point(size_t i) const { return Points()->stages_1[i].get(); }
};

TEST_F(StagePointsTest, TheFirstStageOpensByLevelAndEachNextByThePreviousMap) {
    struct Case {
        const char* map;
        int fromLevel;
        int level;
        std::vector<std::string> completed;
        bool locked;
    };
    // "3_1" is judged by level alone. "3_2" also needs "3_1": level 90 with "2_1" and "3_3" done
    // stays locked, while level 18 with "3_1" done is enough.
    const Case cases[] = {
        {"3_1", 18, 18, {}, false},
        {"3_1", 18, 17, {}, true},
        {"3_2", 18, 90, {"2_1", "3_3"}, true},
        {"3_2", 18, 18, {"3_1"}, false},
    };
    auto* point = Point(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " at " + std::to_string(c.level));
        character->exp = ExpOfLevel(c.level);
        character->mapProgression.completedMaps = c.completed;
        // Called after the character has been changed, because the lock is worked out from level
        // and completed maps at this point. One widget is reused, so colours must also change back
        // from locked to open.
        point->SetInfo(Group(c.map, c.fromLevel));
        EXPECT_EQ(point->isLocked, c.locked);
        EXPECT_EQ(point->dotImage->color(), c.locked ? kRed : kGreen);
        EXPECT_EQ(point->iconImage->color(), c.locked ? kLockedTint : engine::Color::White());
    }
}

TEST_F(StagePointsTest, ALockedTapSaysWhy) {
    auto* point = Point(1);  // "1_2", from level 3, needs "1_1"
    ForgetToasts();
    // "1_1" is not completed in either tap. At level 2 only the level is named, so that check
    // comes first; at level 3 it passes and the missing map is named.
    character->exp = ExpOfLevel(2);
    point->HardRefreshBadges();
    point->OnTap();
    character->exp = ExpOfLevel(3);
    point->HardRefreshBadges();
    point->OnTap();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"You are too weak. You need 3 level to play this location.",
                                                      "Unlock previous location first."}));
    // Neither locked tap may open the panel; the tap on the open first point below does.
    EXPECT_FALSE(registry->expeditionPreviewPanel->gameObject()->activeSelf());
    Point(0)->OnTap();
    EXPECT_TRUE(registry->expeditionPreviewPanel->gameObject()->activeSelf());
}

TEST_F(StagePointsTest, TheQuestBadgeChecksAClaimedChest) {
    auto* point = Point(0);
    EXPECT_TRUE(point->badgeQuest->gameObject()->activeSelf());
    EXPECT_FALSE(point->badgeQuest->checkIcon->activeSelf());
    EXPECT_EQ(point->badgeQuest->text->text(), "");
    character->questLog.completedQuests = {{1, 99}};
    // Changing the quest log leaves the badge as it was; this refresh turns the check icon on.
    point->RefreshBadges();
    EXPECT_TRUE(point->badgeQuest->checkIcon->activeSelf());
    // No chest, no badge.
    EXPECT_FALSE(Point(2)->badgeQuest->gameObject()->activeSelf());
}

TEST_F(StagePointsTest, DotsAndProgressFollowCooldownsAndTheRunningExploration) {
    character->mapProgression.completedMaps = {"1_1", "1_2"};
    // With "1_1" and "1_2" completed, the first point takes the completed sprite, while the open
    // but unplayed third keeps the normal one.
    Points()->HardRefreshActiveMapStagePointBadges();
    EXPECT_EQ(Point(0)->iconImage->sprite(), Point(0)->completedSprite);
    EXPECT_EQ(Point(2)->iconImage->sprite(), Point(2)->normalSprite);

    // A cooldown turns the dot yellow, even past its end.
    character->timer.serializableTimes = {{"1_1", "2000-01-01T00:00:00.0000000+00:00"}};
    Points()->RefreshActiveMapStagePointBadges();
    // The key's end lies far in the past, so its presence alone decides the colour, not the time
    // left.
    EXPECT_EQ(Point(0)->dotImage->color(), kYellow);
    EXPECT_EQ(Point(1)->dotImage->color(), kGreen);

    // An exploration of "1_2": its point is busy with its progress; the others keep their colour.
    character->timer.serializableTimes.clear();
    auto& explore = character->dungeonExplore;
    explore.isActive = true;
    explore.id = "1_2";
    explore.completedSteps = {0, 1};
    // Two completed steps on a path of five cells give "2/5". The id matches the second point, so
    // only that one shows progress.
    explore.currentPath = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}};
    // A colour set by hand as a marker: if the refresh repainted points other than the explored
    // one, this red would be lost.
    Point(2)->dotImage->SetColor(kRed);
    Points()->RefreshActiveMapStagePointBadges();
    EXPECT_EQ(Point(1)->dotImage->color(), kYellow);
    EXPECT_TRUE(Point(1)->badgeProgress->gameObject()->activeSelf());
    EXPECT_EQ(Point(1)->badgeProgress->text->text(), "2/5");
    EXPECT_FALSE(Point(1)->badgeProgress->checkIcon->activeSelf());
    EXPECT_FALSE(Point(0)->badgeProgress->gameObject()->activeSelf());
    EXPECT_EQ(Point(0)->dotImage->color(), kYellow);  // kept from the cooldown above
    EXPECT_EQ(Point(2)->dotImage->color(), kRed);
}

TEST_F(StagePointsTest, PointsComeInOneAfterAnother) {
    // The screen was switched on again: the points are laid out anew 0.05 s later.
    pager->lastIndex = -1;
    pager->SetActiveScreen(1);
    // The layout delay plus one frame, so the points have just been laid out and the last is still
    // invisible and scaled to zero.
    test.RunFor(0.05f + 1.0f / 60);
    auto* last = Point(2);
    EXPECT_EQ(last->canvasGroup->alpha(), 0);
    EXPECT_EQ(last->iconObject->transform().localScale.x, 0);
    // The last point waits for its turn. It is still below 0.1 after 0.4 s, above 0.85 after 0.85
    // s, and must be exactly complete after 0.95 s.
    test.RunFor(0.4f);
    EXPECT_LT(last->canvasGroup->alpha(), 0.1f);
    test.RunFor(0.45f);
    EXPECT_GT(last->canvasGroup->alpha(), 0.85f);
    test.RunFor(0.1f);
    EXPECT_EQ(last->canvasGroup->alpha(), 1);
    EXPECT_EQ(last->iconObject->transform().localScale, engine::Vector3::One());
}

TEST_F(StagePointsTest, TheFirstLayoutAfterTheFirstSwipeShowsTheExpeditionTutorial) {
    character->tutorialStep = TutorialStep::PassedSwipeWorld;
    Points()->Init();
    EXPECT_EQ(character->tutorialStep, TutorialStep::TutorialExpeditionWasDisplayed);
    EXPECT_TRUE(hub->popupTutorialExpedition->gameObject()->activeSelf());
    // Only from that step.
    hub->popupTutorialExpedition->gameObject()->SetActive(false);
    // The first Init moved the step on, so a second layout must leave the hidden popup hidden.
    Points()->Init();
    EXPECT_FALSE(hub->popupTutorialExpedition->gameObject()->activeSelf());
}

TEST_F(StagePointsTest, ClosingThePreviewRefreshesThePoints) {
    Point(0)->OnTap();
    // Completed while the preview is open: the point keeps its old badge until Close refreshes it.
    character->questLog.completedQuests = {{1, 99}};
    EXPECT_FALSE(Point(0)->badgeQuest->checkIcon->activeSelf());
    registry->expeditionPreviewPanel->Close();
    EXPECT_FALSE(registry->expeditionPreviewPanel->gameObject()->activeSelf());
    EXPECT_TRUE(Point(0)->badgeQuest->checkIcon->activeSelf());
}

TEST_F(StagePointsTest, FiveCampSlotsShowFiveOfEightPlayers) {
    std::vector<CharacterEntity> players(8);
    for (int i = 0; i < 8; ++i) players[i].characterName = "P" + std::to_string(i);
    // Eight players meet five slots: P0 to P4 are shown and the rest are dropped without an error.
    Points()->RenderPlayerPvpCamps(players);
    ASSERT_EQ(Points()->pvpPlayerCamps.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Points()->pvpPlayerCamps[i]->gameObject()->activeSelf());
        EXPECT_EQ(Points()->pvpPlayerCamps[i]->playerNameText->text(), "P" + std::to_string(i));
    }
    // Fewer players leave the further slots as they were.
    Points()->RenderPlayerPvpCamps({players[7]});
    EXPECT_EQ(Points()->pvpPlayerCamps[0]->playerNameText->text(), "P7");
    // Slot 1 still holds P1 from the first call. Rendering a shorter list does not clear the rest;
    // HideAllPvpCamps is what switches slots off.
    EXPECT_EQ(Points()->pvpPlayerCamps[1]->playerNameText->text(), "P1");
    Points()->HideAllPvpCamps();
    EXPECT_FALSE(Points()->pvpPlayerCamps[0]->gameObject()->activeSelf());
}

class LockedTimerTest : public WorldTest {};

TEST_F(LockedTimerTest, CountsTheHoursOfTheDayAndRemovesItsKeyAtZero) {
    engine::FakeClock clock(engine::DateTime(2025, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    // The fake clock must be in place before the end time is computed, or Now would come from the
    // real one.
    engine::ScopedClock scoped(clock);
    // 25 h and 61 s are one day, 1 h, 1 min and 1 s. The text shows the hours within the day, so
    // it reads 01h and the full day is not visible.
    character->timer.SetTime("1_1", engine::DateTime::Now().AddSeconds(25 * 3600 + 61));
    auto* widget = LockedTimerWidgetPrefab(canvas, "timer");
    widget->SetInfo("1_1");
    test.Step();
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_EQ(widget->timerText->text(), "01h:01m:01s");

    // Counted beforehand, so the check below sees just the one update posted when the key is
    // removed.
    const size_t posted = BodiesOf("/character/timer-update").size();
    // Moves exactly to the end, so nothing remains. The text then takes its unpadded zero form,
    // the widget hides and the key is dropped.
    clock.AdvanceSeconds(25 * 3600 + 61);
    test.Step();
    EXPECT_EQ(widget->timerText->text(), "0h:0m:0s");
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    EXPECT_TRUE(character->timer.serializableTimes.empty());
    EXPECT_EQ(BodiesOf("/character/timer-update").size(), posted + 1);

    // A key without a time neither starts the countdown nor shows the widget.
    widget->SetInfo("unknown");
    EXPECT_FALSE(widget->isRunning);
    EXPECT_FALSE(widget->gameObject()->activeSelf());
}

}  // namespace
}  // namespace world_test
