// The game-client executable's command line, run as a child process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;


using Result = testsupport::RunResult;

Result RunClient(const std::string& args) { return testsupport::RunGameClient(args); }

// Gives each test a scratch directory for its script files. The assertion in SetUp is fatal, so
// with no executable the test body is skipped rather than failing on each child process.
class GameClient : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(testsupport::GameClientPath())) << testsupport::GameClientPath() << " is built with the tests";
        // The process id keeps two test processes running at the same time from writing into, or
        // removing, each other's directory.
        dir_ = fs::temp_directory_path() / ("game_client_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // a child process can read it. A second call with the same name overwrites the first file.
    std::string Script(const std::string& name, const std::string& text) {
        auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path dir_;
};

struct Case {
    std::string args;
    int code;
    std::string output;  // a part of what it prints
};

TEST_F(GameClient, CommandLineErrorsExitWithTwoAndSayWhy) {
    const std::vector<Case> cases = {
        {"--fullscreen", 2, "game-client: unknown option --fullscreen"},
        {"extra", 2, "game-client: unexpected argument extra"},
        {"--script", 2, "game-client: --script needs a FILE"},
        {"--server", 2, "game-client: --server needs a URL"},
        {"--script " + (dir_ / "missing.txt").string(), 2,
         "game-client: cannot read script " + (dir_ / "missing.txt").string() + ": No such file or directory"},
        {"--script " + Script("bad.txt", "wait 1\ntap\n"), 2, "bad.txt: line 2: tap needs a NAME"},
        {"--script " + Script("world.txt", "tap-world 4 north\n"), 2,
         "world.txt: line 1: tap-world needs two numbers X Y (world units), got \"north\""},
        {"--server 127.0.0.1:2567", 2,
         "game-client: --server needs an http:// or https:// URL with a host, got \"127.0.0.1:2567\""},
        {"--rooms http://127.0.0.1:2567", 2,
         "game-client: --rooms needs a ws:// or wss:// URL with a host, got \"http://127.0.0.1:2567\""},
        {"--seed abc", 2,
         "game-client: --seed needs a whole number from 0 to 18446744073709551615, got \"abc\""},
        {"--seed", 2, "game-client: --seed needs a number"},
        {"--help", 0, "usage: game-client [--script FILE]"},
        {"--help", 0, "--seed N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = RunClient(c.args);
        EXPECT_EQ(r.exitCode, c.code) << r.output;
        // Only a part is looked for, so one command line can have several rows, as --help does.
        EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
    }
}

TEST_F(GameClient, RunsAScriptAndReportsItsOutcome) {
    auto ok = RunClient("--dev --server http://127.0.0.1:9 --rooms ws://127.0.0.1:9 --script " +
                        Script("ok.txt", "wait 1\ndump\nquit\n"));
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("> wait 1\n"), std::string::npos) << ok.output;

    auto failing = RunClient("--server http://127.0.0.1:9 --rooms ws://127.0.0.1:9 --script " +
                             Script("fail.txt", "tap NoSuchButton\n"));
    // A script that parses but fails while running exits with 1, which sets it apart from the 2 of
    // a command line error.
    EXPECT_EQ(failing.exitCode, 1) << failing.output;
    EXPECT_NE(failing.output.find("failed at line 1: tap NoSuchButton: no object NoSuchButton"), std::string::npos)
        << failing.output;
}

}  // namespace
