// The real client program's market against the stand-in server: the scripted run buys from
// Mira's store, lists a potion in a new own store and closes it; the server's records then hold
// exactly what the run did.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

using e2e::GetData;
using e2e::Pieces;
using e2e::PostData;

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGoldCoin = 2148;
constexpr int kStarCoin = 2152;
constexpr int kSunCoin = 2160;
constexpr int kLifePotion = 7618;
constexpr int kTorch = 10801;
constexpr int kWolfPelt = 10904;

TEST(EconomyMarketEndToEnd, TheScriptedRunLeavesTheStoresTheBagAndTheDepotAsItWentOnScreen) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/economy_market.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "economy-market-e2e-XXXXXX").string();
    // The template is rewritten in place to the unique name, which the client then gets as its
    // data folder.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script",
                                                 std::string(TEST_SOURCE_DIR) + "/e2e/scripts/economy_market.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    // Cleared ahead of the exit code check so that it happens for a failed run too; errors in the
    // removal don't decide the test.
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json mira = PostData(server.Port(), "/player-store/get-store", {{"merchantId", "economy-mira"}});
    ASSERT_TRUE(mira.is_object());
    // The size is asserted first because items[0] is read next, and an empty list would have no
    // such element.
    ASSERT_EQ(mira["items"].size(), 1u) << mira.dump();
    EXPECT_EQ(mira["items"][0]["itemId"], kWolfPelt);
    EXPECT_EQ(mira["items"][0]["qty"], 2);
    // The single pelt counted as sold here is the same one expected in the hero's bag further
    // down.
    EXPECT_EQ(mira["items"][0]["qtySold"], 1);

    // With the own store closed, the lookup by the hero's id has to give null, where Mira's gives
    // an object.
    EXPECT_TRUE(PostData(server.Port(), "/player-store/get-store", {{"merchantId", "economy-hero"}}).is_null());

    const json character = GetData(server.Port(), "/character/get-character/economy-hero");
    ASSERT_TRUE(character.is_object());
    const json& bag = character["playerInventory"]["items"];
    // Compares the worth of the purse in gold coins, not its split: 14 star coins and 60 gold
    // coins make 1460, and so do 13 star coins and 160 gold coins.
    EXPECT_EQ(Pieces(bag, kGoldCoin) + 100 * Pieces(bag, kStarCoin) + 10000 * Pieces(bag, kSunCoin), 1460) << bag.dump();
    EXPECT_EQ(Pieces(bag, kWolfPelt), 1);
    EXPECT_EQ(Pieces(bag, kLifePotion), 4);

    const json depot = GetData(server.Port(), "/character/depot/economy-hero/1");
    ASSERT_TRUE(depot.is_object());
    EXPECT_EQ(Pieces(depot["items"], kTorch), 3);
    // Five life potions are accounted for in all, four in the bag and this one in the depot.
    EXPECT_EQ(Pieces(depot["items"], kLifePotion), 1);
}

}  // namespace
