// The guild, PvP, store and system calls against the stand-in server: the paths and bodies
// the client sends are the ones it serves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/player_character.h"
#include "net/guild_repository.h"
#include "net/player_store_repository.h"
#include "net/pvp_repository.h"
#include "net/system_repository.h"
#include "tests/support/api_test_support.h"
#include "tests/support/devserver_fixture.h"

namespace {

using namespace game;

// Two characters of the two guilds, both camped on location 2; the rival lies within the
// experience band of the hero (level 4: levels 5 to 14).
constexpr const char* kSeed = R"({
  "accounts": [ { "login": "demo", "password": "demo1234" }, { "login": "rival", "password": "rival1234" } ],
  "characters": [
    { "accountLogin": "demo", "record": { "id": "c1", "characterName": "Hero", "prof": "Knight", "exp": 500,
      "guild": "Flameborn", "lastLocation": 2 } },
    { "accountLogin": "rival", "record": { "id": "c2", "characterName": "Rival", "prof": "Druid", "exp": 2000,
      "guild": "Frostveil", "lastLocation": 2 } }
  ],
  "guilds": { "warPoints": { "Flameborn": 10, "Frostveil": 4 }, "castleOwner": "Frostveil" }
})";

// Writes the seed to a temporary file and returns its path. The process id in the name keeps test
// programs running at the same time from overwriting each other's file.
std::string SeedFile() {
    auto path = std::filesystem::temp_directory_path() /
                ("repos_seed_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // file is complete before its path is handed to the server.
    std::ofstream(path) << kSeed;
    return path.string();
}

// Starts a seeded server for each test and makes c1 the current character. Every test therefore
// begins from the seed, and changes made to guild points or stores in one test are not seen by the
// next.
class ReposDevServerTest : public ::testing::Test {
protected:
    ReposDevServerTest() : server(testsupport::DevServer::Options{seedFile, ""}) {}
    // The body of a destructor runs before the members are destroyed, so the seed file is removed
    // while the server object still exists. The file is needed for starting up, not for the whole
    // test.
    ~ReposDevServerTest() override { std::filesystem::remove(seedFile); }

    void SetUp() override {
        GameSettings::Current().devApiBaseUrl = server.BaseUrl();
        auto character = std::make_shared<PlayerCharacter>();
        // The id matches the seeded Hero record. Calls that take the character from the current
        // instance would otherwise name someone the server does not know.
        character->characterId = "c1";
        character->exp = 500;
        PlayerCharacter::SetInstance(character);
    }
    void TearDown() override { PlayerCharacter::SetInstance(nullptr); }

    // Runs one task to its end on the test engine and returns its result, so the tests can be
    // written as a plain sequence of calls.
    template <class T>
    T Run(engine::Task<T> task) {
        return nettest::RunTask(test, std::move(task));
    }

    // Declared before server on purpose: members are initialised in order of declaration, and the
    // server's constructor argument is this path. Moving it below would pass a string that does
    // not exist yet.
    std::string seedFile = SeedFile();
    testsupport::DevServer server;
    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;
};

// The steps share one server, and later ones depend on earlier ones: the reported war is what
// changes the points and fills the war list.
TEST_F(ReposDevServerTest, GuildCalls) {
    auto assigned = Run(GuildRepository().AssignToGuild());
    ASSERT_TRUE(assigned.data) << assigned.message.value_or("");
    EXPECT_EQ(assigned.data->result, Guild::Flameborn);  // a member keeps its guild

    auto war = Run(GuildRepository().ActiveGwTime());
    ASSERT_TRUE(war.data) << war.message.value_or("");
    // The owner comes from castleOwner in the seed.
    EXPECT_EQ(war.data->gcOwner, Guild::Frostveil);
    EXPECT_LT(war.data->startAt, war.data->endAt);

    auto details = Run(GuildRepository().GuildDetails(Guild::Frostveil, 1));
    ASSERT_TRUE(details.data) << details.message.value_or("");
    EXPECT_EQ(details.data->totalCount, 1);
    ASSERT_TRUE(details.data->members);
    ASSERT_EQ(details.data->members->size(), 1u);
    EXPECT_EQ(details.data->members->at(0).id, "c2");

    // The same call serves allies and enemies; the guild passed in decides which. Its result is an
    // optional list and not a reply with success and message, so a failure shows only as a missing
    // value.
    auto enemies = Run(GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Frostveil, 5));
    ASSERT_TRUE(enemies);
    ASSERT_EQ(enemies->size(), 1u);
    EXPECT_EQ(enemies->at(0).characterName, "Rival");
    auto allies = Run(GuildRepository().GetGuildAllyOrEnemyPlayers(Guild::Flameborn, 5));
    ASSERT_TRUE(allies);
    EXPECT_TRUE(allies->empty());  // the asking character is never its own ally

    // The 3 is the number of points earned. The seed gives Flameborn 10, so the server must report
    // 13 afterwards, while Frostveil stays at 4.
    CreateGuildWarResultDto result{"Flameborn", 3, "c1", std::vector<std::string>{"Hero [Lv. 5]"},
                                   std::vector<std::string>{"Rival [Lv. 6]"}, true};
    auto reported = Run(GuildRepository().CreateGuildWarResult(result));
    ASSERT_TRUE(reported.success) << reported.message.value_or("");

    auto points = Run(GuildRepository().GetWarPoints());
    ASSERT_TRUE(points.data);
    EXPECT_EQ(points.data->Flameborn, 13);
    EXPECT_EQ(points.data->Frostveil, 4);

    auto wars = Run(GuildRepository().GetLastGuildWars(Guild::Flameborn, 1));
    ASSERT_TRUE(wars.data) << wars.message.value_or("");
    EXPECT_EQ(wars.data->totalCount, 1);
    ASSERT_TRUE(wars.data->result);
    ASSERT_EQ(wars.data->result->size(), 1u);
    EXPECT_EQ(wars.data->result->at(0).enemies, std::vector<std::string>{"Rival [Lv. 6]"});
    // The report named only the id c1. The server adds the matching character record when the war
    // is read back.
    ASSERT_TRUE(wars.data->result->at(0).character);
    EXPECT_EQ(wars.data->result->at(0).character->id, "c1");
}

TEST_F(ReposDevServerTest, PvpCalls) {
    // Both characters are camped on location 2, yet only c2 is returned: the asking character is
    // left out of its own list.
    auto camps = Run(PvpRepository().GetPlayersOnLastLocation({"c1", 20, 2}));
    ASSERT_TRUE(camps.data) << camps.message.value_or("");
    EXPECT_EQ(camps.data->locationIndex, 2);
    ASSERT_TRUE(camps.data->players);
    ASSERT_EQ(camps.data->players->size(), 1u);
    EXPECT_EQ(camps.data->players->at(0).id, "c2");

    // The third id is the winner and must be one of the first two.
    EXPECT_TRUE(Run(PvpRepository().SetBattleResult({"c1", "c2", "c2"})).success);
    // A winner that took no part is refused with the server's reason.
    auto refused = Run(PvpRepository().SetBattleResult({"c1", "c2", "c3"}));
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(refused.message.has_value());
}

// Follows one listing through its life, so the order of the calls matters. Three pieces at 150 are
// listed, two are bought, the gold is claimed and the store is closed.
TEST_F(ReposDevServerTest, StoreRoundTrip) {
    PlayerStoreItemEntity listing{2400, 0, 3, 150, 0, 0, 0, "", 0};
    auto stored = Run(PlayerStoreRepository().StoreItem(listing));
    ASSERT_TRUE(stored.data) << stored.message.value_or("");
    EXPECT_EQ(stored.data->qty, 3);

    auto stores = Run(PlayerStoreRepository().GetStores(1));
    ASSERT_TRUE(stores.data) << stores.message.value_or("");
    EXPECT_EQ(stores.data->totalCount, 1);
    ASSERT_TRUE(stores.data->stores);
    EXPECT_EQ(stores.data->stores->at(0).characterId, "c1");

    PlayerStoreItemEntity wanted = listing;
    wanted.qty = 2;
    // The quantity in the request is the amount wanted, not the amount listed. Buying 2 of 3
    // leaves qty at 1 and raises qtySold to 2. The second argument names the owner of the store.
    auto bought = Run(PlayerStoreRepository().BuyStoreItem(wanted, "c1"));
    ASSERT_TRUE(bought.data) << bought.message.value_or("");
    EXPECT_EQ(bought.data->qty, 1);
    EXPECT_EQ(bought.data->qtySold, 2);

    auto store = Run(PlayerStoreRepository().GetStore("c1"));
    ASSERT_TRUE(store.data);
    ASSERT_EQ(store.data->items.size(), 1u);
    EXPECT_EQ(store.data->items[0].qty, 1);

    auto claimed = Run(PlayerStoreRepository().ClaimStore({"c1"}));
    ASSERT_TRUE(claimed.data) << claimed.message.value_or("");
    // Two sold at 150 each give 300.
    EXPECT_EQ(claimed.data->totalGold, 300);
    auto closed = Run(PlayerStoreRepository().CloseStore({"c1"}));
    ASSERT_TRUE(closed.data) << closed.message.value_or("");
    // Closing also pays out what is unclaimed. The 300 were taken just before, so nothing is left;
    // without the claim this figure would differ.
    EXPECT_EQ(closed.data->totalGold, 0);

    // A store that does not exist is not an error. The reply succeeds without data, so callers
    // must check data and not just success.
    auto gone = Run(PlayerStoreRepository().GetStore("c1"));
    EXPECT_TRUE(gone.success);
    EXPECT_FALSE(gone.data);
}

TEST_F(ReposDevServerTest, SystemCalls) {
    auto health = Run(SystemRepository().Healthcheck());
    ASSERT_TRUE(health.data) << health.message.value_or("");
    EXPECT_EQ(health.data->status, "ok");
    // The exact time depends on the clock, so the test only asks for a plausible year, which a
    // time left at its default would not have.
    EXPECT_GT(health.data->timestamp.Year(), 2000);

    auto version = Run(SystemRepository().GetVersion());
    ASSERT_TRUE(version.data);
    EXPECT_EQ(version.data->apiVersion, 1);

    auto versions = Run(SystemRepository().GetDatabaseVersions());
    ASSERT_TRUE(versions.data);
    EXPECT_EQ(versions.data->items, 1);

    for (const char* name : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Run(SystemRepository().DownloadAndSaveFile(name)));
        // The result alone does not show where the file went. It must be in the engine's data
        // folder under the name that was asked for.
        EXPECT_TRUE(std::filesystem::is_regular_file(test.dataFolder() / name));
    }

    EXPECT_TRUE(Run(SystemRepository().HandleError({"boom", "", "c1"})).success);
    // Without a character the id is empty text, which the server takes.
    EXPECT_TRUE(Run(SystemRepository().HandleError({"boom", "", ""})).success);
}

}  // namespace
