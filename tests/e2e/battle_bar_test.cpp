// The fighter uses the battle bar in a fight through the real client program: a potion is
// drunk, a rune armed and cancelled, the second bar chosen; the stand-in server keeps the bar,
// the bag and the health the run left.
#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kLifePotion = 7618;
constexpr int kLightMissileRune = 10101;

TEST(BattleBarEndToEnd, APotionIsDrunkARuneKeptAndTheSecondBarChosen) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/battle_bar.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "battle-bar-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/battle_bar.txt", "--server", server.BaseUrl(),
         "--rooms", server.RoomsUrl(), "--data-dir", folder, "--seed", "11"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json character = e2e::GetData(server.Port(), "/character/get-character/battle-bar-brawler");
    ASSERT_TRUE(character.is_object());
    EXPECT_EQ(character["playerBattleConfig"]["activeBattleBar"], 1) << character.dump();
    const json& bag = character["playerInventory"]["items"];
    EXPECT_EQ(e2e::Pieces(bag, kLifePotion), 2) << bag.dump();
    EXPECT_EQ(e2e::Pieces(bag, kLightMissileRune), 2) << bag.dump();
    EXPECT_GT(character["currentHp"].get<int>(), 20);
}

}  // namespace
