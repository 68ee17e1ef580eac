// The idle-life map against the stand-in server's "zl_room": entering from the popup, the scene's
// set-up, walking, leaving and losing the room.
#include "app/popup_controller_prefab.h"
#include "app/zanth_life_scene.h"
#include "battle/battle_state.h"
#include "battle/character_base_controller.h"
#include "battle/character_camera_follow.h"
#include "battle/character_movement.h"
#include "battle/character_ui_controller.h"
#include "battle/encounter.h"
#include "battle/encounter_manager.h"
#include "battle/grid_cell.h"
#include "battle/grid_manager.h"
#include "engine/core/engine.h"
#include "engine/frontend/ui_driver.h"
#include "social/popup_zanth_life.h"
#include "social/zanth_life_manager.h"
#include "social/zanth_life_on_grid_cell_action.h"
#include "social/zanth_life_spawner_manager.h"
#include "social/zanth_life_ui_manager.h"
#include "tests/social/rooms_live_support.h"
#include "ui/game_controller.h"
#include "ui/popup_controller.h"
#include "ui/ui_controller.h"
#include "world/hunting_tasks_panel.h"

#include <cstdlib>
#include <set>

namespace game::roomslive {
namespace {

// One server process state is shared by all tests of the suite. The pointer is set before the
// first fixture is constructed, which matters because the constructor passes it on to the base
// class.
testsupport::DevServer* lifeServer = nullptr;

// Keeps the loader's present state and a running count. The state alone could not tell one showing
// from a loader that was hidden and shown again.
struct LoaderFeedback : RecordingFeedback {
    bool loaderShown = false;
    int loaderShows = 0;
    void ShowGlobalLoader() override {
        loaderShown = true;
        ++loaderShows;
    }
    void HideGlobalLoader() override { loaderShown = false; }
};

constexpr const char* kCity = "CityTestScene";

// Runs the whole way from the city's popup through the room's join into the map scene. A test
// usually calls Enter, acts on the map, and compares what the server recorded for the session with
// what the scene shows. Because the server outlives each test, checks on the room's other players
// must allow for earlier visitors.
class ZanthLifeSceneTest : public RoomsLiveTest {
protected:
    ZanthLifeSceneTest() : RoomsLiveTest(lifeServer) {}
    static void SetUpTestSuite() { lifeServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete lifeServer;
        lifeServer = nullptr;
    }

    void SetUp() override {
        // The base set-up comes first, and the steps below then change the settings and the
        // character it works with.
        RoomsLiveTest::SetUp();
        // The error reports of a failed join go to the stand-in server too.
        GameSettings::Current().devApiBaseUrl = lifeServer->BaseUrl();
        // Hands out a pointer to a member of this fixture, so TearDown has to take it back before
        // the fixture is destroyed.
        player_feedback::Install(&loader);
        // These values return in the expected Join message, and the 120 health points also in the
        // avatar's health bar.
        character->prof = CharacterProf::Knight;
        character->exp = 0;
        character->currentHp = 120;
        auto* kept = engine::GameObject::Create("kept");
        kept->AddComponent<EncounterManager>();
        // The encounter is stored while the city is active and read after the map has loaded, so
        // its manager must survive the change of scene.
        engine::DontDestroyOnLoad(kept);
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        te.engine().RegisterScene(GameController::ZanthLifeSceneName, BuildZanthLifeScene);
        // An empty scene is enough: the tests look only at its name and at the map's objects being
        // gone.
        te.engine().RegisterScene(GameController::MainInterfaceSceneName, [] {});
        // Each load of the city makes a new popup controller, so PopupController::Instance()
        // should be asked for again after a change of scene and not kept.
        te.engine().RegisterScene(kCity, [] { engine::Instantiate(PopupControllerPrefab); });
        EnterCity();
    }
    void TearDown() override {
        player_feedback::Install(nullptr);
        RoomsLiveTest::TearDown();
    }

    std::string Scene() { return te.engine().ActiveSceneName(); }
    // A scene with the popups, standing in for the city view.
    void EnterCity() {
        // Also used in the middle of a test to get back from another scene. It loads the scene
        // directly and does not press the map's leave button, so no Leave is requested this way.
        te.engine().LoadScene(kCity);
        te.Step();
        te.Step();
    }
    ZanthLifeRoomHandler& Life() { return client->ZanthLifeRoomHandler(); }

    // Opens the popup and enters; true once the map has set itself up.
    bool Enter() {
        PopupController::Instance()->ShowZanthLifePopup();
        te.Step();
        EXPECT_TRUE(ui.Tap("HandleEnterZanthLife").ok);
        // The join goes through a real connection to the server, so this waits in real time
        // instead of stepping a fixed number of frames. The result is false if the map's manager
        // never appears.
        const bool entered = te.RunUntilReal([&] { return ZanthLifeManager::Instance() != nullptr; });
        // The interface shown by the map's start starts itself on the next frame.
        te.Step();
        return entered;
    }
    // Without a room there is no session to ask about, and the list is empty. The messages are
    // kept by session, so they go on counting when the player enters again with the same one.
    std::vector<Json> Sent() { return Life().room ? MessagesOf(Life().room->SessionId()) : std::vector<Json>{}; }
    // Waits for the session's message number `index` (from 0) and gives its payload.
    Json SentPayload(size_t index) {
        // Waits until index + 1 messages have arrived, so the access below stays in range. With no
        // room or too few messages it gives a null value, and the caller's comparison fails in
        // place of a crash.
        if (!Life().room || !ServerHas(Life().room->SessionId(), index + 1)) return Json();
        return Sent()[index]["payload"];
    }

    // Null outside the map scene. Own reads through it without a check, so call that only after
    // Enter has succeeded.
    ZanthLifeManager* Map() { return ZanthLifeManager::Instance(); }
    CharacterBaseController* Own() { return Map()->spawnerManager->playerCharacter.get(); }

    LoaderFeedback loader;
    engine::UiDriver ui{te.engine()};
};

TEST_F(ZanthLifeSceneTest, AFailedJoinLeavesThePlayerInTheCityWithTheRoomsErrorToast) {
    // Points the rooms at a local port where no connection is expected to succeed, then connects
    // again so that the client uses this address.
    GameSettings::Current().devRoomsEndpoint = "ws://127.0.0.1:1";
    client->RunConnect();
    PopupController::Instance()->ShowZanthLifePopup();
    te.Step();
    ASSERT_TRUE(ui.Tap("HandleEnterZanthLife").ok);
    EXPECT_TRUE(loader.loaderShown);
    ASSERT_TRUE(te.RunUntilReal([&] { return !loader.toasts.empty(); }));
    // The extra half second leaves time for a second toast or a late change of scene, either of
    // which the checks below would catch.
    te.RunFor(0.5f);
    ASSERT_EQ(loader.toasts.size(), 1u);
    EXPECT_EQ(loader.toasts[0].second, NotificationType::Error);
    EXPECT_FALSE(loader.loaderShown);
    EXPECT_FALSE(PopupController::Instance()->popupZanthLife->gameObject()->activeSelf());
    EXPECT_EQ(Scene(), kCity);
    // A failed join must leave no trace: neither an encounter that a later scene could take up nor
    // a half-open room.
    EXPECT_EQ(EncounterManager::Instance()->currentEncounter, nullptr);
    EXPECT_EQ(Life().room, nullptr);
}

TEST_F(ZanthLifeSceneTest, EnteringStoresTheMapsEncounterSendsTheOwnCharacterAndLoadsTheMap) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Scene(), GameController::ZanthLifeSceneName);
    EXPECT_FALSE(loader.loaderShown);
    // One showing for the whole entry: the loader must not be hidden and raised again between the
    // join and the map.
    EXPECT_EQ(loader.loaderShows, 1);
    const auto& encounter = EncounterManager::Instance()->currentEncounter;
    ASSERT_NE(encounter, nullptr);
    EXPECT_TRUE(encounter->isZanthLife);
    EXPECT_EQ(encounter->gridBackground, "castle");
    EXPECT_EQ(JoinsOf(Life().room->SessionId()).size(), 1u);
    // Message 0 of the session. Comparing the dumped text fixes the order of the fields and the
    // nulls for empty equipment as well as the values. The position sent is the origin, although
    // the avatar will stand elsewhere once the map has placed it.
    EXPECT_EQ(engine::json::Dump(SentPayload(0)),
              R"({"characterId":"c-own","type":"Join","objectValue":{"id":"c-own","characterName":"Aldric",)"
              R"("partyId":null,"isMultiplayerPlayer":false,"prof":"Knight","exp":0,"warPoints":0,"hairIndex":0,)"
              R"("hairColorIndex":0,"playerInventory":{"characterId":"c-own","helmet":null,"armor":null,)"
              R"("legs":null,"boots":null,"ring":null,"amulet":null,"weapon":null,"shield":null,"ammo":null,"items":[]},)"
              R"("battleBarItems":[],"skills":{"magic":0,"fist":0,"club":0,"sword":0,"axe":0,"distance":0,"shielding":0,)"
              R"("magicHits":0,"swordHits":0,"clubHits":0,"axeHits":0,"distanceHits":0,"shieldingHits":0},)"
              R"("guild":"Flameborn","currentHp":120,"maxHp":160,"position":{"x":0,"y":0,"z":0}}})");
    EXPECT_TRUE(loader.toasts.empty());
}

TEST_F(ZanthLifeSceneTest, TheMapSetsItselfUpAroundTheOwnAvatarAndAsksForThePlayers) {
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(ui.Find("ui")->activeSelf());
    GridManager* grid = Map()->gridManager.get();
    // The cells closed inside the border. One of them, {7, 4}, is where heartOfZanth is expected
    // further down, so moving that object means changing both places.
    std::set<std::pair<int, int>> blocked = {{4, 7}, {5, 7}, {6, 7}, {4, 8}, {5, 8}, {6, 8}, {1, 10}, {2, 10},
                                             {3, 10}, {7, 4}, {1, 13}, {4, 13}, {7, 13}, {8, 10}};
    for (int x = 0; x < grid->width; ++x)
        for (int y = 0; y < grid->height; ++y) {
            // The outermost row or column on each side is closed whatever the list says, so a cell
            // is walkable only if it is neither there nor in the list.
            const bool border = x == 0 || y == 0 || x == grid->width - 1 || y == grid->height - 1;
            EXPECT_EQ(grid->grid[x][y].walkable, !border && !blocked.count({x, y})) << x << "," << y;
        }
    EXPECT_EQ(ui.Find("heartOfZanth")->transform().position(), engine::Vector3(7, 4, 0));

    CharacterBaseController* own = Own();
    ASSERT_NE(own, nullptr);
    // The starting cell is not fixed, only its range: x from 3 to 5 and y from 3 to 4. The
    // distances below are therefore measured from the place actually taken.
    const engine::Vector3 at = own->transform().position();
    EXPECT_GE(at.x, 3);
    EXPECT_LE(at.x, 5);
    EXPECT_GE(at.y, 3);
    EXPECT_LE(at.y, 4);
    EXPECT_TRUE(own->characterMovement->isPlayer);
    EXPECT_EQ(own->characterUiController->nameText->text(), "Aldric");
    EXPECT_TRUE(own->characterUiController->healthBar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(own->characterUiController->healthBar->current(), 120);
    EXPECT_FLOAT_EQ(own->characterUiController->healthBar->max(), 160);
    // The camera must follow this very object, not merely some avatar with the same name.
    EXPECT_EQ(ui.Find("Main Camera")->GetComponent<CharacterCameraFollow>()->player.get(), own->gameObject());

    // The cells within 10 steps (across and up added) are offered, and no others.
    for (int x = 0; x < grid->width; ++x)
        for (int y = 0; y < grid->height; ++y) {
            // Only the distance counts, not whether the cell can be walked on. From (4, 4) the
            // blocked cell (7, 4) is 3 steps away and still marked, (4, 14) is exactly 10 and
            // marked, and (5, 14) is 11 and not.
            const int steps = std::abs(x - static_cast<int>(at.x)) + std::abs(y - static_cast<int>(at.y));
            EXPECT_EQ(grid->grid[x][y].gridCell->isAccessible, steps <= 10) << x << "," << y;
        }
    // Message 1, directly after Join: the map asks who else is there once it has been set up.
    EXPECT_EQ(engine::json::Dump(SentPayload(1)), R"({"characterId":"c-own","type":"GetPlayers","objectValue":null})");
}

TEST_F(ZanthLifeSceneTest, TheRoomsMessagesReachTheMapByTheirType) {
    ASSERT_TRUE(Enter());
    ZanthLifeSpawnerManager* spawner = Map()->spawnerManager.get();
    // Has the server send this session a message as if "c-cai" had written it. The type is passed
    // as Json, not as text, so that a number can be sent too.
    auto deliver = [&](const Json& type, const Json& value) {
        Post("/test/rooms/send", {{"roomId", Life().room->Id()},
                                  {"sessionId", Life().room->SessionId()},
                                  {"type", "zl_message"},
                                  {"payload", {{"characterId", "c-cai"}, {"type", type}, {"objectValue", value}}}});
    };
    deliver("Join", {{"id", "c-cai"}, {"characterName", "Cai"}, {"prof", "Knight"}});
    ASSERT_TRUE(te.RunUntilReal([&] { return spawner->GetPlayerById("c-cai") != nullptr; }));
    CharacterBaseController* cai = spawner->GetPlayerById("c-cai");
    // Puts Cai on a known cell first, since the Join above gives no position. The single cell of
    // the path then lies one step up, at (2, 3).
    cai->characterMovement->TeleportTo(engine::Vector3(2, 2, 0));
    deliver("Move", {{"path", Json::array({{{"x", 2}, {"y", 3}, {"walkable", true},
                                            {"worldPosition", {{"x", 2}, {"y", 3}, {"z", 0}}}, {"gCost", 10}, {"hCost", 0}}})}});
    ASSERT_TRUE(te.RunUntilReal([&] {
        return engine::Vector3::Distance(cai->transform().position(), engine::Vector3(2, 3, 0)) < 0.05f;
    }));
    // A type this client does not know changes nothing.
    deliver(7, {{"characterName", "Cai"}});
    // Sent after the unknown type, so once Cai has gone, that message has come through as well.
    // The sender's id says who leaves; the value carries just the name.
    deliver("Leave", {{"characterName", "Cai"}});
    ASSERT_TRUE(te.RunUntilReal([&] { return spawner->GetPlayerById("c-cai") == nullptr; }));
    // Players of earlier tests may still be in the shared room; only Cai is gone.
    for (const auto& avatar : spawner->players) EXPECT_NE(avatar->battleState->name, "Cai");
    // The own avatar keeps the first place while others come and go.
    EXPECT_EQ(spawner->players[0].get(), Own());
}

TEST_F(ZanthLifeSceneTest, AWalkIsSentWithItsPathAndItsEndRunsTheCellsAction) {
    ASSERT_TRUE(Enter());
    CharacterBaseController* own = Own();
    // The starting cell varies, so the walk is given a fixed one. FreeMoving follows the teleport
    // so that moving is offered from the new place.
    own->characterMovement->TeleportTo(engine::Vector3(4, 4, 0));
    Map()->FreeMoving();
    int triggered = 0;
    auto* mark = engine::GameObject::Create("mark")->AddComponent<ZanthLifeOnGridCellAction>();
    mark->position = {4, 6};
    // The callback keeps its own copy of the reference to the buttons but uses the counter of this
    // test by reference, so it must not run after the test body has ended.
    engine::Ref<ZanthLifeUiManager> buttons(Map()->uiManager.get());
    mark->onActionTriggered = [&triggered, buttons] {
        ++triggered;
        buttons->RegisterActionButtonTap([] {});
    };
    // Put in front of the map's own actions, so it would be met first if another one had the same
    // position.
    Map()->gridManager->zanthLifeOnGridCellActions.insert(Map()->gridManager->zanthLifeOnGridCellActions.begin(), mark);

    ASSERT_TRUE(ui.TapWorld(4, 6).ok);
    te.Step();
    ASSERT_TRUE(own->characterMovement->isMoving);
    // While the avatar walks, the marks are taken away, even from the cell it is heading for.
    EXPECT_FALSE(Map()->gridManager->grid[4][6].gridCell->isAccessible);
    // Message 2, after Join and GetPlayers. The path leaves out the starting cell (4, 4). Each
    // straight step adds 10 to gCost, giving 10 and 20, while hCost is what remains to the target,
    // 10 and then 0.
    EXPECT_EQ(engine::json::Dump(SentPayload(2)),
              R"({"characterId":"c-own","type":"Move","objectValue":{"path":[)"
              R"({"x":4,"y":5,"walkable":true,"worldPosition":{"x":4,"y":5,"z":0},"gCost":10,"hCost":10},)"
              R"({"x":4,"y":6,"walkable":true,"worldPosition":{"x":4,"y":6,"z":0},"gCost":20,"hCost":0}]}})");
    ASSERT_TRUE(te.RunUntil([&] { return !own->characterMovement->isMoving; }, 5));
    EXPECT_LT(engine::Vector3::Distance(own->transform().position(), engine::Vector3(4, 6, 0)), 0.05f);
    // The action runs once at the end of the walk. Its callback registers a tap, and that is what
    // makes the button visible.
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(ui.IsShown("HandleActionButtonTap"));
    // Standing at (4, 6), these cells are 8 and 2 steps away, so both are offered again: the marks
    // come back when the walk ends.
    EXPECT_TRUE(Map()->gridManager->grid[4][14].gridCell->isAccessible);
    EXPECT_TRUE(Map()->gridManager->grid[4][4].gridCell->isAccessible);

    // A walk to a cell without an action: the button is hidden and stays so.
    ASSERT_TRUE(ui.TapWorld(6, 5).ok);
    te.Step();
    // Checked after one frame, with the walk just begun, so the button has to go at the start and
    // not on arrival.
    EXPECT_FALSE(ui.IsShown("HandleActionButtonTap"));
    ASSERT_TRUE(te.RunUntil([&] { return !own->characterMovement->isMoving; }, 5));
    EXPECT_FALSE(ui.IsShown("HandleActionButtonTap"));
    EXPECT_EQ(triggered, 1);
}

TEST_F(ZanthLifeSceneTest, StoppingInFrontOfTheHuntingBoardOpensTheHuntingTasks) {
    ASSERT_TRUE(Enter());
    CharacterBaseController* own = Own();
    // Two cells straight below the target. No action is added by hand this time: the one found at
    // (8, 9) is the map's own.
    own->characterMovement->TeleportTo(engine::Vector3(8, 7, 0));
    Map()->FreeMoving();
    // Makes sure the panel is closed beforehand, so that seeing it open afterwards is due to the
    // walk.
    EXPECT_FALSE(UiController::Instance()->huntingTasksPanel->gameObject()->activeSelf());
    ASSERT_TRUE(ui.TapWorld(8, 9).ok);
    te.Step();
    ASSERT_TRUE(te.RunUntil([&] { return !own->characterMovement->isMoving; }, 5));
    EXPECT_TRUE(UiController::Instance()->huntingTasksPanel->gameObject()->activeSelf());
}

TEST_F(ZanthLifeSceneTest, TheLeaveButtonSendsLeaveAndReturnsToTheMainInterfaceKeepingTheRoom) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(ui.Tap("HandleLeaveZanthLife").ok);
    ASSERT_TRUE(te.RunUntil([&] { return Scene() == GameController::MainInterfaceSceneName; }, 3));
    // Message 2 again, as nothing was sent between GetPlayers and the button. Leave names the
    // character but does not end the session.
    EXPECT_EQ(engine::json::Dump(SentPayload(2)), R"({"characterId":"c-own","type":"Leave","objectValue":{"characterName":"Aldric"}})");
    EXPECT_TRUE(Life().IsConnected());
    EXPECT_EQ(ZanthLifeManager::Instance(), nullptr);

    // Entering again finds the room held: Join is sent again without a new join.
    EnterCity();
    // Remembered before entering again, because only the same id proves that the held room was
    // used and no new one joined.
    const std::string session = Life().room->SessionId();
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Life().room->SessionId(), session);
    EXPECT_EQ(JoinsOf(session).size(), 1u);
    // The numbering goes on from the first visit, where Join, GetPlayers and Leave were 0, 1 and
    // 2. The second visit therefore starts at 3.
    EXPECT_EQ(SentPayload(3)["type"], "Join");
    EXPECT_EQ(SentPayload(4)["type"], "GetPlayers");
}

TEST_F(ZanthLifeSceneTest, LosingTheRoomOnTheMapReturnsToTheMainInterfaceAndElsewhereOnlyForgetsIt) {
    ASSERT_TRUE(Enter());
    // The server ends the connection while the map is shown. The player must land in the main
    // interface with exactly one toast, of the normal kind and not an error.
    Post("/test/rooms/disconnect", {{"roomId", Life().room->Id()}});
    ASSERT_TRUE(te.RunUntilReal([&] { return Scene() == GameController::MainInterfaceSceneName; }));
    EXPECT_EQ(Life().room, nullptr);
    ASSERT_EQ(loader.toasts.size(), 1u);
    EXPECT_EQ(loader.toasts[0], std::make_pair(std::string("Disconnected from MMO server."), NotificationType::Normal));

    EnterCity();
    ASSERT_TRUE(Enter());
    // Leaves the map by loading the city directly, so the room is still held while the map's
    // objects are gone. The same loss must now pass without a toast or a change of scene.
    EnterCity();
    // Drops the toasts of the first half, so the empty list at the end speaks for this second loss
    // alone.
    loader.toasts.clear();
    Post("/test/rooms/disconnect", {{"roomId", Life().room->Id()}});
    ASSERT_TRUE(te.RunUntilReal([&] { return Life().room == nullptr; }));
    // Keeps running for a second after the room is forgotten, since a late toast or change of
    // scene would otherwise be missed.
    te.RunFor(1);
    EXPECT_EQ(Scene(), kCity);
    EXPECT_TRUE(loader.toasts.empty());
}

}  // namespace
}  // namespace game::roomslive
