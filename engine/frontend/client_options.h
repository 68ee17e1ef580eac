#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::frontend {

// The command line of the client.
struct ClientOptions {
    std::optional<std::string> scriptFile;  // --script FILE: commands from FILE, not standard input
    bool realtime = false;                  // --realtime: script time at real speed throughout
    std::optional<std::string> serverUrl;   // --server URL: development REST base
    std::optional<std::string> roomsUrl;    // --rooms URL: development real-time endpoint
    std::optional<std::string> dataDir;     // --data-dir DIR: persistent data folder
    std::optional<uint64_t> seed;           // --seed N: the run's seed (else the app picks one)
    bool dev = false;                       // --dev: the development flag
    bool help = false;                      // --help / -h
};

struct ParsedOptions {
    ClientOptions options;
    std::string error;  // non-empty: the command line is wrong (exit code 2)
};

// Parses the arguments after the program name. A later repeat of an option wins.
ParsedOptions ParseClientOptions(const std::vector<std::string>& args);
ParsedOptions ParseClientOptions(int argc, const char* const* argv);

// Usage text for --help and after a command-line error.
std::string UsageText(const std::string& program);

}  // namespace engine::frontend
