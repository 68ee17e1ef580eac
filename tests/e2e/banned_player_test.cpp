// A banned account through the real client program: the stand-in server's ban hook bans the
// seeded account, and the client must keep it behind the ban pane after the login moves on.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(BannedPlayerEndToEnd, TheCharacterListStaysBehindTheBanPane) {
    testsupport::DevServer server;
    e2e::BanSeededAccount(server);
    std::string folder = (fs::temp_directory_path() / "banned-player-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);

    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/banned_player.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    // Every line up to the last passes; the last tap fails because the pane covers the list.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 12: tap HandleCreateNewCharacter"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("banPane"), std::string::npos) << run.output;
}

}  // namespace
