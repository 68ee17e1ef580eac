// A manual battle played to its end through the real client program: the Knight walks by a tap
// on the grid, then stays passive while three slimes beat it, and the loss reaches the server.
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

TEST(BattleManualEndToEnd, ThreeSlimesBeatAPassiveKnightAndTheLossIsSaved) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/battle_manual.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "battle-manual-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/battle_manual.txt", "--server", server.BaseUrl(),
         "--rooms", server.RoomsUrl(), "--data-dir", folder, "--seed", "11"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/c-manual");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto character = nlohmann::json::parse(reply->body)["data"];
    EXPECT_EQ(character["currentHp"], 0) << character.dump();
    EXPECT_EQ(character["tutorialStep"], "PassedFirstExpedition") << character.dump();
    EXPECT_EQ(character["exp"], 0) << character.dump();
}

}  // namespace
