// The item, monster and spell databases as they load the downloaded content files.
#include "content_test_support.h"
#include "log_capture.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/content_files.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/spell_database.h"
#include "world/player_map_progression.h"
#include "world/swipe_world_database.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

using testing::WriteDataFile;

// Gives the path as the databases print it in log lines and errors. The current folder is asked
// for on each call, so nothing is kept from an earlier test.
std::string PathOf(const char* name) { return engine::DataFolder::Current().PathOf(name).string(); }

// Reduces monsters to their names in list order, so one vector comparison checks content, order
// and repeats together.
std::vector<std::string> Names(const std::vector<std::shared_ptr<const MonsterData>>& monsters) {
    std::vector<std::string> names;
    for (const auto& monster : monsters) names.push_back(monster->name);
    return names;
}

// GoogleTest builds a new fixture for each test, so each gets its own engine, in place before the
// body runs and torn down after it.
class ContentDatabasesTest : public ::testing::Test {
protected:
    engine::testing::TestEngine engine;
};

// A head, legs or feet slot makes the item Armor whatever weapon the file names, while a ring
// keeps its sword. A shield without a slot goes to the Shield slot, and an item with neither
// becomes OneHanded with no weapon.
TEST_F(ContentDatabasesTest, ItemsDeriveTheirPriceSlotAndWeaponType) {
    WriteDataFile("items.json", R"([
        {"id": 1, "name": "Steel Helm", "slotType": "head", "weaponType": "sword"},
        {"id": 2, "name": "Round Shield", "weaponType": "shield"},
        {"id": 3, "name": "Band", "slotType": "ring", "weaponType": "sword"},
        {"id": 4, "name": "Longbow", "slotType": "two-handed", "weaponType": "distance"},
        {"id": 5, "name": "Pebble", "serverPrice": 7},
        {"id": 6, "name": "Greaves", "slotType": "legs", "weaponType": "wand"},
        {"id": 7, "name": "Sandals", "slotType": "feet"},
        {"id": 8, "name": "Wand", "slotType": "one-handed", "weaponType": "wand"}
    ])");
    // The first price of a name applies; names match exactly.
    WriteDataFile("server-item-prices.json", R"([
        {"itemName": "Steel Helm", "gold": 50}, {"itemName": "Steel Helm", "gold": 99},
        {"itemName": "round shield", "gold": 30}, {"itemName": "Band", "gold": 0}
    ])");
    ItemDatabase database;
    database.LoadItems();

    struct Row {
        int id;
        SlotType slot;
        WeaponType weapon;
        int serverPrice;
    };
    // Steel Helm has two prices, 50 then 99, and takes 50. Round Shield stays at 0 because its
    // price entry is spelled in lower case.
    const Row rows[] = {
        {1, SlotType::Head, WeaponType::Armor, 50},
        {2, SlotType::Shield, WeaponType::Shield, 0},
        {3, SlotType::Ring, WeaponType::Sword, 0},
        {4, SlotType::TwoHanded, WeaponType::Distance, 0},
        {5, SlotType::OneHanded, WeaponType::None, 7},  // no price entry: the file's own value stays
        {6, SlotType::Legs, WeaponType::Armor, 0},
        {7, SlotType::Feet, WeaponType::Armor, 0},
        {8, SlotType::OneHanded, WeaponType::Wand, 0},
    };
    ASSERT_EQ(database.items.size(), std::size(rows));
    for (const Row& row : rows) {
        auto item = database.GetItemById(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->slotTypeEnum, row.slot) << item->name;
        EXPECT_EQ(item->weaponTypeEnum, row.weapon) << item->name;
        EXPECT_EQ(item->serverPrice, row.serverPrice) << item->name;
    }
}

// Ids and names may repeat, and the list keeps all three entries. Both look-ups return the first
// match in file order: id 3 is Ash Staff, not Oak Staff, and ASH STAFF, compared without regard to
// case, is the entry with id 3, not the later one with id 4.
TEST_F(ContentDatabasesTest, ItemsKeepFileOrderAndTheirLookUpRules) {
    WriteDataFile("items.json", R"([{"id": 3, "name": "Ash Staff"}, {"id": 3, "name": "Oak Staff"},
                                    {"id": 4, "name": "ash staff"}])");
    WriteDataFile("server-item-prices.json", "[]");
    ItemDatabase database;
    database.LoadItems();
    ASSERT_EQ(database.items.size(), 3u);
    EXPECT_EQ(database.GetItemById(3)->name, "Ash Staff");
    EXPECT_EQ(database.GetItemByName("ASH STAFF")->id, 3);
    EXPECT_EQ(database.GetItemByName("oak staff")->id, 3);
}

// Items need both files. With either one absent the list is emptied and a single error is logged,
// which names items.json even when only the price file is missing.
TEST_F(ContentDatabasesTest, AMissingItemsOrPricesFileEmptiesTheItemsAndNamesTheItemsFile) {
    struct Row {
        bool items;
        bool prices;
    };
    for (Row row : {Row{false, true}, Row{true, false}, Row{false, false}}) {
        // Both files are removed first, so one written in an earlier round cannot make a later
        // round look complete.
        engine::DataFolder::Current().Remove("items.json");
        engine::DataFolder::Current().Remove("server-item-prices.json");
        if (row.items) WriteDataFile("items.json", R"([{"id": 1, "name": "Stone"}])");
        if (row.prices) WriteDataFile("server-item-prices.json", "[]");
        ItemDatabase database;
        // A list that starts out filled shows that the load clears it, which an empty one could
        // not.
        database.items = {std::make_shared<GameItem>()};
        testing::LogCapture log;
        database.LoadItems();
        EXPECT_TRUE(database.items.empty()) << row.items << row.prices;
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
        EXPECT_EQ(log.entries[0].message, "Items JSON file not found in " + PathOf("items.json"));
    }
}

TEST_F(ContentDatabasesTest, MissingMonsterAndSpellFilesLogAndLeaveTheirLists) {
    MonsterDatabase monsters;
    // One entry in each list beforehand makes the difference visible: the monsters keep theirs and
    // the spells lose theirs.
    monsters.monsters = {std::make_shared<MonsterData>()};
    SpellDatabase spells;
    spells.spells = {std::make_shared<GameSpell>()};
    testing::LogCapture log;
    monsters.LoadMonsters();
    spells.LoadSpells();
    // The monster list stays as created; the spell list is replaced by an empty one.
    EXPECT_EQ(monsters.monsters.size(), 1u);
    EXPECT_TRUE(spells.spells.empty());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Monster file not found in " + PathOf("monsters.json"),
                                                        "Spells JSON file not found in " + PathOf("spells.json")}));
    for (const auto& entry : log.entries) EXPECT_EQ(entry.type, engine::LogType::Error);
}

// A missing file is only logged, but a file that is there and cannot be read as expected throws.
// Each row breaks one file and gives part of the expected reason, often with the path to the bad
// value. Elements count from 0, so [1].id is the id of the second one.
TEST_F(ContentDatabasesTest, AFileThatCannotBeReadThrowsNamingTheFileAndWhy) {
    struct Row {
        const char* file;
        const char* text;
        const char* why;
    };
    const Row rows[] = {
        {"items.json", "items", "syntax error"},
        {"items.json", "", "invalid JSON"},
        {"items.json", R"({"items": []})", "expected an array, found object"},
        {"items.json", R"([{"id": 1}, {"id": "seven"}])", "[1].id: expected an integer, found string \"seven\""},
        {"items.json", R"([{"id": 1}, null])", "[1]: expected an object, found null"},
        {"items.json", R"([{"id": 1}] [])", "content after the end of the document"},
        {"server-item-prices.json", R"([{"itemName": "Stone", "gold": "lots"}])", "[0].gold: expected an integer"},
        {"monsters.json", R"([{"name": "Rat", "hp": true}])", "[0].hp: expected an integer, found boolean"},
        {"monsters.json", R"([{"name": "Rat", "loot": [{"id": 1.5}]}])", "[0].loot[0].id: expected an integer"},
        {"spells.json", "[1]", "[0]: expected an object, found number"},
    };
    for (const Row& row : rows) {
        // All four files are written valid in every round and then one is overwritten, so the
        // failure comes from the row's own file. The price row depends on this, as prices are
        // loaded together with a readable items.json.
        WriteDataFile("items.json", R"([{"id": 1, "name": "Stone"}])");
        WriteDataFile("server-item-prices.json", "[]");
        WriteDataFile("monsters.json", "[]");
        WriteDataFile("spells.json", "[]");
        WriteDataFile(row.file, row.text);
        ItemDatabase items;
        MonsterDatabase monsters;
        SpellDatabase spells;
        std::function<void()> load;
        std::string file = row.file;
        if (file == "monsters.json") load = [&] { monsters.LoadMonsters(); };
        else if (file == "spells.json") load = [&] { spells.LoadSpells(); };
        else load = [&] { items.LoadItems(); };
        // Caught by hand and not with EXPECT_THROW, because the file, the reason and the message
        // of the error are checked too. Reaching ADD_FAILURE means the load accepted the broken
        // file.
        try {
            load();
            ADD_FAILURE() << row.file << " " << row.text << ": no error";
        } catch (const ContentFileError& error) {
            EXPECT_EQ(error.file(), PathOf(row.file)) << row.text;
            EXPECT_NE(error.why().find(row.why), std::string::npos) << row.text << " -> " << error.why();
            EXPECT_NE(std::string(error.what()).find(PathOf(row.file)), std::string::npos);
        }
        // Some rows have a good element before the bad one, such as id 1 before id "seven", so an
        // empty list shows that a failed load keeps nothing of what it had already read.
        EXPECT_TRUE(items.items.empty()) << row.text;
        EXPECT_TRUE(monsters.monsters.empty()) << row.text;
        EXPECT_TRUE(spells.spells.empty()) << row.text;
    }
}

// In items, prices and monsters a key counts only in its exact spelling: ATTACK and Exp are
// ignored and leave 0, and the price under itemname never reaches Pebble. Spells also take keys
// that differ in case, so NAME fills name and SpellName fills spellName.
TEST_F(ContentDatabasesTest, ContentFilesMatchKeysExactlyAndSpellsAlsoIgnoringCase) {
    WriteDataFile("items.json", R"([{"id": 1, "Name": "Stone", "name": "Pebble", "ATTACK": 5}])");
    WriteDataFile("server-item-prices.json", R"([{"itemname": "Pebble", "gold": 3}])");
    WriteDataFile("monsters.json", R"([{"name": "Rat", "HP": 50, "hp": 20, "Exp": 9}])");
    WriteDataFile("spells.json", R"([{"NAME": "Heal", "Mana": 30, "mana": 25, "SpellName": "heal"}])");
    ItemDatabase items;
    items.LoadItems();
    MonsterDatabase monsters;
    monsters.LoadMonsters();
    SpellDatabase spells;
    spells.LoadSpells();
    EXPECT_EQ(items.items[0]->name, "Pebble");
    EXPECT_EQ(items.items[0]->attack, 0);
    EXPECT_EQ(items.items[0]->serverPrice, 0);
    EXPECT_EQ(monsters.monsters[0]->hp, 20);
    EXPECT_EQ(monsters.monsters[0]->exp, 0);
    EXPECT_EQ(spells.spells[0]->name, "Heal");
    EXPECT_EQ(spells.spells[0]->mana, 25);  // the exact key wins over one that differs in case
    EXPECT_EQ(spells.spells[0]->spellName, "heal");
}

TEST_F(ContentDatabasesTest, MonstersTakeTheFirstRaceEntryOfTheirRace) {
    WriteDataFile("monsters.json", R"([{"name": "Rat", "race": "vermin"}, {"name": "Imp", "race": "Demon"},
                                       {"name": "Bat", "race": "vermin"}])");
    MonsterDatabase database;
    // Set before the load, because LoadMonsters is what links each monster to its race entry. The
    // second vermin entry is there to lose to the first.
    database.raceConfigs = {{"demon", "icon_demon"}, {"vermin", "icon_vermin"}, {"vermin", "icon_other"}};
    testing::LogCapture log;
    database.LoadMonsters();
    ASSERT_EQ(database.monsters.size(), 3u);
    ASSERT_NE(database.monsters[0]->raceConfig, nullptr);
    EXPECT_EQ(database.monsters[0]->raceConfig->icon, "icon_vermin");
    EXPECT_EQ(database.monsters[2]->raceConfig, database.monsters[0]->raceConfig);
    EXPECT_EQ(database.monsters[1]->raceConfig, nullptr);  // race names match exactly
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Loaded 3 monsters from Resources"});
    EXPECT_EQ(database.GetMonsterByName("Rat"), database.monsters[0]);
    EXPECT_EQ(database.GetMonsterByName("rat"), nullptr);
}

TEST_F(ContentDatabasesTest, SpellsLogTheirCount) {
    WriteDataFile("spells.json", R"([{"name": "Heal", "spellName": "heal"}, {"name": "Bolt"}])");
    SpellDatabase database;
    testing::LogCapture log;
    database.LoadSpells();
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Loaded spells: 2"});
    // Bolt has no spellName in the file, yet this look-up finds it, so a spell's name is matched
    // as well.
    EXPECT_EQ(database.GetBySpellName("Bolt"), database.spells[1]);
}

// The rows sit on both sides of each band edge: 4 still gives Rat, 5 and 9 give Troll, and 10
// already gives Orc. Level 0 lies below the first band and gets an empty list, while 500 still
// falls in the band that starts at 130.
TEST_F(ContentDatabasesTest, PlayerLevelsPickTheirBandAtTheEdges) {
    // One monster of each band, named as the band table names its first monster.
    WriteDataFile("monsters.json", R"([{"name": "Rat"}, {"name": "Troll"}, {"name": "Orc"}, {"name": "Minotaur"},
        {"name": "Dragon"}, {"name": "Dragon Lord"}, {"name": "Behemoth"}, {"name": "Orshabaal"}])");
    MonsterDatabase database;
    database.LoadMonsters();
    const std::pair<int, const char*> rows[] = {
        {0, nullptr}, {1, "Rat"}, {4, "Rat"}, {5, "Troll"}, {9, "Troll"}, {10, "Orc"}, {19, "Orc"},
        {20, "Minotaur"}, {39, "Minotaur"}, {40, "Dragon"}, {59, "Dragon"}, {60, "Dragon Lord"},
        {89, "Dragon Lord"}, {90, "Behemoth"}, {129, "Behemoth"}, {130, "Orshabaal"}, {500, "Orshabaal"},
    };
    for (const auto& [level, first] : rows) {
        auto band = database.GetMonstersForPlayerLevel(level);
        // A null name stands for an empty band, and the continue keeps front() from being called
        // on it.
        if (!first) {
            EXPECT_TRUE(band.empty()) << level;
            continue;
        }
        ASSERT_FALSE(band.empty()) << level;
        EXPECT_EQ(band.front()->name, first) << level;
    }
}

// The world names its monsters map by map, and the database turns those names into its own entries
// without repeats. Completed maps narrow the choice and set the order: 2_1 alone gives Slime King
// before Slime, while the whole world gives Slime first because Meadow comes before Bog.
TEST_F(ContentDatabasesTest, WorldMonstersAreListedOnceInTheOrderFirstMet) {
    testing::FixtureEditorContent fixture;
    engine::GameObject* holder = engine::GameObject::Create("databases");
    holder->AddComponent<SwipeWorldDatabase>();
    testing::CopyContentFixture();
    MonsterDatabase database;
    database.LoadMonsters();

    // Meadow lists Slime; Bog lists Slime King, then Slime again.
    EXPECT_EQ(Names(database.GetMonstersPossibleInWholeSwipeWorld()), (std::vector<std::string>{"Slime", "Slime King"}));
    PlayerMapProgression progression;
    EXPECT_TRUE(database.GetMonstersFromUnlockedLocationsOnly(progression).empty());
    progression.completedMaps = {"2_1"};
    EXPECT_EQ(Names(database.GetMonstersFromUnlockedLocationsOnly(progression)),
              (std::vector<std::string>{"Slime King", "Slime"}));
    // Without a map progression given, the character's own counts.
    EXPECT_TRUE(database.GetMonstersFromUnlockedLocationsOnly().empty());
    auto character = std::make_shared<PlayerCharacter>();
    character->mapProgression.completedMaps = {"1_1"};
    // The call without an argument reads the progression of the character set here, which has
    // completed only 1_1.
    PlayerCharacter::SetInstance(character);
    EXPECT_EQ(Names(database.GetMonstersFromUnlockedLocationsOnly()), std::vector<std::string>{"Slime"});
    // The instance is static and would outlive this test, so it is cleared again.
    PlayerCharacter::SetInstance(nullptr);
    // A name the monster file lacks is left out.
    database.monsters.erase(database.monsters.begin());
    EXPECT_EQ(Names(database.GetMonstersPossibleInWholeSwipeWorld()), std::vector<std::string>{"Slime King"});
}

// The list holds a monster, but no world database was created, so there are no maps to meet it on.
TEST_F(ContentDatabasesTest, WithoutAWorldNoMonsterIsMet) {
    MonsterDatabase database;
    database.monsters = {std::make_shared<MonsterData>()};
    EXPECT_TRUE(database.GetMonstersPossibleInWholeSwipeWorld().empty());
}

// Loading happens inside Initialize itself, as the 11 items are there before any frame runs; only
// the ready report waits. It is absent after 0.08 s and present after 0.13 s, and a further second
// brings no repeats, so the total stays 3.
TEST_F(ContentDatabasesTest, EachDatabaseReportsReadyATenthOfASecondAfterLoading) {
    testing::CopyContentFixture();
    testing::ReadyCounter ready;
    engine::GameObject* holder = engine::GameObject::Create("databases");
    auto* items = holder->AddComponent<ItemDatabase>();
    auto* monsters = holder->AddComponent<MonsterDatabase>();
    auto* spells = holder->AddComponent<SpellDatabase>();
    items->Initialize();
    monsters->Initialize();
    spells->Initialize();
    EXPECT_EQ(ItemDatabase::Instance(), items);
    EXPECT_EQ(MonsterDatabase::Instance(), monsters);
    EXPECT_EQ(SpellDatabase::Instance(), spells);
    EXPECT_EQ(items->items.size(), 11u);
    engine.RunFor(0.08f);
    EXPECT_EQ(ready.items + ready.monsters + ready.spells, 0);
    engine.RunFor(0.05f);
    EXPECT_EQ(ready.items, 1);
    EXPECT_EQ(ready.monsters, 1);
    EXPECT_EQ(ready.spells, 1);
    engine.RunFor(1.0f);
    EXPECT_EQ(ready.items + ready.monsters + ready.spells, 3);
}

// A missing file does not hold up the start: ready means that the load was tried, not that it
// found anything, so a listener may meet empty lists.
TEST_F(ContentDatabasesTest, MissingFilesStillReportReady) {
    testing::ReadyCounter ready;
    engine::GameObject* holder = engine::GameObject::Create("databases");
    holder->AddComponent<ItemDatabase>()->Initialize();
    holder->AddComponent<MonsterDatabase>()->Initialize();
    holder->AddComponent<SpellDatabase>()->Initialize();
    engine.RunFor(0.2f);
    EXPECT_EQ(ready.items, 1);
    EXPECT_EQ(ready.monsters, 1);
    EXPECT_EQ(ready.spells, 1);
    EXPECT_TRUE(ItemDatabase::Instance()->items.empty());
}

// A broken file, unlike a missing one, lets its error out of Initialize, and no ready report
// follows even after a full second.
TEST_F(ContentDatabasesTest, AnUnreadableFileStopsInitializeWithoutReady) {
    testing::CopyContentFixture();
    WriteDataFile("monsters.json", "[{]");
    testing::ReadyCounter ready;
    engine::GameObject* holder = engine::GameObject::Create("databases");
    auto* monsters = holder->AddComponent<MonsterDatabase>();
    EXPECT_THROW(monsters->Initialize(), ContentFileError);
    // It did become the instance before the file failed.
    EXPECT_EQ(MonsterDatabase::Instance(), monsters);
    engine.RunFor(1.0f);
    EXPECT_EQ(ready.monsters, 0);
    EXPECT_TRUE(monsters->monsters.empty());
}

// The second component's Initialize gives up its whole game object, not just itself, and
// Instance() stays with the first.
TEST_F(ContentDatabasesTest, ALaterCopyDestroysItsOwnObjectAndTheFirstSurvivesSceneLoads) {
    testing::CopyContentFixture();
    testing::ReadyCounter ready;
    engine.engine().RegisterScene("Empty", [] {});
    engine::GameObject* first = engine::GameObject::Create("first");
    auto* items = first->AddComponent<ItemDatabase>();
    items->Initialize();
    engine::GameObject* second = engine::GameObject::Create("second");
    second->AddComponent<ItemDatabase>()->Initialize();
    engine.Step();
    EXPECT_EQ(engine.engine().Find("second"), nullptr);
    // An ordinary object shows that the scene load really removes things, so finding the first
    // database afterwards means it was kept across the load.
    engine::GameObject::Create("sceneObject");
    engine.engine().LoadScene("Empty");
    // Long enough for the ready delay, which here runs across the scene load. A count of 1 shows
    // that the first database still reports and the destroyed copy does not.
    engine.RunFor(0.2f);
    EXPECT_EQ(engine.engine().Find("sceneObject"), nullptr);
    EXPECT_EQ(engine.engine().Find("first"), first);
    EXPECT_EQ(ItemDatabase::Instance(), items);
    EXPECT_EQ(ready.items, 1);
}

// The look-up is a static function that is handed the collection, so no engine or fixture is
// needed. Helmets have no list of their own: cap is found among the armor sprites.
TEST(CharacterRigItemSpriteTest, EachPartSearchesItsOwnList) {
    engine::SpriteCollection collection;
    collection.armor = {{"plate"}, {"cap"}};
    collection.meleeWeapon1H = {{"blade"}};
    collection.meleeWeapon2H = {{"maul"}};
    collection.bow = {{"longbow"}};
    collection.crossbow = {{"arbalest"}};
    collection.shield = {{"buckler"}};
    using Part = engine::EquipmentPart;
    // The expected values are addresses of elements, so the result must be that very sprite and
    // not an equal copy. The lists must not change after this point, or the addresses could go
    // stale.
    const std::tuple<const char*, Part, const engine::RigSprite*> rows[] = {
        {"plate", Part::Armor, &collection.armor[0]},
        {"cap", Part::Helmet, &collection.armor[1]},
        {"blade", Part::MeleeWeapon1H, &collection.meleeWeapon1H[0]},
        {"maul", Part::MeleeWeapon2H, &collection.meleeWeapon2H[0]},
        {"longbow", Part::Bow, &collection.bow[0]},
        {"arbalest", Part::Crossbow, &collection.crossbow[0]},
        {"buckler", Part::Shield, &collection.shield[0]},
        {"blade", Part::MeleeWeapon2H, nullptr},  // another part's list is not searched
        {"Plate", Part::Armor, nullptr},          // names match exactly
        {"", Part::Shield, nullptr},
    };
    for (const auto& [name, part, expected] : rows) {
        EXPECT_EQ(ItemDatabase::GetCharacterRigItemSprite(name, part, collection), expected) << name;
    }
}

}  // namespace
}  // namespace game
