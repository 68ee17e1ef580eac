// The content shipped with the stand-in server and under assets/ loads through the real loaders
// and holds everything the game looks up by a fixed id or name.
#include "engine/platform/data_folder.h"
#include "engine/testing/test_engine.h"
#include "model/content_validator.h"
#include "model/editor_content.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/spell_database.h"
#include "tests/support/devserver_fixture.h"
#include "world/hunting_task_database.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game {
namespace {

// Every test loads the full shipped content again, so a file that fails to load can make all of
// them fail and not only the one about its data.
class ShippedContentTest : public ::testing::Test {
protected:
    // The copies must be in place before the Load calls, since the databases read their files from
    // the data folder.
    void SetUp() override {
        const auto staticDir = std::filesystem::path(testsupport::DevServer::DevServerDir()) / "static";
        for (const char* name : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"}) {
            // Without options copy_file throws if the target exists or the source is missing, so
            // the data folder must not yet hold these names.
            std::filesystem::copy_file(staticDir / name, engine::DataFolder::Current().PathOf(name));
        }
        items.LoadItems();
        monsters.LoadMonsters();
        spells.LoadSpells();
        // Does not depend on the four copied files: the editor content comes from the templates
        // under the resources root.
        content = LoadEditorContent();
    }

    // Declared first so that it is built before the databases and destroyed after them.
    engine::testing::TestEngine engine;
    ItemDatabase items;
    MonsterDatabase monsters;
    SpellDatabase spells;
    std::shared_ptr<EditorContent> content;
};

TEST_F(ShippedContentTest, PassesTheValidator) {
    ServerContent server{items.items, monsters.monsters, spells.spells};
    auto problems = ValidateContent(*content, server);
    // Adds one failure per problem, so a single run lists everything the validator found.
    for (const auto& problem : problems) ADD_FAILURE() << problem;
    // Finding no problems proves little if there was nothing to look at, so the lists must also
    // hold something.
    EXPECT_FALSE(items.items.empty());
    EXPECT_FALSE(content->locations.empty());
}

TEST_F(ShippedContentTest, HoldsTheItemsLookedUpByIdOrName) {
    const int ids[] = {2148, 2152, 2160, 7618, 8039, 8041, 7620, 8040, 8018, 8019, 8015, 8016, 2195, 2169,
                       2207, 2208, 2209, 2650, 2666, 2384, 2389, 2182, 2190};
    // EXPECT lets the loop go on, so one run names every missing id.
    for (int id : ids) EXPECT_NE(items.GetItemById(id), nullptr) << id;
    const char* names[] = {"life potion", "mana potion", "club ring", "sword ring", "axe ring", "energy ring",
                           "life ring", "ring of healing", "might ring", "time ring", "amulet of healing",
                           "protection amulet", "stone skin amulet", "light magic missile rune",
                           "intense healing rune", "fireball rune", "fire field rune", "energy field rune"};
    for (const char* name : names) EXPECT_NE(items.GetItemByName(name), nullptr) << name;
    // The archer starts with a stack of javelins in the weapon slot.
    EXPECT_TRUE(items.GetItemById(2389)->stackable);
    EXPECT_EQ(items.GetItemById(2389)->weaponTypeEnum, WeaponType::Distance);
}

TEST_F(ShippedContentTest, EveryBandAndReferenceMonsterExists) {
    for (const auto& [band, list] : monsters.MonstersByLevel()) EXPECT_FALSE(list.empty()) << band;
    // These counts are exact. Shipping another monster for level 1 or level 20 means changing the
    // number here.
    EXPECT_EQ(monsters.GetMonstersForPlayerLevel(1).size(), 4u);
    EXPECT_EQ(monsters.GetMonstersForPlayerLevel(20).size(), 8u);
    // The main interface's fixed fight is against slimes.
    for (const char* name : {"Slime", "Rat", "Spider", "Troll", "Orc", "Dread Eye", "Ghoul", "Crypt Shambler",
                             "Demon Skeleton", "Vampire", "Dragon", "Ancient Worm", "Giant Worm", "Hero",
                             "Dragon Lord", "Warlock", "Demon"}) {
        EXPECT_NE(monsters.GetMonsterByName(name), nullptr) << name;
    }
}

TEST_F(ShippedContentTest, EveryClassHasSpellsAndEveryRuneItsSpell) {
    for (CharacterProf prof : {CharacterProf::Knight, CharacterProf::Archer, CharacterProf::Druid, CharacterProf::Sorcerer}) {
        int own = 0;
        for (const auto& spell : spells.spells) {
            // Rune spells are left out, so each class needs three spells of another kind. A spell
            // that lists several professions counts for each of them.
            if (!spell->IsRune() && std::find(spell->vocation.begin(), spell->vocation.end(), prof) != spell->vocation.end()) ++own;
        }
        EXPECT_GE(own, 3) << static_cast<int>(prof);
    }
    for (const auto& item : items.items) {
        if (!item->IsRune()) continue;
        // An item finds its spell by name alone, so renaming a spell without its rune item breaks
        // the link. The spell found must itself be a rune spell.
        auto spell = spells.GetBySpellName(item->runeSpellName);
        ASSERT_NE(spell, nullptr) << item->name;
        EXPECT_TRUE(spell->IsRune()) << item->name;
    }
}

TEST_F(ShippedContentTest, HuntingTasksPayFromTheirMonsters) {
    // A task looks up its monster through the published MonsterDatabase, and the fixture's own
    // member is not published. This component takes over the records already loaded, and must
    // become the instance before the tasks are asked.
    engine::GameObject* holder = engine::GameObject::Create("databases");
    auto* database = holder->AddComponent<MonsterDatabase>();
    database->monsters = monsters.monsters;
    ASSERT_TRUE(database->TryBecomeInstance());
    for (const auto& task : content->huntingTasks) {
        // Experience is 0 for a monster that the database does not know, so this also proves that
        // the task's monster exists.
        EXPECT_GT(task->ExpFrom(), 0) << task->id;
        EXPECT_LE(task->ExpFrom(), task->ExpTo()) << task->id;
        // Not a given for every template: each end falls back to ten gold a kill on its own. One
        // coin a kill over 3 to 20 kills would give 30 and then 20.
        EXPECT_LE(task->GoldFrom(), task->GoldTo()) << task->id;
    }
}

}  // namespace
}  // namespace game
