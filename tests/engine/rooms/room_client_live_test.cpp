// The room client against the stand-in server's rooms on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rooms/room_client.h"
#include "engine/testing/test_engine.h"
#include "tests/engine/rooms/room_test_support.h"
#include "tests/engine/rooms/test_room_states.h"
#include "tests/support/devserver_fixture.h"

namespace engine {
namespace {

using json::Json;
using roomtest::Await;

// Options for a party room. The tests compare the state sent back by the server with these values,
// such as exp 1500 and item 301, so change both together.
RoomOptions PartyOptions(const std::string& characterId, const std::string& name) {
    return {{"characterId", characterId},
            {"characterName", name},
            {"exp", 1500},
            {"partyId", ""},
            {"prof", "Knight"},
            {"hairIndex", 2},
            {"hairColorIndex", 1},
            {"guild", "Flameborn"},
            {"playerInventory", Json{{"characterId", characterId}, {"weapon", Json{{"itemId", 301}, {"qty", 1}}}}}};
}

RoomOptions LobbyOptions(const std::string& name) {
    return {{"characterName", name}, {"guildId", 1}, {"partyId", ""}};
}

// One server process serves the whole suite, while each test gets its own engine and client.
// GoogleTest runs SetUpTestSuite before it constructs a fixture, which is why client_ can read
// server_ in its initializer.
class RoomClientLiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new testsupport::DevServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // Waits for a join and unwraps the room. A failed join is recorded as a test failure but does
    // not stop the test: the result is then null, and the caller has to assert on it before use.
    template <class TState>
    std::shared_ptr<Room<TState>> Join(Task<std::shared_ptr<Room<TState>>> task) {
        auto out = Await(te_, std::move(task));
        EXPECT_TRUE(out->done);
        if (out->error) ADD_FAILURE() << "join failed: " << out->error->what();
        return out->value ? *out->value : nullptr;
    }

    // Accepts a null or already closed room, and otherwise waits until the leave has gone through.
    void LeaveAtEnd(const std::shared_ptr<RoomBase>& room) {
        if (room && room->IsConnectionOpen()) Await(te_, room->Leave());
    }

    static testsupport::DevServer* server_;
    testing::TestEngine te_;
    RoomClient client_{server_->RoomsUrl()};
};

testsupport::DevServer* RoomClientLiveTest::server_ = nullptr;

TEST_F(RoomClientLiveTest, FullStateArrivesFirstThenPatches) {
    auto room = Join(client_.Create<roomtest::PartyRoomState>("party_room", PartyOptions("c1", "Ayla")));
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->Id().empty());
    EXPECT_TRUE(room->IsConnectionOpen());

    std::vector<bool> firsts;
    room->AddStateChangeListener([&](const roomtest::PartyRoomState&, bool first) { firsts.push_back(first); });
    // The join can complete before any state has arrived, so the state may be read only after the
    // first notification.
    ASSERT_TRUE(te_.RunUntilReal([&] { return !firsts.empty(); }));
    EXPECT_TRUE(firsts[0]);
    const auto& state = room->State();
    EXPECT_EQ(state.owner, "c1");
    const roomtest::DomainMultiplayerPlayer* me = state.players->Find(room->SessionId());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->characterName, "Ayla");
    // The party id was sent empty; the server fills in the id of the room.
    EXPECT_EQ(me->partyId, room->Id());
    EXPECT_EQ(me->exp, 1500);
    // Sent as "weapon" in the options, the item comes back in the state as weaponEqItem.
    EXPECT_EQ(me->playerInventory->weaponEqItem->itemId, 301);

    // The server answers "test_set" after the patch that carries the change.
    bool answered = false;
    room->OnMessage("test_set", [&](const Json&) { answered = true; });
    Await(te_, room->Send("test_set", Json{{"field", "totalTurns"}, {"value", 3}}));
    ASSERT_TRUE(te_.RunUntilReal([&] { return answered; }));
    // At least the full state and one patch; other patches may arrive in between, so the count is
    // not exact.
    ASSERT_GE(firsts.size(), 2u);
    EXPECT_FALSE(firsts.back());
    EXPECT_EQ(room->State().totalTurns, 3);
    LeaveAtEnd(room);
}

TEST_F(RoomClientLiveTest, MessagesRoundTripAsJson) {
    auto room = Join(client_.JoinOrCreate<roomtest::DungeonRoomState>("dungeon_room", LobbyOptions("Ayla")));
    ASSERT_NE(room, nullptr);
    std::vector<Json> received;
    room->OnMessage("echo", [&](const Json& payload) { received.push_back(payload); });

    // One payload and what the echo should bring back. A message sent without a body comes back as
    // a null Json, while an empty record stays an empty record.
    struct Case {
        const char* name;
        std::optional<Json> payload;  // none: a message without a body
        Json expected;
    };
    const Case cases[] = {
        {"record", Json{{"mapId", "w1_s2"}, {"canOpen", false}, {"closedUntil", -5}, {"path", Json::array({1, 2.5, "x"})},
                        {"data", Json{{"nested", nullptr}}}},
         Json{{"mapId", "w1_s2"}, {"canOpen", false}, {"closedUntil", -5}, {"path", Json::array({1, 2.5, "x"})},
              {"data", Json{{"nested", nullptr}}}}},
        {"bare boolean", Json(true), Json(true)},
        {"empty record", Json::object(), Json::object()},
        {"no body", std::nullopt, Json()},
    };
    for (const auto& c : cases) {
        // The listener serves all cases, so the list is emptied to make received[0] belong to this
        // one.
        received.clear();
        auto sent = c.payload ? Await(te_, room->Send("echo", *c.payload)) : Await(te_, room->Send("echo"));
        EXPECT_TRUE(sent->value.has_value()) << c.name;
        ASSERT_TRUE(te_.RunUntilReal([&] { return !received.empty(); })) << c.name;
        EXPECT_EQ(received[0], c.expected) << c.name << ": " << received[0].dump();
    }
    LeaveAtEnd(room);
}

TEST_F(RoomClientLiveTest, JoinByUnknownIdFailsWithTheServersMessage) {
    auto out = Await(te_, client_.JoinById<roomtest::PartyRoomState>("noSuchRoom", PartyOptions("c2", "Bo")));
    ASSERT_TRUE(out->done);
    ASSERT_TRUE(out->error.has_value());
    // The server's own code and text must reach the caller unchanged.
    EXPECT_EQ(out->error->Code(), 4212);
    EXPECT_STREQ(out->error->what(), "room \"noSuchRoom\" not found");
}

TEST_F(RoomClientLiveTest, JoinByIdEntersTheSameRoom) {
    auto first = Join(client_.Create<roomtest::PartyRoomState>("party_room", PartyOptions("c1", "Ayla")));
    ASSERT_NE(first, nullptr);
    auto second = Join(client_.JoinById<roomtest::PartyRoomState>(first->Id(), PartyOptions("c2", "Bo")));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Id(), first->Id());
    EXPECT_EQ(second->Name(), "party_room");
    // Waits, because the second client's state arrives after its join; two players show that both
    // clients share one room.
    ASSERT_TRUE(te_.RunUntilReal([&] { return second->State().players->size() == 2; }));
    LeaveAtEnd(second);
    LeaveAtEnd(first);
}

TEST_F(RoomClientLiveTest, ServerErrorFrameRaisesTheErrorEvent) {
    auto room = Join(client_.JoinOrCreate<roomtest::ZanthLifeRoomState>("zl_room", LobbyOptions("Ayla")));
    ASSERT_NE(room, nullptr);
    // Zero stands for "no error yet", which the wait below relies on.
    int code = 0;
    std::string message;
    room->AddErrorListener([&](int c, const std::string& m) {
        code = c;
        message = m;
    });
    Await(te_, room->Send("test_set", Json{{"field", "noSuchField"}}));
    ASSERT_TRUE(te_.RunUntilReal([&] { return code != 0; }));
    EXPECT_EQ(code, 4217);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // text is left open.
    EXPECT_EQ(message.rfind("Invalid test_set", 0), 0u) << message;
    // An error frame reports a problem without ending the session.
    EXPECT_TRUE(room->IsConnectionOpen());
    LeaveAtEnd(room);
}

// A consented leave ends with 4000 and one that is not with 1000, the WebSocket code for a normal
// closure. The code has to arrive both as the result of Leave and at the leave listener.
TEST_F(RoomClientLiveTest, LeavingGivesTheCloseCode) {
    struct Case {
        const char* name;
        bool consented;
        int code;
    };
    const Case cases[] = {{"consented", true, 4000}, {"not consented", false, 1000}};
    for (const auto& c : cases) {
        auto room = Join(client_.JoinOrCreate<roomtest::ChatRoomState>("chat_room", LobbyOptions("Ayla")));
        ASSERT_NE(room, nullptr);
        std::vector<int> leaves;
        room->AddLeaveListener([&](int code) { leaves.push_back(code); });
        auto left = Await(te_, room->Leave(c.consented));
        ASSERT_TRUE(left->value.has_value()) << c.name;
        EXPECT_EQ(*left->value, c.code) << c.name;
        // Comparing the whole list also proves that the listener ran exactly once.
        EXPECT_EQ(leaves, std::vector<int>{c.code}) << c.name;
        EXPECT_FALSE(room->IsConnectionOpen()) << c.name;

        // Once closed: sending fails, leaving again answers at once with the same code.
        auto sent = Await(te_, room->Send("echo", Json::object()));
        ASSERT_TRUE(sent->error.has_value()) << c.name;
        EXPECT_EQ(*Await(te_, room->Leave())->value, c.code) << c.name;
    }
}

TEST_F(RoomClientLiveTest, RemovedListenersAreNotCalled) {
    auto room = Join(client_.JoinOrCreate<roomtest::ChatRoomState>("chat_room", LobbyOptions("Ayla")));
    ASSERT_NE(room, nullptr);
    int kept = 0, removed = 0;
    room->AddLeaveListener([&](int) { ++kept; });
    // Added and removed in one expression, through the id that adding returns. The listener kept
    // above shows that removal takes out just the one named.
    room->RemoveLeaveListener(room->AddLeaveListener([&](int) { ++removed; }));
    int states = 0;
    // Removed before the engine runs again after the join, so even the first full state must not
    // reach it.
    room->RemoveStateChangeListener(room->AddStateChangeListener([&](const roomtest::ChatRoomState&, bool) { ++states; }));
    Await(te_, room->Leave());
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(states, 0);
}

// Starts a server of its own, since killing the one shared by the suite would break the other
// tests.
TEST(RoomClientKilledServerTest, LosingTheServerGivesAbnormalClose) {
    testsupport::DevServer server;
    testing::TestEngine te;
    RoomClient client(server.RoomsUrl());
    auto out = Await(te, client.JoinOrCreate<roomtest::ChatRoomState>("chat_room", LobbyOptions("Ayla")));
    ASSERT_TRUE(out->value.has_value());
    auto room = *out->value;
    std::vector<int> leaves;
    room->AddLeaveListener([&](int code) { leaves.push_back(code); });
    server.Kill();
    ASSERT_TRUE(te.RunUntilReal([&] { return !leaves.empty(); }));
    // 1006 is never sent over the wire: WebSocket reserves it for a connection that ended without
    // a close frame, so the client has to report it by itself.
    EXPECT_EQ(leaves, std::vector<int>{1006});
    EXPECT_FALSE(room->IsConnectionOpen());
}

TEST(RoomClientUnreachableTest, JoinFailsWithAConnectionError) {
    testing::TestEngine te;
    // Port 1 on loopback: nothing listens there.
    RoomClient client("ws://127.0.0.1:1");
    auto out = Await(te, client.JoinOrCreate<roomtest::ChatRoomState>("chat_room", LobbyOptions("Ayla")));
    ASSERT_TRUE(out->error.has_value());
    EXPECT_EQ(out->error->Code(), room_codes::kNoConnection);
    // The message must name the address, so that a log shows which server could not be reached.
    EXPECT_NE(std::string(out->error->what()).find("127.0.0.1:1"), std::string::npos) << out->error->what();
}

TEST(RoomClientEndpointTest, OnlyWebSocketUrlsBuildAClient) {
    // Refused in turn: no URL at all, a scheme that is not WebSocket, a missing host, and a port
    // above 65535.
    EXPECT_THROW(RoomClient(""), std::invalid_argument);
    EXPECT_THROW(RoomClient("http://127.0.0.1:2567"), std::invalid_argument);
    EXPECT_THROW(RoomClient("ws://:2567"), std::invalid_argument);
    EXPECT_THROW(RoomClient("ws://127.0.0.1:99999"), std::invalid_argument);
    // Without a port, wss means 443. The path loses its trailing slash, and an IPv6 host loses its
    // brackets.
    EXPECT_EQ(RoomClient("wss://127.0.0.1/rooms/").Endpoint().port, 443);
    EXPECT_EQ(RoomClient("wss://127.0.0.1/rooms/").Endpoint().path, "/rooms");
    EXPECT_EQ(RoomClient("ws://[::1]:2567").Endpoint().host, "::1");
}

}  // namespace
}  // namespace engine
