/*
 * Plays one scripted exploration through the real client and judges it mostly by what the screen
 * printed. The output is one long string, from which Block cuts the part that follows a given
 * command, so each check sees the screen right after that tap. The commands passed to it must
 * match the echoed lines exactly, with their leading "> ". At the end the server is asked for the
 * character, to show that the automatic mode was saved there.
 */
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

// What the screen showed after `command`, up to the next command.
std::string Block(const std::string& out, const std::string& command) {
    // The added newline makes the whole line match, so "> tap infoButton" isn't found in a longer
    // command that begins the same way. The first occurrence counts.
    const size_t start = out.find(command + "\n");
    if (start == std::string::npos) return {};
    // The search starts on the newline that ends the command, so a command followed directly by
    // the next one gives a block of just its own text. With no later command the block runs to the
    // end of the output.
    const size_t end = out.find("\n> ", start + command.size());
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ExplorationRoadEndToEnd, ARunShownCancelledAndPlayedAutomatically) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/exploration_road.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "exploration-road-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/exploration_road.txt", "--server", server.BaseUrl(),
         "--rooms", server.RoomsUrl(), "--data-dir", folder, "--seed", "5"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Step 0 (the second tile of the first row) found the group's maximum of two monsters.
    EXPECT_NE(Block(run.out, "> tap startButton").find("button tiles1 \"2\"\n"), std::string::npos) << run.out;
    const std::string popup = Block(run.out, "> tap infoButton");
    // Widget 1 is there and widget 2 is not, which fits a group of two numbered from 0. The space
    // after the digit keeps 1 from matching 10.
    EXPECT_NE(popup.find("button encounterWidgets1 "), std::string::npos) << popup;
    EXPECT_EQ(popup.find("button encounterWidgets2 "), std::string::npos) << popup;
    // The confirmed cancel closed the exploration panel and the card.
    const std::string cancelled = Block(run.out, "> tap HandleConfirm");
    EXPECT_EQ(cancelled.find("button HandleCancelDungeonExploration"), std::string::npos) << cancelled;
    EXPECT_EQ(cancelled.find("button cancelButton"), std::string::npos) << cancelled;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/c-explore");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto character = nlohmann::json::parse(reply->body)["data"];
    // Read from the server rather than the screen, so the switch must have been sent and not only
    // shown.
    EXPECT_EQ(character["playerBattleConfig"]["autoDungeonExplore"], true) << character.dump();
}

}  // namespace
