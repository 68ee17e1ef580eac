#pragma once
// Runs the game-client program as a child process for end-to-end tests: arguments passed as they
// are (no shell), standard input from /dev/null or a given text (then closed, as at the end of
// typing), standard output and error captured together and apart, and the desktop session's
// bus removed so the client never reaches a real keyring.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;   // -1 when the run did not end by itself
    std::string output;  // standard output and error as they came
    std::string out;     // standard output alone (the screen)
    std::string err;     // standard error alone (messages and log lines)
};

// The client built beside the test programs.
std::filesystem::path GameClientPath();
RunResult RunGameClient(const std::vector<std::string>& args);
// With `input` on standard input, as if typed at the terminal.
RunResult RunGameClient(const std::vector<std::string>& args, const std::string& input);
// The arguments as one line, split at spaces (for arguments that hold none).
RunResult RunGameClient(const std::string& argsLine);

// Two players at once: each run on its own thread with its own arguments (so its own data
// folder), both awaited.
struct TwoRuns {
    RunResult first;
    RunResult second;
    bool BothSucceeded() const { return first.exitCode == 0 && second.exitCode == 0; }
    // Both outputs under their names and exit codes, for the message of a failed check.
    std::string Outputs(const std::string& firstName, const std::string& secondName) const;
};
TwoRuns RunTwoGameClients(const std::vector<std::string>& firstArgs, const std::vector<std::string>& secondArgs);

}  // namespace testsupport
