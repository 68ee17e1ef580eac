// Runs the stand-in server's own Node tests (its rooms seen through the framework's JS
// client), so that CI covers them with everything else.
#include "tests/support/devserver_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Handing environ to posix_spawn gives the child the
// same environment the test runs in.
extern char** environ;

namespace {

using testsupport::DevServer;

// The -1 stands for a child that never started: its low seven bits are all set, so WIFEXITED is
// false on Linux and the test fails with whatever output holds.
struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunProcess(std::vector<std::string> args) {
    int out[2];
    // Both pipe ends close by themselves when the child execs; the copies made by dup2 below lack
    // the flag, so the child keeps just its stdout and stderr.
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    RunResult result;
    if (rc != 0) {
        ::close(out[0]);
        result.output = "could not start " + args[0];
        return result;
    }
    char chunk[4096];
    ssize_t n;
    // Read to the end before waitpid: a child with more output than the pipe holds would block on
    // writing and never exit. The end comes only once every write end is closed, the parent's own
    // included; a read cut short by a signal is tried again.
    while ((n = ::read(out[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) result.output.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

TEST(DevServerNodeTests, RoomAndServerSmokeTestsPass) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DevServer::DevServerDir() + "/test")) {
        const std::string name = entry.path().filename().string();
        // ".test.js" is 8 characters long, so the size check leaves out a file with nothing before
        // the suffix.
        if (name.size() > 8 && name.ends_with(".test.js")) files.push_back(entry.path().string());
    }
    // directory_iterator gives no fixed order; sorting hands node the same list on each run.
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    std::vector<std::string> args = {DevServer::NodePath(), "--test", "--test-reporter=spec"};
    args.insert(args.end(), files.begin(), files.end());
    const RunResult result = RunProcess(args);
    EXPECT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0) << result.output;
}

}  // namespace
