#pragma once
// What several end-to-end runs share: an address where nothing listens, and the seeded account
// banned through the stand-in server's test hook.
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

}  // namespace e2e
