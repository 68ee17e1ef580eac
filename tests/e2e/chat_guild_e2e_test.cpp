// A guildless Knight through the chat, the guild panel and the guild war, the real client
// program against the stand-in server: what the server holds afterwards.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/date_time.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(ChatGuildEndToEnd, AKnightJoinsFlamebornChatsAndOpensTheGuildWar) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/chat_guild.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "chat-guild-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // The guild war starts at some moment between started and ended, so its four-hour cooldown
    // must end between started + 4 h and ended + 4 h.
    const auto started = std::chrono::system_clock::now();
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/chat_guild.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    const auto ended = std::chrono::system_clock::now();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto character = client.Get("/character/get-character/ch-aldric");
    ASSERT_TRUE(character && character->status == 200);
    const auto record = nlohmann::json::parse(character->body)["data"];
    EXPECT_EQ(record["guild"], "Flameborn");
    int cooldowns = 0;
    for (const auto& entry : record["timeEntry"]) {
        // Other timers may be in the list; only this key is checked, and the count below demands
        // exactly one.
        if (entry["key"] != "gw_time") continue;
        ++cooldowns;
        const auto end = engine::DateTime::Parse(entry["time"].get<std::string>());
        ASSERT_TRUE(end) << entry.dump();
        const auto endMs = std::chrono::milliseconds(end->ToUnixTimeMilliseconds());
        const auto fourHours = std::chrono::hours(4);
        // The second of slack allows for a stored time without its fraction: with a start at
        // 12:00:00.900, an end stored as 16:00:00 lies 900 ms before the exact bound and still
        // passes. The upper bound needs no slack, since dropping a fraction only makes the time
        // earlier.
        EXPECT_GE(endMs, std::chrono::duration_cast<std::chrono::milliseconds>((started + fourHours).time_since_epoch()) -
                             std::chrono::seconds(1));
        EXPECT_LE(endMs, std::chrono::duration_cast<std::chrono::milliseconds>((ended + fourHours).time_since_epoch()));
    }
    EXPECT_EQ(cooldowns, 1) << record["timeEntry"].dump();

    auto rooms = client.Get("/test/rooms");
    ASSERT_TRUE(rooms && rooms->status == 200);
    // This reply is read from its top level; unlike the character record, it is not wrapped in
    // "data".
    const auto seen = nlohmann::json::parse(rooms->body);
    int lines = 0;
    for (const auto& m : seen["messages"]) {
        if (m["type"] != "chat_message") continue;
        ++lines;
        // The whole payload is compared, so a missing, extra or changed field fails. The two raw
        // strings join into one JSON text, and the order of keys does not matter.
        EXPECT_EQ(m["payload"], nlohmann::json::parse(
                                    R"({"from":"Aldric","to":"","type":"Global","subType":"None","content":"hello guilds",)"
                                    R"("timestamp":0,"guildId":"Flameborn","partyId":"","data":null})"));
    }
    // Without this count, a run in which no chat message arrived would pass the loop unchecked.
    EXPECT_EQ(lines, 1) << seen.dump();
}

}  // namespace
