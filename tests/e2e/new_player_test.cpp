// A new player's road through the real client program against the stand-in server: the scripts
// under tests/e2e/scripts play game-client as a person would, and each run must end with 0.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;

// Whether the stand-in server is stopped the normal way and started again from its state file
// between the two runs, as when a player comes back another day.
struct Break {
    const char* name;
    bool restartServer;
    friend void PrintTo(const Break& b, std::ostream* os) { *os << b.name; }
};

class NewPlayerEndToEnd : public ::testing::TestWithParam<Break> {
protected:
    NewPlayerEndToEnd() {
        std::string pattern = (fs::temp_directory_path() / "new-player-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dataDir = pattern;
    }
    ~NewPlayerEndToEnd() override {
        std::error_code ignored;
        if (!dataDir.empty()) fs::remove_all(dataDir, ignored);
    }

    RunResult Play(const std::string& script) {
        return testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/" + script, "--server",
                          server.BaseUrl(), "--rooms", server.RoomsUrl(), "--data-dir", dataDir});
    }

    testsupport::DevServer server;
    std::string dataDir;
};

// One data folder for both runs: the second start remembers the login, not the password, and
// finds the account and its Druid on the server.
TEST_P(NewPlayerEndToEnd, CreatesAccountAndDruidThenLogsInAgain) {
    ASSERT_FALSE(dataDir.empty());
    const RunResult first = Play("new_player.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    if (GetParam().restartServer) {
        server.Restart();
        ASSERT_TRUE(server.Running());
    }
    const RunResult second = Play("returning_player.txt");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

INSTANTIATE_TEST_SUITE_P(Breaks, NewPlayerEndToEnd,
                         ::testing::Values(Break{"SameServerRun", false}, Break{"ServerRestarted", true}),
                         [](const ::testing::TestParamInfo<Break>& info) { return std::string(info.param.name); });

}  // namespace
