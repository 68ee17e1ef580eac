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

TEST(CityTasksEndToEnd, TheHuntTheCollectOfferTheTavernAndTheDailyClaim) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/city_tasks.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "city-tasks-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run =
        testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/city_tasks.txt",
                                    "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(), "--data-dir", folder});
    // Removed before the exit code is asserted, so a failed run leaves no folder behind either.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/c-tasks");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto character = nlohmann::json::parse(reply->body)["data"];
    EXPECT_EQ(character["tokens"], 5) << character.dump();
    EXPECT_EQ(character["playerTavern"]["points"], 5);
    EXPECT_EQ(character["playerHuntingTask"]["taskId"], 2);
    EXPECT_EQ(character["playerHuntingTask"]["currentCount"], 0);
    EXPECT_EQ(character["playerCollectTask"]["isActive"], true);
    EXPECT_EQ(character["playerDailyTask"]["currentTask"], "Loot");
    bool cooldown = false;
    // The flag is carried along with an or, so entries after the matching one cannot reset it.
    for (const auto& entry : character["timeEntry"]) cooldown = cooldown || entry["key"] == "hunting_task_1";
    EXPECT_TRUE(cooldown) << character["timeEntry"].dump();
    // The hunt's gold reached the bag on the server.
    int coins = 0;
    // Two item ids count as coins here. Their pieces are added up without regard to worth, which
    // is enough to show that something was paid out.
    for (const auto& item : character["playerInventory"]["items"])
        if (item["itemId"] == 2148 || item["itemId"] == 2152) coins += item["qty"].get<int>();
    EXPECT_GT(coins, 0) << character["playerInventory"].dump();
}

}  // namespace
