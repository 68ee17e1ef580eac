/*
 * Drives the guild screens through canned HTTP replies and reads the result back from the widgets'
 * texts, fills and active flags. The fixture builds the assets, the UI registry and the panel,
 * then sets default replies for the war points and the active war. A test overrides replies where
 * it needs to, opens the panel, picks a guild and then a tab, and calls Settle before reading what
 * a request filled in. Time comes from a fake clock, so countdowns and cooldowns can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/date_time.h"
#include "engine/frontend/ui_driver.h"
#include "engine/ui/image.h"
#include "model/assets_database.h"
#include "net/character_entity.h"
#include "social/guild_info_widget.h"
#include "social/guild_member_widget.h"
#include "social/guild_panel.h"
#include "social/guild_war_panel.h"
#include "social/guild_war_points_widget.h"
#include "social/guild_war_progress_widget.h"
#include "social/guild_war_versus_widget.h"
#include "social/last_guild_war_widget.h"
#include "social/popup_guild_assigment.h"
#include "tests/support/player_fixture.h"
#include "ui/notifications_controller.h"
#include "ui/pagination_widget.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/locked_timer_widget.h"

namespace {

using namespace game;
using engine::json::Json;

// The data is pasted in as raw JSON, so callers pass a finished object; a plain string would need
// its own quotes.
std::string Envelope(const std::string& data) { return R"({"success":true,"message":null,"data":)" + data + "}"; }
constexpr const char* kFailure = R"({"success":false,"message":"fault","data":null})";

// Names go in unescaped, so they must not contain quotes or backslashes. Member("M1", 0, 1) gives
// the id "m-M1" with 0 exp and 1 war point; prof and guild are the same for every member.
std::string Member(const std::string& name, int exp, int warPoints) {
    return R"({"id":"m-)" + name + R"(","characterName":")" + name + R"(","prof":"Knight","exp":)" + std::to_string(exp) +
           R"(,"warPoints":)" + std::to_string(warPoints) + R"(,"guild":"Frostveil"})";
}

std::string War(int points, bool isWin, const std::vector<std::string>& enemies) {
    std::string list;
    // The comma goes before each entry except the first, so no enemies yields a valid empty array
    // and two yield "a","b".
    for (const auto& e : enemies) list += (list.empty() ? "\"" : ",\"") + e + "\"";
    return R"({"guild":"Flameborn","warPoints":)" + std::to_string(points) + R"(,"instigatorId":"c1","allies":[],"enemies":[)" +
           list + R"(],"isWin":)" + (isWin ? "true" : "false") + R"(,"character":)" + Member("Aldric", 0, 5) + "}";
}

class GuildPanelTest : public game::testing::PlayerTest {
protected:
    GuildPanelTest() {
        character->characterName = "Aldric";
        character->guild = Guild::Flameborn;
        auto* assets = engine::GameObject::Create("assets")->AddComponent<AssetsDatabase>();
        assets->guildAssets = {GuildAsset{Guild::Flameborn, "Flameborn", "Fire guild", "bg_fire", "emblem_fire"},
                               GuildAsset{Guild::Frostveil, "Frostveil", "Ice guild", "bg_ice", "emblem_ice"}};
        assets->Initialize();
        auto* root = engine::GameObject::Create("UiController");
        registry = root->AddComponent<UiController>();
        panel = GuildPanelPrefab(root, "guildPanel");
        registry->guildPanel = panel;
        // These defaults cover the two requests behind the overview, so tests about other views
        // can open the panel without setting them. SetReply with the same path replaces them.
        server.SetReply("/guild/war-points", 200, Envelope(R"({"Flameborn":1500,"Frostveil":500})"));
        server.SetReply("/guild/active-gw", 200,
                        Envelope(R"({"id":"w","startAt":"2025-01-01T00:00:00Z","endAt":"2025-01-03T04:05:06Z",)"
                                 R"("durationDays":7,"gcOwner":"None"})"));
        test.Step();
    }

    bool LoaderShown() const { return NotificationsController::Instance()->globalLoader->activeSelf(); }
    // Lists all rows, filled or not. Unused member rows stay in the list with the name "---", so a
    // short page still gives ten entries.
    std::vector<std::string> MemberNames() const {
        std::vector<std::string> out;
        for (const auto& row : panel->guildMemberWidgets) out.push_back(row->nameText->text());
        return out;
    }
    // War rows that aren't needed are switched off instead of blanked, so only active ones count
    // here. Reading all of them would bring in text from an earlier page.
    std::vector<std::string> WarRows() const {
        std::vector<std::string> out;
        for (const auto& row : panel->lastGuildWarWidgets)
            if (row->gameObject()->activeSelf()) out.push_back(row->warPointsWidget->textLabel->text());
        return out;
    }

    // The clock is declared before scopedClock, so it is built first and destroyed last, and the
    // scope never refers to a dead clock. Time moves only when a test calls Advance.
    engine::FakeClock clock{engine::DateTime::FromUnixTimeMilliseconds(1'735'689'600'000)};  // 2025-01-01 UTC
    engine::ScopedClock scopedClock{clock};
    engine::UiDriver ui{test.engine()};
    UiController* registry = nullptr;
    GuildPanel* panel = nullptr;
};

TEST_F(GuildPanelTest, TheOverviewShowsBothGuildsPointsAndTheWarsEnd) {
    panel->Open();
    Settle();
    EXPECT_TRUE(panel->guildsInfoWrapper->activeSelf());
    EXPECT_FALSE(panel->guildInsideWrapper->activeSelf());
    // The bar shortens thousands, so 1500 reads "1.50K" while 500 stays as it is; the cards below
    // show the plain number. The fill is red's share of the total: 1500 / (1500 + 500) = 0.75.
    EXPECT_EQ(panel->guildWarProgressWidget->redGuildPointsText->text(), "1.50K");
    EXPECT_EQ(panel->guildWarProgressWidget->blueGuildPointsText->text(), "500");
    EXPECT_FLOAT_EQ(panel->guildWarProgressWidget->redGuildFill->fillAmount(), 0.75f);
    EXPECT_EQ(panel->guildInfoWidgetFlameborn->guildWarPointsWidget->textLabel->text(), "1500");
    EXPECT_EQ(panel->guildInfoWidgetFrostveil->guildWarPointsWidget->textLabel->text(), "500");
    test.Step();
    // The war ends on 2025-01-03 at 04:05:06 and the clock stands at midnight on 2025-01-01, which
    // leaves 2 days, 4 hours, 5 minutes and 6 seconds. The step above lets the timer write its
    // text.
    EXPECT_EQ(panel->guildWarTimer->countdownText->text(), "02d:04h:05m:06s");
    EXPECT_FALSE(LoaderShown());

    // With no points on either side there is no share to work out (0 / 0), so the texts change but
    // the fill keeps its 0.75.
    server.SetReply("/guild/war-points", 200, Envelope(R"({"Flameborn":0,"Frostveil":0})"));
    panel->Open();
    Settle();
    EXPECT_EQ(panel->guildWarProgressWidget->redGuildPointsText->text(), "0");
    EXPECT_FLOAT_EQ(panel->guildWarProgressWidget->redGuildFill->fillAmount(), 0.75f) << "the bar is left as it was";

    // Both requests fail here, and the loader must still come down, or it would stay over the
    // screen.
    server.SetReply("/guild/war-points", 500, kFailure);
    server.SetReply("/guild/active-gw", 500, kFailure);
    panel->Open();
    Settle();
    EXPECT_FALSE(LoaderShown());
}

TEST_F(GuildPanelTest, OnlyTheOwnGuildsInsideViewOffersTheWarWithItsCooldown) {
    // The cooldown is in place before the panel opens, yet the other guild's view must not show
    // it. That separates "hidden because of the guild" from "hidden because nothing is running".
    character->timer.SetTime("gw_time", engine::DateTime::Now().AddHours(3));
    panel->Open();
    panel->guildInfoWidgetFrostveil->HandleOpen();
    EXPECT_EQ(panel->currentGuild, Guild::Frostveil);
    EXPECT_FALSE(panel->guildsInfoWrapper->activeSelf());
    EXPECT_TRUE(panel->guildInsideWrapper->activeSelf());
    EXPECT_EQ(panel->guildInfoWidget->title->text(), "Frostveil");
    EXPECT_FALSE(panel->guildWarButtonWrapper->activeSelf());
    EXPECT_FALSE(panel->gwLockedTimerWidget->gameObject()->activeSelf());

    // Opening again returns to the overview, where the cards can be tapped. This time the card is
    // reached through the UI driver, which also checks that its button is wired up.
    panel->Open();
    ASSERT_TRUE(ui.Tap("guildInfoWidgetFlameborn/HandleOpen").ok);
    EXPECT_EQ(panel->currentGuild, Guild::Flameborn);
    EXPECT_TRUE(panel->guildWarButtonWrapper->activeSelf());
    ASSERT_TRUE(panel->gwLockedTimerWidget->gameObject()->activeSelf());
    test.Step();
    EXPECT_EQ(panel->gwLockedTimerWidget->timerText->text(), "03h:00m:00s");

    // At the end the cooldown hides and its key goes, which the character's timers post.
    clock.Advance(engine::TimeSpan(3, 0, 1));
    // The clock has moved one second past the three hours, and it takes a step for the widget to
    // notice.
    test.Step();
    EXPECT_FALSE(panel->gwLockedTimerWidget->gameObject()->activeSelf());
    // A key that has been removed reads as a time with zero ticks.
    EXPECT_EQ(character->timer.GetTime("gw_time").Ticks(), 0);
    const auto timers = BodiesOf("/character/timer-update");
    ASSERT_FALSE(timers.empty());
    // gw_time was the only entry, so the posted list is empty. The message prints the whole body
    // if something else was still in it.
    EXPECT_EQ(timers.back()["timeEntries"], Json::array()) << timers.back().dump();
    EXPECT_TRUE(panel->guildWarButtonWrapper->activeSelf()) << "the button stays";
}

TEST_F(GuildPanelTest, TheWarButtonLeavesThePanelForTheGuildWar) {
    auto* war = GuildWarPanelPrefab(registry->gameObject(), "guildWarPanel");
    // The fixture registers only the guild panel, so the war panel has to be put in place before
    // the button can lead to it.
    registry->guildWarPanel = war;
    test.Step();
    panel->Open();
    panel->HandleOpenGuildInside(Guild::Flameborn);
    ASSERT_TRUE(ui.Tap("HandleOpenGuildWar").ok);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(war->gameObject()->activeSelf());
    // Going to war starts a four-hour cooldown. The frozen clock allows an exact comparison, and
    // both sides are taken in UTC so the machine's time zone plays no part.
    EXPECT_EQ(character->timer.GetTime("gw_time").ToUniversalTime(), engine::DateTime::UtcNow().AddHours(4));
}

TEST_F(GuildPanelTest, ACardWithoutGuildShowsTheEmptyCastle) {
    // The card comes straight from its prefab, with no guild set and no panel as its owner. Its
    // texts are therefore the empty state, and a tap has nothing to open.
    auto* card = engine::Instantiate(GuildInfoWidgetPrefab)->GetComponent<GuildInfoWidget>();
    test.Step();
    EXPECT_EQ(card->title->text(), "Nothing...");
    EXPECT_EQ(card->desc->text(), "No guild has reached this place yet...");
    card->HandleOpen();
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the card opens nothing when it was no panel's";
}

TEST_F(GuildPanelTest, TheInfoTabPagesTheFirstServerPageFiveAtATime) {
    std::string wars;
    // Points equal to the index make every row recognisable, so the expected texts check the order
    // as well as the count.
    for (int i = 1; i <= 7; ++i) wars += (i == 1 ? "" : ",") + War(i, true, {"Frost Knight [Lv. 12]"});
    // All seven wars arrive in one server page and the panel splits them itself: 7 at five per
    // page makes two pages, with 5 and 2 rows.
    server.SetReply("/guild/guild-wars/Flameborn/1", 200, Envelope(R"({"result":[)" + wars + R"(],"totalCount":7})"));
    panel->Open();
    panel->HandleOpenGuildInside(Guild::Flameborn);
    panel->HandleRenderInfoTab();
    Settle();
    EXPECT_EQ(WarRows(), (std::vector<std::string>{"+1", "+2", "+3", "+4", "+5"}));
    panel->paginationWidget->OnNextPage();
    Settle();
    // Only two rows are left; the other three must be switched off, or WarRows would still list
    // "+3" to "+5".
    EXPECT_EQ(WarRows(), (std::vector<std::string>{"+6", "+7"}));
    EXPECT_EQ(panel->paginationWidget->totalPagesText->text(), "2/2");
    EXPECT_EQ(BodiesOf("/guild/guild-wars/Flameborn/2").size(), 0u) << "only the first server page is asked";
}

TEST_F(GuildPanelTest, AFailedInfoTabClosesThePanel) {
    // Only the war list fails; the overview's replies still succeed, so the closing panel can be
    // put down to this request.
    server.SetReply("/guild/guild-wars/Flameborn/1", 500, kFailure);
    panel->Open();
    panel->HandleOpenGuildInside(Guild::Flameborn);
    panel->HandleRenderInfoTab();
    Settle();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(LoaderShown());
}

TEST_F(GuildPanelTest, AWarRowShowsItsFighterPointsResultAndOneBadgePerOpponent) {
    // The row is filled directly, without a request, so this checks only how it displays an
    // entity.
    auto row = panel->lastGuildWarWidgets[0];
    GuildWarEntity entity;
    entity.warPoints = 22;
    entity.isWin = false;
    // Six opponents against four badges covers the overflow. The first name carries a level tag
    // and gets the PvP icon, while plain "Cyclops" gets the PvE one.
    entity.enemies = std::vector<std::string>{"Frost Knight [Lv. 12]", "Cyclops", "a", "b", "c", "d"};
    CharacterEntity fighter;
    fighter.characterName = "Brenna";
    fighter.prof = CharacterProf::Knight;
    fighter.exp = 0;
    entity.character = fighter;
    row->SetInfo(entity);
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->nameText->text(), "Brenna");
    EXPECT_EQ(row->profLevelText->text(), "Knight lv. 1");
    // The points keep their plus sign and green colour although the war was lost; only the badge
    // tells the result.
    EXPECT_EQ(row->warPointsWidget->textLabel->text(), "+22");
    EXPECT_EQ(row->warPointsWidget->textLabel->color(), engine::Color(0, 1, 0, 1));
    EXPECT_FALSE(row->winBadge->activeSelf());
    EXPECT_TRUE(row->loseBadge->activeSelf());
    ASSERT_EQ(row->versusWidgets.size(), 4u) << "more opponents than badges: the rest are not shown";
    EXPECT_EQ(row->versusWidgets[0]->icon->sprite(), row->versusWidgets[0]->iconPvp);
    EXPECT_EQ(row->versusWidgets[1]->icon->sprite(), row->versusWidgets[1]->iconPve);
    EXPECT_EQ(row->versusWidgets[1]->label->text(), "Cyclops");
    for (const auto& badge : row->versusWidgets) EXPECT_TRUE(badge->gameObject()->activeSelf());

    // Filling the same row again with fewer opponents must hide the badges left over from the
    // first call, since the widgets are reused.
    entity.enemies = std::vector<std::string>{"Cyclops"};
    row->SetInfo(entity);
    EXPECT_TRUE(row->versusWidgets[0]->gameObject()->activeSelf());
    EXPECT_FALSE(row->versusWidgets[1]->gameObject()->activeSelf());
}

TEST_F(GuildPanelTest, MembersComePagedByTheServerTenAPage) {
    // Builds one server page of members from..to. Each page reports the full count of 23, from
    // which three pages of ten follow; the points equal the member's number.
    auto page = [](int from, int to) {
        std::string members;
        for (int i = from; i <= to; ++i) members += (i == from ? "" : ",") + Member("M" + std::to_string(i), 0, i);
        return Envelope(R"({"id":"Frostveil","guild":"Frostveil","warPoints":500,"members":[)" + members +
                        R"(],"totalCount":23})");
    };
    server.SetReply("/guild/guild-details/Frostveil/1", 200, page(1, 10));
    server.SetReply("/guild/guild-details/Frostveil/2", 200, page(11, 20));
    server.SetReply("/guild/guild-details/Frostveil/3", 200, page(21, 23));
    panel->Open();
    panel->HandleOpenGuildInside(Guild::Frostveil);
    panel->HandleRenderMembersTab();
    // Read before Settle on purpose: the rows are blanked in the call itself, so names from an
    // earlier view don't linger while the request runs.
    EXPECT_EQ(MemberNames(), std::vector<std::string>(10, "---")) << "cleared at once";
    Settle();
    EXPECT_EQ(MemberNames().front(), "M1");
    EXPECT_EQ(MemberNames().back(), "M10");
    EXPECT_EQ(panel->guildMemberWidgets[0]->profLevelText->text(), "Knight lv. 1");
    EXPECT_EQ(panel->guildMemberWidgets[0]->warPointsWidget->textLabel->text(), "1");
    // Unlike the war list, each step here asks the server for its own page, so Settle is needed
    // before the new names can be read.
    panel->paginationWidget->OnNextPage();
    Settle();
    EXPECT_EQ(MemberNames().front(), "M11");
    panel->paginationWidget->OnNextPage();
    Settle();
    // The last page holds 23 - 20 = 3 members. resize fills the expected list up to ten with the
    // placeholder, as the panel does with its rows.
    std::vector<std::string> last = {"M21", "M22", "M23"};
    last.resize(10, "---");
    EXPECT_EQ(MemberNames(), last);
    // Index 3 is the first row without a member; its points label is hidden, not set to zero.
    EXPECT_FALSE(panel->guildMemberWidgets[3]->warPointsWidget->gameObject()->activeSelf());
    EXPECT_EQ(panel->paginationWidget->totalPagesText->text(), "3/3");
}

TEST_F(GuildPanelTest, AFailedMemberCountGivesNoMembers) {
    server.SetReply("/guild/guild-details/Frostveil/1", 500, kFailure);
    panel->Open();
    panel->HandleOpenGuildInside(Guild::Frostveil);
    panel->HandleRenderMembersTab();
    Settle();
    EXPECT_EQ(MemberNames(), std::vector<std::string>(10, "---"));
    // Without a count there are no pages at all, not one empty page.
    EXPECT_EQ(panel->paginationMembers->TotalPages(), 0);
}

// Opens the assignment popup as the game's hub does.
class AssignmentHub : public PopupController {
public:
    // Passes the guild straight on to the popup, and does nothing when none has been set.
    void ShowGuildAssigmentPopup(Guild guild) override {
        if (auto* p = guildAssigmentPopup.get()) p->SetInfo(guild);
    }
};

TEST_F(GuildPanelTest, TheAssignedGuildIsAnnouncedOnItsCard) {
    auto* hubObject = engine::GameObject::Create("PopupController");
    auto* hub = hubObject->AddComponent<AssignmentHub>();
    hub->guildAssigmentPopup = PopupGuildAssigmentPrefab(hubObject, "guildAssigmentPopup");
    test.Step();
    // The fixture's character already belongs to Flameborn, so the guild is reset; otherwise the
    // later check for Flameborn would prove nothing.
    character->guild = Guild::None;
    character->exp = 100000;

    // The first reply succeeds but names no guild. That must leave the character unchanged, show
    // no popup and still take the loader down.
    server.SetReply("/guild/assign-to-guild", 200, Envelope(R"({"result":"None"})"));
    auto none = character->TryToAssignToGuild();
    Settle();
    EXPECT_FALSE(hub->guildAssigmentPopup->gameObject()->activeSelf());
    EXPECT_EQ(character->guild, Guild::None);
    EXPECT_FALSE(LoaderShown());

    // The same path now answers with a guild, so the second attempt takes the other branch: the
    // character gets the guild and the hub shows the popup.
    server.SetReply("/guild/assign-to-guild", 200, Envelope(R"({"result":"Flameborn"})"));
    auto assigned = character->TryToAssignToGuild();
    Settle();
    auto* popup = hub->guildAssigmentPopup.get();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(character->guild, Guild::Flameborn);
    // Read by path through the driver, so this also checks that the popup contains a card filled
    // for the assigned guild.
    EXPECT_EQ(ui.Text("guildAssigmentPopup/guildInfoWidget/title"), "Flameborn");
    EXPECT_TRUE(BodiesOf("/character/base-update").empty()) << "the server recorded it already";
    ASSERT_TRUE(ui.Tap("guildAssigmentPopup/OverrideClose").ok);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
