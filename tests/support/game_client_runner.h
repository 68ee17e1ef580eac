#pragma once
// Runs the game-client program as a child process for end-to-end tests: arguments passed as they
// are (no shell), standard input from /dev/null, standard output and error captured together,
// and the desktop session's bus removed so the client never reaches a real keyring.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;  // -1 when the run did not end by itself
    std::string output;
};

// The client built beside the test programs.
std::filesystem::path GameClientPath();
RunResult RunGameClient(const std::vector<std::string>& args);
// The arguments as one line, split at spaces (for arguments that hold none).
RunResult RunGameClient(const std::string& argsLine);

}  // namespace testsupport
