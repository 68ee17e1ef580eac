// Two real client programs at once against one stand-in server: Aldric makes a party with his
// shard and invites through the global chat, Brenna joins from the invite, both mark themselves
// ready, talk in the party chat and enter the party battle. Afterwards: what the server holds
// and what its rooms saw.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/devserver_fixture.h"
#include "tests/support/game_client_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kPartyShard = 11101;

// Makes a fresh folder from a pattern ending in six X's and returns its name, or an empty string
// on failure, which the caller has to check. The pattern is copied first because mkdtemp writes
// into it.
std::string TempFolder(const char* pattern) {
    std::string folder = (fs::temp_directory_path() / pattern).string();
    return ::mkdtemp(folder.data()) ? folder : std::string();
}

// Both clients get the same servers and differ only in script and data folder, so neither finds
// the other's saved files.
std::vector<std::string> ClientArgs(const testsupport::DevServer& server, const char* script, const std::string& folder) {
    return {"--script", std::string(TEST_SOURCE_DIR) + "/e2e/scripts/" + script, "--realtime",
            "--server", server.BaseUrl(), "--rooms", server.RoomsUrl(), "--data-dir", folder};
}

TEST(PartyEndToEnd, TwoPlayersFormAPartyTalkInItAndEnterItsBattle) {
    testsupport::DevServer server(
        testsupport::DevServer::Options{std::string(TEST_SOURCE_DIR) + "/e2e/seeds/party.json", "", {}});
    const std::string leaderFolder = TempFolder("party-leader-e2e-XXXXXX");
    const std::string memberFolder = TempFolder("party-member-e2e-XXXXXX");
    // One failure of the two is enough to stop the test here.
    ASSERT_FALSE(leaderFolder.empty() || memberFolder.empty());
    const auto runs = testsupport::RunTwoGameClients(ClientArgs(server, "party_leader.txt", leaderFolder),
                                                     ClientArgs(server, "party_member.txt", memberFolder));
    std::error_code ignored;
    fs::remove_all(leaderFolder, ignored);
    fs::remove_all(memberFolder, ignored);
    ASSERT_TRUE(runs.BothSucceeded()) << runs.Outputs("Aldric", "Brenna");

    const json aldric = e2e::GetData(server.Port(), "/character/get-character/ch-aldric");
    const json brenna = e2e::GetData(server.Port(), "/character/get-character/ch-brenna");
    ASSERT_TRUE(aldric.is_object() && brenna.is_object());
    // Forming the party has to use up Aldric's shard.
    EXPECT_EQ(e2e::Pieces(aldric["playerInventory"]["items"], kPartyShard), 0) << aldric["playerInventory"].dump();

    httplib::Client http("127.0.0.1", server.Port());
    auto seen = http.Get("/test/rooms");
    ASSERT_TRUE(seen && seen->status == 200);
    const json record = json::parse(seen->body);

    // Who is who in each room, by the name the joins carried.
    std::string roomId;
    // The two maps run in opposite directions. In the party room each name leads to its one
    // session, while outside it a player may have several sessions, so there the session leads to
    // the name.
    std::map<std::string, std::string> partySession, otherSessions;
    for (const auto& join : record["joins"]) {
        const json& options = join["options"];
        // Joins whose options are no object get an empty name, because value() throws on anything
        // but an object.
        const std::string name = options.is_object() ? options.value("characterName", "") : "";
        if (join["roomName"] == "party_room") {
            partySession[name] = join["sessionId"];
            // Aldric's join decides which party room is meant; everything below is measured
            // against this id.
            if (name == "Aldric") roomId = join["roomId"];
        } else {
            otherSessions[join["sessionId"]] = name;
        }
    }
    // Exactly two different names must have joined, so a stranger or an unnamed join in a party
    // room fails here.
    ASSERT_EQ(partySession.size(), 2u) << record["joins"].dump();
    ASSERT_FALSE(roomId.empty());
    // The party's id is the id of its room, and both characters must have it stored.
    EXPECT_EQ(aldric["partyId"], roomId);
    EXPECT_EQ(brenna["partyId"], roomId);

    // Tells whether a message came from the named player, by the map that fits its room. A session
    // that never appeared among the joins belongs to nobody and gives false.
    const auto from = [&](const json& m, const std::string& name) {
        if (m["roomName"] == "party_room") return m["sessionId"] == partySession[name];
        const auto it = otherSessions.find(m["sessionId"]);
        return it != otherSessions.end() && it->second == name;
    };
    bool invite = false, partyLine = false, cyclops = false, handlePlay = false;
    std::map<std::string, int> readyInLobby, closeDungeon, readyToBattle;
    // Aldric's own turn, in order: the monsters' state asked, his HP synced, the turn ended.
    int aldricTurnStep = 0;
    for (const auto& m : record["messages"]) {
        const std::string type = m["type"];
        const json& payload = m["payload"];
        // Chat is handled before the room filter below, because the invite goes out through the
        // global chat and not the party room.
        if (type == "chat_message" && payload.is_object()) {
            // The invite counts only if it carries this party's id, not just any invite from
            // Aldric.
            if (payload["subType"] == "PartyInvite" && from(m, "Aldric") && payload["data"].is_object() &&
                payload["data"]["partyId"] == roomId)
                invite = true;
            if (payload["type"] == "Party" && from(m, "Brenna") && payload["content"] == "ready when you are") partyLine = true;
            continue;
        }
        // Also ahead of the room filter, so this message is counted whichever room it was sent to.
        if (type == "close_dungeon") {
            for (const char* name : {"Aldric", "Brenna"})
                if (from(m, name)) ++closeDungeon[name];
            continue;
        }
        // From here on only messages of this one party room are left.
        if (m["roomName"] != "party_room" || m["roomId"] != roomId) continue;
        // A sender who is neither of the two gets an empty name, whose counts are never checked.
        const std::string who = from(m, "Aldric") ? "Aldric" : from(m, "Brenna") ? "Brenna" : "";
        if (type == "RegisterRoomMonsters" && who == "Aldric") {
            for (const auto& monster : payload["monsters"])
                if (monster["monsterName"] == "Cyclops" && monster["isBoss"] == true) cyclops = true;
        }
        // Only a payload of true counts; a player taking the ready mark back sends something else
        // and adds nothing.
        if (type == "PlayerReadyStateInLobby" && payload == json(true)) ++readyInLobby[who];
        if (type == "HandlePlay" && who == "Aldric") handlePlay = true;
        if (type == "PlayerIsReadyToBattle") ++readyToBattle[who];
        if (who != "Aldric") continue;
        // Each step is accepted only after the one before it: a SyncHp sent before
        // GetMonstersState leaves the count at 0. Other messages in between change nothing, and
        // since one message moves one step at most, 3 means all three came in this order.
        if (aldricTurnStep == 0 && type == "GetMonstersState") aldricTurnStep = 1;
        else if (aldricTurnStep == 1 && type == "BattleMessage" && payload["type"] == "SyncHp") aldricTurnStep = 2;
        else if (aldricTurnStep == 2 && type == "EndMultiplayerTurn") aldricTurnStep = 3;
    }
    const std::string messages = record["messages"].dump();
    EXPECT_TRUE(invite) << messages;
    EXPECT_TRUE(partyLine) << messages;
    EXPECT_TRUE(cyclops) << messages;
    EXPECT_TRUE(handlePlay) << messages;
    for (const char* name : {"Aldric", "Brenna"}) {
        // A player may mark himself ready more than once, so one is the least; closing the dungeon
        // and reporting for battle must each happen exactly once. A name without messages reads as
        // 0 and fails.
        EXPECT_GE(readyInLobby[name], 1) << name << " " << messages;
        EXPECT_EQ(closeDungeon[name], 1) << name << " " << messages;
        EXPECT_EQ(readyToBattle[name], 1) << name << " " << messages;
    }
    EXPECT_EQ(aldricTurnStep, 3) << messages;
}

}  // namespace
