// The fighter's battle against three slimes cycles its turns through the real client program,
// and no turn is stuck long enough to be reported.
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(BattleTurnsEndToEnd, ThePlayerAndEachSlimeTakeTheirTurnsInOrder) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/battle.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "battle-turns-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/battle_turns.txt", "--server", server.BaseUrl(),
         "--rooms", server.RoomsUrl(), "--data-dir", folder, "--seed", "11"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The last "turn 1" comes after the third slime's turn.
    const size_t third = run.out.find("turn 4 c Slime");
    ASSERT_NE(third, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("turn 1 @ Brawler", third), std::string::npos) << run.out;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/test/errors");
    ASSERT_TRUE(reply && reply->status == 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body)["data"], nlohmann::json::array()) << reply->body;
}

}  // namespace
