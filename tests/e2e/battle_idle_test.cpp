// An idle battle played to its end through the real client program: the level-5 Knight beats
// the three slimes by itself, the result popup shows the experience and the coins, and the win
// reaches the server.
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The win is worth 66 on top of this, so the record must end at 900 + 66 = 966.
constexpr int kSeededExp = 900;
constexpr int kGoldCoin = 2148;

// Gives JSON null when the request fails, the status is not 200 or the reply has no "data";
// callers check for null before they read fields.
nlohmann::json Idlewyn(int port) {
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get("/character/get-character/c-idler");
    if (!reply || reply->status != 200) return nullptr;
    return nlohmann::json::parse(reply->body)["data"];
}

// Coins may lie in several stacks: 2 in one and 1 in another count as 3. A stack without an id or
// a quantity adds nothing.
int Coins(const nlohmann::json& character) {
    int coins = 0;
    for (const auto& stack : character["playerInventory"]["items"])
        if (stack.value("itemId", 0) == kGoldCoin) coins += stack.value("qty", 0);
    return coins;
}

TEST(BattleIdleEndToEnd, TheKnightBeatsThreeSlimesByItselfAndTheWinIsSaved) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/battle_idle.json", "", {}});
    // Read before the client runs, because the skills and coins are judged by their change and not
    // by fixed totals.
    const nlohmann::json before = Idlewyn(server.Port());
    ASSERT_FALSE(before.is_null());
    // mkdtemp replaces the six X's in the string's own buffer, so folder holds the real name
    // afterwards.
    std::string folder = (fs::temp_directory_path() / "battle-idle-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient(
        {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/battle_idle.txt", "--server", server.BaseUrl(),
         "--rooms", server.RoomsUrl(), "--data-dir", folder, "--seed", "11"});
    // Clean up before the exit code is asserted, as a failed ASSERT returns at once and would
    // leave the folder behind. The error_code overload keeps a failed removal from throwing.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.out.find("victory"), std::string::npos) << run.out;

    const nlohmann::json after = Idlewyn(server.Port());
    ASSERT_FALSE(after.is_null());
    EXPECT_EQ(after["exp"], kSeededExp + 66) << after.dump();
    EXPECT_EQ(after["tutorialStep"], "PassedFirstExpedition") << after.dump();
    EXPECT_EQ(after["playerBattleConfig"]["isAutoAttack"], true) << after.dump();
    const auto& skillsBefore = before["skills"];
    const auto& skillsAfter = after["skills"];
    // Growth in either number is enough: a run that raises the sword level need not leave a higher
    // hit count.
    EXPECT_TRUE(skillsAfter.value("sword", 0) > skillsBefore.value("sword", 0) ||
                skillsAfter.value("swordHits", 0) > skillsBefore.value("swordHits", 0))
        << after.dump();
    EXPECT_EQ(Coins(after), Coins(before) + 3) << after.dump();
}

}  // namespace
