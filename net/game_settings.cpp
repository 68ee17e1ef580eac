#include "net/game_settings.h"

namespace game {
namespace {

// Bases are joined with "/" + path; a typed trailing slash would double it.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}

std::string GameSettings::ApplyCommandLine(std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--server" || arg == "--rooms") {
            if (i + 1 >= args.size()) return arg + " needs a URL";
            std::string url = WithoutTrailingSlash(args[++i]);
            (arg == "--server" ? devApiBaseUrl : devRoomsEndpoint) = std::move(url);
        } else if (arg == "--dev") {
            IS_DEV = true;
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    return {};
}

}  // namespace game
