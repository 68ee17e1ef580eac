/*
 * Starts the client with posix_spawn, feeds its input and collects its output through pipes, then
 * reaps it and turns the wait status into a RunResult. The public overloads all end in one private
 * Run, which differs only in whether it gets an input text. One poll loop serves the three pipes
 * together, so neither process can block the other on a full pipe. Failures to create pipes or to
 * start come back as text in the result, with the exit code left at -1.
 */
#include "tests/support/game_client_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {
namespace {

// A hang guard, not a measure of speed: a run that has not ended by then is stopped.
constexpr int kRunLimitMs = 180000;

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

}  // namespace

std::filesystem::path GameClientPath() {
    // Resolved from the running test binary, not the working directory: a test at /b/t/foo gives
    // /b/t/game-client.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "game-client";
}

namespace {

RunResult Run(const std::vector<std::string>& args, const std::string* input) {
    RunResult result;
    int outFds[2], errFds[2], inFds[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of the child, and out of one started by a parallel
    // run; the dup2 copies below do survive. A stray write end would hold back end-of-file.
    if (::pipe2(outFds, O_CLOEXEC) != 0 || ::pipe2(errFds, O_CLOEXEC) != 0 ||
        (input && ::pipe2(inFds, O_CLOEXEC) != 0)) {
        result.output = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFds[1], STDERR_FILENO);
    if (input) posix_spawn_file_actions_adddup2(&actions, inFds[0], STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // argv and envp only point into program, argsCopy and env, so those must stay alive and
    // unchanged until posix_spawn returns.
    std::vector<char*> argv;
    std::string program = GameClientPath().string();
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
    // The parent must also drop its own copies of the child's ends; while it held a write end,
    // reading would never reach end-of-file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outFds[1]);
    ::close(errFds[1]);
    if (input) ::close(inFds[0]);
    int inWrite = input ? inFds[1] : -1;
    // A blocking write of a long text could wait on a client that is itself waiting for its output
    // to be read.
    if (inWrite >= 0) ::fcntl(inWrite, F_SETFL, ::fcntl(inWrite, F_GETFL) | O_NONBLOCK);
    if (spawned != 0) {
        ::close(outFds[0]);
        ::close(errFds[0]);
        if (inWrite >= 0) ::close(inWrite);
        // posix_spawn returns its error number, so the text comes from spawned and not from errno.
        result.output = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    // A client that ends before reading all its input must not kill the test with SIGPIPE.
    if (input) ::signal(SIGPIPE, SIG_IGN);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunLimitMs);
    bool killed = false;
    size_t written = 0;
    int open = 2;
    int readFds[2] = {outFds[0], errFds[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    char buffer[4096];
    // Ends when both output pipes reach end-of-file, not at the client's exit, so output still
    // buffered in a pipe is kept.
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
        // poll skips entries with a negative descriptor, so closed pipes can stay in the array at
        // fixed positions.
        pollfd p[3] = {{readFds[0], POLLIN, 0}, {readFds[1], POLLIN, 0}, {inWrite, POLLOUT, 0}};
        const int ready = ::poll(p, 3, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        if (inWrite >= 0 && (p[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = (p[2].revents & POLLOUT) ? ::write(inWrite, input->data() + written, input->size() - written) : -1;
            if (n > 0) written += static_cast<size_t>(n);
            // Empty input closes the pipe at the first chance: 0 bytes written equals a size of 0.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input->size()) {
                ::close(inWrite);  // the end of typing
                inWrite = -1;
            }
        }
        for (int k = 0; k < 2; ++k) {
            if (readFds[k] < 0 || !(p[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(readFds[k], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(readFds[k]);
                readFds[k] = -1;
                --open;
                continue;
            }
            sinks[k]->append(buffer, static_cast<size_t>(n));
            // The order between the two streams is that of these reads; when both are ready,
            // standard output goes first.
            result.output.append(buffer, static_cast<size_t>(n));
        }
    }
    for (int fd : readFds)
        if (fd >= 0) ::close(fd);
    if (inWrite >= 0) ::close(inWrite);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A client ended by a signal of its own matches neither branch: the exit code stays -1 and no
    // note is added.
    if (killed) {
        result.output += "\n[stopped: the run did not end]";
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace

RunResult RunGameClient(const std::vector<std::string>& args) { return Run(args, nullptr); }

RunResult RunGameClient(const std::vector<std::string>& args, const std::string& input) { return Run(args, &input); }

RunResult RunGameClient(const std::string& argsLine) {
    std::vector<std::string> split;
    std::istringstream in(argsLine);
    // Quotes have no meaning here: --name "A B" becomes the three words --name, "A and B".
    for (std::string word; in >> word;) split.push_back(word);
    return RunGameClient(split);
}

TwoRuns RunTwoGameClients(const std::vector<std::string>& firstArgs, const std::vector<std::string>& secondArgs) {
    TwoRuns runs;
    // Each thread fills its own member of runs, so no lock is needed; the join must come before
    // runs is returned.
    std::thread other([&] { runs.second = RunGameClient(secondArgs); });
    runs.first = RunGameClient(firstArgs);
    other.join();
    return runs;
}

std::string TwoRuns::Outputs(const std::string& firstName, const std::string& secondName) const {
    auto one = [](const std::string& name, const RunResult& run) {
        return "==== " + name + " (exit " + std::to_string(run.exitCode) + ") ====\n" + run.output + "\n";
    };
    return one(firstName, first) + one(secondName, second);
}

}  // namespace testsupport
