/*
 * Runs the script about other players through the real client and then asks the server what came
 * of it. Two answers are tied together: the party id stored on the character, and the list of
 * dungeons the server holds. The character is read first because its id is what the list is
 * searched for.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(OtherPlayersEndToEnd, ACampsCardThenTheWorldDungeonOpenedByANewParty) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/other_players.json", "", {}});
    std::string folder = (fs::temp_directory_path() / "other-players-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto run = testsupport::RunGameClient({"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/other_players.txt",
                                                 "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(),
                                                 "--data-dir", folder});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Get("/character/get-character/c-others");
    ASSERT_TRUE(reply && reply->status == 200);
    const auto character = nlohmann::json::parse(reply->body)["data"];
    // Presence and type are checked before the id is read, since a character without a party may
    // lack the field or hold null there.
    ASSERT_TRUE(character.contains("partyId") && character["partyId"].is_string()) << character.dump();
    const std::string partyId = character["partyId"];
    EXPECT_FALSE(partyId.empty());

    auto dungeons = client.Get("/test/dungeons");
    ASSERT_TRUE(dungeons && dungeons->status == 200);
    bool held = false;
    // Map and party must match in the same entry; the dungeon held by another party doesn't count.
    // This answer is the bare list, without the "data" wrapper of the character's.
    for (const auto& entry : nlohmann::json::parse(dungeons->body))
        if (entry["mapId"] == "Ashen Hollows" && entry["partyId"] == partyId) held = true;
    EXPECT_TRUE(held) << dungeons->body;
}

}  // namespace
