/*
 * Drives the world pager with simulated drags and entries, then checks the screen shown, the
 * location stored on the character, the toasts and the requests that reached the test server. The
 * fixture opens the way as far as location 2, and a test then takes away or changes a condition
 * before it calls Enter. The pager and the server's request log live through a whole test, so
 * cases that run in a loop put back the location and lastIndex and compare request counts as
 * differences. Two smaller groups check the lock rules without a pager and the hide timer of the
 * map name badge.
 */
#include "tests/app/world_interface_fixture.h"

#include "engine/tween/tweens.h"
#include "world/map_change_badge_widget.h"
#include "world/next_swipe_location_label_widget.h"

#include <gtest/gtest.h>

namespace world_test {
namespace {

constexpr const char* kLastLocation = "/character/last-location-update";
constexpr const char* kTutorialStep = "/character/tutorial-step";

class SwipeWorldTest : public WorldTest {
protected:
    // Locations are numbered 0 castle, 1 Vale, 2 Hollows and 3 Reach. "Frostveil" is the owner
    // that lets the character stay in the castle, so tests that need it closed name another owner.
    SwipeWorldTest() {
        CastleOwner("Frostveil");
        // Everything open up to the Hollows: both maps of the Vale and quest 2's chest.
        character->mapProgression.completedMaps = {"1_1", "1_2"};
        // The second number is how far the quest has got: 99 counts as chest claimed, while the
        // lock test below uses 1 for a chest still waiting.
        character->questLog.completedQuests = {{2, 99}};
    }
};

// The limit is strict: 216 px stays on location 1 and 217 px moves to 2. The 1000 px drag also
// ends on 2, so distance does not add further steps.
TEST_F(SwipeWorldTest, OnlyADragBeyondAFifthOfTheScreenMovesAndNeverMoreThanOneLocation) {
    struct Case {
        float distance;
        int shown;
    };
    // 1080 px wide: 216 px is exactly a fifth.
    for (const Case& c : {Case{216, 1}, Case{217, 2}, Case{1000, 2}}) {
        SCOPED_TRACE(c.distance);
        // The same pager serves all three cases, so both the stored location and the pager's
        // memory of its last index are put back before entering again.
        character->lastLocation = 1;
        pager->lastIndex = -1;
        Enter();
        // Starting at 1040 leaves room for the longest drag, which ends at 40 and so stays on the
        // 1080 px screen.
        Drag(1040, 1040 - c.distance);
        EXPECT_EQ(pager->currentIndex, c.shown);
        EXPECT_EQ(ShownScreen(), c.shown);
        EXPECT_EQ(character->lastLocation, c.shown);
        // The panel always comes back to the origin.
        EXPECT_EQ(pager->contentPanel->transform().anchoredPosition, (engine::Vector2{0, 0}));
    }
    // One save per move; the short drag saved nothing (the test itself put the character back).
    std::vector<int> saved;
    for (const auto& body : BodiesOf(kLastLocation)) saved.push_back(body["lastLocation"].get<int>());
    EXPECT_EQ(saved, (std::vector<int>{2, 2}));
    // The whole body is compared, so a field added to this request fails here and not only a wrong
    // location.
    EXPECT_EQ(BodiesOf(kLastLocation)[0], (engine::json::Json{{"characterId", "c1"}, {"lastLocation", 2}}));
}

TEST_F(SwipeWorldTest, TheEndsOfTheRowOnlySnapBack) {
    character->mapProgression.completedMaps = {"1_1", "1_2", "2_1"};
    character->exp = ExpOfLevel(20);
    character->lastLocation = 3;
    Enter();
    // At 800 px this is far over the 216 px limit, so distance is not what holds the screen at 3.
    Drag(900, 100);  // left, towards a location that does not exist
    EXPECT_EQ(ShownScreen(), 3);

    character->lastLocation = 0;
    pager->lastIndex = -1;
    Enter();
    // Entering can move the character out of the castle, and then the drag below would not start
    // from the first location; hence the hard stop.
    ASSERT_EQ(ShownScreen(), 0);
    Drag(100, 900);  // right, from the first location
    EXPECT_EQ(ShownScreen(), 0);
    EXPECT_EQ(pager->currentIndex, 0);
}

TEST_F(SwipeWorldTest, ALockedNextLocationShakesTheScreenAndKeepsTheIndex) {
    // Without quest 2 the Hollows at index 2 are locked, while the maps and the castle stay as the
    // fixture set them.
    character->questLog.completedQuests.clear();
    Enter();
    ForgetToasts();
    Settle();
    const size_t postsBefore = Requests().size();
    // The badge is hidden and the map name blanked by hand, so the values checked after the drag
    // can only have been written by the snap-back.
    auto* badge = registry->topBar->MapChangeBadgeWidget();
    badge->gameObject()->SetActive(false);
    registry->topBar->mapNameText->SetText("");

    // The tween is checked before any time is run, because the shake is short and would be over
    // after the waits below.
    engine::EventSystem::Drag(pager->contentPanel.get(), {900, 900}, {300, 900}, 3);
    EXPECT_TRUE(engine::tween::IsTweening(pager->widgets[1]->gameObject()));
    test.RunFor(0.3f);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Locked! Complete all locations first!"}));
    EXPECT_EQ(Toasts()[0].second, engine::ToastType::Error);
    EXPECT_EQ(pager->currentIndex, 1);
    EXPECT_EQ(ShownScreen(), 1);
    // The snap-back refreshed what hangs on the location all the same.
    EXPECT_EQ(MapName(), "Vale");
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(badge->mapText->text(), "Vale");
    // With the 0.3 s above, 1.3 s have passed since the drag; by then the shake must have left the
    // scale at exactly one.
    test.RunFor(1);
    EXPECT_EQ(pager->widgets[1]->transform().localScale, engine::Vector3::One());
    const auto after = Requests();
    // The loop below checks nothing if the request list has become shorter, so its length is
    // asserted first. Other requests may arrive after the drag; only a location save is ruled out.
    ASSERT_GE(after.size(), postsBefore);
    for (size_t i = postsBefore; i < after.size(); ++i) EXPECT_NE(after[i].path, kLastLocation);
}

TEST_F(SwipeWorldTest, TheCastleAtEntryFollowsWhoHoldsIt) {
    struct Case {
        const char* owner;
        int shown;
        bool message;
    };
    // The guild's own castle is shown without a save. Another owner and "None" are treated alike:
    // the character is put on location 1, one save is posted and the message appears.
    for (const Case& c : {Case{"Frostveil", 0, false}, Case{"Flameborn", 1, true}, Case{"None", 1, true}}) {
        SCOPED_TRACE(c.owner);
        CastleOwner(c.owner);
        character->lastLocation = 0;
        pager->lastIndex = -1;
        Settle();
        // Saves from earlier cases stay in the log, so only the growth during this entry is
        // counted.
        const size_t before = BodiesOf(kLastLocation).size();
        ForgetToasts();
        Enter();
        EXPECT_EQ(ShownScreen(), c.shown);
        EXPECT_EQ(character->lastLocation, c.shown);
        EXPECT_EQ(BodiesOf(kLastLocation).size() - before, c.shown == 0 ? 0u : 1u);
        EXPECT_EQ(ToastTexts(), c.message ? std::vector<std::string>{"Your guild not owning Guild Castle in this week."}
                                          : std::vector<std::string>{});
        EXPECT_EQ(MapName(), c.shown == 0 ? "Guild Castle" : "Vale");
    }
}

TEST_F(SwipeWorldTest, AFailedCastleCheckLeavesTheShownLocationInCharge) {
    Enter();
    // The reply is replaced after Enter, so only the check made by the drag towards the castle
    // fails. Unlike a castle held by others, a failed check brings no toast.
    server.SetReply("/guild/active-gw", 500, "boom");
    ForgetToasts();
    Drag(100, 900);
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_EQ(character->lastLocation, 1);
    // The index names the shown location again, so the next drag counts from it.
    EXPECT_EQ(pager->currentIndex, 1);
    EXPECT_TRUE(ToastTexts().empty());
    // This proves the index was put back: counted from 1 the drag ends on 2, but an index left at
    // 0 would end on 1.
    Drag(900, 100);
    EXPECT_EQ(ShownScreen(), 2);
}

TEST_F(SwipeWorldTest, AFailedCastleCheckAtEntryShowsTheFirstLocationSilently) {
    // Here the failure is in place before Enter. The result is the same move to location 1 and
    // single save as for a lost castle, but without the message.
    server.SetReply("/guild/active-gw", 500, "boom");
    character->lastLocation = 0;
    ForgetToasts();
    Enter();
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_EQ(character->lastLocation, 1);
    EXPECT_EQ(BodiesOf(kLastLocation).size(), 1u);
    EXPECT_TRUE(ToastTexts().empty());
}

TEST_F(SwipeWorldTest, ASavedLocationOutsideTheWorldIsHeldToIt) {
    struct Case {
        int saved;
        int shown;
        const char* name;
    };
    // A number beyond either end is held to the nearest one: 99 becomes 3 and -3 becomes 0. The
    // corrected number is also posted. The second case can stay at 0 only because the fixture's
    // owner opens the castle.
    for (const Case& c : {Case{99, 3, "Reach"}, Case{-3, 0, "Guild Castle"}}) {
        SCOPED_TRACE(c.saved);
        character->lastLocation = c.saved;
        pager->lastIndex = -1;
        Enter();
        EXPECT_EQ(ShownScreen(), c.shown);
        EXPECT_EQ(character->lastLocation, c.shown);
        EXPECT_EQ(BodiesOf(kLastLocation).back()["lastLocation"], c.shown);
        EXPECT_EQ(MapName(), c.name);
    }
}

TEST_F(SwipeWorldTest, TheFirstDragPassesTheFirstScreenTutorialStep) {
    character->tutorialStep = TutorialStep::FirstScreen;
    Enter();
    // Only 50 px, well under the 216 px needed to move, so the step is passed by dragging at all
    // and not by reaching another location.
    Drag(500, 450);
    EXPECT_EQ(character->tutorialStep, TutorialStep::PassedSwipeWorld);
    EXPECT_EQ(BodiesOf(kTutorialStep).size(), 1u);
}

TEST_F(SwipeWorldTest, MarkersNameTheNeighboursAndFollowTheFingerByAQuarter) {
    character->lastLocation = 2;
    Enter();
    auto* screen = pager->widgets[2].get();
    EXPECT_EQ(screen->nextLocationMarker->label->text(), "Reach");
    EXPECT_EQ(screen->prevLocationMarker->label->text(), "Vale");
    EXPECT_FALSE(pager->widgets[0]->prevLocationMarker);
    EXPECT_FALSE(pager->widgets[3]->nextLocationMarker);

    // The handlers are called directly so that positions can be read in the middle of a drag. A
    // finger 100 px to the left moves the panel by -100 and the marker by a quarter of that, -25;
    // the release puts the marker back to 0.
    engine::PointerEventData move{{500, 900}, {600, 900}, {-100, 0}};
    pager->OnDrag(move);
    EXPECT_EQ(pager->contentPanel->transform().anchoredPosition.x, -100);
    EXPECT_EQ(screen->nextLocationMarker->transform().anchoredPosition.x, -25);
    pager->OnEndDrag(move);
    EXPECT_EQ(screen->nextLocationMarker->transform().anchoredPosition.x, 0);
}

TEST(LocationLockTest, EachRuleInItsOrder) {
    SmallWorld world;
    auto character = std::make_shared<PlayerCharacter>();
    // IsLocked takes no argument and looks at the current character, so the test installs its own
    // and removes it at the end, before the next test can meet it.
    PlayerCharacter::SetInstance(character);
    const auto& hollows = *world.locations[2];
    struct Case {
        const char* what;
        int level;
        std::vector<std::string> maps;
        std::vector<CompletedQuest> quests;
        bool locked;
    };
    // The first row meets every condition and each later row breaks just one. Level 6 is enough
    // and 5 is not, and level 30 does not make up for a missing map.
    const Case cases[] = {
        {"all met", 6, {"1_1", "1_2"}, {{2, 99}}, false},
        {"a map of the previous location missing", 30, {"1_1"}, {{2, 99}}, true},
        {"level below", 5, {"1_1", "1_2"}, {{2, 99}}, true},
        {"required quest's chest not claimed", 6, {"1_1", "1_2"}, {{2, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character->exp = ExpOfLevel(c.level);
        character->mapProgression.completedMaps = c.maps;
        character->questLog.completedQuests = c.quests;
        EXPECT_EQ(hollows.IsLocked(), c.locked);
    }
    // Level 0 and the castle are never locked, whatever else is missing.
    character->exp = 0;
    character->mapProgression.completedMaps.clear();
    EXPECT_FALSE(world.locations[0]->IsLocked());
    EXPECT_FALSE(world.locations[1]->IsLocked());
    PlayerCharacter::SetInstance(nullptr);
}

class MapChangeBadgeTest : public WorldTest {};

TEST_F(MapChangeBadgeTest, ShowingItAgainRestartsItsHideTimer) {
    auto* badge = registry->topBar->MapChangeBadgeWidget();
    ASSERT_FALSE(badge->gameObject()->activeSelf());
    badge->SetInfo("Vale");
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    // The second showing comes at 2 s. A timer still running from the first would have hidden the
    // badge before the check at 4 s, given that the last check needs it gone within 3.2 s of a
    // showing.
    test.RunFor(2);
    badge->SetInfo("Hollows");
    EXPECT_EQ(badge->mapText->text(), "Hollows");
    test.RunFor(2);
    EXPECT_TRUE(badge->gameObject()->activeSelf());  // 4 s after the first showing
    test.RunFor(1.2f);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
}

}  // namespace
}  // namespace world_test
