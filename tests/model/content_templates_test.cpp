// The editor content: template files read into the template records, references resolved by
// key, and the template databases that hand them out.
#include "content_test_support.h"
#include "log_capture.h"

#include "economy/crafting_database.h"
#include "economy/crafting_recipe_database.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "model/asset_key_map.h"
#include "model/assets_database.h"
#include "model/character_class_database.h"
#include "model/game_item.h"
#include "model/monster_database.h"
#include "world/hunting_task_database.h"
#include "world/swipe_world_database.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game {
namespace {

// Several tests compare pointers with what content holds, which works because the databases and
// references share those records and do not copy them.
class ContentTemplatesTest : public ::testing::Test {
protected:
    engine::testing::TestEngine engine;
    testing::FixtureEditorContent fixture;
    // Bound to the object that fixture owns, so it has to be declared after fixture.
    EditorContent& content = *fixture.content;
};

TEST_F(ContentTemplatesTest, TemplateFilesFillTheRecords) {
    // Comes first because a file that fails to load leaves its list empty, and the indexing below
    // would then have nothing to stand on.
    EXPECT_TRUE(content.loadProblems.empty());
    ASSERT_EQ(content.locations.size(), 3u);
    const auto& meadow = *content.locations[1];
    EXPECT_EQ(meadow.gridBackground, "forest");
    ASSERT_EQ(meadow.expeditionGroupTemplates.size(), 1u);
    const auto& group = *meadow.expeditionGroupTemplates[0];
    EXPECT_EQ(group.uniqId, "1_1");
    ASSERT_EQ(group.expeditionTemplates.size(), 1u);
    EXPECT_EQ(group.expeditionTemplates[0]->possibleMonsters[0].monsterName, "Slime");
    EXPECT_FLOAT_EQ(group.expeditionTemplates[0]->possibleMonsters[0].encounterChance, 80);
    ASSERT_NE(group.questChest, nullptr);
    EXPECT_EQ(group.questChest->stages[0].monsterNames, std::vector<std::string>{"Slime"});
    EXPECT_TRUE(group.bossStage.isBossStage);
    EXPECT_EQ(group.bossStage.bossName, "Slime King");
    // A group without a quest chest has a null pointer here, so code that walks the groups must
    // check it.
    EXPECT_EQ(content.locations[2]->expeditionGroupTemplates[0]->questChest, nullptr);
    EXPECT_EQ(meadow.worldDungeonTemplate.delayInMinutes, 20);

    EXPECT_EQ(content.craftingTemplates[0]->type, CraftingTemplateType::Tool);
    EXPECT_FLOAT_EQ(content.craftingTemplates[0]->craftingTimeInSeconds, 10.5f);
    EXPECT_EQ(content.craftingTemplates[1]->profs, std::vector<CharacterProf>{CharacterProf::Knight});
    EXPECT_TRUE(content.craftingTemplates[1]->excludedFromCollectItemsTask);
    // Enums read from a member name or a number.
    EXPECT_EQ(content.characterClasses[0]->characterProf, CharacterProf::Knight);
    EXPECT_EQ(content.characterClasses[1]->characterProf, CharacterProf::Sorcerer);
    EXPECT_EQ(content.assets.dailyTaskTemplates[0]->type, DailyTaskType::Loot);
    EXPECT_EQ(content.assets.guildWarAssets[0].type, GuildWarType::OneVsOne);
    EXPECT_EQ(content.itemScripts.partyShardItemScripts[0].possibleMonsters[0].monsterName, "Slime");
    ASSERT_EQ(content.tokenStore.size(), 1u);
    EXPECT_EQ(content.tokenStore[0].gameItemId, 2);
    EXPECT_EQ(content.tokenStore[0].price, 15);
    EXPECT_EQ(content.tokenStore[0].dailyLimit, 2);
    EXPECT_EQ(content.characterRigSprites.ToSpriteCollection()->hair.size(), 2u);
    // The model prefabs: the kind by name, the scale as a vector.
    ASSERT_EQ(content.monsterModelPrefabs.size(), 2u);
    EXPECT_EQ(content.monsterModelPrefabs[0].kind, MonsterModelKind::MonsterRig);
    EXPECT_FLOAT_EQ(content.monsterModelPrefabs[0].yOffset, 0.1f);
    EXPECT_FLOAT_EQ(content.monsterModelPrefabs[0].yCanvasOffset, -0.2f);
    const MonsterModelTemplate& king = content.monsterModelPrefabs[1];
    EXPECT_EQ(king.assetReference, "Monsters/slime_king");
    EXPECT_EQ(king.kind, MonsterModelKind::SkeletalMonster);
    EXPECT_TRUE(king.isCustomScale);
    EXPECT_EQ(king.customScale, engine::Vector3(0.4f, 0.35f, 1));
}

// The three locations form a chain: castle, meadow, bog. Neighbours and the link from a group to
// its location are weak pointers, so they have to be locked before use and do not keep a location
// alive.
TEST_F(ContentTemplatesTest, ReferencesAreResolvedByTheirKeys) {
    const auto& castle = content.locations[0];
    const auto& meadow = content.locations[1];
    const auto& bog = content.locations[2];
    const auto& group = meadow->expeditionGroupTemplates[0];
    EXPECT_EQ(group->swipeWorldLocationTemplate.lock(), meadow);
    EXPECT_EQ(bog->expeditionGroupTemplates[0]->swipeWorldLocationTemplate.lock(), bog);
    EXPECT_EQ(castle->nextTemplate.lock(), meadow);
    // The ends of the chain have no neighbour on one side, and lock() gives null there.
    EXPECT_EQ(castle->prevTemplate.lock(), nullptr);
    EXPECT_EQ(meadow->prevTemplate.lock(), castle);
    EXPECT_EQ(meadow->nextTemplate.lock(), bog);
    EXPECT_EQ(bog->nextTemplate.lock(), nullptr);
    ASSERT_EQ(bog->requiredQuests.size(), 1u);
    // The quest required by the bog is the very chest object in the meadow's group, so both places
    // see the same record.
    EXPECT_EQ(bog->requiredQuests[0], group->questChest);
    EXPECT_EQ(group->expeditionRequires[0].craftingTemplate, content.craftingTemplates[0]);
    EXPECT_EQ(content.merchants.multiMerchants[0]->entities[0].merchantsTemplate, content.merchants.merchants[0]);
    EXPECT_EQ(content.FindMerchantsTemplate("Pell"), content.merchants.merchants[0]);
    EXPECT_EQ(content.FindMultiMerchantTemplate("Stalls"), content.merchants.multiMerchants[0]);
    EXPECT_EQ(content.FindMerchantsTemplate("pell"), nullptr);
}

// The keys are changed after loading and resolved again, so the test also covers content that
// already holds references from the first pass.
TEST_F(ContentTemplatesTest, AKeyThatNamesNothingLeavesItsReferenceEmpty) {
    auto& meadow = *content.locations[1];
    meadow.nextTemplateKey = "Nowhere";
    // Quest 1 exists and quest 42 does not. The unknown one is dropped from the list and leaves no
    // null entry, so the result has one element.
    meadow.requiredQuestKeys = {1, 42};
    meadow.expeditionGroupTemplates[0]->expeditionRequires[0].craftingTemplateKey = 3;
    content.merchants.multiMerchants[0]->entities[0].merchantsTemplateKey = "Nobody";
    // Must replace the earlier results and not just add to them: the meadow's next location was
    // the bog until now and has to become empty.
    content.ResolveReferences();
    EXPECT_EQ(meadow.nextTemplate.lock(), nullptr);
    ASSERT_EQ(meadow.requiredQuests.size(), 1u);  // the quest that exists is kept
    EXPECT_EQ(meadow.requiredQuests[0]->id, 1);
    EXPECT_EQ(meadow.expeditionGroupTemplates[0]->expeditionRequires[0].craftingTemplate, nullptr);
    EXPECT_EQ(content.merchants.multiMerchants[0]->entities[0].merchantsTemplate, nullptr);
}

// One file is broken, one is good and the others are absent, which shows that a failure in one
// file does not stop the rest from loading.
TEST(ContentTemplateFilesTest, MissingAndBrokenFilesAreListedAndLeaveTheirListsEmpty) {
    const auto root = std::filesystem::temp_directory_path() / "content-templates-broken";
    std::filesystem::create_directories(root / "Templates");
    std::ofstream(root / "Templates" / "locations.json") << R"([{"locationName": 3}])";
    std::ofstream(root / "Templates" / "monster_races.json") << R"([{"race": "ooze", "icon": "i"}])";
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    // Has to exist before the load, as it is the load that writes the log entries checked below.
    testing::LogCapture log;
    auto content = LoadEditorContent();
    // The root is shared by the whole process. It is put back before the checks because a failing
    // ASSERT leaves the test at once and would skip the restore.
    engine::Resources::SetRoot(previous);
    std::filesystem::remove_all(root);

    EXPECT_TRUE(content->locations.empty());
    EXPECT_EQ(content->monsterRaces.size(), 1u);
    // The broken file gives one problem and the files that were never written give the other
    // twelve. A template file added to the loader raises this count and the count of log entries.
    ASSERT_EQ(content->loadProblems.size(), 13u);
    // A report names the file, the path to the value inside it, and what was expected and found.
    // The order is that of loading, so locations come before crafting templates.
    EXPECT_EQ(content->loadProblems[0], "Templates/locations.json: [0].locationName: expected a string, found number 3");
    EXPECT_EQ(content->loadProblems[1], "Templates/crafting_templates.json: not found");
    ASSERT_EQ(log.entries.size(), 13u);
    EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
    // Each problem is both kept in the list and logged as an error, with the same text after the
    // prefix.
    EXPECT_EQ(log.entries[0].message, "Editor content " + content->loadProblems[0]);
}

TEST(EditorContentTest, TheContentOfTheRunFollowsTheResourcesFolder) {
    // Drops content that an earlier test in the same process may have left as current, so the next
    // call has to load.
    EditorContent::SetCurrent(nullptr);
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(testing::ContentFixtures() / "Resources");
    auto fixture = EditorContent::Current();
    EXPECT_EQ(fixture->locations.size(), 3u);
    EXPECT_EQ(EditorContent::Current(), fixture);  // read once
    engine::Resources::SetRoot(previous);
    // Changing the root is enough to make the next call load again; nobody has to clear the
    // current content.
    auto shipped = EditorContent::Current();
    // The first content is still held by fixture, so the new one cannot have been given the same
    // address and the comparison is reliable.
    EXPECT_NE(shipped, fixture);
    // Counts on the root from before the test being the shipped one, which has more locations than
    // the fixture's three.
    EXPECT_GT(shipped->locations.size(), 3u);
}

TEST_F(ContentTemplatesTest, TemplateDatabasesHandOutTheEditorContent) {
    engine::GameObject* holder = engine::GameObject::Create("databases");
    auto* crafting = holder->AddComponent<CraftingDatabase>();
    auto* recipes = holder->AddComponent<CraftingRecipeDatabase>();
    auto* hunting = holder->AddComponent<HuntingTaskDatabase>();
    auto* classes = holder->AddComponent<CharacterClassDatabase>();
    auto* world = holder->AddComponent<SwipeWorldDatabase>();
    // These five databases are published as soon as they are added, with no engine step and no
    // further call in between.
    EXPECT_EQ(CraftingDatabase::Instance(), crafting);
    EXPECT_EQ(CraftingRecipeDatabase::Instance(), recipes);
    EXPECT_EQ(HuntingTaskDatabase::Instance(), hunting);
    EXPECT_EQ(CharacterClassDatabase::Instance(), classes);
    EXPECT_EQ(SwipeWorldDatabase::Instance(), world);

    // The lookup goes by the id of the crafted item and not by position: item 4 belongs to the
    // second template. An id without a template gives null.
    EXPECT_EQ(crafting->GetByItemId(4), content.craftingTemplates[1]);
    EXPECT_EQ(crafting->GetByItemId(1), nullptr);
    EXPECT_EQ(recipes->GetTemplate(4), content.craftingRecipes[0]);
    EXPECT_EQ(recipes->GetTemplate(2), nullptr);
    EXPECT_EQ(hunting->GetById(1), content.huntingTasks[0]);
    EXPECT_EQ(hunting->GetById(2), nullptr);
    EXPECT_EQ(classes->characterClassTemplates.size(), 2u);
    ASSERT_EQ(world->templates.size(), 3u);
    EXPECT_EQ(world->templates[1], content.locations[1]);
}

TEST_F(ContentTemplatesTest, TheAssetsDatabaseLooksUpByGuildTaskAndWarType) {
    engine::GameObject* holder = engine::GameObject::Create("assets");
    auto* assets = holder->AddComponent<AssetsDatabase>();
    EXPECT_EQ(AssetsDatabase::Instance(), nullptr);  // only Initialize publishes it
    assets->Initialize();
    EXPECT_EQ(AssetsDatabase::Instance(), assets);

    ASSERT_NE(assets->GetGuildAsset(Guild::Flameborn), nullptr);
    EXPECT_EQ(assets->GetGuildAsset(Guild::Flameborn)->emblem, "em_f");
    EXPECT_EQ(assets->GetGuildAsset(Guild::Frostveil), nullptr);
    // Nothing is registered for None yet, so it is treated like any other guild without an entry.
    EXPECT_EQ(assets->GetGuildAsset(Guild::None), nullptr);
    // Once an entry for None exists, it is found. The lookup therefore makes no exception for
    // None, and it sees entries added after Initialize.
    assets->guildAssets.push_back({Guild::None, "Guildless", "", "", ""});
    ASSERT_NE(assets->GetGuildAsset(Guild::None), nullptr);
    EXPECT_EQ(assets->GetGuildAsset(Guild::None)->guildName, "Guildless");

    // The daily task is handed out as the shared record itself, so the pointers can be compared.
    EXPECT_EQ(assets->GetDailyTask(DailyTaskType::Loot), content.assets.dailyTaskTemplates[0]);
    EXPECT_EQ(assets->GetDailyTask(DailyTaskType::Expedition), nullptr);
    ASSERT_NE(assets->GetGuildWarAsset(GuildWarType::OneVsOne), nullptr);
    EXPECT_EQ(assets->GetGuildWarAsset(GuildWarType::OneVsOne)->name, "Duel");
    EXPECT_EQ(assets->GetGuildWarAsset(GuildWarType::TwoVsTwo), nullptr);
    ASSERT_NE(assets->worldPvpRewardsTemplate, nullptr);
    EXPECT_EQ(assets->worldPvpRewardsTemplate->rewards[0].itemName, "Torch");
    EXPECT_EQ(assets->dailyMerchantAvatar, "npc_daily");
}

TEST_F(ContentTemplatesTest, TheAssetKeyMapPublishesItselfWhenItStartsAndMatchesKeysExactly) {
    engine::GameObject* holder = engine::GameObject::Create("assetKeyMap");
    auto* map = holder->AddComponent<AssetKeyMap>();
    // Unlike the template databases, this map is not there right after it is added. Code that runs
    // before the first step gets null.
    EXPECT_EQ(AssetKeyMap::Instance(), nullptr);
    // The first step starts the component, and that is when it publishes itself.
    engine.Step();
    EXPECT_EQ(AssetKeyMap::Instance(), map);
    ASSERT_NE(map->GetByKey("Slime King"), nullptr);
    EXPECT_EQ(map->GetByKey("Slime King")->assetReference, "Monsters/slime_king");
    EXPECT_EQ(map->GetByKey("slime king"), nullptr);
}

// The first database to be published stays the instance. A later one is neither promoted nor
// destroyed along with its object.
TEST_F(ContentTemplatesTest, ALaterDatabaseStaysOutOfTheInstanceAndAlive) {
    engine::GameObject* first = engine::GameObject::Create("first");
    auto* world = first->AddComponent<SwipeWorldDatabase>();
    engine::GameObject* second = engine::GameObject::Create("second");
    // Built with an explicit empty list, so the two databases also differ in content: if this one
    // took over, lookups would find no locations.
    second->AddComponent<SwipeWorldDatabase>(std::vector<std::shared_ptr<const SwipeWorldLocationTemplate>>{});
    auto* assets = first->AddComponent<AssetsDatabase>();
    assets->Initialize();
    second->AddComponent<AssetsDatabase>()->Initialize();
    // Gives the engine time to carry out a removal that waits for a later frame. Without it the
    // check on the second object could pass too early.
    engine.RunFor(0.1f);
    EXPECT_EQ(SwipeWorldDatabase::Instance(), world);
    EXPECT_EQ(AssetsDatabase::Instance(), assets);
    EXPECT_EQ(engine.engine().Find("second"), second);
}

TEST_F(ContentTemplatesTest, HuntingTaskRewardsComeFromTheTargetMonster) {
    engine::GameObject* holder = engine::GameObject::Create("monsters");
    auto* monsters = holder->AddComponent<MonsterDatabase>();
    // The tasks below are given only a monster name and reach its record through the instance, so
    // this has to succeed first.
    ASSERT_TRUE(monsters->TryBecomeInstance());
    // Records are added after the database was published, and the tasks must still find them.
    auto monster = [&](const char* name, int exp, std::vector<MonsterLoot> loot) {
        auto data = std::make_shared<MonsterData>();
        data->name = name;
        data->exp = exp;
        data->loot = std::move(loot);
        monsters->monsters.push_back(data);
    };
    monster("Toad", 6, {{3, 5, 1000}});
    monster("Newt", 4, {{GameItem::GOLD_COIN_ID, 2, 50000}});
    // Boar carries enough coins for both ends: 50 x 3 = 150 and 50 x 4 = 200, so the fallback of
    // ten a kill is not used.
    monster("Boar", 9, {{GameItem::GOLD_COIN_ID, 50, 50000}});
    // With the first entry, 1 x 3 = 3 is below 10 and turns into 30, while 1 x 20 = 20 stays. Had
    // the second entry counted, the low end would be 150.
    monster("Crow", 2, {{GameItem::GOLD_COIN_ID, 1, 50000}, {GameItem::GOLD_COIN_ID, 50, 50000}});

    struct Row {
        const char* monster;
        int countFrom, countTo;
        int expFrom, expTo, goldFrom, goldTo;
    };
    const Row rows[] = {
        {"Toad", 3, 5, 18, 30, 30, 50},        // no coins: ten gold a kill
        {"Newt", 3, 10, 12, 40, 30, 20},       // 2 x 3 = 6 is below 10: ten a kill; 2 x 10 = 20 stays
        {"Boar", 3, 4, 27, 36, 150, 200},
        {"Crow", 3, 20, 6, 40, 30, 20},        // only the first coin entry counts
        {"Ghost", 3, 6, 0, 0, 30, 60},         // a monster the database does not know
    };
    for (const Row& row : rows) {
        HuntingTaskTemplate task;
        task.monsterName = row.monster;
        task.countFrom = row.countFrom;
        task.countTo = row.countTo;
        // Experience is the monster's own value times the number of kills: for Toad 6 x 3 = 18 and
        // 6 x 5 = 30.
        EXPECT_EQ(task.ExpFrom(), row.expFrom) << row.monster;
        EXPECT_EQ(task.ExpTo(), row.expTo) << row.monster;
        // Each end decides by itself whether to use the fallback, so the low end can come out
        // above the high one, as with Newt's 30 and 20.
        EXPECT_EQ(task.GoldFrom(), row.goldFrom) << row.monster;
        EXPECT_EQ(task.GoldTo(), row.goldTo) << row.monster;
    }
}

}  // namespace
}  // namespace game
