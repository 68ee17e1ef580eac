// The real client program's spell book against the stand-in server: the scripted run is refused
// a spell above the knight's level, learns one for gold and puts it on the battle bar; the server
// then holds the spell, the gold that is left and the bar.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

#include "model/player_character.h"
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
constexpr int kSunCoin = 2160;

TEST(SpellBookEndToEnd, TheKnightIsRefusedCleaveLearnsCounterAttackForGoldAndPutsItOnTheBar) {
    ASSERT_EQ(game::PlayerCharacter::_GetCurrentLevel(18000), 12) << "the seeded knight is level 12";
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/spellbook.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "spellbook-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/spellbook.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json character = GetData(server.Port(), "/character/get-character/c-sentinel");
    ASSERT_TRUE(character.is_object());
    std::vector<std::string> spells;
    for (const auto& entry : character["spells"]) spells.push_back(entry["spellName"]);
    EXPECT_EQ(spells, (std::vector<std::string>{"Minor Healing", "Counter Attack"})) << character["spells"].dump();
    const json& bag = character["playerInventory"]["items"];
    const int gold = Pieces(bag, kGoldCoin) + 100 * Pieces(bag, kStarCoin) + 10000 * Pieces(bag, kSunCoin);
    EXPECT_EQ(gold, 1500 - 480) << bag.dump();
    EXPECT_EQ(character["exp"], 18000);
    // The picker's choice: the first slot of the first bar.
    bool onBar = false;
    for (const auto& slot : character["battleBarItems"])
        if (slot["barId"] == 0 && slot["spellName"] == "Counter Attack") onBar = true;
    EXPECT_TRUE(onBar) << character["battleBarItems"].dump();
    EXPECT_EQ(character["battleBarItems"][0]["spellName"], "Counter Attack");
}

}  // namespace
