#include "engine/frontend/client_options.h"

#include "engine/frontend/command.h"

namespace engine::frontend {

ParsedOptions ParseClientOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ClientOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (!arg.empty() && arg[0] == '-') {
            parsed.error = "unknown option " + arg;
            return parsed;
        } else {
            parsed.error = "unexpected argument " + arg;
            return parsed;
        }
    }
    return parsed;
}

ParsedOptions ParseClientOptions(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseClientOptions(args);
}

std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [--script FILE] [--realtime] [--server URL] [--rooms URL] [--data-dir DIR] [--dev]\n"
           "  --script FILE    run the commands of FILE instead of reading standard input\n"
           "  --realtime       with --script: engine time at real speed throughout\n"
           "  --server URL     REST base of the development server\n"
           "  --rooms URL      real-time endpoint of the development server\n"
           "  --data-dir DIR   persistent data folder (downloaded content, stored settings)\n"
           "  --dev            the development flag\n"
           "  --help           this text\n" +
           std::string(CommandHelp());
}

}  // namespace engine::frontend
