/*
 * Turns an endpoint URL into scheme, host, port and path, and builds the texts a connection needs
 * from them. Parse cuts the URL from left to right and gives up at the first bad part with nullopt
 * and a reason, so a half-filled endpoint is never returned. IPv6 hosts are stored without their
 * brackets, and HostHeader puts them back.
 */
#include "engine/rooms/room_endpoint.h"

#include <boost/asio/ip/address.hpp>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& why) {
    // Callers may pass null when they don't need the reason.
    if (error) *error = why;
    return false;
}

std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::optional<RoomEndpoint> RoomEndpoint::Parse(const std::string& url, std::string* error) {
    RoomEndpoint ep;
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        Fail(error, "not a ws:// or wss:// URL: \"" + url + "\"");
        return std::nullopt;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "ws") {
        ep.secure = false;
    } else if (scheme == "wss") {
        ep.secure = true;
    } else {
        Fail(error, "not a ws:// or wss:// URL: \"" + url + "\"");
        return std::nullopt;
    }
    std::string rest = url.substr(schemeEnd + 3);
    const auto cut = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, cut);
    std::string path = cut == std::string::npos ? "" : rest.substr(cut);
    // The query or fragment goes first, so that the slashes before it become trailing ones:
    // "/api/?x=1" ends as "/api". Join adds its own slash after the path.
    if (const auto q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (authority.find('@') != std::string::npos) {
        Fail(error, "credentials in the endpoint URL are not supported");
        return std::nullopt;
    }

    std::string portText;
    if (!authority.empty() && authority.front() == '[') {
        // Brackets keep the colons of the address apart from the one before the port: "[::1]:2567"
        // gives host "::1" and port "2567".
        const auto close = authority.find(']');
        if (close == std::string::npos) {
            Fail(error, "unclosed IPv6 address in \"" + url + "\"");
            return std::nullopt;
        }
        ep.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                Fail(error, "bad authority in \"" + url + "\"");
                return std::nullopt;
            }
            portText = after.substr(1);
        }
    } else {
        const auto colon = authority.rfind(':');
        ep.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (ep.host.empty()) {
        Fail(error, "no host in \"" + url + "\"");
        return std::nullopt;
    }
    if (portText.empty()) {
        ep.port = ep.secure ? 443 : 80;
    } else {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // from_chars stops at the first non-digit, so the end check is what rejects "80x"; the
        // range check rejects 0 and 70000.
        if (ec != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535) {
            Fail(error, "bad port in \"" + url + "\"");
            return std::nullopt;
        }
        ep.port = static_cast<uint16_t>(value);
    }
    ep.path = path;
    return ep;
}

bool RoomEndpoint::HostIsAddress() const {
    // The error_code overload reports a host name as a failed parse instead of throwing.
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !ec;
}

std::string RoomEndpoint::HostHeader() const {
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    // The port is left out only when it is the scheme's default: 443 disappears for wss but stays
    // for ws.
    if (port != (secure ? 443 : 80)) h += ":" + std::to_string(port);
    return h;
}

std::string EncodeUrlComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so a UTF-8 "é" becomes "%C3%A9". Unsigned bytes keep the isalnum
    // argument valid and the hex indexes within 0 to 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace engine
