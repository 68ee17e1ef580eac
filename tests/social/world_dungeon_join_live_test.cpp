// The join into a world dungeon's party against the stand-in server's rooms on loopback: the
// question, the new party and its announcement, the join of a held one, and the guards.
#include "engine/testing/log_capture.h"
#include "model/global_variables.h"
#include "model/monster_database.h"
#include "social/popup_chat.h"
#include "ui/popup_controller.h"
#include "tests/social/rooms_live_support.h"
#include "tests/support/player_fixture.h"
#include "ui/game_controller.h"
#include "world/swipe_world_database.h"
#include "world/world_dungeon_manager.h"

namespace game::roomslive {
namespace {

// One server serves the whole suite. SetUpTestSuite runs before the first fixture is constructed,
// so the constructor below passes on a pointer that is already set.
testsupport::DevServer* joinServer = nullptr;

class WorldDungeonJoinTest : public RoomsLiveTest {
protected:
    WorldDungeonJoinTest() : RoomsLiveTest(joinServer) {}
    static void SetUpTestSuite() { joinServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete joinServer;
        joinServer = nullptr;
    }

    void SetUp() override {
        RoomsLiveTest::SetUp();
        GameSettings::Current().devApiBaseUrl = joinServer->BaseUrl();
        // The party scene gets an empty loader: loading it builds nothing, but it becomes the
        // active scene, which is how the tests see that a join went through.
        te.engine().RegisterScene(GameController::PartySceneName, [] {});
        EnterScene(GameController::MainInterfaceSceneName);
        auto location = std::make_shared<SwipeWorldLocationTemplate>();
        location->locationName = mapId;
        // Orc stands twice on purpose. Only the place in the list tells the two apart, so the ids
        // become Orc_0, Orc_1 and Troll_2.
        location->worldDungeonTemplate.monsters = {"Orc", "Orc", "Troll"};
        world = engine::GameObject::Create("world")->AddComponent<SwipeWorldDatabase>(
            std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>>{location});
        // A successful join loads another scene, so the objects the join relies on are kept across
        // the load.
        engine::DontDestroyOnLoad(world->gameObject());
        monsters = engine::GameObject::Create("monsters")->AddComponent<MonsterDatabase>();
        for (const char* name : {"Orc", "Troll"}) {
            auto monster = std::make_shared<MonsterData>();
            monster->name = name;
            monsters->monsters.push_back(monster);
        }
        monsters->TryBecomeInstance();
        engine::DontDestroyOnLoad(monsters->gameObject());
        auto* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        engine::DontDestroyOnLoad(game->gameObject());
        manager = engine::GameObject::Create("dungeons")->AddComponent<WorldDungeonManager>();
        character->lastLocation = 0;
        // Well above the 20 HP that the battle check asks for; the test of a refused check lowers
        // it to 5.
        character->currentHp = 100;
        character->playerInventory.weaponEqItem = std::make_shared<PlayerItem>();
        auto sword = std::make_shared<GameItem>();
        sword->id = testing::items::kSword;
        character->playerInventory.weaponEqItem->SetGameItem(sword);
        // The flag is global and outlives a test, so it is cleared here and again in TearDown;
        // otherwise a join in one test would look like a join in the next.
        GlobalVariables::isWorldDungeonInit = false;
        // By default the dungeon is neither held by a party nor closed. A test that needs one of
        // these posts the same map again with a partyId or closedForSeconds.
        Post("/test/dungeon", {{"mapId", mapId}});
        te.Step();
    }
    void TearDown() override {
        GlobalVariables::isWorldDungeonInit = false;
        RoomsLiveTest::TearDown();
    }

    // Asks the server anew on each call and keeps the order of its message log, so two calls may
    // give different results while messages are still arriving.
    std::vector<Json> MessagesOfType(const std::string& type) {
        std::vector<Json> out;
        // Kept in a local because the loop refers into it; looping over a part of a temporary
        // would leave that reference dangling.
        const Json rooms = Rooms();
        for (const auto& m : rooms["messages"])
            if (m["type"] == type) out.push_back(m);
        return out;
    }
    // Asking the server steps the engine, so this cannot be a RunUntilReal condition.
    bool ServerHasType(const std::string& type, size_t count) {
        // At most 60 polls with 0.05 seconds of running between them, so about three seconds plus
        // the time of the requests.
        for (int i = 0; i < 60; ++i) {
            if (MessagesOfType(type).size() >= count) return true;
            // The condition is never true, so the call simply lets the engine run for the given
            // time. The tests below use the same form as a plain wait.
            te.RunUntilReal([] { return false; }, 0.05);
        }
        return false;
    }
    bool RunUntilScene(const std::string& name, double seconds = 5) {
        return te.RunUntilReal([&] { return te.engine().ActiveSceneName() == name; }, seconds);
    }
    // Answers on the own dungeon room as the server would.
    void Answer(const Json& payload) {
        const auto& room = client->DungeonRoomHandler().room;
        // A fatal assertion leaves only this helper. Without a room nothing is posted, and the
        // calling test goes on, already marked as failed.
        ASSERT_NE(room, nullptr);
        Post("/test/rooms/send",
             {{"roomId", room->Id()}, {"sessionId", room->SessionId()}, {"type", "can_open_dungeon"}, {"payload", payload}});
    }
    // The dungeon room joined by a status question and its answer.
    void JoinDungeonRoom() {
        // Joins the room without starting a join into the dungeon, so no answer is awaited
        // afterwards.
        manager->CheckDungeonOpenStatus();
        ASSERT_TRUE(te.RunUntilReal([&] { return client->DungeonRoomHandler().IsConnected(); }));
        // Time for the answer to the status question to arrive, so that it does not fall into what
        // the test does next.
        te.RunUntilReal([] { return false; }, 0.2);
    }

    // Serves both as the location's name and as the dungeon's id in the messages, so the two must
    // stay equal for an answer to match.
    const std::string mapId = "Ashen Hollows";
    SwipeWorldDatabase* world = nullptr;
    MonsterDatabase* monsters = nullptr;
    WorldDungeonManager* manager = nullptr;
};

// Ghost has no entry in the monster database, so it yields a log message and no monster. It still
// uses up place 2, which is why Troll is Troll_3 and not Troll_2.
TEST_F(WorldDungeonJoinTest, MonsterIdsCountTheTemplatesPlaceAndSkipUnknownNames) {
    WorldDungeonTemplate dungeon;
    dungeon.monsters = {"Orc", "Orc", "Ghost", "Troll"};
    engine::testing::LogCapture log;
    std::vector<std::string> ids;
    for (const auto& m : WorldDungeonManager::PartyMonstersOf(dungeon)) ids.push_back(m.uniqId + "/" + m.monsterName);
    EXPECT_EQ(ids, (std::vector<std::string>{"Orc_0/Orc", "Orc_1/Orc", "Troll_3/Troll"}));
    EXPECT_TRUE(log.AnyContains("Ghost"));
}

TEST_F(WorldDungeonJoinTest, ANewDungeonGetsAPartyWithItsMonstersThenIsAnnouncedAndThePartySceneLoads) {
    manager->TryToOpenDungeon();
    // Waiting for the scene first matters: the messages below are read once without polling, which
    // relies on both having reached the server by then.
    ASSERT_TRUE(RunUntilScene(GameController::PartySceneName, 10));
    auto* room = client->PartyRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(character->partyId.value_or(""), room->Id());
    EXPECT_TRUE(GlobalVariables::isWorldDungeonInit);

    const auto registered = MessagesOfType("RegisterRoomMonsters");
    // Fatal, because the lines after it read the first element; the same holds for the opening
    // below.
    ASSERT_EQ(registered.size(), 1u);
    std::vector<std::string> ids;
    for (const auto& m : registered[0]["payload"]["monsters"]) ids.push_back(m["uniqId"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"Orc_0", "Orc_1", "Troll_2"}));
    const auto opened = MessagesOfType("open_dungeon");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["payload"]["partyId"], room->Id());
    EXPECT_EQ(opened[0]["payload"]["mapId"], mapId);
    EXPECT_EQ(opened[0]["payload"]["characterId"], "c-own");
    // The monsters are registered before the opening is announced.
    std::vector<std::string> order;
    const Json rooms = Rooms();
    for (const auto& m : rooms["messages"])
        if (m["type"] == "RegisterRoomMonsters" || m["type"] == "open_dungeon") order.push_back(m["type"]);
    // Comparing the filtered log as a whole checks the order and also that neither message was
    // sent twice.
    EXPECT_EQ(order, (std::vector<std::string>{"RegisterRoomMonsters", "open_dungeon"}));
    // The server is shared by the suite, so the party room is left before the test ends.
    roomtest::Await(te, client->PartyRoomHandler().LeaveRoom());
}

TEST_F(WorldDungeonJoinTest, AHeldDungeonIsJoinedByItsPartyIdWithTheChatClosed) {
    auto* hubObject = engine::GameObject::Create("PopupController");
    auto* hub = hubObject->AddComponent<PopupController>();
    auto* chat = PopupChatPrefab(hubObject, "popupChat");
    hub->popupChat = chat;
    te.Step();
    // The chat must be open beforehand, or the wait for it to close would succeed at once and
    // prove nothing.
    chat->gameObject()->SetActive(true);
    // A partyId in the dungeon's state marks it as held, so the join takes over that id instead of
    // opening a party of its own.
    Post("/test/dungeon", {{"mapId", mapId}, {"partyId", "p-held"}});
    manager->TryToOpenDungeon();
    ASSERT_TRUE(te.RunUntilReal([&] { return !chat->gameObject()->activeSelf(); }));
    ASSERT_TRUE(RunUntilScene(GameController::PartySceneName));
    EXPECT_EQ(character->partyId.value_or(""), "p-held");
    EXPECT_TRUE(GlobalVariables::isWorldDungeonInit);
    EXPECT_TRUE(MessagesOfType("open_dungeon").empty());
    // The join into a held dungeon stores the party's id and loads the scene; it neither creates
    // nor enters a party room at this point.
    EXPECT_EQ(client->PartyRoom(), nullptr);
}

TEST_F(WorldDungeonJoinTest, ACharacterInAPartyLeavesItsRoomAndPartyBeforeAsking) {
    ASSERT_TRUE(roomtest::Await(te, client->PartyRoomHandler().CreateRoom())->value.value_or(false));
    const std::string old = client->PartyRoom()->Id();
    // Room and character must name the same party, so that the test covers leaving both and not
    // just one of them.
    character->partyId = old;
    Post("/test/dungeon", {{"mapId", mapId}, {"partyId", "p-held"}});
    manager->TryToOpenDungeon();
    ASSERT_TRUE(RunUntilScene(GameController::PartySceneName));
    // Nothing takes the place of the old room, so a null room shows that it was left, while the id
    // below shows that the old party was replaced.
    EXPECT_EQ(client->PartyRoom(), nullptr);
    EXPECT_EQ(character->partyId.value_or(""), "p-held");
}

TEST_F(WorldDungeonJoinTest, ARefusedBattleCheckSendsNothing) {
    character->currentHp = 5;
    manager->TryToOpenDungeon();
    // That something is not sent can only be shown by waiting: half a second gives a question time
    // to go out.
    te.RunUntilReal([] { return false; }, 0.5);
    EXPECT_EQ(feedback.toasts.back().first, "You need at least 20 HP to start battle!");
    // The question travels through the dungeon room, so without that room none was asked.
    EXPECT_EQ(client->DungeonRoomHandler().room, nullptr);
    EXPECT_FALSE(manager->awaitedAnswerMapId.has_value());
}

TEST_F(WorldDungeonJoinTest, StrayAndOtherDungeonsAnswersAreIgnored) {
    // The macro passes a fatal failure inside the helper on to this test, which then stops instead
    // of answering on a missing room.
    ASSERT_NO_FATAL_FAILURE(JoinDungeonRoom());
    // No join waits.
    Answer({{"mapId", mapId}, {"canOpen", true}, {"closedUntil", 0}});
    te.RunUntilReal([] { return false; }, 0.5);
    // A join waits, but for this location's dungeon only.
    manager->awaitedAnswerMapId = mapId;
    Answer({{"mapId", "Old Mine"}, {"canOpen", true}, {"closedUntil", 0}});
    te.RunUntilReal([] { return false; }, 0.5);
    EXPECT_EQ(te.engine().ActiveSceneName(), GameController::MainInterfaceSceneName);
    EXPECT_EQ(client->PartyRoom(), nullptr);
    EXPECT_TRUE(MessagesOfType("open_dungeon").empty());
    EXPECT_FALSE(GlobalVariables::isWorldDungeonInit);
}

TEST_F(WorldDungeonJoinTest, AClosedAnswerWithoutAPartyJoinsNothingAndAsksAgain) {
    // Closed for 300 seconds, far longer than the test runs, and without a party to join: the
    // dungeon can be neither opened nor entered.
    Post("/test/dungeon", {{"mapId", mapId}, {"closedForSeconds", 300}});
    ASSERT_NO_FATAL_FAILURE(JoinDungeonRoom());
    // Counted after the room is joined, so that the status question sent there is not taken for a
    // later one.
    const size_t checks = MessagesOfType("check_can_open_dungeon").size();
    manager->TryToOpenDungeon();
    ASSERT_TRUE(te.RunUntilReal([&] { return !feedback.toasts.empty(); }));
    EXPECT_EQ(feedback.toasts.back(), std::make_pair(std::string("This dungeon is closed yet."), NotificationType::Warning));
    ASSERT_TRUE(ServerHasType("check_can_open_dungeon", checks + 1));
    EXPECT_EQ(te.engine().ActiveSceneName(), GameController::MainInterfaceSceneName);
    EXPECT_FALSE(GlobalVariables::isWorldDungeonInit);
    EXPECT_FALSE(manager->awaitedAnswerMapId.has_value());
}

TEST_F(WorldDungeonJoinTest, APartyRoomThatCannotBeCreatedEndsTheOpeningWithAnEarlierRoomOrWithout) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier room held" : "no room held");
        // The first pass leaves the id empty, and with an empty id the server would refuse the
        // earlier room that the second pass needs.
        character->characterId = "c-own";
        std::string held;
        if (earlier) {
            ASSERT_TRUE(roomtest::Await(te, client->PartyRoomHandler().CreateRoom())->value.value_or(false));
            held = client->PartyRoom()->Id();
        }
        // With a party id set, the join would first leave the held room. Without one the room
        // stays, and the failed creation happens while it is held.
        character->partyId.reset();
        // The stand-in refuses a party member without a character id.
        character->characterId = "";
        feedback.toasts.clear();
        manager->TryToOpenDungeon();
        ASSERT_TRUE(te.RunUntilReal([&] { return !feedback.toasts.empty(); }));
        // The error toast may come before other effects, so the test waits on to catch a late
        // scene change or message.
        te.RunUntilReal([] { return false; }, 1.5);
        EXPECT_EQ(feedback.toasts[0].second, NotificationType::Error);
        EXPECT_EQ(te.engine().ActiveSceneName(), GameController::MainInterfaceSceneName);
        EXPECT_FALSE(GlobalVariables::isWorldDungeonInit);
        EXPECT_EQ(character->partyId.value_or(""), "");
        EXPECT_TRUE(MessagesOfType("open_dungeon").empty());
        EXPECT_TRUE(MessagesOfType("RegisterRoomMonsters").empty());
        if (earlier) {
            // A failed creation must not cost the player the room already held: it is still there,
            // with the same id.
            ASSERT_NE(client->PartyRoom(), nullptr);
            EXPECT_EQ(client->PartyRoom()->Id(), held);
            roomtest::Await(te, client->PartyRoomHandler().LeaveRoom());
        }
    }
}

TEST_F(WorldDungeonJoinTest, AJoinWithoutAnAnswerWithinTenSecondsHidesTheLoaderAndEnds) {
    // A client whose rooms cannot be reached: the question is dropped and no answer comes.
    engine::Destroy(client->gameObject());
    te.Step();
    // Set before the new client is created, so that it starts out with the endpoint that cannot be
    // reached.
    GameSettings::Current().devRoomsEndpoint = "ws://127.0.0.1:1";
    client = engine::GameObject::Create("MultiplayerClient")->AddComponent<MultiplayerClient>();
    te.Step();
    // Capturing starts after the clients are exchanged, so warnings from the exchange do not enter
    // the count below.
    engine::testing::LogCapture log;
    manager->TryToOpenDungeon();
    te.RunFor(1);
    EXPECT_EQ(manager->awaitedAnswerMapId, mapId);
    EXPECT_FALSE(log.AnyContains("Cannot open dungeon"));
    // Together with the first second this makes 10.5 seconds, half a second past the limit of ten;
    // after one second the join was still waiting and nothing had been logged.
    te.RunFor(9.5f);
    EXPECT_FALSE(manager->awaitedAnswerMapId.has_value());
    // Exactly one warning: the join ends once, and the dropped question adds no warning of its
    // own.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Messages().size();
    EXPECT_TRUE(log.AnyContains("Cannot open dungeon"));
    EXPECT_EQ(te.engine().ActiveSceneName(), GameController::MainInterfaceSceneName);
}

}  // namespace
}  // namespace game::roomslive
