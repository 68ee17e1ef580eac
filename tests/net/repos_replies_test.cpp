// How each repository reads its reply: the reply types, key matching, defaults and nulls.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "net/account_repository.h"
#include "net/guild_repository.h"
#include "net/player_store_repository.h"
#include "net/pvp_repository.h"
#include "net/system_repository.h"
#include "tests/support/api_test_support.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace game;
using engine::DateTime;
using engine::DateTimeKind;

// Answers requests from a table of prepared replies, so each test controls the exact JSON a
// repository has to read. The requests themselves are not checked here; only their path selects
// the reply.
class ReposReplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is searched when a request arrives, not when the handler is installed. Tests
        // can therefore add or replace replies after the server has started.
        auto answer = [this](const httplib::Request& req, httplib::Response& res) {
            auto it = replies.find(req.path);
            // An unprepared path gives a 404 with a message of its own, so a repository asking for
            // the wrong path fails visibly instead of getting an empty success.
            if (it == replies.end()) {
                res.status = 404;
                res.set_content(R"({"success":false,"message":"no fixture"})", "application/json");
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/json");
        };
        // One handler covers both methods and any path. A call sent as GET instead of POST would
        // get the same answer, so these tests do not prove which method is used.
        server.Http().Get(".*", answer);
        server.Http().Post(".*", answer);
        server.Start();
        GameSettings::Current().devApiBaseUrl = server.BaseUrl();
    }

    template <class T>
    T Run(engine::Task<T> task) {
        return nettest::RunTask(test, std::move(task));
    }
    // A 200 envelope carrying `data`.
    void Serve(const std::string& path, const std::string& data) {
        // The data is pasted in as text, so it must be valid JSON by itself: a string needs its
        // own quotes, and "null" gives a reply without data.
        ServeRaw(path, R"({"success":true,"message":"OK","data":)" + data + "}");
    }
    // Sets the whole body and the status, for replies that are errors or have no envelope. A
    // second call for the same path replaces the first.
    void ServeRaw(const std::string& path, std::string body, int status = 200) {
        replies[path] = {status, std::move(body)};
    }

    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
    testsupport::LoopbackServer server;
    // Path to status and body; changed only between requests.
    std::map<std::string, std::pair<int, std::string>> replies;
};

// One character record shared by the guild and PvP replies. Its guild and profession are given as
// names, so those tests cover reading enums from text as well.
constexpr const char* kRival =
    R"({"id":"c2","characterName":"Rival","prof":"Knight","exp":1200,"guild":"Frostveil","warPoints":5})";

TEST_F(ReposReplyTest, AccountAndSystemReplies) {
    // The createdAt text is no date. The login must still be read, so this key may not make the
    // whole reply fail.
    Serve("/account/login", R"({"id":"a1","login":"hero","password":"pw","createdAt":"ignored"})");
    Serve("/account/has-ban", R"({"HasBan":true})");
    Serve("/system/healthcheck", R"({"status":"ok","isMaintenance":true,"timestamp":"2024-05-06T10:20:30.000Z"})");
    Serve("/system/version", R"({"apiVersion":3,"nextApiVersion":4})");
    Serve("/database/versions", R"({"items":7,"monsters":2,"spells":9})");

    auto login = Run(AccountRepository().Login("hero", "pw"));
    ASSERT_TRUE(login.success);
    ASSERT_TRUE(login.data);
    EXPECT_EQ(login.data->id, "a1");
    EXPECT_EQ(login.data->login, "hero");
    EXPECT_EQ(login.data->password, "pw");

    auto ban = Run(AccountRepository().HasBan());
    ASSERT_TRUE(ban.data);
    EXPECT_TRUE(ban.data->hasBan);  // keys match ignoring letter case

    auto health = Run(SystemRepository().Healthcheck());
    ASSERT_TRUE(health.data);
    EXPECT_EQ(health.data->status, "ok");
    EXPECT_TRUE(health.data->isMaintenance);
    // Both sides are compared in UTC, so the result does not depend on the time zone of the
    // machine running the test.
    EXPECT_EQ(health.data->timestamp.ToUniversalTime(), DateTime(2024, 5, 6, 10, 20, 30, DateTimeKind::Utc));

    auto version = Run(SystemRepository().GetVersion());
    ASSERT_TRUE(version.data);
    EXPECT_EQ(version.data->apiVersion, 3);
    EXPECT_EQ(version.data->nextApiVersion, 4);
    EXPECT_FALSE(version.data->isMaintenance);  // missing key keeps the default

    auto versions = Run(SystemRepository().GetDatabaseVersions());
    ASSERT_TRUE(versions.data);
    EXPECT_EQ(versions.data->items, 7);
    EXPECT_EQ(versions.data->monsters, 2);
    EXPECT_EQ(versions.data->spells, 9);
}

TEST_F(ReposReplyTest, RefusedLoginCarriesTheServersMessage) {
    // Capturing starts before the request so that the error logged for the refusal is counted.
    // Exactly one line is expected, which rules out the same failure being reported twice.
    nettest::LogCapture log;
    ServeRaw("/account/login", R"({"success":false,"message":"Invalid login or password.","data":null})", 401);
    auto refused = Run(AccountRepository().Login("hero", "wrong"));
    EXPECT_FALSE(refused.success);
    // The text is the server's own and reaches the caller although the status is 401, so it can be
    // shown to the player.
    EXPECT_EQ(refused.message, "Invalid login or password.");
    EXPECT_FALSE(refused.data);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(ReposReplyTest, GuildReplies) {
    Serve("/guild/active-gw",
          R"({"id":"gw-1","startAt":"2024-05-06T00:00:00.000Z","endAt":"2024-05-13T00:00:00.000Z","durationDays":7,)"
          R"("gcOwner":2})");
    Serve("/guild/war-points", R"({"Flameborn":12})");
    Serve("/guild/guild-details/Frostveil/1",
          std::string(R"({"id":"Frostveil","guild":"Frostveil","warPoints":40,"members":[)") + kRival +
              R"(],"totalCount":11})");
    // The two wars differ deliberately. The first has both lists and a character; the second
    // leaves the lists out and has null for the character, as when the instigator no longer
    // exists.
    Serve("/guild/guild-wars/Flameborn/1",
          std::string(R"({"result":[{"guild":"Flameborn","warPoints":3,"instigatorId":"c2","allies":["Rival [Lv. 9]"],)") +
              R"("enemies":[],"isWin":true,"character":)" + kRival +
              R"(},{"guild":"Flameborn","warPoints":1,"instigatorId":"gone","isWin":false,"character":null}],)"
              R"("totalCount":2})");
    // Here data is a bare array and not an object with a list inside.
    Serve("/guild/guild-opponents", std::string("[") + kRival + "]");
    Serve("/guild/assign-to-guild", R"({"result":"Flameborn"})");

    auto war = Run(GuildRepository().ActiveGwTime());
    ASSERT_TRUE(war.data);
    EXPECT_EQ(war.data->id, "gw-1");
    EXPECT_EQ(war.data->startAt.ToUniversalTime(), DateTime(2024, 5, 6, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(war.data->endAt.ToUniversalTime(), DateTime(2024, 5, 13, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(war.data->durationDays, 7);
    EXPECT_EQ(war.data->gcOwner, Guild::Frostveil);

    auto points = Run(GuildRepository().GetWarPoints());
    ASSERT_TRUE(points.data);
    // Only Flameborn is in the reply, so one value is read and the other comes from the default.
    EXPECT_EQ(points.data->Flameborn, 12);
    EXPECT_EQ(points.data->Frostveil, 0);  // a missing guild has no points

    auto details = Run(GuildRepository().GuildDetails(Guild::Frostveil, 1));
    ASSERT_TRUE(details.data);
    EXPECT_EQ(details.data->guild, Guild::Frostveil);
    EXPECT_EQ(details.data->warPoints, 40);
    EXPECT_EQ(details.data->totalCount, 11);
    ASSERT_TRUE(details.data->members);
    ASSERT_EQ(details.data->members->size(), 1u);
    EXPECT_EQ(details.data->members->at(0).characterName, "Rival");
    EXPECT_EQ(details.data->members->at(0).guild, Guild::Frostveil);

    auto wars = Run(GuildRepository().GetLastGuildWars(Guild::Flameborn, 1));
    ASSERT_TRUE(wars.data);
    EXPECT_EQ(wars.data->totalCount, 2);
    ASSERT_TRUE(wars.data->result);
    ASSERT_EQ(wars.data->result->size(), 2u);
    const auto& first = wars.data->result->at(0);
    EXPECT_EQ(first.guild, "Flameborn");
    EXPECT_EQ(first.allies, std::vector<std::string>{"Rival [Lv. 9]"});
    // This list was sent as an empty array, so it has a value that happens to be empty. The second
    // war below shows the other case, where the key is absent.
    EXPECT_EQ(first.enemies, std::vector<std::string>{});
    EXPECT_TRUE(first.isWin);
    ASSERT_TRUE(first.character);
    EXPECT_EQ(first.character->exp, 1200);
    const auto& second = wars.data->result->at(1);
    EXPECT_FALSE(second.allies);  // absent lists stay null, not empty
    EXPECT_FALSE(second.character);

    // The request is left at its defaults because the prepared reply does not depend on it.
    auto opponents = Run(GuildRepository().GuildOpponents({}));
    ASSERT_TRUE(opponents.data);
    ASSERT_EQ(opponents.data->size(), 1u);
    EXPECT_EQ(opponents.data->at(0).id, "c2");

    // This search is answered by the same prepared array as the call above, but hands back the
    // list directly instead of a reply around it.
    auto found = Run(GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Frostveil, 3));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->at(0).prof, CharacterProf::Knight);

    auto assigned = Run(GuildRepository().AssignToGuild());
    ASSERT_TRUE(assigned.data);
    EXPECT_EQ(assigned.data->result, Guild::Flameborn);
}

TEST_F(ReposReplyTest, CastleOwnerReadsFromNumberOrName) {
    // Both entries are raw JSON: the first is the number 2, the second a string with its quotes.
    // Both must lead to the same guild.
    for (const char* owner : {"2", R"("Frostveil")"}) {
        SCOPED_TRACE(owner);
        // Replaces the reply of the previous round. That round's request has finished by then, so
        // the table is not changed while the server is reading it.
        Serve("/guild/active-gw", std::string(R"({"gcOwner":)") + owner + "}");
        auto war = Run(GuildRepository().ActiveGwTime());
        ASSERT_TRUE(war.data);
        EXPECT_EQ(war.data->gcOwner, Guild::Frostveil);
    }
}

TEST_F(ReposReplyTest, StoreAndPvpReplies) {
    // One listing serves as an item inside a store and as the direct reply to buying and storing.
    // Its qty of 2 and qtySold of 1 differ, so mixing them up would be noticed.
    constexpr const char* kListing =
        R"({"itemId":2400,"charges":0,"qty":2,"price":150,"socketId":0,"socketCharges":0,"rarity":1,)"
        R"("rarityEffect":"","qtySold":1})";
    Serve("/player-store/2",
          std::string(R"({"stores":[{"characterId":"m9","playerName":"Trader","description":"",)") +
              R"("createdAt":"2024-05-06T10:00:00.000Z","items":[)" + kListing + R"(]}],"totalCount":12})");
    // With "null" as data, the envelope still says success.
    Serve("/player-store/get-store", "null");
    Serve("/player-store/buy", kListing);
    Serve("/player-store/store", kListing);
    Serve("/player-store/claim", R"({"totalGold":150})");
    Serve("/player-store/close", R"({"totalGold":0})");
    Serve("/character/last-location-players", std::string(R"({"players":[)") + kRival + R"(],"locationIndex":3})");
    Serve("/pvp/set-battle-result", "null");

    auto stores = Run(PlayerStoreRepository().GetStores(2));
    ASSERT_TRUE(stores.data);
    EXPECT_EQ(stores.data->totalCount, 12);
    ASSERT_TRUE(stores.data->stores);
    ASSERT_EQ(stores.data->stores->size(), 1u);
    const auto& store = stores.data->stores->at(0);
    EXPECT_EQ(store.characterId, "m9");
    EXPECT_EQ(store.playerName, "Trader");
    ASSERT_EQ(store.items.size(), 1u);
    EXPECT_EQ(store.items[0].price, 150);
    EXPECT_EQ(store.items[0].qtySold, 1);

    // The owner has no store: a success without data.
    auto none = Run(PlayerStoreRepository().GetStore("m1"));
    EXPECT_TRUE(none.success);
    EXPECT_FALSE(none.data);

    // An empty request is enough, and it makes the check stronger: the 2 below can only come from
    // the reply.
    auto bought = Run(PlayerStoreRepository().BuyStoreItem({}, "m9"));
    ASSERT_TRUE(bought.data);
    EXPECT_EQ(bought.data->qty, 2);
    auto stored = Run(PlayerStoreRepository().StoreItem({}));
    ASSERT_TRUE(stored.data);
    // The request carried default values, so the item id shows that the server's version of the
    // listing is returned and not the one passed in.
    EXPECT_EQ(stored.data->itemId, 2400);

    auto claimed = Run(PlayerStoreRepository().ClaimStore({"c1"}));
    ASSERT_TRUE(claimed.data);
    EXPECT_EQ(claimed.data->totalGold, 150);
    auto closed = Run(PlayerStoreRepository().CloseStore({"c1"}));
    ASSERT_TRUE(closed.data);
    EXPECT_EQ(closed.data->totalGold, 0);

    auto players = Run(PvpRepository().GetPlayersOnLastLocation({"c1", 20, 3}));
    ASSERT_TRUE(players.data);
    EXPECT_EQ(players.data->locationIndex, 3);
    ASSERT_TRUE(players.data->players);
    ASSERT_EQ(players.data->players->size(), 1u);
    EXPECT_EQ(players.data->players->at(0).characterName, "Rival");

    auto result = Run(PvpRepository().SetBattleResult({"c1", "c2", "c1"}));
    // This call has nothing to return, and its data is null. Success must come from the envelope
    // and not from whether data is present.
    EXPECT_TRUE(result.success);
}

// A page may arrive without its list. The page itself must still be read, with the list left
// without a value, so callers have to test the list separately from data.
TEST_F(ReposReplyTest, PagesWithoutListsGiveNone) {
    Serve("/player-store/1", R"({"totalCount":0})");
    Serve("/character/last-location-players", R"({"locationIndex":1})");
    auto stores = Run(PlayerStoreRepository().GetStores(1));
    ASSERT_TRUE(stores.data);
    EXPECT_FALSE(stores.data->stores);
    auto players = Run(PvpRepository().GetPlayersOnLastLocation({"c1", 20, 1}));
    ASSERT_TRUE(players.data);
    EXPECT_FALSE(players.data->players);
}

TEST_F(ReposReplyTest, AllyOrEnemySearchGivesNoneWhenTheServerIsUnreachable) {
    // Overrides the address set in SetUp with a port where nothing listens, so the connection
    // itself fails and there is no status or body to read.
    GameSettings::Current().devApiBaseUrl = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    nettest::LogCapture log;
    auto found = Run(GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Flameborn, 5));
    // A failed search gives no value, which callers can tell apart from a search that found nobody
    // and gives an empty list.
    EXPECT_FALSE(found);
    EXPECT_EQ(log.Errors().size(), 1u);  // the client's connection line, nothing raised
}

TEST_F(ReposReplyTest, ContentFileIsSavedUnderItsName) {
    // The two texts have the same length, so comparing file sizes would not be enough to notice
    // that the second download was skipped.
    for (const char* content : {R"([{"name":"Rat"}])", R"([{"name":"Bat"}])"}) {
        // Served raw because a content file is the body itself, with no envelope around it.
        ServeRaw("/static/monsters.json", content);
        ASSERT_TRUE(Run(SystemRepository().DownloadAndSaveFile("monsters.json")));
        std::ifstream in(test.dataFolder() / "monsters.json");
        // Reads the file character by character through stream buffer iterators, which do not skip
        // white space, so the comparison covers the whole content. The extra parentheses keep the
        // line from being parsed as a function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, content);  // the second download replaces the first
    }
}

}  // namespace
