// The shared join, send, loss and error behaviour of the room handlers against the stand-in
// server's rooms.
#include "engine/testing/log_capture.h"
#include "tests/social/rooms_live_support.h"
#include "world/world_dungeon_manager.h"

namespace game::roomslive {
namespace {

// One server for the whole suite, created before the first test's fixture is built. Its record may
// already hold joins and messages of earlier tests, so tests filter it by session id or compare a
// count with its starting value.
testsupport::DevServer* liveServer = nullptr;

class RoomHandlersLiveTest : public RoomsLiveTest {
protected:
    RoomHandlersLiveTest() : RoomsLiveTest(liveServer) {}
    static void SetUpTestSuite() { liveServer = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete liveServer;
        liveServer = nullptr;
    }
};

// Records what the dungeon room's answers ask of the map.
struct RecordingDungeons : WorldDungeonManager {
    std::vector<std::string> calls;
    // The room's dispatch only: the manager's own guard on answers is tested with the map.
    void OnCanOpenDungeonAnswer(const CanOpenDungeonMessage& m) override {
        // For example, canOpen false with the existing party p1 is recorded as "join p1"; a
        // missing party id leaves nothing after the space.
        calls.push_back(m.canOpen ? "create" : "join " + m.existingPartyId.value_or(""));
    }
    void SetDungeonStatus(const CanOpenDungeonMessage& m) override {
        calls.push_back("status " + m.mapId + " " + (m.canOpen ? "open" : "held") + " " + std::to_string(m.closedUntil));
    }
};

// Sets fields besides the map to values other than their defaults, so that a handler passing them
// on would show: closedUntil is 9 here but must be 0 in the payload the server receives.
CanOpenDungeonMessage Ask(const std::string& mapId) {
    CanOpenDungeonMessage m;
    m.mapId = mapId;
    m.canOpen = true;  // a request carries nothing but the map
    m.closedUntil = 9;
    m.characterName = "ignored";
    return m;
}

TEST_F(RoomHandlersLiveTest, FirstSendJoinsWithTheCharactersOptionsAndAHeldRoomIsNotJoinedAgain) {
    auto& chat = client->ChatRoomHandler();
    ChatMessage line;
    line.from = "Aldric";
    line.to = "";
    line.content = "hi";
    line.guildId = Guild::Flameborn;
    line.partyId = "";
    // No room is held yet, so this send starts the join and its message waits for it. isJoining is
    // already true when the call returns.
    chat.SendMessage(line);
    EXPECT_TRUE(chat.isJoining);
    ASSERT_TRUE(te.RunUntilReal([&] { return chat.IsConnected(); }));
    EXPECT_FALSE(chat.isJoining);
    const std::string session = chat.room->SessionId();
    ASSERT_TRUE(ServerHas(session, 1));

    auto joins = JoinsOf(session);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0]["roomName"], "chat_room");
    EXPECT_EQ(engine::json::Dump(joins[0]["options"]), R"({"characterName":"Aldric","guildId":1,"partyId":null})");
    auto sent = MessagesOf(session);
    EXPECT_EQ(sent[0]["type"], "chat_message");
    EXPECT_EQ(engine::json::Dump(sent[0]["payload"]),
              R"({"from":"Aldric","to":"","type":"Global","subType":"None","content":"hi","timestamp":0,)"
              R"("guildId":"Flameborn","partyId":"","data":null})");

    // The guild changes after the join, yet the held room is used as it is: the session stays the
    // same and its join count stays 1, although the join options named the old guild.
    character->guild = Guild::Frostveil;
    chat.GetChatHistory(ChatMessageType::Global, Guild::Frostveil, "");
    ASSERT_TRUE(ServerHas(session, 2));
    sent = MessagesOf(session);
    EXPECT_EQ(sent[1]["type"], "chat_history");
    EXPECT_EQ(engine::json::Dump(sent[1]["payload"]), R"({"type":"Global","guildId":"Frostveil","partyId":""})");
    EXPECT_EQ(JoinsOf(session).size(), 1u);
    EXPECT_EQ(chat.room->SessionId(), session);
    EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(RoomHandlersLiveTest, LifeMapSendStampsTheOwnIdOverTheCallers) {
    auto& life = client->ZanthLifeRoomHandler();
    ZanthLifeMessage ask;
    // Differs from the fixture's own id, c-own, so the payload below shows which of the two was
    // sent.
    ask.characterId = "someone-else";
    ask.type = ZanthLifeMessageType::GetPlayers;
    life.SendMessage(ask);
    ASSERT_TRUE(te.RunUntilReal([&] { return life.IsConnected(); }));
    const std::string session = life.room->SessionId();
    ASSERT_TRUE(ServerHas(session, 1));
    auto sent = MessagesOf(session);
    EXPECT_EQ(sent[0]["roomName"], "zl_room");
    EXPECT_EQ(sent[0]["type"], "zl_message");
    EXPECT_EQ(engine::json::Dump(sent[0]["payload"]), R"({"characterId":"c-own","type":"GetPlayers","objectValue":null})");
}

// The second send comes while the first one's join is still under way. It has to wait for that
// join instead of starting another, and both messages then go out in the order of the calls.
TEST_F(RoomHandlersLiveTest, TwoSendsInOneFrameMakeOneJoinAndArriveInOrder) {
    auto& dungeon = client->DungeonRoomHandler();
    // Other tests may have joined this room on the shared server, so only the increase counts.
    const size_t joinsBefore = JoinCount("dungeon_room");
    dungeon.SendCanOpenDungeonMessage(Ask("first-map"));
    dungeon.SendCanOpenDungeonMessage(Ask("second-map"));
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeon.IsConnected(); }));
    const std::string session = dungeon.room->SessionId();
    ASSERT_TRUE(ServerHas(session, 2));
    // Gives a surplus join or message time to reach the server, so that the counts below do not
    // pass merely by being read early.
    te.RunFor(0.2f);
    EXPECT_EQ(JoinCount("dungeon_room"), joinsBefore + 1);
    auto sent = MessagesOf(session);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(engine::json::Dump(sent[0]["payload"]),
              R"({"mapId":"first-map","canOpen":false,"existingPartyId":null,"characterName":null,"characterId":null,"closedUntil":0})");
    EXPECT_EQ(sent[1]["payload"]["mapId"], "second-map");
}

TEST_F(RoomHandlersLiveTest, ServerDisconnectIsForgottenSilentlyAndTheNextSendJoinsAgain) {
    auto& dungeon = client->DungeonRoomHandler();
    dungeon.SendCanOpenDungeonMessage(Ask("m"));
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeon.IsConnected(); }));
    const std::string first = dungeon.room->SessionId();
    engine::testing::LogCapture log;
    // The server closes the connection, and the handler learns of it only as the engine steps; it
    // then drops its room pointer, which is what the wait below looks for.
    Post("/test/rooms/disconnect", {{"roomId", dungeon.room->Id()}});
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeon.room == nullptr; }));
    EXPECT_TRUE(log.Has("4000"));
    EXPECT_TRUE(log.Has("Leave from dungeon room"));
    EXPECT_TRUE(feedback.toasts.empty());

    dungeon.SendCanOpenDungeonMessage(Ask("m-again"));
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeon.IsConnected(); }));
    const std::string second = dungeon.room->SessionId();
    EXPECT_NE(second, first);
    ASSERT_TRUE(ServerHas(second, 1));
    EXPECT_EQ(MessagesOf(second)[0]["payload"]["mapId"], "m-again");
}

TEST_F(RoomHandlersLiveTest, AnErrorFrameIsOnlyLogged) {
    auto& dungeon = client->DungeonRoomHandler();
    dungeon.SendCanOpenDungeonMessage(Ask("m"));
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeon.IsConnected(); }));
    engine::testing::LogCapture log;
    // Not a record the server takes: it answers with an error frame.
    engine::Detach(dungeon.room->Send("open_dungeon", Json::array({1})));
    ASSERT_TRUE(te.RunUntilReal([&] { return log.Has("Error dungeon room"); }, 5.0));
    EXPECT_TRUE(dungeon.IsConnected());
    EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(RoomHandlersLiveTest, MalformedPayloadIsDroppedWithAWarningAndTheNextIsHandled) {
    // The recorder has to exist before the first answer arrives, since the handler passes answers
    // on to the dungeon manager.
    auto* dungeons = engine::GameObject::Create("dungeons")->AddComponent<RecordingDungeons>();
    auto& dungeon = client->DungeonRoomHandler();
    dungeon.SendCanOpenDungeonMessage(Ask("nowhere"));
    // Lets the normal exchange finish first, so that the calls start from 1 and the log capture
    // begins after it.
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeons->calls.size() == 1; }));
    EXPECT_EQ(dungeons->calls[0], "create");
    engine::testing::LogCapture log;
    const Json target = {{"roomId", dungeon.room->Id()}, {"sessionId", dungeon.room->SessionId()}};

    struct Case {
        const char* type;
        Json payload;
    };
    // The payloads are an array in place of an object, a text where closedUntil needs a number,
    // and a bare text for the other message type.
    for (const Case& c : {Case{"check_can_open_dungeon", Json::array({1, 2})},
                          Case{"check_can_open_dungeon", Json{{"mapId", "x"}, {"closedUntil", "soon"}}},
                          Case{"can_open_dungeon", "text"}}) {
        Json body = target;
        body["type"] = c.type;
        body["payload"] = c.payload;
        Post("/test/rooms/send", body);
    }
    // Sent last, the valid message serves as an end mark: once its call is recorded, the three
    // before it have been handled. A total of exactly 2 calls then shows that none of them reached
    // the manager.
    Json good = target;
    good["type"] = "check_can_open_dungeon";
    good["payload"] = {{"mapId", "x"}, {"canOpen", false}, {"closedUntil", 30}};
    Post("/test/rooms/send", good);
    ASSERT_TRUE(te.RunUntilReal([&] { return dungeons->calls.size() == 2; }));
    EXPECT_EQ(dungeons->calls[1], "status x held 30");
    const auto warnings = log.Of(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    // A warning names the room and the message type, and for a wrong field value also the field,
    // so that the sender's mistake can be found from the log.
    EXPECT_NE(warnings[0].message.find("dungeon_room"), std::string::npos) << warnings[0].message;
    EXPECT_NE(warnings[0].message.find("check_can_open_dungeon"), std::string::npos);
    EXPECT_NE(warnings[1].message.find("closedUntil"), std::string::npos) << warnings[1].message;
    EXPECT_TRUE(dungeon.IsConnected());
    EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(RoomHandlersLiveTest, JoinThatFailsShowsItsErrorOncePerAttemptAndDropsTheMessage) {
    testsupport::DevServer gone;
    // A handler of its own on a server that is about to go.
    DungeonRoomHandler dungeon;
    // The client takes the address while this server is up; killing it afterwards leaves a
    // well-formed address where nothing answers, without touching the suite's shared server.
    dungeon.Initialize(std::make_shared<engine::RoomClient>(gone.RoomsUrl()));
    gone.Kill();

    engine::testing::LogCapture log;
    // Waiting for 1 toast and then for 2 shows that the first failure cleared isJoining and let
    // the second send make an attempt of its own.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        dungeon.SendCanOpenDungeonMessage(Ask("m"));
        ASSERT_TRUE(te.RunUntilReal([&] { return static_cast<int>(feedback.toasts.size()) == attempt; }));
        EXPECT_FALSE(dungeon.isJoining);
    }
    // Extra time for a repeated toast to turn up, so that the count of 2 is final.
    te.RunFor(0.2f);
    ASSERT_EQ(feedback.toasts.size(), 2u);
    EXPECT_EQ(feedback.toasts[0].second, NotificationType::Error);
    EXPECT_FALSE(feedback.toasts[0].first.empty());
    int joinErrors = 0;
    // The comparison adds 0 or 1, so other errors in the log are not counted.
    for (const auto& m : log.Errors()) joinErrors += m == "Dungeon room join error";
    EXPECT_EQ(joinErrors, 2);
    EXPECT_FALSE(dungeon.IsConnected());
}

}  // namespace
}  // namespace game::roomslive
