/*
 * Holds the run's one settings object and fills it from the command line. Each address option is
 * checked in full before it is stored, so a bad URL ends the parse with a message instead of
 * failing later in a request. Options not recognised here go back to the caller in their original
 * order.
 */
#include "net/game_settings.h"

#include <cctype>

namespace game {
namespace {

// Bases are joined with "/" + path; a typed trailing slash would double it.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

bool IsHostChar(char c) {
    // The casts matter: passing a negative char to the cctype functions is undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '~' || c == '%';
}

// Whether `url` is SCHEME://HOST[:PORT][/PATH] with one of the two schemes (any letter case),
// a host name or address (IPv6 in brackets), a port from 1 to 65535 and nothing that cannot
// be sent as it stands (spaces, control characters, credentials).
bool IsBaseUrl(const std::string& url, const char* plain, const char* secure) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = url.substr(0, schemeEnd);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != plain && scheme != secure) return false;
    const std::string rest = url.substr(schemeEnd + 3);
    // Without a path the search finds nothing and the whole rest is the authority.
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string host = authority;
    std::string port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        // A bracket that never closes, or the empty "[]", is refused.
        if (close == std::string::npos || close == 1) return false;
        for (char c : authority.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        if (!after.empty()) port = after.substr(1);
        if (!after.empty() && port.empty()) return false;
        // The bracketed address is already checked, so the host loop below gets nothing to look
        // at. For "[::1]:2567" only port "2567" is left.
        host.clear();
    } else {
        // Splitting at the first colon leaves any later one in the port, where the digit check
        // refuses it.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (host.empty()) return false;
        if (colon != std::string::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
    }
    for (char c : host)
        if (!IsHostChar(c)) return false;
    if (!port.empty()) {
        // Five digits at most, all checked below, keep std::stoi from throwing or overflowing.
        if (port.size() > 5) return false;
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        const int value = std::stoi(port);
        if (value < 1 || value > 65535) return false;
    }
    return true;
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
            const bool isServer = arg == "--server";
            // Stepping past the URL here keeps it out of the returned arguments.
            const std::string& given = args[++i];
            if (isServer ? !IsBaseUrl(given, "http", "https") : !IsBaseUrl(given, "ws", "wss"))
                return arg + (isServer ? " needs an http:// or https:// URL" : " needs a ws:// or wss:// URL") +
                       " with a host, got \"" + given + "\"";
            // The check guarantees a host, so stripping slashes cannot eat into "://". Only the
            // development addresses are written.
            std::string url = WithoutTrailingSlash(given);
            (arg == "--server" ? devApiBaseUrl : devRoomsEndpoint) = std::move(url);
        } else if (arg == "--dev") {
            IS_DEV = true;
        } else {
            rest.push_back(arg);
        }
    }
    // Reached only when every option was well formed; on an error `args` keeps its full content.
    args = std::move(rest);
    return {};
}

}  // namespace game
