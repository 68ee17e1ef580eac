#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(WorldRoadEndToEnd, TheCastleTheHollowsAndTheValeQuestThenTheCity) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/world_road.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "world-road-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/world_road.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The quest panel offered the third stage of quest 1: its cost.
    EXPECT_NE(run.out.find("text soulPointsCostText \"3\"\n"), std::string::npos) << run.out;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/c-road");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto character = nlohmann::json::parse(reply->body)["data"];
    // Back at the Vale after the Hollows: saved by the move and by the world map's base data.
    EXPECT_EQ(character["lastLocation"], 1) << character.dump();
    EXPECT_EQ(character["soulPoints"], 2);
}

}  // namespace
