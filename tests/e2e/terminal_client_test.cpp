// The terminal client as a new player meets it: typed commands, scripts without waits, and a
// screen summary that shows what the player sees, run as a child process.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"
#include "tests/support/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunResult;

std::string ScriptPath(const std::string& name) { return std::string(TEST_SOURCE_DIR) + "/e2e/scripts/" + name; }

class TerminalClient : public ::testing::Test {
protected:
    TerminalClient() {
        std::string pattern = (fs::temp_directory_path() / "terminal-client-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dataDir = pattern;
    }
    ~TerminalClient() override {
        std::error_code ignored;
        if (!dataDir.empty()) fs::remove_all(dataDir, ignored);
    }
    std::vector<std::string> Args(const std::string& base, const std::string& rooms) const {
        return {"--server", base, "--rooms", rooms, "--data-dir", dataDir};
    }

    std::string dataDir;
};

// Every line on standard output belongs to the screen: a block, a prompt with its command, or
// nothing a log wrote. Returns the first line that does not.
std::string ForeignScreenLine(const std::string& out) {
    static const char* kStarts[] = {"== ",     "toast ",   "button ", "input ", "toggle ", "slider ",
                                    "overlay ", "popup ", "text ",   "> "};
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        bool known = line == ">";
        for (const char* start : kStarts) known = known || line.rfind(start, 0) == 0;
        if (!known) return line;
    }
    return {};
}

TEST_F(TerminalClient, ATypedSessionGoesOnAfterAMistypedTapAndPlays) {
    ASSERT_FALSE(dataDir.empty());
    testsupport::DevServer server;
    const RunResult run = testsupport::RunGameClient(Args(server.BaseUrl(), server.RoomsUrl()),
                                                     "tap plyBtn\n"
                                                     "tap playBtn\n"
                                                     "type loginInput demo\n"
                                                     "type passwordInput demo1234\n"
                                                     "tap HandleContinue\n"
                                                     "expect-text You have no characters yet.\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.err.find("failed: tap plyBtn: no object plyBtn\n"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("> tap playBtn\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("== AccountManagerScene\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("text noItemsLabel \"You have no characters yet.\"\n"), std::string::npos) << run.out;
    EXPECT_EQ(ForeignScreenLine(run.out), "") << run.out;
}

TEST_F(TerminalClient, AScriptWithoutWaitsTapsThroughTheLoaderTheLoginAndANewCharacter) {
    ASSERT_FALSE(dataDir.empty());
    testsupport::DevServer server;
    auto args = Args(server.BaseUrl(), server.RoomsUrl());
    args.insert(args.begin(), {"--script", ScriptPath("new_player_no_waits.txt")});
    const RunResult run = testsupport::RunGameClient(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // What the player saw on the way: the notice of the empty list, the class being made, the
    // question of the confirm dialog, the new character's row and the bar of the game.
    for (const char* seen : {"text noItemsLabel \"You have no characters yet.\"\n",
                             "text characterClassNameText \"Druid\"\n",
                             "popup confirmWidget \"Are you sure you want to create a new character?\"\n",
                             "button ToggleBoxWidget \"Druid level 1\" \"Swiftfoot\" selected\n",
                             "text totalGoldText \"0\"\n"}) {
        EXPECT_NE(run.out.find(seen), std::string::npos) << seen << "\n" << run.out;
    }
    EXPECT_EQ(ForeignScreenLine(run.out), "") << run.out;
}

TEST_F(TerminalClient, TheSummaryShowsTheConnectionPanesMessage) {
    ASSERT_FALSE(dataDir.empty());
    // A peer that passes the version check and fails every health check.
    testsupport::LoopbackServer peer;
    peer.Http().Get("/system/version", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"success":true,"message":"","data":{"apiVersion":1,"nextApiVersion":1,"isMaintenance":false}})",
                        "application/json");
    });
    peer.Http().Get("/system/healthcheck", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content(R"({"success":false,"message":"down","data":null})", "application/json");
    });
    peer.Start();
    const std::string rooms = "ws://127.0.0.1:" + std::to_string(peer.Port());
    auto args = Args(peer.BaseUrl(), rooms);
    args.insert(args.begin(), {"--script", ScriptPath("connection_pane.txt")});
    const RunResult run = testsupport::RunGameClient(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.out.find("overlay internetConnectionPane \"No internet connection.\"\n"
                           "button RetryConnection \"Retry\"\n"
                           "button CloseApp \"Close\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(ForeignScreenLine(run.out), "") << run.out;
    EXPECT_NE(run.err.find("[Error]"), std::string::npos) << "the failed requests are logged, on standard error";
}

}  // namespace
