// The idle-life map with the real client program against the stand-in server, while the test
// plays a second player already on the map through a raw room client.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/json.h"
#include "engine/rooms/room_client.h"
#include "engine/testing/test_engine.h"
#include "social/room_state_schemas.h"
#include "tests/engine/rooms/room_test_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

// Two players share one map room: the raw client joins first and announces itself, then the real
// client program joins, asks for the players and leaves. What reached the raw client is checked
// first, then the server's own record of joins and messages.
TEST(ZanthLifeEndToEnd, AKnightMeetsThePlayerOnTheMapAndLeaves) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/zanth_life.json", "", {}});
    engine::testing::TestEngine te;
    engine::RoomClient rooms(server.RoomsUrl());
    auto joined = roomtest::Await(te, rooms.JoinOrCreate<game::schema::ZanthLifeRoomState>(
                                          "zl_room", {{"characterName", "Brenna"}, {"guildId", 1}, {"partyId", nullptr}}));
    // The value is dereferenced on the next line, so a refused or unanswered join has to end the
    // test here.
    ASSERT_TRUE(joined->value) << (joined->error ? joined->error->what() : "no answer");
    auto brenna = *joined->value;
    std::vector<Json> received;
    // The handler is in place before Brenna's own Join is sent, so the later count of exactly two
    // messages also shows that her Join does not come back to her.
    brenna->OnMessage("zl_message", [&](const Json& payload) { received.push_back(payload); });
    const Json entity = {{"id", "ch-brenna"}, {"characterName", "Brenna"}, {"partyId", nullptr},
                         {"isMultiplayerPlayer", false}, {"prof", "Knight"}, {"exp", 5000}, {"warPoints", 0},
                         {"hairIndex", 1}, {"hairColorIndex", 2}, {"playerInventory", nullptr},
                         {"battleBarItems", Json::array()}, {"skills", nullptr}, {"guild", "Flameborn"},
                         {"currentHp", 150}, {"maxHp", 150}, {"position", {{"x", 0}, {"y", 0}, {"z", 0}}}};
    auto sent = roomtest::Await(te, brenna->Send("zl_message", Json{{"characterId", "ch-brenna"}, {"type", "Join"},
                                                                    {"objectValue", entity}}));
    ASSERT_TRUE(sent->value);

    std::string folder = (fs::temp_directory_path() / "zanth-life-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // The thread writes run before it sets ended, and the test reads run only after join(), so the
    // plain RunResult needs no lock.
    std::atomic<bool> ended = false;
    testsupport::RunResult run;
    // RunGameClient blocks until the program ends, so it gets its own thread while this one drives
    // te for the raw client. No ASSERT may stand between here and join(): it would return from the
    // test and destroy a joinable std::thread, which calls std::terminate.
    std::thread player([&] {
        run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/zanth_life.txt",
                                          "--realtime", "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                          "--data-dir", folder});
        ended = true;
    });
    // The raw player hears the room while the client plays.
    te.RunUntilReal([&] { return ended.load(); }, 110);
    player.join();
    // The last message can still be under way when the client process has ended, so there is a
    // short extra wait that stops early once two messages are in.
    te.RunUntilReal([&] { return received.size() >= 2; }, 2);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    ASSERT_EQ(received.size(), 2u) << Json(received).dump();
    EXPECT_EQ(received[0]["type"], "Join");
    EXPECT_EQ(received[0]["characterId"], "ch-aldric");
    EXPECT_EQ(received[0]["objectValue"]["id"], "ch-aldric");
    EXPECT_EQ(received[0]["objectValue"]["characterName"], "Aldric");
    EXPECT_EQ(received[0]["objectValue"]["prof"], "Knight");
    // The Leave is compared whole, since it carries just the name; the Join above is checked by
    // three fields of its entity.
    EXPECT_EQ(received[1], Json::parse(R"({"characterId":"ch-aldric","type":"Leave","objectValue":{"characterName":"Aldric"}})"));

    httplib::Client http("127.0.0.1", server.Port());
    auto seen = http.Get("/test/rooms");
    ASSERT_TRUE(seen && seen->status == 200);
    const auto record = nlohmann::json::parse(seen->body);
    std::string clientSession;
    int clientJoins = 0;
    for (const auto& join : record["joins"]) {
        // Both players join zl_room, so Brenna's session is skipped and the one left must be the
        // client's. Its id then picks the client's messages out of the record.
        if (join["roomName"] != "zl_room" || join["sessionId"] == brenna->SessionId()) continue;
        ++clientJoins;
        clientSession = join["sessionId"];
    }
    EXPECT_EQ(clientJoins, 1) << record.dump();
    std::vector<nlohmann::json> asked;
    for (const auto& m : record["messages"])
        if (m["sessionId"] == clientSession && m["payload"]["type"] == "GetPlayers") asked.push_back(m["payload"]);
    ASSERT_EQ(asked.size(), 1u) << record.dump();
    EXPECT_EQ(asked[0], nlohmann::json::parse(R"({"characterId":"ch-aldric","type":"GetPlayers","objectValue":null})"));
}

}  // namespace
