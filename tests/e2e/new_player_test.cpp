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
#include <string>
#include <vector>

#include "tests/support/devserver_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A hang guard, not a measure of speed: a run that has not ended by then is stopped.
constexpr int kRunLimitMs = 180000;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The environment of the parent without the desktop session's bus, so the client never
// reaches a real keyring: like a CI machine, it remembers no password.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) == 0) continue;
        env.emplace_back(*e);
    }
    return env;
}

RunResult RunClient(const std::vector<std::string>& args) {
    RunResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.output = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    std::string program = GAME_CLIENT_PATH;
    argv.push_back(program.data());
    std::vector<std::string> argsCopy = args;
    for (auto& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        result.output = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
    bool killed = false;
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (killed) {
        result.output += "\n[stopped: the run did not end]";
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

class NewPlayerEndToEnd : public ::testing::Test {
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
        return RunClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/" + script, "--server",
                          server.BaseUrl(), "--rooms", server.RoomsUrl(), "--data-dir", dataDir});
    }

    testsupport::DevServer server;
    std::string dataDir;
};

// One data folder for both runs: the second start remembers the login, not the password.
TEST_F(NewPlayerEndToEnd, CreatesAccountAndDruidThenLogsInAgain) {
    ASSERT_FALSE(dataDir.empty());
    const RunResult first = Play("new_player.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunResult second = Play("returning_player.txt");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
