// Hero's day of trade through the real client program against the stand-in server: the smith,
// the market square's cards, the daily offer and its refresh, the token store; then what the
// server kept.
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kHero = "e2e0000000000000000000e1";

// Returns the "data" member of the server's answer. A bad status is recorded with EXPECT, since
// ASSERT can't be used in a function that returns a value, so the test goes on: an answer with
// another status is still parsed, and no answer at all gives a null value for the caller to check.
nlohmann::json Data(httplib::Client& client, const std::string& path) {
    auto reply = client.Get(path);
    EXPECT_TRUE(reply && reply->status == 200) << path;
    return reply ? nlohmann::json::parse(reply->body)["data"] : nlohmann::json();
}

TEST(EconomyMerchants, HeroTradesWithTheMerchantsAndTheTokenStore) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/economy_merchants.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "economy-merchants-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // The client gets a subfolder, so removing the outer temporary folder clears both at once.
    const fs::path data = fs::path(folder) / "data";
    fs::create_directory(data);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/economy_merchants.txt", "--server", server.BaseUrl(),
         "--rooms", server.RoomsUrl(), "--data-dir", data.string(), "--seed", "5"});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    const auto hero = Data(client, std::string("/character/get-character/") + kHero);
    EXPECT_EQ(hero["tokens"], 50);
    // Pieces are summed per item id over all stacks. Reading an id that never occurred gives 0, so
    // the checks below need no lookup first.
    std::map<int, int> qty;
    for (const auto& stack : hero["playerInventory"]["items"])
        qty[stack["itemId"].get<int>()] += stack["qty"].get<int>();
    // The purse as its worth in gold coins, whatever the mix: 14 of item 2152 and 63 of item 2148
    // make 1463.
    EXPECT_EQ(qty[2148] + 100 * qty[2152] + 10000 * qty[2160], 1463);
    EXPECT_EQ(qty[2384], 1) << "one rusty shortsword";
    EXPECT_EQ(qty[10601], 2) << "two leather caps";
    EXPECT_EQ(qty[11308], 1) << "one elixir of souls";

    const auto offer = Data(client, std::string("/character/daily-merchant/") + kHero);
    ASSERT_TRUE(offer.is_object());
    const auto names = offer["dailyMerchant"].get<std::vector<std::string>>();
    // The whole lists are compared, so the recipe may turn up again among other names; only an
    // offer of that recipe alone fails.
    EXPECT_NE(names, (std::vector<std::string>{"crafting recipe: ember blade"})) << "the rolled offer replaced it";
    EXPECT_FALSE(names.empty());
    EXPECT_LE(names.size(), 8u);

    // JSON values compare by content, so the order of the keys is free, but one more item or a
    // second elixir in the record would fail.
    EXPECT_EQ(Data(client, std::string("/character/daily-store-limit/") + kHero),
              nlohmann::json::parse(R"({"items":[{"itemId":11308,"totalBought":1}]})"));
    // The shipped content has no item pictures yet; every other report is a fault of the run.
    std::vector<std::string> errors;
    for (const auto& report : Data(client, "/test/errors")) {
        const auto text = report["error"].get<std::string>();
        // rfind with position 0 can match only at the start, so this is a prefix test; a text
        // holding the phrase further on is still collected as an error.
        if (text.rfind("Sprite for item ID ", 0) != 0) errors.push_back(text);
    }
    EXPECT_TRUE(errors.empty()) << nlohmann::json(errors).dump();
}

}  // namespace
