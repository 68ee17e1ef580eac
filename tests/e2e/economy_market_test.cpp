// The real client program's market against the stand-in server: the scripted run buys from
// Mira's store, lists a potion in a new own store and closes it; the server's records then hold
// exactly what the run did.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGoldCoin = 2148;
constexpr int kStarCoin = 2152;
constexpr int kSunCoin = 2160;
constexpr int kLifePotion = 7618;
constexpr int kTorch = 10801;
constexpr int kWolfPelt = 10904;

// One plain HTTP/1.0 request on loopback (the server closes the connection after the reply);
// the envelope's data of a 200 reply, null otherwise.
json Exchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        if (::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    const auto bodyAt = reply.find("\r\n\r\n");
    if (reply.compare(0, 5, "HTTP/") != 0 || reply.compare(8, 5, " 200 ") != 0 || bodyAt == std::string::npos) return nullptr;
    return json::parse(reply.substr(bodyAt + 4))["data"];
}

json GetData(int port, const std::string& path) {
    return Exchange(port, "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
}

json PostData(int port, const std::string& path, const json& body) {
    const std::string text = body.dump();
    return Exchange(port, "POST " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                              "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text);
}

// Pieces of `itemId` over every stack of `items`.
int Pieces(const json& items, int itemId) {
    int total = 0;
    for (const auto& stack : items)
        if (stack["itemId"] == itemId) total += stack["qty"].get<int>();
    return total;
}

TEST(EconomyMarketEndToEnd, TheScriptedRunLeavesTheStoresTheBagAndTheDepotAsItWentOnScreen) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/economy_market.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "economy-market-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script",
                                                 std::string(TEST_SOURCE_DIR) + "/e2e/scripts/economy_market.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json mira = PostData(server.Port(), "/player-store/get-store", {{"merchantId", "economy-mira"}});
    ASSERT_TRUE(mira.is_object());
    ASSERT_EQ(mira["items"].size(), 1u) << mira.dump();
    EXPECT_EQ(mira["items"][0]["itemId"], kWolfPelt);
    EXPECT_EQ(mira["items"][0]["qty"], 2);
    EXPECT_EQ(mira["items"][0]["qtySold"], 1);

    EXPECT_TRUE(PostData(server.Port(), "/player-store/get-store", {{"merchantId", "economy-hero"}}).is_null());

    const json character = GetData(server.Port(), "/character/get-character/economy-hero");
    ASSERT_TRUE(character.is_object());
    const json& bag = character["playerInventory"]["items"];
    EXPECT_EQ(Pieces(bag, kGoldCoin) + 100 * Pieces(bag, kStarCoin) + 10000 * Pieces(bag, kSunCoin), 1460) << bag.dump();
    EXPECT_EQ(Pieces(bag, kWolfPelt), 1);
    EXPECT_EQ(Pieces(bag, kLifePotion), 4);

    const json depot = GetData(server.Port(), "/character/depot/economy-hero/1");
    ASSERT_TRUE(depot.is_object());
    EXPECT_EQ(Pieces(depot["items"], kTorch), 3);
    EXPECT_EQ(Pieces(depot["items"], kLifePotion), 1);
}

}  // namespace
