#pragma once
// What several end-to-end runs share: an address where nothing listens, the seeded account
// banned through the stand-in server's test hook, and reading back what the server stores.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/devserver_fixture.h"

namespace e2e {

// A loopback port with nothing listening on it: bound, then closed again.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// The seeded account ("demo") found by its login, then banned.
inline void BanSeededAccount(const testsupport::DevServer& server) {
    httplib::Client client("127.0.0.1", server.Port());
    auto login = client.Post("/account/login", R"({"login":"demo","password":"demo1234"})", "application/json");
    ASSERT_TRUE(login && login->status == 200);
    const std::string id = nlohmann::json::parse(login->body)["data"]["id"];
    const nlohmann::json ban = {{"accountId", id}, {"hasBan", true}};
    auto banned = client.Post("/test/ban", ban.dump(), "application/json");
    ASSERT_TRUE(banned && banned->status == 200);
}

// The envelope's data of a 200 reply to a GET on the stand-in server; null otherwise.
inline nlohmann::json GetData(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get(path);
    if (!reply || reply->status != 200) return nullptr;
    return nlohmann::json::parse(reply->body)["data"];
}

// The envelope's data of a 200 reply to a JSON POST on the stand-in server; null otherwise.
inline nlohmann::json PostData(int port, const std::string& path, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Post(path, body.dump(), "application/json");
    if (!reply || reply->status != 200) return nullptr;
    return nlohmann::json::parse(reply->body)["data"];
}

// Pieces of `itemId` over every stack of `items`.
inline int Pieces(const nlohmann::json& items, int itemId) {
    int total = 0;
    for (const auto& stack : items)
        if (stack["itemId"] == itemId) total += stack["qty"].get<int>();
    return total;
}

}  // namespace e2e
