/*
 * Turns the command line into ClientOptions in one pass from left to right, stopping at the first
 * bad argument. The argc/argv overload only drops the program name and hands the rest to the
 * vector overload. An error leaves the options read so far in the result, so callers must look at
 * error before using them. The usage text is built here too and ends with the frontend's command
 * summary.
 */
#include "engine/frontend/client_options.h"

#include "engine/frontend/command.h"

#include <limits>

namespace engine::frontend {
namespace {

// A whole number of 0 or more written in decimal digits only: no sign, no spaces, no hex, so a
// typo cannot quietly become another seed.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    if (text.empty()) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Checks before multiplying, since unsigned overflow would wrap silently. With the maximum
        // 18446744073709551615, v = 1844674407370955161 may still take a 5 but not a 6, for which
        // the limit drops to 1844674407370955160.
        if (v > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
        v = v * 10 + digit;
    }
    return v;
}

}  // namespace

ParsedOptions ParseClientOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ClientOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the option's value so the loop does not read it again as an option. The
        // value is taken as it stands, even if it starts with a dash; only a missing one is an
        // error.
        auto value = [&](std::optional<std::string>& into, const char* what) {
            if (i + 1 >= args.size()) {
                parsed.error = arg + " needs " + what;
                return false;
            }
            into = args[++i];
            return true;
        };
        if (arg == "--script") {
            if (!value(o.scriptFile, "a FILE")) return parsed;
        } else if (arg == "--server") {
            if (!value(o.serverUrl, "a URL")) return parsed;
        } else if (arg == "--rooms") {
            if (!value(o.roomsUrl, "a URL")) return parsed;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir, "a DIR")) return parsed;
        } else if (arg == "--seed") {
            std::optional<std::string> text;
            if (!value(text, "a number")) return parsed;
            o.seed = ParseSeed(*text);
            if (!o.seed) {
                parsed.error = "--seed needs a whole number from 0 to " +
                               std::to_string(std::numeric_limits<uint64_t>::max()) + ", got \"" + *text + "\"";
                return parsed;
            }
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument further along still reports an error.
            o.help = true;
        } else if (!arg.empty() && arg[0] == '-') {
            parsed.error = "unknown option " + arg;
            return parsed;
        } else {
            // An empty argument ends up here too.
            parsed.error = "unexpected argument " + arg;
            return parsed;
        }
    }
    return parsed;
}

ParsedOptions ParseClientOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list and default
    // options.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseClientOptions(args);
}

std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [--script FILE] [--realtime] [--seed N] [--server URL] [--rooms URL] [--data-dir DIR] [--dev]\n"
           "  --script FILE    run the commands of FILE instead of reading standard input\n"
           "  --realtime       with --script: engine time at real speed throughout\n"
           "  --seed N         the run's seed: with the same seed and the same commands every battle\n"
           "                   replays (default: a new seed each run)\n"
           "  --server URL     REST base of the development server\n"
           "  --rooms URL      real-time endpoint of the development server\n"
           "  --data-dir DIR   persistent data folder (downloaded content, stored settings)\n"
           "  --dev            the development flag\n"
           "  --help           this text\n" +
           std::string(CommandHelp());
}

}  // namespace engine::frontend
