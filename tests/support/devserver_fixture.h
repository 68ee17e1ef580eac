#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Runs the stand-in game server (node devserver/main.js) as a child process on 127.0.0.1.
// The constructor starts it on a free port and returns once it prints "listening on PORT";
// it throws std::runtime_error with the reason when node, the server's packages or the
// server itself are not usable. The destructor stops it.
class DevServer {
public:
    struct Options {
        // Seed document; empty means the server's own devserver/seed.json.
        std::string seedFile;
        // State file kept across Stop/Restart (the server saves it on SIGTERM and loads it
        // on start); empty means a fresh file in a temporary folder removed with the fixture.
        std::string stateFile;
        // More command-line arguments for the server (e.g. {"--ping-interval", "200"}).
        std::vector<std::string> extraArgs;
    };

    DevServer();
    explicit DevServer(Options options);
    ~DevServer();

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::uint16_t Port() const { return port_; }
    std::string BaseUrl() const;   // http://127.0.0.1:PORT
    std::string RoomsUrl() const;  // ws://127.0.0.1:PORT
    bool Running() const { return pid_ > 0; }
    // Where the server saves its state on Stop (and loads it from on start).
    const std::string& StateFile() const { return options_.stateFile; }

    // SIGTERM and wait: the server saves its state file and exits.
    void Stop();
    // SIGKILL and wait: nothing is saved, connections drop without a close.
    void Kill();
    // Stops (if running) and starts again on the same port with the same seed and state file.
    void Restart();

    // Everything the server wrote to its standard output so far.
    std::string Output() const;

    // Paths the fixture resolved, for tests that want to read the served files.
    static std::string RepoRoot();
    static std::string DevServerDir();
    // The node executable found on PATH; throws like the constructor when there is none.
    static std::string NodePath();

private:
    void Start(std::uint16_t port);
    void WaitForExit(int signal);
    void ReaderLoop(int fd);

    Options options_;
    std::string tempDir_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    int stdinWrite_ = -1;
    std::thread reader_;
    mutable std::mutex outputMutex_;
    std::string output_;
};

}  // namespace testsupport
