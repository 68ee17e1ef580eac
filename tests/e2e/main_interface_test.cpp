/*
 * Lets the real client show the main screen for a fed knight while a monster's panel is open, then
 * compares two views of the same run. The printed screen must contain the panel's rows and the
 * changing food and HP labels. The server's record must hold the food and HP that the client's own
 * regeneration constants give. The last check joins the two, as the saved HP must also have been
 * on screen.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "model/hp_mana_regen_manager.h"
#include "model/player_character.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(MainInterfaceEndToEnd, TheFoodHealsTheKnightWhileTheMonsterPanelShowsARat) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/main_interface.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "main-interface-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script",
                                                 std::string(TEST_SOURCE_DIR) + "/e2e/scripts/main_interface.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The rat's panel: its name, its model and its loot rows with chance and amount.
    EXPECT_NE(run.out.find("text nameText \"Rat\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("text rat \"Monsters/rat\"\n"), std::string::npos) << run.out;
    // The quotes and the line end are part of the text searched for, so the amount and the chance
    // must match in full and nothing may follow them.
    EXPECT_NE(run.out.find("button lootSlots0 \"1-2\" \"70%\"\n"), std::string::npos) << run.out;
    // The top bar's food icon counts the food time down, and its HP label climbs tick by tick.
    EXPECT_NE(run.out.find("slider feedIconTimeSlider \"200\" (disabled)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("slider feedIconTimeSlider \"198\" (disabled)\n"), std::string::npos) << run.out;
    // The opening quote keeps "100" from being found inside a larger number such as "1100".
    for (const char* hp : {"text hpText \"100\"\n", "text hpText \"110\"\n", "text hpText \"120\"\n"})
        EXPECT_NE(run.out.find(hp), std::string::npos) << hp << run.out;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/c-fed");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto character = nlohmann::json::parse(reply->body)["data"];
    // Posted after the 31st fed tick: 2 food units and 10 HP a tick, up to the knight's maximum.
    using game::HpManaRegenManager;
    const int ticks = HpManaRegenManager::kTicksPerPost;
    // The maximum comes from the game's own formula, so the expected value follows if that formula
    // changes.
    const int maxHp = game::PlayerCharacter::_GetMaxHp(game::CharacterProf::Knight, 4200, 0);
    // With 31 ticks of 2 food units, the 200 at the start falls to 138.
    EXPECT_EQ(character["feedTime"], 200 - ticks * HpManaRegenManager::kFeedPerTick) << character.dump();
    // 31 ticks of 10 would take 100 HP to 410; a lower maximum cuts that off, and min picks
    // whichever applies.
    const int savedHp = std::min(maxHp, 100 + ticks * HpManaRegenManager::kHpPerTick);
    EXPECT_EQ(character["currentHp"], savedHp);
    EXPECT_NE(run.out.find("text hpText \"" + std::to_string(savedHp) + "\"\n"), std::string::npos) << run.out;
}

}  // namespace
