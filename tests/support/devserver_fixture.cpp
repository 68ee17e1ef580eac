#include "tests/support/devserver_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

// POSIX leaves this declaration to the program. It passes the test's whole environment on to the
// server.
extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// Generous: the first start also warms node's module cache; on failure we report why.
constexpr int kStartTimeoutMs = 60000;
constexpr int kStopTimeoutMs = 20000;
constexpr std::string_view kListening = "listening on ";

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("DevServer: " + what);
}

// Tries the PATH entries in order, and an empty entry means the current directory: "/a::/b" tries
// /a/node, ./node and /b/node. Fail does not return, so the function needs no value at its end.
std::string FindNode() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        std::string dir(rest.substr(0, colon));
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/node";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    Fail("'node' was not found on PATH; the stand-in server needs the machine's Node.js 20");
}

std::string MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "devserver-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs the string's own writable
    // buffer.
    if (::mkdtemp(pattern.data()) == nullptr) Fail(std::string("mkdtemp failed: ") + std::strerror(errno));
    return pattern;
}

// Resetting to -1 makes a second call harmless; closing the old number again could hit a
// descriptor opened since.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::string DescribeStatus(int status) {
    std::ostringstream out;
    if (WIFEXITED(status)) {
        out << "exited with code " << WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        out << "was killed by signal " << WTERMSIG(status);
    } else {
        out << "ended with status " << status;
    }
    return out.str();
}

}  // namespace

std::string DevServer::RepoRoot() { return std::filesystem::path(TEST_SOURCE_DIR).parent_path().string(); }

std::string DevServer::DevServerDir() { return RepoRoot() + "/devserver"; }

std::string DevServer::NodePath() { return FindNode(); }

DevServer::DevServer() : DevServer(Options{}) {}

DevServer::DevServer(Options options) : options_(std::move(options)) {
    if (options_.seedFile.empty()) options_.seedFile = DevServerDir() + "/seed.json";
    // A temporary directory is made just when the caller names no state file, so a caller's own
    // file is not deleted at the end.
    if (options_.stateFile.empty()) {
        tempDir_ = MakeTempDir();
        options_.stateFile = tempDir_ + "/state.json";
    }
    try {
        // Port 0 lets the system pick a free port; the real number is read from the ready line.
        Start(0);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the directory has to be
        // removed here.
        if (!tempDir_.empty()) {
            std::error_code ignored;
            fs::remove_all(tempDir_, ignored);
        }
        throw;
    }
}

DevServer::~DevServer() {
    // An exception leaving a destructor would end the process. The server is stopped before its
    // directory goes, since its state file lives there.
    try {
        Stop();
    } catch (...) {
        Kill();
    }
    if (!tempDir_.empty()) {
        std::error_code ignored;
        fs::remove_all(tempDir_, ignored);
    }
}

std::string DevServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string DevServer::RoomsUrl() const { return "ws://127.0.0.1:" + std::to_string(port_); }

std::string DevServer::Output() const {
    std::lock_guard lock(outputMutex_);
    return output_;
}

void DevServer::Start(std::uint16_t port) {
    const std::string dir = DevServerDir();
    if (!fs::exists(dir + "/main.js")) Fail("no server at " + dir + "/main.js");
    if (!fs::is_directory(dir + "/node_modules/@colyseus/core")) {
        Fail("the server's packages are missing (" + dir +
                  "/node_modules); run scripts/setup.sh or 'npm ci' in devserver/");
    }
    const std::string node = FindNode();

    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) Fail(std::string("pipe failed: ") + std::strerror(errno));
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        Fail(std::string("pipe failed: ") + std::strerror(errno));
    }

    // The child's stdin is a pipe we hold open: when this process dies, the server sees
    // end of input and shuts down instead of outliving the test.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates in the child do not carry the close-on-exec flag, so they survive while the
    // original pipe ends close. Stderr is not redirected and goes to the test's own.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    std::vector<std::string> args = {node,     dir + "/main.js",    "--port",  std::to_string(port),
                                                                        "--seed", options_.seedFile, "--state", options_.stateFile,
                                                                        "--stdin-lifeline"};
    args.insert(args.end(), options_.extraArgs.begin(), options_.extraArgs.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, node.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's pipe ends are closed in this process next. If the write end of stdout stayed
    // open here, reads would not reach end of file after the server exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0) {
        ::close(out[0]);
        ::close(in[1]);
        Fail("could not start " + node + ": " + std::strerror(rc));
    }
    pid_ = pid;
    stdinWrite_ = in[1];

    // Read until the ready line; everything read is kept for Output().
    std::string buffer;
    // A fixed deadline means that steady output or interrupted polls cannot extend the wait, as
    // each poll gets just the time left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    std::uint16_t listening = 0;
    while (listening == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::close(out[0]);
            Kill();
            Fail("the server printed no 'listening on PORT' line in time; output so far: " + buffer);
        }
        pollfd pfd{out[0], POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        char chunk[4096];
        const ssize_t n = ready > 0 ? ::read(out[0], chunk, sizeof chunk) : 0;
        // Readable with nothing to read means that stdout was closed, so the child is reaped for
        // its exit status instead of waiting for the deadline.
        if (ready > 0 && n <= 0) {
            ::close(out[0]);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            CloseFd(stdinWrite_);
            Fail("the server " + DescribeStatus(status) + " before it was ready (its errors are on stderr); output: " +
                      buffer);
        }
        if (n > 0) buffer.append(chunk, static_cast<std::size_t>(n));
        // Each pass scans the buffer from its start and takes complete lines only. If "listening
        // on 80" arrives first and "80" with a newline later, the port is read once, as 8080.
        std::size_t lineStart = 0;
        for (std::size_t eol; (eol = buffer.find('\n', lineStart)) != std::string::npos; lineStart = eol + 1) {
            std::string_view line(buffer.data() + lineStart, eol - lineStart);
            if (line.substr(0, kListening.size()) == kListening) {
                listening = static_cast<std::uint16_t>(std::stoi(std::string(line.substr(kListening.size()))));
                break;
            }
        }
    }
    port_ = listening;
    {
        std::lock_guard lock(outputMutex_);
        // Appending keeps the output of earlier runs across a restart.
        output_ += buffer;
    }
    // Keep draining: a full pipe would block the server's next write to stdout.
    reader_ = std::thread([this, fd = out[0]] { ReaderLoop(fd); });
}

// Owns the descriptor and closes it at end of file. The lock is taken after the blocking read, so
// Output() does not wait on a silent server.
void DevServer::ReaderLoop(int fd) {
    char chunk[4096];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::lock_guard lock(outputMutex_);
        output_.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
}

void DevServer::WaitForExit(int signal) {
    // Makes repeated stops harmless and keeps -1 away from kill, where it would address every
    // process that may be signalled.
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopTimeoutMs);
    while (true) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        // Zero means that the child is still running, so the loop sleeps 10 ms and asks again. An
        // error other than an interruption means there is no child left to wait for.
        if (done == pid_ || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // A server that ignores SIGTERM is still not left running.
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        ::usleep(10000);
    }
    pid_ = -1;
    CloseFd(stdinWrite_);
    // The join comes after the exit because the reader ends when the server's side of stdout
    // closes; joining earlier would block.
    if (reader_.joinable()) reader_.join();
}

void DevServer::Stop() { WaitForExit(SIGTERM); }

void DevServer::Kill() { WaitForExit(SIGKILL); }

void DevServer::Restart() {
    // Starting on the same port keeps URLs that clients already hold valid.
    const std::uint16_t port = port_;
    Stop();
    Start(port);
}

}  // namespace testsupport
