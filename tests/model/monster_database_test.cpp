/*
 * Checks lookup of monsters by exact name and their grouping into level bands. The bands come from
 * a fixed table of names, and the tests decide through AddMonsters which of those names the
 * database knows.
 */
#include "model/monster_database.h"

#include "log_capture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

void AddMonsters(MonsterDatabase& database, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto monster = std::make_shared<MonsterData>();
        monster->name = name;
        database.monsters.push_back(monster);
    }
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<const MonsterData>>& monsters) {
    std::vector<std::string> names;
    for (const auto& monster : monsters) names.push_back(monster->name);
    return names;
}

TEST(MonsterDatabaseTest, NamesMatchExactly) {
    MonsterDatabase database;
    AddMonsters(database, {"Rat", "Cave Rat"});
    testing::LogCapture log;
    EXPECT_EQ(database.GetMonsterByName("Rat")->name, "Rat");
    // Case matters here, unlike in the item lookup by name, and the miss is logged.
    EXPECT_EQ(database.GetMonsterByName("rat"), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"rat mosnter not found!"}));
}

TEST(MonsterDatabaseTest, BandsListTheKnownMonstersInTableOrder) {
    MonsterDatabase database;
    AddMonsters(database, {"Bug", "Rat", "Giant Worm", "Demon", "Hero"});
    auto bands = database.MonstersByLevel();
    EXPECT_EQ(bands.size(), 8u);
    // Bug was added before Rat, so this order comes from the band table and not from the database.
    EXPECT_EQ(Names(bands[1]), (std::vector<std::string>{"Rat", "Bug"}));
    EXPECT_EQ(Names(bands[40]), (std::vector<std::string>{"Giant Worm"}));
    // Giant Worm is listed in bands 40 and 60, so a monster may belong to several.
    EXPECT_EQ(Names(bands[60]), (std::vector<std::string>{"Hero", "Giant Worm"}));
    EXPECT_TRUE(bands[130].empty());
}

TEST(MonsterDatabaseTest, PlayerLevelPicksTheHighestBandNotAboveIt) {
    MonsterDatabase database;
    AddMonsters(database, {"Rat", "Troll", "Behemoth", "Orshabaal"});
    // Bands do not accumulate: level 5 gives Troll without Rat. Level 129 still falls under the
    // band below 130, and level 0 lies below the lowest band and gives an empty list.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {4, {"Rat"}}, {5, {"Troll"}}, {129, {"Behemoth"}}, {130, {"Orshabaal"}}, {500, {"Orshabaal"}}, {0, {}},
    };
    for (const auto& [level, names] : cases) EXPECT_EQ(Names(database.GetMonstersForPlayerLevel(level)), names) << level;
}

}  // namespace
}  // namespace game
