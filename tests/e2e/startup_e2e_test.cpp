// game-client run as a child process with a script against the stand-in server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include <map>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"

#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

fs::path ScriptPath(const std::string& name) { return fs::path(TEST_SOURCE_DIR) / "e2e" / "scripts" / name; }

using Result = testsupport::RunResult;

Result RunClient(const std::string& args) { return testsupport::RunGameClient(args); }

class StartupE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(testsupport::GameClientPath())) << testsupport::GameClientPath() << " is built with the tests";
        dataDir_ = fs::temp_directory_path() / ("startup_e2e_" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
    }
    void TearDown() override { fs::remove_all(dataDir_); }

    Result Play(const std::string& base, const std::string& script, const std::string& extra = "") {
        // One server for both: the real-time endpoint is the same host and port over ws.
        const std::string rooms = "ws://" + base.substr(base.find("://") + 3);
        return RunClient("--server " + base + " --rooms " + rooms + " --data-dir " + dataDir_.string() +
                         " --script " + ScriptPath(script).string() + extra);
    }
    // Identity of each content file: a download replaces the file, so it changes.
    std::map<std::string, ino_t> ContentFiles() const {
        std::map<std::string, ino_t> out;
        for (const char* file : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"}) {
            struct stat st {};
            if (::stat((dataDir_ / file).c_str(), &st) == 0) out[file] = st.st_ino;
        }
        return out;
    }

    fs::path dataDir_;
};

TEST_F(StartupE2e, ReachesPlayAndTheLoginScene) {
    testsupport::DevServer server;
    auto first = Play(server.BaseUrl(), "startup_play.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto files = ContentFiles();
    EXPECT_EQ(files.size(), 4u);

    // Unchanged versions: the second start downloads nothing.
    auto second = Play(server.BaseUrl(), "startup_play.txt");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(ContentFiles(), files);
}

TEST_F(StartupE2e, DevelopmentBuildDownloadsTheContentOnEveryStart) {
    testsupport::DevServer server;
    auto first = Play(server.BaseUrl(), "startup_play.txt", " --dev");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto files = ContentFiles();
    ASSERT_EQ(files.size(), 4u);

    auto second = Play(server.BaseUrl(), "startup_play.txt", " --dev");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto again = ContentFiles();
    ASSERT_EQ(again.size(), 4u);
    for (const auto& [name, inode] : files) EXPECT_NE(again.at(name), inode) << name;
}

TEST_F(StartupE2e, UnreachableServerOpensTheMaintenancePaneAndPlayCannotBeTapped) {
    const std::string base = "http://127.0.0.1:" + std::to_string(e2e::ClosedPort());
    auto run = Play(base, "startup_unreachable.txt");
    // Every line before the tap held; the tap fails because Play is hidden, not merely covered.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("failed at line 6: tap playBtn: playBtn is not shown\n"), std::string::npos)
        << run.output;
}

}  // namespace
