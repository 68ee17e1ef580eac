// What each repository operation puts on the wire: verb, path and exact body.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/base_formulas.h"
#include "model/player_account.h"
#include "model/player_character.h"
#include "net/account_repository.h"
#include "net/guild_repository.h"
#include "net/player_store_repository.h"
#include "net/pvp_repository.h"
#include "net/system_repository.h"
#include "tests/support/api_test_support.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace game;

// Awaits `task`, drops its result and then sets `*done`, so calls with different result types can
// be waited for in the same way. The flag is written when the coroutine ends, so the bool behind
// the pointer has to outlive the returned task. If the await throws, the flag stays false.
template <class T>
engine::Task<> Finish(engine::Task<T> task, bool* done) {
    (void)co_await std::move(task);
    *done = true;
}

// Points the repositories at a local server that gives the same successful answer without data to
// GET and POST alike, so a test judges the request that arrived and not the reply. Sent drives the
// engine until a call ends and hands back the recorded request. It is public because the lambdas
// in the case table call it through a ReposRequestTest reference from inside a derived test class,
// where a protected member would not compile.
class ReposRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto answer = [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"success":true,"message":"OK","data":null})", "application/json");
        };
        // The pattern matches any path, so a call to a wrong path is still answered and shows up
        // as a failed path comparison.
        server.Http().Get(".*", answer);
        server.Http().Post(".*", answer);
        server.Start();
        GameSettings::Current().devApiBaseUrl = server.BaseUrl();
    }
    // Both instances are static and would outlive the test. Clearing them lets a test that needs
    // no character or account start without one, whatever ran before it.
    void TearDown() override {
        PlayerCharacter::SetInstance(nullptr);
        PlayerAccount::SetInstance(nullptr);
    }

    // Replaces the current character with a fresh one that has just an id and experience. The
    // level follows from the experience, which is why the level band test passes `exp`.
    static void PlayAs(const std::string& characterId, int exp = 0) {
        auto character = std::make_shared<PlayerCharacter>();
        character->characterId = characterId;
        character->exp = exp;
        PlayerCharacter::SetInstance(character);
    }
    static void SignInAs(const std::string& accountId) {
        auto account = std::make_shared<PlayerAccount>();
        account->id = accountId;
        PlayerAccount::SetInstance(account);
    }

public:
    // The one request the call made.
    template <class T>
    testsupport::ReceivedRequest Sent(engine::Task<T> task) {
        // Counted before the call because one test may send many requests to the same server. The
        // call under test is then the one that raises the count.
        size_t before = server.Received().size();
        bool done = false;
        auto waiter = Finish(std::move(task), &done);
        // This is EXPECT and not ASSERT because the function returns a value, and a gtest ASSERT
        // can only return from a void function. A call that does not finish therefore still
        // reaches the checks below.
        EXPECT_TRUE(test.RunUntilReal([&] { return done; })) << "the call never finished";
        auto received = server.Received();
        // Exactly one more request is allowed, so a repeated or additional request fails here even
        // if its content is right.
        EXPECT_EQ(received.size(), before + 1);
        // With nothing received, an empty record is returned, because back() on an empty vector is
        // undefined behaviour. The caller's comparisons then fail in the normal way.
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

protected:
    // Members are destroyed in reverse order: the server goes first, then the engine, and the
    // settings last.
    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
    testsupport::LoopbackServer server;
};

// The fields are filled by position. The eight numbers all differ, so two values swapped on their
// way into the JSON change the text.
PlayerStoreItemEntity Listing() { return {2400, 0, 3, 1500, 7, 20, 4, "critChance_10", 1}; }
// The bodies are compared as text, so the order of the keys and the lack of spaces are part of
// what is checked.
constexpr const char* kListingJson =
    R"({"itemId":2400,"charges":0,"qty":3,"price":1500,"socketId":7,"socketCharges":20,"rarity":4,)"
    R"("rarityEffect":"critChance_10","qtySold":1})";

TEST_F(ReposRequestTest, EveryOperationSendsItsPathAndBody) {
    PlayAs("c1");
    SignInAs("acc-1");
    using Start = std::function<testsupport::ReceivedRequest(ReposRequestTest&)>;
    // `start` makes the call when the loop reaches the case, not while the table is built.
    // Building the table therefore sends nothing.
    struct Case {
        const char* name;
        Start start;
        const char* method;
        std::string path;
        std::string body;  // empty for GET
    } cases[] = {
        {"create account keeps an empty email",
         [](auto& t) { return t.Sent(AccountRepository().CreateAccount("hero", "p4ss word", "")); }, "POST",
         "/account/create", R"({"login":"hero","password":"p4ss word","email":""})"},
        {"login", [](auto& t) { return t.Sent(AccountRepository().Login("hero", "s3cret")); }, "POST",
         "/account/login", R"({"login":"hero","password":"s3cret"})"},
        {"has ban names the signed-in account", [](auto& t) { return t.Sent(AccountRepository().HasBan()); },
         "POST", "/account/has-ban", R"({"accountId":"acc-1"})"},
        {"health check", [](auto& t) { return t.Sent(SystemRepository().Healthcheck()); }, "GET",
         "/system/healthcheck", ""},
        {"version", [](auto& t) { return t.Sent(SystemRepository().GetVersion()); }, "GET", "/system/version", ""},
        {"content versions", [](auto& t) { return t.Sent(SystemRepository().GetDatabaseVersions()); }, "GET",
         "/database/versions", ""},
        {"content file", [](auto& t) { return t.Sent(SystemRepository().DownloadAndSaveFile("monsters.json")); },
         "GET", "/static/monsters.json", ""},
        {"content file name is one encoded segment",
         [](auto& t) { return t.Sent(SystemRepository().DownloadAndSaveFile("my items#2?.json")); }, "GET",
         "/static/my%20items%232%3F.json", ""},
        {"error report",
         [](auto& t) { return t.Sent(SystemRepository().HandleError({"boom", "at Battle()", "c7"})); }, "POST",
         "/system/error", R"j({"error":"boom","stackTrace":"at Battle()","characterId":"c7"})j"},
        {"assign to guild names the played character",
         [](auto& t) { return t.Sent(GuildRepository().AssignToGuild()); }, "POST", "/guild/assign-to-guild",
         R"({"characterId":"c1"})"},
        {"guild details by member name and page",
         [](auto& t) { return t.Sent(GuildRepository().GuildDetails(Guild::Frostveil, 2)); }, "GET",
         "/guild/guild-details/Frostveil/2", ""},
        {"guild that names no member travels as its number",
         [](auto& t) { return t.Sent(GuildRepository().GuildDetails(static_cast<Guild>(7), 1)); }, "GET",
         "/guild/guild-details/7/1", ""},
        {"guild wars by member name and page",
         [](auto& t) { return t.Sent(GuildRepository().GetLastGuildWars(Guild::Flameborn, 3)); }, "GET",
         "/guild/guild-wars/Flameborn/3", ""},
        {"active guild war", [](auto& t) { return t.Sent(GuildRepository().ActiveGwTime()); }, "GET",
         "/guild/active-gw", ""},
        {"war points", [](auto& t) { return t.Sent(GuildRepository().GetWarPoints()); }, "GET",
         "/guild/war-points", ""},
        {"guild opponents",
         [](auto& t) {
             return t.Sent(GuildRepository().GuildOpponents({"c1", "Frostveil", 100, 900, 5}));
         },
         "POST", "/guild/guild-opponents",
         R"({"instigatorId":"c1","enemyGuild":"Frostveil","lowExp":100,"highExp":900,"maxCount":5})"},
        {"guild-war result",
         [](auto& t) {
             // An empty list has to arrive as [], while the next case expects null for lists that
             // were not filled in. The two cases together keep that difference.
             CreateGuildWarResultDto dto{"Flameborn", 12, "c1", std::vector<std::string>{"Hero [Lv. 20]"},
                                         std::vector<std::string>{}, true};
             return t.Sent(GuildRepository().CreateGuildWarResult(dto));
         },
         "POST", "/guild/guild-war-result",
         R"({"guild":"Flameborn","warPoints":12,"instigatorId":"c1","allies":["Hero [Lv. 20]"],"enemies":[],)"
         R"("isWin":true})"},
        {"unfilled guild-war result writes nulls",
         [](auto& t) { return t.Sent(GuildRepository().CreateGuildWarResult({})); }, "POST",
         "/guild/guild-war-result",
         R"({"guild":null,"warPoints":0,"instigatorId":null,"allies":null,"enemies":null,"isWin":false})"},
        {"stores page", [](auto& t) { return t.Sent(PlayerStoreRepository().GetStores(1)); }, "GET",
         "/player-store/1", ""},
        {"one store by owner", [](auto& t) { return t.Sent(PlayerStoreRepository().GetStore("m9")); }, "POST",
         "/player-store/get-store", R"({"merchantId":"m9"})"},
        {"store item under the own id",
         [](auto& t) { return t.Sent(PlayerStoreRepository().StoreItem(Listing())); }, "POST",
         "/player-store/store", std::string(R"({"itemEntity":)") + kListingJson + R"(,"characterId":"c1"})"},
        {"buy names the owner, not the buyer",
         [](auto& t) { return t.Sent(PlayerStoreRepository().BuyStoreItem(Listing(), "m9")); }, "POST",
         "/player-store/buy", std::string(R"({"itemEntity":)") + kListingJson + R"(,"characterId":"m9"})"},
        {"claim store", [](auto& t) { return t.Sent(PlayerStoreRepository().ClaimStore({"c1"})); }, "POST",
         "/player-store/claim", R"({"characterId":"c1"})"},
        {"close store", [](auto& t) { return t.Sent(PlayerStoreRepository().CloseStore({"c1"})); }, "POST",
         "/player-store/close", R"({"characterId":"c1"})"},
        {"players on a location",
         [](auto& t) { return t.Sent(PvpRepository().GetPlayersOnLastLocation({"c1", 20, 3})); }, "POST",
         "/character/last-location-players", R"({"instigatorId":"c1","maxCount":20,"locationIndex":3})"},
        {"lost attack names the defender as winner",
         [](auto& t) { return t.Sent(PvpRepository().SetBattleResult(PvpBattleResultDto::OfAttack("c1", "c2", false))); },
         "POST", "/pvp/set-battle-result", R"({"instigatorId":"c1","targetId":"c2","winner":"c2"})"},
        {"won attack names the attacker as winner",
         [](auto& t) { return t.Sent(PvpRepository().SetBattleResult(PvpBattleResultDto::OfAttack("c1", "c2", true))); },
         "POST", "/pvp/set-battle-result", R"({"instigatorId":"c1","targetId":"c2","winner":"c1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = c.start(*this);
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, c.path);
        EXPECT_EQ(got.body, c.body);
        // The content type is checked for POST alone; the GET cases expect an empty body.
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(got.Header("Content-Type"), "application/json; charset=utf-8");
        }
    }
}

// Neither PlayAs nor SignInAs is called here, so there is no current character or account. The
// calls must still go out, with "" as the id and not null.
TEST_F(ReposRequestTest, OwnIdsAreEmptyTextWithNoCharacterOrAccount) {
    EXPECT_EQ(Sent(AccountRepository().HasBan()).body, R"({"accountId":""})");
    EXPECT_EQ(Sent(GuildRepository().AssignToGuild()).body, R"({"characterId":""})");
    EXPECT_EQ(Sent(PlayerStoreRepository().StoreItem(Listing())).body,
              std::string(R"({"itemEntity":)") + kListingJson + R"(,"characterId":""})");
}

TEST_F(ReposRequestTest, OwnIdIsReadWhenTheCallIsMade) {
    PlayAs("first");
    bool done = false;
    // The call is started here, and the character is replaced before the engine runs on. The body
    // must still carry "first", so the id has to be taken at the call and not when the request is
    // sent later.
    auto waiter = Finish(PlayerStoreRepository().StoreItem(Listing()), &done);
    PlayAs("second");
    ASSERT_TRUE(test.RunUntilReal([&] { return done; }));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_NE(server.Received()[0].body.find(R"("characterId":"first")"), std::string::npos);
}

// The search sends experience values, not levels. From level 16 on, the cases expect a band from
// five levels below to ten above: 16 gives 11 and 26, 40 gives 35 and 50. At level 15 the upper
// end is still 15 + 10 = 25, but the lower end is 5 and not 10. Levels 15 and 16 stand on both
// sides of that change.
TEST_F(ReposRequestTest, AllyOrEnemySearchAsksForABandAroundTheLevel) {
    BaseFormulas formulas;
    // The experience at which `level` begins.
    auto expOfLevel = [&](int level) { return level <= 1 ? 0 : formulas.ExpToNextLevel(level - 1); };
    struct Case {
        int level;
        int lowLevel;
        int highLevel;
    } cases[] = {
        {15, 5, 25},  // below 16 the band starts at level 5
        {16, 11, 26},
        {40, 35, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayAs("c1", expOfLevel(c.level));
        // Confirms that the experience given really makes this level. Without it, a wrong helper
        // would test another band than the one in the table, so the test stops here.
        ASSERT_EQ(PlayerCharacter::Instance()->GetCurrentLevel(), c.level);
        auto got = Sent(GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Frostveil, 4));
        EXPECT_EQ(got.path, "/guild/guild-opponents");
        // Both ends are expected as ExpToNextLevel of the band's levels, so level 16 sends
        // ExpToNextLevel(11) and ExpToNextLevel(26).
        EXPECT_EQ(got.body, R"({"instigatorId":"c1","enemyGuild":"Frostveil","lowExp":)" +
                                std::to_string(formulas.ExpToNextLevel(c.lowLevel)) + R"(,"highExp":)" +
                                std::to_string(formulas.ExpToNextLevel(c.highLevel)) + R"(,"maxCount":4})");
    }
}

}  // namespace
