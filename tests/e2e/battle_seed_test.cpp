// The battle runs' seed: its Knight signs in through the real client program, is fit to fight,
// and the main interface's fight button takes it to the battle scene without an error report.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

// One command per line. An expect-scene follows each tap that should change the scene, so a wrong
// turn shows up at that step and not at a later tap. The text starts right after the parenthesis,
// which keeps the first line from being blank.
constexpr const char* kScript = R"(expect-scene LoaderScene
tap playBtn
expect-scene AccountLoginScene
type loginInput fighter
type passwordInput fighter1234
tap HandleContinue
expect-scene AccountManagerScene
expect-text Brawler
tap HandlePlay
expect-scene MainInterfaceScene
expect-text Brawler
tap EnableBattleScene
expect-scene MainBattleScene
quit
)";

TEST(BattleSeed, TheFighterSignsInAndEntersTheBattleScene) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/battle.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "battle-seed-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // The script and the client's data share one temporary folder, so a single remove_all clears
    // both; the data gets a subfolder of its own and starts empty.
    const fs::path script = fs::path(folder) / "enter_battle.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the client opens it.
    std::ofstream(script) << kScript;
    const fs::path data = fs::path(folder) / "data";
    fs::create_directory(data);
    const auto run = testsupport::RunGameClient({"--script", script.string(), "--server", server.BaseUrl(), "--rooms",
                                                 server.RoomsUrl(), "--data-dir", data.string(), "--seed", "7"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/test/errors");
    ASSERT_TRUE(reply && reply->status == 200);
    // Exit code 0 only tells that the script got through; the empty list also rules out an error
    // that was reported to the server without stopping the run.
    EXPECT_EQ(nlohmann::json::parse(reply->body)["data"], nlohmann::json::array()) << reply->body;
}

}  // namespace
