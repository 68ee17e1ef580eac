// The main interface's fixed fight through the real client program: the battle seed's Knight
// signs in, the fight button opens the battle scene, and the board shows the Knight and the three
// Slimes where the set-up puts them, without an error report.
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

TEST(BattleSetupEndToEnd, TheFixedFightOpensTheBoardWithTheKnightAndThreeSlimes) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/battle.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "battle-seed-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string script = std::string(TEST_SOURCE_DIR) + "/e2e/scripts/battle_setup.txt";
    const fs::path data = fs::path(folder) / "data";
    fs::create_directory(data);
    const auto run = testsupport::RunGameClient({"--script", script, "--server", server.BaseUrl(), "--rooms",
                                                 server.RoomsUrl(), "--data-dir", data.string(), "--seed", "7"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/test/errors");
    ASSERT_TRUE(reply && reply->status == 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body)["data"], nlohmann::json::array()) << reply->body;
}

}  // namespace
