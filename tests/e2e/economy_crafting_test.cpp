// Crafting, a crafting recipe and alchemy played by the real client against the stand-in server;
// then the character as the server keeps it.
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kHearthBread = 2666, kEmberBlade = 10206, kWolfPelt = 10904, kTrollTusk = 10905, kOrcTooth = 10907,
              kEmberSoulshard = 11001, kRecipe = 11201;

// Adds up qty over every stack with this id, so an item split in two stacks of 2 and 4 counts as
// 6; an id with no stack gives 0.
int QtyOf(const nlohmann::json& inventory, int itemId) {
    int qty = 0;
    for (const auto& stack : inventory["items"])
        if (stack["itemId"] == itemId) qty += stack["qty"].get<int>();
    return qty;
}

TEST(EconomyCraftingEndToEnd, CraftsFinishesARecipeAndDissolvesAPelt) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/economy_crafting.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "economy-crafting-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/economy_crafting.txt", "--realtime", "--server",
         server.BaseUrl(), "--rooms", server.RoomsUrl(), "--data-dir", folder});
    std::error_code ignored;
    // Removal comes before the assertion, which would leave the test on a failed run and keep the
    // folder on disk.
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/hero-crafting");
    // A request that got no answer gives an empty result, so it is tested before its status is
    // read.
    ASSERT_TRUE(reply && reply->status == 200);
    // Held by value: the parsed document is a temporary that ends with this statement, and bag
    // below refers into this copy.
    const auto hero = nlohmann::json::parse(reply->body)["data"];
    const auto& bag = hero["playerInventory"];
    EXPECT_EQ(QtyOf(bag, kHearthBread), 6);
    EXPECT_EQ(hero["soulPoints"], 19);
    // What the crafting used up must be gone entirely; the id is printed because one line checks
    // four items.
    for (int gone : {kRecipe, kTrollTusk, kOrcTooth, kEmberSoulshard}) EXPECT_EQ(QtyOf(bag, gone), 0) << gone;
    EXPECT_EQ(QtyOf(bag, kEmberBlade), 2);
    EXPECT_EQ(QtyOf(bag, kWolfPelt), 2);
    EXPECT_EQ(hero["exp"], 5010);
}

}  // namespace
