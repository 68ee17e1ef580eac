// The real client program's bag against the stand-in server: the scripted run equips, uses,
// drops, sells and embeds, then takes from the depot and is refused putting coins in; the
// server's records then hold exactly what the run did.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGoldCoin = 2148;
constexpr int kStarCoin = 2152;
constexpr int kLifePotion = 7618;
constexpr int kHearthBread = 2666;
constexpr int kRustyShortsword = 2384;
constexpr int kLeatherCap = 10601;
constexpr int kEmberBlade = 10206;
constexpr int kEmberSoulshard = 11001;
constexpr int kTorch = 10801;

// One plain HTTP/1.0 GET on loopback (the server closes the connection after the reply); the
// envelope's data of a 200 reply, null otherwise.
json GetData(int port, const std::string& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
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

// Pieces of `itemId` over every stack of `items`.
int Pieces(const json& items, int itemId) {
    int total = 0;
    for (const auto& stack : items)
        if (stack["itemId"] == itemId) total += stack["qty"].get<int>();
    return total;
}

TEST(EconomyBagEndToEnd, TheScriptedRunLeavesTheBagAndTheDepotAsItWentOnScreen) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/economy.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "economy-bag-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/economy_bag.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json character = GetData(server.Port(), "/character/get-character/economy-hero");
    ASSERT_TRUE(character.is_object());
    const json& inventory = character["playerInventory"];
    const json& bag = inventory["items"];

    ASSERT_TRUE(inventory["weapon"].is_object()) << inventory.dump();
    EXPECT_EQ(inventory["weapon"]["itemId"], kRustyShortsword);
    EXPECT_EQ(Pieces(bag, kRustyShortsword), 0);
    EXPECT_EQ(Pieces(bag, kLifePotion), 3);
    EXPECT_EQ(Pieces(bag, kHearthBread), 1);
    EXPECT_EQ(Pieces(bag, kLeatherCap), 0);
    EXPECT_EQ(Pieces(bag, kStarCoin), 15);
    EXPECT_EQ(Pieces(bag, kGoldCoin), 11);

    int blades = 0;
    for (const auto& stack : bag) {
        if (stack["itemId"] != kEmberBlade) continue;
        ++blades;
        EXPECT_EQ(stack["socketId"], kEmberSoulshard);
        EXPECT_EQ(stack["socketCharges"], 60);
    }
    EXPECT_EQ(blades, 1) << bag.dump();
    EXPECT_EQ(Pieces(bag, kEmberSoulshard), 0);

    EXPECT_EQ(Pieces(bag, kTorch), 1);
    const json depot = GetData(server.Port(), "/character/depot/economy-hero/1");
    ASSERT_TRUE(depot.is_object());
    EXPECT_EQ(Pieces(depot["items"], kTorch), 2);
    EXPECT_EQ(depot["totalCount"], 1) << "the coins never reached the depot: " << depot.dump();
}

}  // namespace
