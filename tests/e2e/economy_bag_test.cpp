// The real client program's bag against the stand-in server: the scripted run equips, uses,
// drops, sells and embeds, then takes from the depot and is refused putting coins in; the
// server's records then hold exactly what the run did.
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

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGoldCoin = 2148;
constexpr int kStarCoin = 2152;
constexpr int kLifePotion = 7618;
constexpr int kHearthBread = 2666;
constexpr int kRustyShortsword = 2384;
constexpr int kLeatherCap = 10601;
constexpr int kEmberBlade = 10206;
constexpr int kEmberSoulshard = 11001;
constexpr int kTorch = 10801;

TEST(EconomyBagEndToEnd, TheScriptedRunLeavesTheBagAndTheDepotAsItWentOnScreen) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/economy.json", "", {}});
    // mkdtemp replaces the six X's in place, so the pattern must live in a writable std::string,
    // and afterwards folder names the directory that was really made.
    std::string folder = (fs::temp_directory_path() / "economy-bag-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/economy_bag.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    // The folder goes before the exit code is asserted, so a failed run leaves nothing behind; the
    // error_code overload keeps a failed removal from throwing.
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json character = GetData(server.Port(), "/character/get-character/economy-hero");
    ASSERT_TRUE(character.is_object());
    // inventory and bag are references into character, which has to stay alive and unchanged while
    // they are read.
    const json& inventory = character["playerInventory"];
    const json& bag = inventory["items"];

    ASSERT_TRUE(inventory["weapon"].is_object()) << inventory.dump();
    EXPECT_EQ(inventory["weapon"]["itemId"], kRustyShortsword);
    EXPECT_EQ(Pieces(bag, kRustyShortsword), 0);
    EXPECT_EQ(Pieces(bag, kLifePotion), 3);
    EXPECT_EQ(Pieces(bag, kHearthBread), 1);
    EXPECT_EQ(Pieces(bag, kLeatherCap), 0);
    EXPECT_EQ(Pieces(bag, kStarCoin), 15);
    EXPECT_EQ(Pieces(bag, kGoldCoin), 11);

    // The checks inside the loop run only for stacks that match, so the count is what proves that
    // a blade was there at all, and that there was just one.
    int blades = 0;
    for (const auto& stack : bag) {
        if (stack["itemId"] != kEmberBlade) continue;
        ++blades;
        EXPECT_EQ(stack["socketId"], kEmberSoulshard);
        EXPECT_EQ(stack["socketCharges"], 60);
    }
    EXPECT_EQ(blades, 1) << bag.dump();
    // The soulshard now shows only as the blade's socketId; no loose piece may remain in the bag.
    EXPECT_EQ(Pieces(bag, kEmberSoulshard), 0);

    EXPECT_EQ(Pieces(bag, kTorch), 1);
    const json depot = GetData(server.Port(), "/character/depot/economy-hero/1");
    ASSERT_TRUE(depot.is_object());
    EXPECT_EQ(Pieces(depot["items"], kTorch), 2);
    // Two torches but a totalCount of 1: the total counts the depot's entries, not their pieces,
    // so coins stored beside the torches would raise it.
    EXPECT_EQ(depot["totalCount"], 1) << "the coins never reached the depot: " << depot.dump();
}

}  // namespace
