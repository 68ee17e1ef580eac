/*
 * Checks the world map panel over thirteen locations: its pages and badges, opening and closing
 * it, and what a tap on a badge does. The fixture lengthens the small world before the interface
 * is built, then enters at location 1. Tests fill the map with ToggleWorldMap or SetInfo, tap
 * badges by index, and read the pager's screen, the toasts, the sounds and the bodies posted to
 * two character endpoints. Where a tap moves to a location or refreshes it, Settle and one more
 * frame come before the reads.
 */
#include "tests/app/world_interface_fixture.h"

#include "app/main_interface_controller.h"
#include "ui/pagination_widget.h"
#include "world/world_map_location_widget.h"
#include "world/world_map_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace world_test {
namespace {

constexpr const char* kBaseUpdate = "/character/base-update";
constexpr const char* kLastLocation = "/character/last-location-update";

// Adds the long world and a character who may enter the Hollows but neither the castle nor Reach.
class WorldMapTest : public WorldTest {
protected:
    WorldMapTest() : WorldTest(false) {
        // Thirteen locations: the small world and nine more after it, open from level 0.
        for (int i = 4; i < 13; ++i) {
            auto location = std::make_shared<SwipeWorldLocationTemplate>();
            location->locationName = "Far " + std::to_string(i);
            world.locations.push_back(location);
        }
        // The base constructor filled the database with four locations, so the longer list has to
        // replace them. This must come before Build, so that the interface is made for all
        // thirteen.
        database->templates.assign(world.locations.begin(), world.locations.end());
        Build();
        map = registry->worldMapPanel.get();
        character->mapProgression.completedMaps = {"1_1", "1_2"};
        // Quest 2 is what the Hollows require. Together with level 8 and Vale's finished maps it
        // leaves that badge without a padlock.
        character->questLog.completedQuests = {{2, 99}};
        // The character belongs to Frostveil, so with this owner the castle counts as held by
        // others.
        CastleOwner("Flameborn");
        Enter();
    }
    // The index runs over all locations, not over the places on one page: the thirteenth is 12
    // even when it is alone on page two.
    WorldMapLocationWidget* Badge(size_t i) const { return map->worldMapItemWidgets[i].get(); }
    std::vector<size_t> ShownBadges() const {
        std::vector<size_t> shown;
        for (size_t i = 0; i < map->worldMapItemWidgets.size(); ++i)
            if (Badge(i)->gameObject()->activeSelf()) shown.push_back(i);
        return shown;
    }

    WorldMapPanel* map = nullptr;
};

// Twelve badges fit on a page, so thirteen locations give a full first page and a second one with
// only number 12. The current location, 1, carries the arrow and the active colour.
TEST_F(WorldMapTest, ThirteenLocationsMakeTwoPages) {
    map->ToggleWorldMap();
    ASSERT_TRUE(map->gameObject()->activeSelf());
    EXPECT_EQ(ShownBadges().size(), 12u);
    EXPECT_EQ(map->paginationWidget->totalPagesText->text(), "1/2");
    EXPECT_TRUE(Badge(1)->activeArrow->activeSelf());
    EXPECT_EQ(Badge(1)->badgeBg->color(), Badge(1)->badgeBgColorActive);
    EXPECT_FALSE(Badge(2)->activeArrow->activeSelf());
    EXPECT_TRUE(Badge(3)->padlock->activeSelf());  // level 18
    // Level 8 meets the 6 required, and the required quest is done.
    EXPECT_FALSE(Badge(2)->padlock->activeSelf());
    map->paginationWidget->OnNextPage();
    test.Step();
    EXPECT_EQ(ShownBadges(), (std::vector<size_t>{12}));
    EXPECT_EQ(Badge(12)->locationText->text(), "Far 12");
    EXPECT_EQ(Badge(12)->currentIndex, 12);
    EXPECT_EQ(map->paginationWidget->totalPagesText->text(), "2/2");
}

TEST_F(WorldMapTest, TheToggleClosesAnOpenMapWithoutRefilling) {
    map->ToggleWorldMap();
    // The mark shows whether the badges were filled again. It survives the closing toggle, and the
    // next opening writes "Hollows" over it.
    Badge(2)->locationText->SetText("marked");
    map->ToggleWorldMap();
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_EQ(Badge(2)->locationText->text(), "marked");
    map->ToggleWorldMap();
    EXPECT_EQ(Badge(2)->locationText->text(), "Hollows");
}

TEST_F(WorldMapTest, TheCityRefusesTheMap) {
    auto* main = engine::GameObject::Create("MainInterfaceController", canvas)->AddComponent<MainInterfaceController>();
    main->uiController = registry;
    main->cityView = engine::GameObject::Create("cityView", canvas, false);
    // Entering the city hides the pager and shows the city view; in that state the toggle answers
    // with a toast instead of opening the map.
    main->HandleEnterCity();
    EXPECT_FALSE(pager->gameObject()->activeSelf());
    EXPECT_TRUE(main->cityView->activeSelf());
    ForgetToasts();
    map->ToggleWorldMap();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{WorldMapPanel::InCityText}));
    EXPECT_FALSE(map->gameObject()->activeSelf());
    // The daily chain's go action opens it all the same.
    map->ShowWorldMap();
    EXPECT_TRUE(map->gameObject()->activeSelf());
    // The map must be closed again here, or the toggle after leaving the city would close it
    // instead of opening it.
    map->Close();
    main->HandleLeaveCity();
    EXPECT_FALSE(main->cityView->activeSelf());
    map->ToggleWorldMap();
    EXPECT_TRUE(map->gameObject()->activeSelf());
}

TEST_F(WorldMapTest, TappingTheCurrentLocationClosesRefreshesAndPostsTheBaseData) {
    map->ToggleWorldMap();
    // The name is blanked so that reading "Vale" afterwards proves a refresh and not just an old
    // text.
    registry->topBar->mapNameText->SetText("");
    Badge(1)->OnTap();
    Settle();
    test.Step();
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_EQ(MapName(), "Vale");
    ASSERT_EQ(BodiesOf(kBaseUpdate).size(), 1u);
    EXPECT_EQ(BodiesOf(kBaseUpdate)[0]["lastLocation"], 1);
    // Staying at the same location changes nothing to save, so only the base data is posted. The
    // move to location 2 below posts to both endpoints.
    EXPECT_TRUE(BodiesOf(kLastLocation).empty());

    map->ToggleWorldMap();
    Badge(2)->OnTap();
    Settle();
    test.Step();
    EXPECT_EQ(ShownScreen(), 2);
    EXPECT_EQ(BodiesOf(kLastLocation).back()["lastLocation"], 2);
    EXPECT_EQ(BodiesOf(kBaseUpdate).back()["lastLocation"], 2);
}

TEST_F(WorldMapTest, TheCastleNotHeldMovesToTheFirstLocation) {
    // Starts from location 2, so that ending at 1 can be told apart from not having moved at all.
    // The saved location must follow the shown screen.
    character->lastLocation = 2;
    pager->SetActiveScreen(2);
    Settle();
    map->ToggleWorldMap();
    ForgetToasts();
    Badge(0)->OnTap();
    Settle();
    test.Step();
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_EQ(ShownScreen(), 1);
    EXPECT_EQ(character->lastLocation, 1);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{SwipeWorld::CastleNotOwnedText}));
}

TEST_F(WorldMapTest, ALockedBadgeSaysWhyWithAnExtraErrorSound) {
    struct Case {
        int level;
        const char* text;
    };
    // Reach needs level 18. At level 10 the level is the first reason given; at 30 it is met and
    // the missing map remains, which gives the general text.
    for (const Case& c : {Case{10, "Your level is too low. Required 18 level to access this location."},
                          Case{30, SwipeWorld::LockedText}}) {
        SCOPED_TRACE(c.level);
        character->exp = ExpOfLevel(c.level);  // the Hollows' map "2_1" is missing either way
        // Works out the badges again for the new level without opening the map, so each case taps
        // a lock that matches its character.
        map->SetInfo();
        ASSERT_TRUE(Badge(3)->isLocked);
        ForgetToasts();
        // Cleared just before the tap, so the count of two belongs to this tap alone.
        engine::Audio::ClearPlayed();
        Badge(3)->OnTap();
        EXPECT_EQ(ToastTexts(), (std::vector<std::string>{c.text}));
        const auto clips = ClipsPlayed();
        // The notification's and one more.
        EXPECT_EQ(std::count(clips.begin(), clips.end(), "ui_error"), 2);
        EXPECT_EQ(ShownScreen(), 1);
    }
}

}  // namespace
}  // namespace world_test
