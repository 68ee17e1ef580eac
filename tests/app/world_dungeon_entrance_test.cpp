// The world dungeon's entrance on the map, following the dungeon room's status, and its preview.
#include "tests/app/world_interface_fixture.h"

#include "economy/loot_widget.h"
#include "engine/core/clock.h"
#include "engine/testing/log_capture.h"
#include "ui/monster_avatar.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "world/popup_world_dungeon.h"
#include "world/world_dungeon_manager.h"
#include "world/world_dungeon_widget.h"

#include <gtest/gtest.h>

namespace world_test {
namespace {

// Stands in for the real manager and only counts the status checks. With the override, a countdown
// reaching zero leaves a number the test can read instead of starting the base class's check.
struct RecordingManager : WorldDungeonManager {
    int checks = 0;
    void CheckDungeonOpenStatus() override { ++checks; }
};

// Builds the answer the widget receives. The pair of values decides the state: canOpen wins when
// true; when false, closedUntil 0 means opened and a positive number is the seconds still to wait,
// so 125 is shown as two minutes and five seconds.
CanOpenDungeonMessage Status(bool canOpen, int closedUntil) {
    CanOpenDungeonMessage m;
    m.mapId = "Vale";
    m.canOpen = canOpen;
    m.closedUntil = closedUntil;
    return m;
}

class EntranceTest : public WorldTest {
protected:
    // The manager is created after the widget and before the first frame, so both exist when the
    // step runs. No status is given here, which lets the first test look at the widget before any
    // answer.
    EntranceTest() {
        widget = WorldDungeonWidgetPrefab(canvas);
        manager = engine::GameObject::Create("manager")->AddComponent<RecordingManager>();
        test.Step();
    }
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }

    WorldDungeonWidget* widget = nullptr;
    RecordingManager* manager = nullptr;
};

// One widget goes through the four rows in order, so each row also checks that the state before it
// has been undone. The last row repeats the first after "closed", where a leftover countdown or a
// tap still refused would show up.
TEST_F(EntranceTest, HiddenUntilTheFirstAnswerThenDormantOpenedOrClosed) {
    EXPECT_FALSE(Shown(widget->dungeonWrapper) || Shown(widget->dungeonLabelWrapper) ||
                 Shown(widget->dungeonZzzParticles) || Shown(widget->dungeonOpenedParticles));
    // The first two fields after the name are the input and the rest the expected view. In
    // "dormant" the entrance itself stays hidden while taps are accepted, so canOpen on the widget
    // does not follow from the wrapper being visible.
    struct Case {
        const char* what;
        bool canOpen;
        int closedUntil;
        bool entrance, label, zzz, opened, countdown, tappable;
    } cases[] = {
        {"dormant", true, 0, false, false, true, false, false, true},
        {"opened", false, 0, true, true, false, true, false, true},
        {"closed", false, 125, true, false, true, false, true, false},
        {"dormant again", true, 0, false, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        widget->SetInfo(Status(c.canOpen, c.closedUntil));
        EXPECT_EQ(Shown(widget->dungeonWrapper), c.entrance);
        EXPECT_EQ(Shown(widget->dungeonLabelWrapper), c.label);
        EXPECT_EQ(Shown(widget->dungeonZzzParticles), c.zzz);
        EXPECT_EQ(Shown(widget->dungeonOpenedParticles), c.opened);
        EXPECT_EQ(widget->serverTimeCountdownTimerWidget->gameObject()->activeSelf(), c.countdown);
        EXPECT_EQ(widget->canOpen, c.tappable);
        // The status text is compared only in the opened row, since its label is hidden in the
        // others and what it holds there does not matter.
        if (c.label) {
            EXPECT_EQ(widget->dungeonStatusText->text(), "Opened!");
            EXPECT_EQ(widget->dungeonStatusText->color(), engine::Color(0, 1, 0, 1));
        }
    }
}

TEST_F(EntranceTest, AClosedEntranceCountsDownAndAsksAgainAtZero) {
    // The fake clock is in place before SetInfo, so the start of the countdown and its later
    // readings use the same time. The test then moves through 125 seconds without waiting.
    engine::FakeClock clock(engine::DateTime(2025, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    engine::ScopedClock scoped(clock);
    widget->SetInfo(Status(false, 125));
    test.Step();
    EXPECT_EQ(widget->serverTimeCountdownTimerWidget->countdownText->text(), "00h:02m:05s");
    // 125 - 65 leaves 60 seconds, shown as one minute and no seconds. The manager must not have
    // been asked yet.
    clock.AdvanceSeconds(65);
    test.Step();
    EXPECT_EQ(widget->serverTimeCountdownTimerWidget->countdownText->text(), "00h:01m:00s");
    EXPECT_EQ(manager->checks, 0);
    // The last 60 seconds bring the countdown exactly to zero. The second step is there to show
    // that a finished countdown asks once and does not repeat the request on the next frame.
    clock.AdvanceSeconds(60);
    test.Step();
    test.Step();
    EXPECT_EQ(manager->checks, 1);
}

TEST_F(EntranceTest, AClosedTapWarnsAndAnOpenTapShowsThePreviewFromLevelSix) {
    // The character is level 8 here, above the limit of 6, so the warning can come only from the
    // closed state.
    widget->SetInfo(Status(false, 125));
    ForgetToasts();
    widget->HandleOpenDungeon();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This dungeon is closed yet."});
    auto* popup = registry->popupWorldDungeon.get();
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    widget->SetInfo(Status(true, 0));
    // Levels 5 and 6 lie on the two sides of the limit: the first is refused with a toast, the
    // second opens the preview with no new SetInfo between them.
    character->exp = ExpOfLevel(5);
    ForgetToasts();
    widget->HandleOpenDungeon();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"World dungeon is available from level 6."});
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    character->exp = ExpOfLevel(6);
    widget->HandleOpenDungeon();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

TEST_F(EntranceTest, ThePreviewShowsTheMonstersAndTheRewardsWithoutChances) {
    auto* popup = PopupWorldDungeonPrefab(canvas, 3, 3);
    WorldDungeonTemplate dungeon;
    // "Ghost" is absent from the fixture's monster database, which holds just "Rat" and "Bug". It
    // stands in the middle so that a shift of the later avatars would be noticed.
    dungeon.monsters = {"Rat", "Ghost", "Bug"};
    dungeon.rewards = {{"Gold Coin", 200, 100}, {"No Such Thing", 1, 5}, {"Arrow", 3, 10}};
    character->exp = ExpOfLevel(6);
    engine::testing::LogCapture log;
    popup->SetInfo(dungeon);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    // The unknown monster keeps its avatar hidden; the others show theirs in the template's places.
    EXPECT_TRUE(popup->monsterAvatars[0]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->monsterAvatars[1]->gameObject()->activeSelf());
    EXPECT_TRUE(popup->monsterAvatars[2]->gameObject()->activeSelf());
    EXPECT_EQ(popup->monsterAvatars[0]->monsterData->name, "Rat");
    EXPECT_EQ(popup->monsterAvatars[2]->monsterData->name, "Bug");
    const auto& items = popup->lootWidget->Items();
    // Rewards close up where monsters do not: the unknown middle one is dropped, so the Arrow with
    // quantity 3 moves from place 2 to place 1.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->qty, 200);
    EXPECT_EQ(items[1]->qty, 3);
    EXPECT_TRUE(log.AnyContains("Ghost"));
    EXPECT_TRUE(log.AnyContains("No Such Thing"));

    // A template with more monsters than avatars fills what there is.
    dungeon.monsters = {"Rat", "Rat", "Rat", "Rat"};
    // The same popup is filled again, so avatar 1, hidden by "Ghost" before, must come back. The
    // fourth monster has no avatar and must not cause an access past the end.
    popup->SetInfo(dungeon);
    for (const auto& avatar : popup->monsterAvatars) EXPECT_TRUE(avatar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace world_test
