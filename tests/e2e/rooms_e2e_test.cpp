// The real client program's use of the rooms against the stand-in server: entering the main
// interface asks for the chat history, which joins the chat room; nothing else is joined.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(RoomsEndToEnd, MainInterfaceJoinsTheChatRoomAndAsksForTheGlobalHistory) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/rooms_chat_history.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "rooms-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/rooms_chat_history.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/test/rooms");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto rooms = nlohmann::json::parse(reply->body);

    // The shown location's dungeon status is asked for too: only the chat room's join is looked at here.
    nlohmann::json chatJoins = nlohmann::json::array();
    for (const auto& j : rooms["joins"])
        if (j["roomName"] != "dungeon_room") chatJoins.push_back(j);
    ASSERT_EQ(chatJoins.size(), 1u) << rooms.dump();
    const auto& join = chatJoins[0];
    EXPECT_EQ(join["roomName"], "chat_room");
    EXPECT_EQ(join["options"], nlohmann::json::parse(R"({"characterName":"Emberwick","guildId":2,"partyId":""})"));

    int histories = 0;
    for (const auto& m : rooms["messages"]) {
        if (m["type"] != "chat_history") continue;
        ++histories;
        EXPECT_EQ(m["sessionId"], join["sessionId"]);
        EXPECT_EQ(m["payload"], nlohmann::json::parse(R"({"type":"Global","guildId":"Frostveil","partyId":""})"));
    }
    EXPECT_EQ(histories, 1) << rooms.dump();
}

}  // namespace
