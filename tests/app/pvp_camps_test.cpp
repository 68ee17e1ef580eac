// Other players' camps on the map, the card of a camp and the attack on it.
#include "tests/app/world_interface_fixture.h"

#include "battle/encounter.h"
#include "economy/loot_widget.h"
#include "engine/core/clock.h"
#include "model/assets_database.h"
#include "ui/server_time_countdown_timer_widget.h"
#include "ui/ui_inventory_item.h"
#include "world/expedition_swipe_world_controller.h"
#include "world/map_stage_points_controller.h"
#include "world/popup_pvp_player_camp.h"
#include "world/pvp_world_manager.h"
#include "world/world_pvp_player_camp.h"

#include <gtest/gtest.h>

namespace world_test {
namespace {

// Drives the map's camp slots and the camp card against scripted server answers. The fetch tests
// build a players reply here, ask the world manager for a location and read back which slots are
// lit; entries are named P0, P1 and so on, so a slot's text tells which entry it took. The card
// tests skip the fetch: they hand one rival to a popup kept in the registry, then check its texts,
// its cooldown and what an attack does to the character's timer and the current encounter. The
// location index written into a reply is independent of the one asked for, so the two can be made
// to disagree.
std::string PlayersReply(int count, int locationIndex, bool success = true) {
    std::string players;
    for (int i = 0; i < count; ++i)
        players += std::string(i ? "," : "") + R"({"id":"c-)" + std::to_string(i) + R"(","characterName":"P)" +
                   std::to_string(i) + R"(","prof":"Archer","exp":0,"guild":"None"})";
    return std::string(R"({"success":)") + (success ? "true" : "false") + R"(,"message":null,"data":{"players":[)" +
           players + R"(],"locationIndex":)" + std::to_string(locationIndex) + "}}";
}

class PvpCampsTest : public WorldTest {
protected:
    // The manager is looked up after the world has been entered and run for a second, and it is
    // searched for under the pager's object.
    PvpCampsTest() {
        Enter();
        test.RunFor(1);
        pvp = pager->gameObject()->GetComponentInChildren<PvpWorldManager>();
    }
    // Goes through the static current controller on each call, so no pointer to the points is kept
    // between calls.
    MapStagePointsController* Points() const {
        return UiController::currentExpeditionSwipeWorldController->mapStagePointsController.get();
    }
    // Inactive slots are skipped and slot order is kept, so one comparison checks who is shown,
    // how many and in what order.
    std::vector<std::string> ShownCamps() const {
        std::vector<std::string> names;
        for (const auto& camp : Points()->pvpPlayerCamps)
            if (camp->gameObject()->activeSelf()) names.push_back(camp->playerNameText->text());
        return names;
    }
    // Asks and then settles, so that the reply has been handled before the caller looks at the
    // slots.
    void Fetch(int locationIndex) {
        pvp->TryToGetPvpPlayersOnLocation(locationIndex);
        Settle();
    }

    PvpWorldManager* pvp = nullptr;
};

TEST_F(PvpCampsTest, TwentyPlayersFillTheFiveSlotsInOrderAndAskForTwentyOthers) {
    ASSERT_NE(pvp, nullptr);
    // The reply carries index 1, the location asked for below, so it is accepted. P5 to P19 find
    // no slot and are dropped.
    server.SetReply("/character/last-location-players", 200, PlayersReply(20, 1));
    Fetch(1);
    EXPECT_EQ(ShownCamps(), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4"}));
    const auto bodies = BodiesOf("/character/last-location-players");
    // The size is asserted first because the lines below index into the list; it also proves that
    // one fetch sends one request.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["instigatorId"], character->characterId);
    EXPECT_EQ(bodies[0]["maxCount"], 20);
    EXPECT_EQ(bodies[0]["locationIndex"], 1);
}

TEST_F(PvpCampsTest, AFailedEmptyOrLeftLocationsReplyChangesNothing) {
    // Two camps form the baseline. The refused replies carry five players or none, so applying one
    // by mistake would show up as a changed list.
    server.SetReply("/character/last-location-players", 200, PlayersReply(2, 1));
    Fetch(1);
    ASSERT_EQ(ShownCamps(), (std::vector<std::string>{"P0", "P1"}));
    struct Case {
        const char* what;
        int status;
        std::string body;
    } cases[] = {
        {"a location left meanwhile", 200, PlayersReply(5, 2)},
        {"a failed reply", 200, PlayersReply(5, 1, false)},
        {"a server error", 500, R"({"success":false,"message":"down","data":null})"},
        {"no players", 200, PlayersReply(0, 1)},
    };
    // Each case asks for location 1 again. The first gets a well-formed reply for location 2,
    // which must be ignored as out of date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the empty toast list below speaks for this fetch alone: these
        // refusals are silent to the player.
        ForgetToasts();
        server.SetReply("/character/last-location-players", c.status, c.body);
        Fetch(1);
        EXPECT_EQ(ShownCamps(), (std::vector<std::string>{"P0", "P1"}));
        EXPECT_TRUE(ToastTexts().empty());
    }
}

class PvpCardTest : public WorldTest {
protected:
    PvpCardTest() {
        assets = engine::GameObject::Create("AssetsDatabase")->AddComponent<AssetsDatabase>();
        assets->guildAssets = {GuildAsset{Guild::Flameborn, "Flameborn", "Children of the flame.", "", ""}};
        auto rewards = std::make_shared<WorldPvpRewardsTemplate>();
        // The unknown name stands in the middle on purpose. If chances were matched by shown
        // position instead of by reward, the second slot would read 50% where the arrows' 60%
        // belongs.
        rewards->rewards = {{"Gold Coin", 150, 100}, {"No Such Thing", 1, 50}, {"Arrow", 3, 60}};
        assets->worldPvpRewardsTemplate = rewards;
        // Guild texts and the rewards template are set before this call, so the database is
        // initialized with them in place.
        assets->Initialize();
        popup = PopupPvpPlayerCampPrefab(canvas, 3);
        // The camp's tap is given no popup; registering this one lets the tap open it.
        registry->popupPvpPlayerCamp = popup;
        test.Step();
        rival.id = "c-rival";
        rival.characterName = "Rival";
        rival.prof = CharacterProf::Archer;
        rival.exp = ExpOfLevel(9);
        rival.guild = Guild::None;
        character->playerInventory.weaponEqItem = Stack(game::testing::items::kSword);
    }
    // The database object was made by this fixture outside the canvas, so the fixture destroys it
    // itself.
    ~PvpCardTest() override { engine::Destroy(assets->gameObject()); }

    AssetsDatabase* assets = nullptr;
    PopupPvpPlayerCamp* popup = nullptr;
    CharacterEntity rival;
};

TEST_F(PvpCardTest, TheCampsTapShowsTheCardWithTheRewardsChances) {
    auto* camp = WorldPvpPlayerCampPrefab(canvas, "camp");
    camp->SetInfo(rival);
    // The popup gets the rival only through the tap, so this covers the whole way from the camp's
    // stored entity to the card.
    camp->HandleOnTap();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->profLevelText->text(), "Archer lv. 9");
    EXPECT_EQ(popup->characterNameText->text(), "Rival");
    EXPECT_EQ(popup->currentCharacterEntity.id, "c-rival");
    // The unknown item is left out; each shown slot keeps its own reward's chance.
    const auto& items = popup->lootWidget->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->qty, 150);
    EXPECT_EQ(items[1]->qty, 3);
    EXPECT_EQ(popup->lootWidget->lootSlots[0]->secondaryLabelText->text(), "100%");
    EXPECT_EQ(popup->lootWidget->lootSlots[1]->secondaryLabelText->text(), "60%");
}

TEST_F(PvpCardTest, GuildTextsAndTheOwnGuildBadge) {
    struct Case {
        Guild theirs;
        Guild own;
        const char* name;
        const char* desc;
        bool badge;
    } cases[] = {
        {Guild::None, Guild::None, "No guild", "This player not belongs to any guild yet.", false},
        {Guild::None, Guild::Frostveil, "No guild", "This player not belongs to any guild yet.", false},
        {Guild::Flameborn, Guild::Flameborn, "Flameborn", "Children of the flame.", true},
        {Guild::Flameborn, Guild::Frostveil, "Flameborn", "Children of the flame.", false},
    };
    // One popup serves all cases, so each SetInfo must overwrite the texts and badge left by the
    // previous one. Two players without a guild do not count as guild mates: None against None
    // shows no badge.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.badge ? " own" : ""));
        rival.guild = c.theirs;
        character->guild = c.own;
        popup->SetInfo(rival);
        EXPECT_EQ(popup->guildNameText->text(), c.name);
        EXPECT_EQ(popup->guildDescText->text(), c.desc);
        EXPECT_EQ(popup->yourGuildBadge->activeSelf(), c.badge);
    }
}

TEST_F(PvpCardTest, TheCooldownCountsDownOnTheCardWhileTheKeyHoldsATime) {
    popup->SetInfo(rival);
    EXPECT_FALSE(popup->timerWrapper->activeSelf());
    const auto end = engine::DateTime::Now().AddMinutes(12);
    character->timer.SetTime("world_pvp", end);
    popup->SetInfo(rival);
    ASSERT_TRUE(popup->timerWrapper->activeSelf());
    // The countdown text is read only after a frame has run with the timer shown.
    test.Step();
    const std::string shown = popup->serverTimeCountdownTimerWidget->countdownText->text();
    // The real clock may pass a second between setting the end and drawing the text, so both
    // values are accepted.
    EXPECT_TRUE(shown == "00h:12m:00s" || shown == "00h:11m:59s") << shown;
}

TEST_F(PvpCardTest, TheAttackUnderTheLevelCooldownAndBattleRules) {
    struct Case {
        const char* what;
        int level;
        bool coolingDown;
        int hp;
        std::vector<std::string> toasts;
        bool started;
    } cases[] = {
        {"level 9", 9, false, 100, {"Pvp is allowed from level 10."}, false},
        {"on cooldown", 12, true, 100, {"You can fight pvp once every 30 minutes."}, false},
        // Checked before the cooldown: a refused start costs nothing.
        {"too weak to fight", 10, false, 5, {}, false},
        {"level 10", 10, false, 100, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        character->exp = ExpOfLevel(c.level);
        character->currentHp = c.hp;
        // The cooldown case leaves its key behind, so it is removed before each case and set again
        // only where wanted.
        character->timer.RemoveTime("world_pvp");
        if (c.coolingDown) character->timer.SetTime("world_pvp", engine::DateTime::Now().AddMinutes(5));
        encounters->ClearEncounter();
        popup->SetInfo(rival);
        // Comes after SetInfo, so only what HandleAttack says is compared.
        ForgetToasts();
        const auto before = engine::DateTime::Now();
        popup->HandleAttack();
        // The weak case lists no toasts, which skips this comparison; its refusal is judged by the
        // missing encounter and the untouched timer.
        if (!c.toasts.empty()) EXPECT_EQ(ToastTexts(), c.toasts);
        if (c.started) {
            const auto end = character->timer.GetTime("world_pvp");
            // The end is set at some moment between the two clock readings, so it must lie between
            // each reading plus 30 minutes.
            EXPECT_GE(end, before.AddMinutes(30));
            EXPECT_LE(end, engine::DateTime::Now().AddMinutes(30));
            ASSERT_NE(encounters->currentEncounter, nullptr);
            EXPECT_TRUE(encounters->currentEncounter->isWorldPvpBattle);
            ASSERT_EQ(encounters->currentEncounter->pvpEnemies.size(), 1u);
            EXPECT_EQ(encounters->currentEncounter->pvpEnemies[0]->characterName, "Rival");
        } else {
            EXPECT_EQ(encounters->currentEncounter, nullptr);
            // A key without a time reads as a default DateTime. The cooldown case is left out
            // because the test set that key itself.
            if (!c.coolingDown) EXPECT_EQ(character->timer.GetTime("world_pvp"), engine::DateTime());
        }
    }
}

}  // namespace
}  // namespace world_test
