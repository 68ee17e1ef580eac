#pragma once
// The real-time endpoint: ws://host:port[/path] or wss://host:port[/path]. Matchmaking goes to
// the same host and port over http or https.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RoomEndpoint {
    bool secure = false;
    std::string host;  // without brackets for IPv6 literals
    uint16_t port = 0;
    std::string path;  // "" or "/prefix" (no trailing slash)

    // None with `error` set for anything but a ws or wss URL with a host.
    static std::optional<RoomEndpoint> Parse(const std::string& url, std::string* error = nullptr);

    // The Host header: host, with ":port" unless it is the scheme's default.
    std::string HostHeader() const;
    bool HostIsAddress() const;
};

// Percent-encodes everything but letters, digits, '-', '_' and '~' (dots too, so no id can be a
// ".." segment): a name or id stays one path segment or one query value.
std::string EncodeUrlComponent(const std::string& text);

}  // namespace engine
