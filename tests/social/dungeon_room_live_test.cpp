// The dungeon room's protocol against the stand-in server: the answers' reactions on the map's
// world-dungeon manager and the status requests the broadcasts of another member trigger.
#include "engine/testing/log_capture.h"
#include "tests/social/rooms_live_support.h"
#include "ui/game_controller.h"
#include "world/swipe_world_database.h"
#include "world/world_dungeon_manager.h"

namespace game::roomslive {
namespace {

// One server serves the whole suite, so counts it keeps may already be above zero when a test
// starts. Tests therefore compare with a count taken just before the step under test.
testsupport::DevServer* dungeonServer = nullptr;

// Stands in for the manager on the scene and turns each reaction into one line of text. Neither
// override calls the base, so an answer leaves only a trace in calls and starts nothing else.
struct RecordingDungeons : WorldDungeonManager {
    std::vector<std::string> calls;
    // The room's dispatch only: the manager's own guard on answers is tested with the map.
    void OnCanOpenDungeonAnswer(const CanOpenDungeonMessage& m) override {
        // canOpen alone picks the branch; closedUntil is not looked at. A refusal without a party
        // id gives "join " with its trailing space, so the missing id still shows up in a
        // comparison.
        calls.push_back(m.canOpen ? "create" : "join " + m.existingPartyId.value_or(""));
    }
    void SetDungeonStatus(const CanOpenDungeonMessage& m) override {
        calls.push_back("status " + m.mapId + " " + (m.canOpen ? "open" : "held") + " " + std::to_string(m.closedUntil));
    }
};

class DungeonRoomLiveTest : public RoomsLiveTest {
protected:
    // The base gets the pointer's value at construction. This works because gtest runs
    // SetUpTestSuite before it builds the suite's first fixture.
    DungeonRoomLiveTest() : RoomsLiveTest(dungeonServer) {}
    static void SetUpTestSuite() { dungeonServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete dungeonServer;
        dungeonServer = nullptr;
    }

    void SetUp() override {
        RoomsLiveTest::SetUp();
        // Status checks need the main interface as the current scene: outside it the handler
        // neither joins nor sends, and JoinDungeonRoom would wait for an answer that can't come.
        EnterScene(GameController::MainInterfaceSceneName);
        // The order matters, because lastLocation is used as a zero-based index into this list: 0
        // is Meadow, 1 is Old Mine, and anything from 2 up has no name.
        std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>> locations;
        for (const char* name : {"Meadow", "Old Mine"}) {
            auto location = std::make_shared<SwipeWorldLocationTemplate>();
            location->locationName = name;
            locations.push_back(location);
        }
        world = engine::GameObject::Create("world")->AddComponent<SwipeWorldDatabase>(std::move(locations));
        dungeons = engine::GameObject::Create("dungeons")->AddComponent<RecordingDungeons>();
        // One test moves to the party scene and reads the recorder afterwards, so its object is
        // kept across scene loads.
        engine::DontDestroyOnLoad(dungeons->gameObject());
        character->lastLocation = 1;  // Old Mine
        te.Step();
    }
    void TearDown() override {
        engine::Destroy(world->gameObject());
        te.Step();
        RoomsLiveTest::TearDown();
    }

    // Joins the dungeon room through a first status request and waits for its answer.
    void JoinDungeonRoom() {
        // The handler joins the room on demand, so asking is enough to connect. Meadow is used
        // rather than the current Old Mine, and the recorded answer is cleared so that tests start
        // from an empty list. A failed ASSERT only leaves this helper, which is why callers wrap
        // it in ASSERT_NO_FATAL_FAILURE.
        client->DungeonRoomHandler().SendCheckCanOpenDungeonMessage(Ask("Meadow"));
        ASSERT_TRUE(te.RunUntilReal([&] { return !dungeons->calls.empty(); }));
        dungeons->calls.clear();
    }
    // Addresses the message to this client's own session within the room. The room must already be
    // joined, since its id and session id are read without a null check.
    void SendToOwn(const std::string& type, const Json& payload) {
        const auto& room = client->DungeonRoomHandler().room;
        Post("/test/rooms/send", {{"roomId", room->Id()}, {"sessionId", room->SessionId()}, {"type", type}, {"payload", payload}});
    }
    std::vector<std::string> TypesSentByOwn() {
        std::vector<std::string> types;
        for (const auto& m : MessagesOf(client->DungeonRoomHandler().room->SessionId())) types.push_back(m["type"]);
        return types;
    }
    static CanOpenDungeonMessage Ask(const std::string& mapId) {
        CanOpenDungeonMessage m;
        m.mapId = mapId;
        return m;
    }

    SwipeWorldDatabase* world = nullptr;
    RecordingDungeons* dungeons = nullptr;
};

// A second member on a raw room client: it holds a party and opens and closes a dungeon.
struct OtherMember {
    // The party comes first because its id goes into the options for the dungeon room. A failed
    // join leaves the pointer null instead of stopping, so the test must check both before using
    // them.
    explicit OtherMember(engine::testing::TestEngine& te, const std::string& url) : te(te), client(url) {
        engine::RoomOptions member = {{"characterId", "c-other"}, {"characterName", "Mira"}, {"exp", 0}, {"partyId", ""},
                                      {"prof", "Druid"}, {"hairIndex", 0}, {"hairColorIndex", 0}, {"guild", "None"},
                                      {"playerInventory", Json{{"characterId", "c-other"}}}};
        auto p = roomtest::Await(te, client.Create<schema::PartyRoomState>("party_room", member));
        if (p->value) party = *p->value;
        auto d = roomtest::Await(te, client.JoinOrCreate<schema::DungeonRoomState>(
                                         "dungeon_room", {{"characterName", "Mira"}, {"guildId", 0}, {"partyId", party ? party->Id() : ""}}));
        if (d->value) dungeon = *d->value;
        // The listener captures this, so the object has to stay where it is while the room can
        // still deliver messages.
        if (dungeon) dungeon->OnMessage("close_dungeon", [this](const Json&) { ++closes; });
    }
    void Send(const std::string& type, Json payload) { roomtest::Await(te, dungeon->Send(type, std::move(payload))); }

    engine::testing::TestEngine& te;
    engine::RoomClient client;
    std::shared_ptr<engine::Room<schema::PartyRoomState>> party;
    std::shared_ptr<engine::Room<schema::DungeonRoomState>> dungeon;
    int closes = 0;
};

TEST_F(DungeonRoomLiveTest, AnswersGoToTheWorldDungeonManager) {
    ASSERT_NO_FATAL_FAILURE(JoinDungeonRoom());
    struct Case {
        const char* type;
        Json payload;
        const char* call;
    };
    // The message type picks the reaction: can_open_dungeon leads to create or join,
    // check_can_open_dungeon to a status. The last case has canOpen false and closedUntil 120,
    // hence "held 120".
    const Case cases[] = {
        {"can_open_dungeon", {{"mapId", "Old Mine"}, {"canOpen", true}, {"closedUntil", 0}}, "create"},
        {"can_open_dungeon", {{"mapId", "Old Mine"}, {"canOpen", false}, {"existingPartyId", "p-9"}, {"closedUntil", 0}}, "join p-9"},
        // Closed for a while: still handed to the join, whatever closedUntil says.
        {"can_open_dungeon", {{"mapId", "Old Mine"}, {"canOpen", false}, {"existingPartyId", "p-9"}, {"closedUntil", 120}}, "join p-9"},
        {"check_can_open_dungeon", {{"mapId", "Old Mine"}, {"canOpen", false}, {"closedUntil", 120}}, "status Old Mine held 120"},
    };
    for (const Case& c : cases) {
        // Clearing before each send makes the comparison with a one-element list strict: a
        // leftover or a second reaction would fail it.
        dungeons->calls.clear();
        SendToOwn(c.type, c.payload);
        ASSERT_TRUE(te.RunUntilReal([&] { return !dungeons->calls.empty(); })) << c.call;
        EXPECT_EQ(dungeons->calls, std::vector<std::string>{c.call});
    }
}

TEST_F(DungeonRoomLiveTest, BroadcastsOfTheShownLocationAskForItsStatusOnceAndOthersAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(JoinDungeonRoom());
    OtherMember mira(te, dungeonServer->RoomsUrl());
    ASSERT_TRUE(mira.party && mira.dungeon);
    // Joining has already sent messages from this session, so later checks look for exactly one
    // more than this.
    const auto before = TypesSentByOwn().size();

    // Old Mine is the character's current location, so the broadcast makes the client ask for its
    // status. Mira's party holds the dungeon by then, and the answer reads "held" with closedUntil
    // 0.
    mira.Send("open_dungeon", {{"mapId", "Old Mine"}, {"characterId", "c-other"}, {"characterName", "Mira"}, {"partyId", mira.party->Id()}});
    ASSERT_TRUE(te.RunUntilReal([&] { return !dungeons->calls.empty(); }));
    EXPECT_EQ(dungeons->calls, std::vector<std::string>{"status Old Mine held 0"});
    mira.Send("open_dungeon", {{"mapId", "Far Fields"}, {"characterId", "c-other"}, {"characterName", "Mira"}, {"partyId", mira.party->Id()}});
    // The condition is never true, so this simply runs the engine for 0.3 real seconds. An absent
    // request can't be waited for; a wrong one gets this long to appear.
    te.RunUntilReal([] { return false; }, 0.3);
    auto sent = MessagesOf(client->DungeonRoomHandler().room->SessionId());
    // Two broadcasts but one new message: Old Mine was asked about, Far Fields was not.
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back()["type"], "check_can_open_dungeon");
    EXPECT_EQ(sent.back()["payload"]["mapId"], "Old Mine");
    EXPECT_EQ(dungeons->calls.size(), 1u);

    // The battle started: the party closes the dungeon while this player is in the party scene.
    EnterScene(GameController::PartySceneName);
    mira.Send("close_dungeon", {{"mapId", "Old Mine"}, {"partyId", mira.party->Id()}, {"delayInMinutes", 1}});
    // Mira's own listener shows that the server has sent the close out. Only then does the quiet
    // period below say something about this client ignoring it.
    ASSERT_TRUE(te.RunUntilReal([&] { return mira.closes == 1; }));
    te.RunUntilReal([] { return false; }, 0.3);
    EXPECT_EQ(TypesSentByOwn().size(), before + 1);
    EXPECT_EQ(dungeons->calls.size(), 1u);
    // The server outlives this test, so Mira leaves both rooms instead of staying on as a member.
    roomtest::Await(te, mira.party->Leave());
    roomtest::Await(te, mira.dungeon->Leave());
}

TEST_F(DungeonRoomLiveTest, StatusCheckOutsideTheMainInterfaceNeitherJoinsNorSends) {
    const size_t joinsBefore = JoinCount("dungeon_room");
    EnterScene(GameController::PartySceneName);
    client->DungeonRoomHandler().SendCheckCanOpenDungeonMessage(Ask("Old Mine"));
    te.RunUntilReal([] { return false; }, 0.3);
    // Both are checked because a join still under way would leave room null as well; the server's
    // join count then confirms that none arrived.
    EXPECT_FALSE(client->DungeonRoomHandler().isJoining);
    EXPECT_EQ(client->DungeonRoomHandler().room, nullptr);
    EXPECT_EQ(JoinCount("dungeon_room"), joinsBefore);
}

TEST_F(DungeonRoomLiveTest, BroadcastWithoutACurrentLocationNameIsIgnoredWithAWarning) {
    ASSERT_NO_FATAL_FAILURE(JoinDungeonRoom());
    character->lastLocation = 7;  // past the two locations
    const auto before = TypesSentByOwn().size();
    // Capturing starts after the join, so a warning logged while connecting can't upset the exact
    // count of one.
    engine::testing::LogCapture log;
    SendToOwn("open_dungeon", {{"mapId", "Old Mine"}, {"partyId", "p-1"}});
    ASSERT_TRUE(te.RunUntilReal([&] { return log.Count(engine::LogType::Warning) == 1; }));
    EXPECT_TRUE(log.AnyContains("Old Mine"));
    te.RunUntilReal([] { return false; }, 0.2);
    EXPECT_EQ(TypesSentByOwn().size(), before);
}

TEST_F(DungeonRoomLiveTest, DestroyingTheClientDetachesEveryListener) {
    ASSERT_NO_FATAL_FAILURE(JoinDungeonRoom());
    client->ChatRoomHandler().GetChatHistory(ChatMessageType::Global, Guild::Flameborn, "");
    ASSERT_TRUE(te.RunUntilReal([&] { return client->ChatRoomHandler().IsConnected(); }));
    // The rooms outlive the client (they are never left).
    auto dungeonRoom = client->DungeonRoomHandler().room;
    // Both handles are copied while the client exists, because the handlers that hold them are
    // reached through it. The test needs them later for the room ids and the connection state.
    auto chatRoom = client->ChatRoomHandler().room;
    engine::Destroy(client->gameObject());
    te.Step();

    // Capturing starts once the client is gone, so what it sees can only come from the message and
    // the disconnects that follow.
    engine::testing::LogCapture log;
    Post("/test/rooms/send", {{"roomId", dungeonRoom->Id()}, {"type", "check_can_open_dungeon"},
                              {"payload", {{"mapId", "Old Mine"}, {"canOpen", true}}}});
    Post("/test/rooms/disconnect", {{"roomId", dungeonRoom->Id()}});
    Post("/test/rooms/disconnect", {{"roomId", chatRoom->Id()}});
    // Waiting for both connections to close proves the disconnects got through. Without it, the
    // missing log lines could merely mean that nothing had happened yet.
    ASSERT_TRUE(te.RunUntilReal([&] { return !dungeonRoom->IsConnectionOpen() && !chatRoom->IsConnectionOpen(); }));
    te.Step();
    EXPECT_FALSE(log.Has("Leave from dungeon room"));
    EXPECT_FALSE(log.Has("Leave from chat room"));
    EXPECT_TRUE(dungeons->calls.empty());
}

}  // namespace
}  // namespace game::roomslive
