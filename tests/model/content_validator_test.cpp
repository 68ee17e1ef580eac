// The content validator: each kind of problem in an otherwise sound content set is reported
// once, with where it lies.
#include "content_test_support.h"

#include "engine/testing/test_engine.h"
#include "model/content_validator.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/spell_database.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

// The fixed name "Sweep" is what the expected messages quote. The type "DIRECTION" is what puts
// the spell under the rule about odd sides and a 2 at the centre; a row that wants the pattern
// judged otherwise overwrites the type afterwards.
std::shared_ptr<GameSpell> Directional(std::vector<std::vector<int>> range) {
    auto spell = std::make_shared<GameSpell>();
    spell->name = "Sweep";
    spell->spellName = "sweep";
    spell->type = "DIRECTION";
    spell->range = std::move(range);
    return spell;
}

// Holds a sound content set in two halves: the editor content, loaded by the fixture member, and
// the server lists, filled in SetUp. Tests alter loaded or copied content and leave these two as
// they are, so both stay usable as the clean starting point.
class ContentValidatorTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the fixture's editor content is already loaded
    // when the race entries are taken from it. The content files are copied first, so that they
    // are in the data folder before any database loads.
    void SetUp() override {
        testing::CopyContentFixture();
        // The three databases are locals and end with this method. Their lists hold shared
        // pointers, so the entries live on in the server member.
        ItemDatabase items;
        items.LoadItems();
        MonsterDatabase monsters;
        // Handed over before LoadMonsters, so the race entries are in place while the monsters are
        // loaded.
        monsters.raceConfigs = fixture.content->monsterRaces;
        monsters.LoadMonsters();
        SpellDatabase spells;
        spells.LoadSpells();
        server = {items.items, monsters.monsters, spells.spells};
    }

    // Members are built in this order and destroyed in reverse: the engine exists before the
    // editor content is loaded and is still there when the fixture puts the previous resources
    // root back.
    engine::testing::TestEngine engine;
    testing::FixtureEditorContent fixture;
    ServerContent server;
};

// The baseline for the table below. Rows compare the whole list of problems, so a single stray
// problem in the fixture would make each of them fail.
TEST_F(ContentValidatorTest, TheFixtureIsSound) { EXPECT_EQ(ValidateContent(*fixture.content, server), std::vector<std::string>{}); }

// Applies one change per row and expects exactly one message, or none. Because the full list is
// compared, a row also fails when its change is reported twice or sets off a second check.
TEST_F(ContentValidatorTest, EachKindOfProblemIsReportedOnceWithWhereItLies) {
    using Change = std::function<void(EditorContent&, ServerContent&)>;
    // Returns a reference, so a row writes into the content it was given and not into a copy.
    // Index 1 is the place that messages show as locations[1] "Meadow".
    auto meadow = [](EditorContent& c) -> SwipeWorldLocationTemplate& { return *c.locations[1]; };
    // Captures by reference because it calls the lambda above. Rows that use either helper capture
    // by reference too, which holds because they are called before this test returns.
    auto group = [&](EditorContent& c) -> ExpeditionGroupTemplate& { return *meadow(c).expeditionGroupTemplates[0]; };
    // The kind is printed when a row fails; the problem is the exact message expected.
    struct Row {
        const char* kind;
        Change change;
        const char* problem;  // empty: the change is sound
    };
    // Some rows come in pairs that mark the edge of a rule. The item name "TORCH" is accepted
    // while "Torches" is not, so letter case is ignored there, but the monster name "slime" is
    // reported although "Slime" exists. Count rules are broken by one element: dropping the last
    // price leaves 2 goods with 1 price.
    const Row rows[] = {
        {"unknown item name", [](auto& c, auto&) { c.merchants.merchants[0]->sellingItemNames[0] = "Torches"; },
         "merchants \"Pell\": unknown item \"Torches\""},
        {"item names ignore letter case", [](auto& c, auto&) { c.merchants.merchants[0]->sellingItemNames[0] = "TORCH"; },
         ""},
        {"unknown item id", [](auto& c, auto&) { c.craftingTemplates[1]->itemId = 99; },
         "crafting_templates[1]: unknown item id 99"},
        {"unknown monster loot", [](auto&, auto& s) { s.monsters[0]->loot[0].id = 98; },
         "monsters.json \"Slime\" loot: unknown item id 98"},
        {"monster names match exactly",
         [&](auto& c, auto&) { group(c).expeditionTemplates[0]->possibleMonsters[0].monsterName = "slime"; },
         "locations[1] \"Meadow\" group \"1_1\": unknown monster \"slime\""},
        {"unknown boss", [&](auto& c, auto&) { group(c).bossStage.bossName = "Slime Queen"; },
         "locations[1] \"Meadow\" group \"1_1\" bossStage: unknown monster \"Slime Queen\""},
        {"unknown summon", [](auto&, auto& s) { s.monsters[1]->summons[0].name = "Slim"; },
         "monsters.json \"Slime King\" summons: unknown monster \"Slim\""},
        {"duplicate task id", [](auto& c, auto&) { c.huntingTasks.push_back(c.huntingTasks[0]); },
         "hunting_tasks: duplicate key id 1 (the first is used)"},
        {"duplicate map id", [](auto& c, auto&) { c.locations[2]->expeditionGroupTemplates[0]->uniqId = "1_1"; },
         "locations: duplicate key map id \"1_1\" (the first is used)"},
        {"duplicate item id", [](auto&, auto& s) { s.items[5]->id = 1; },
         "items.json: duplicate key id 1 (the first is used)"},
        {"malformed map id", [&](auto& c, auto&) { group(c).uniqId = "1-1"; },
         "locations[1] \"Meadow\" group \"1-1\": malformed map id (two whole numbers joined by \"_\")"},
        {"dangling neighbour", [&](auto& c, auto&) { meadow(c).nextTemplateKey = "Marsh"; },
         "locations[1] \"Meadow\": nextTemplate names no location: \"Marsh\""},
        {"dangling quest", [](auto& c, auto&) { c.locations[2]->requiredQuestKeys = {7}; },
         "locations[2] \"Bog\": requiredQuests names no quest: 7"},
        {"dangling tool", [&](auto& c, auto&) { group(c).expeditionRequires[0].craftingTemplateKey = 3; },
         "locations[1] \"Meadow\" group \"1_1\": craftingTemplate names no crafting template: 3"},
        {"dangling merchant", [](auto& c, auto&) { c.merchants.multiMerchants[0]->entities[0].merchantsTemplateKey = "Pel"; },
         "multiMerchants \"Stalls\": template names no merchant: \"Pel\""},
        {"stage out of order", [&](auto& c, auto&) { group(c).questChest->stages[0].stageIndex = 2; },
         "locations[1] \"Meadow\" group \"1_1\" quest 1: stages[0] has stageIndex 2, expected 1"},
        {"prices do not match goods", [](auto& c, auto&) { c.merchants.merchants[0]->sellingItemsPrice.pop_back(); },
         "merchants \"Pell\": 2 goods but 1 prices"},
        {"token-store card of no item",
         [](auto& c, auto& s) { c.tokenStore = {{s.items[0]->id, 10, 1}, {999999, 5, 1}}; },
         "tokenStore[1]: unknown item id 999999"},
        {"group without monsters", [&](auto& c, auto&) { group(c).expeditionTemplates[0]->possibleMonsters.clear(); },
         "locations[1] \"Meadow\" group \"1_1\": lists no possible monster"},
        {"castle first", [](auto& c, auto&) { std::swap(c.locations[0], c.locations[2]); },
         "locations[0]: the first location must be \"Guild Castle\", not \"Bog\""},
        {"sprite missing from the rig", [](auto&, auto& s) { s.items[5]->spriteName = "wool_cap"; },
         "items.json \"Felt Cap\": sprite \"wool_cap\" is not in the rig's armor list"},
        {"monster without a model", [](auto& c, auto&) { c.monsterModels.pop_back(); },
         "monsters.json \"Slime King\": no model in monster_models"},
        {"model without a prefab", [](auto& c, auto&) { c.monsterModelPrefabs.pop_back(); },
         "monster_models \"Slime King\": no prefab \"Monsters/slime_king\" in monster_model_prefabs"},
        {"prefab listed twice", [](auto& c, auto&) { c.monsterModelPrefabs.push_back(c.monsterModelPrefabs[0]); },
         "monster_model_prefabs: duplicate key \"Monsters/slime\" (the first is used)"},
        {"model of no monster", [](auto& c, auto&) { c.monsterModels.push_back({"Ghost", "Monsters/slime"}); },
         "monster_models: unknown monster \"Ghost\""},
        {"models of the characters that fight as monsters",
         [](auto& c, auto&) {
             // Neither name is reported as an unknown monster, unlike "Ghost" in the row above.
             // Both models point to one prefab, which does not count as a duplicate.
             c.monsterModels.push_back({"Ai Player", "Characters/ai_player"});
             c.monsterModels.push_back({"Multiplayer Player", "Characters/ai_player"});
             // Needed for the row to be sound: without this entry both models would be reported as
             // having no prefab.
             c.monsterModelPrefabs.push_back({"Characters/ai_player", MonsterModelKind::CharacterRig});
         },
         ""},
        {"monster without a race entry", [](auto&, auto& s) { s.monsters[0]->race = "jelly"; },
         "monsters.json \"Slime\": race \"jelly\" has no race entry"},
        {"rune without a spell", [](auto&, auto& s) { s.items[4]->runeSpellName = "zap_rune"; },
         "items.json \"Bolt Rune\": unknown spell \"zap_rune\""},
        {"unknown script kind", [](auto& c, auto&) { c.itemScripts.onAfterItemUseScripts[0].script = "HugeGoldBag"; },
         "item_scripts \"Slime Gel\": unknown script \"HugeGoldBag\""},
        {"recipe of an item that is no recipe", [](auto& c, auto&) { c.craftingRecipes[0]->itemId = 2; },
         "crafting_recipes[0]: item \"Torch\" is not a crafting recipe"},
        {"directional pattern with an even side", [](auto&, auto& s) { s.spells.push_back(Directional({{1}, {1}})); },
         "spells.json \"Sweep\": a directional pattern needs an odd number of rows and of columns and 2 at its centre"},
        {"directional pattern that hits its caster",
         [](auto&, auto& s) { s.spells.push_back(Directional({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}})); },
         "spells.json \"Sweep\": a directional pattern needs an odd number of rows and of columns and 2 at its centre"},
        {"directional pattern whose short row leaves no centre",
         [](auto&, auto& s) { s.spells.push_back(Directional({{1, 1, 1}, {1}, {1, 1, 1}})); },
         "spells.json \"Sweep\": a directional pattern needs an odd number of rows and of columns and 2 at its centre"},
        {"directional pattern around its caster",
         [](auto&, auto& s) { s.spells.push_back(Directional({{1, 1, 1}, {0, 2, 0}, {0, 0, 0}})); }, ""},
        {"aimed pattern of any shape",
         [](auto&, auto& s) {
             // One row of two columns has an even side and no 2, so as a directional pattern it
             // would be reported. With the type changed to "TARGET" the same shape passes.
             auto spell = Directional({{1, 1}});
             spell->type = "TARGET";
             s.spells.push_back(spell);
         },
         ""},
        {"empty entry", [](auto& c, auto&) { c.huntingTasks.push_back(nullptr); }, "hunting_tasks[1]: empty entry"},
        {"file that could not be read", [](auto& c, auto&) { c.loadProblems.push_back("Templates/x.json: not found"); },
         "Templates/x.json: not found"},
    };
    // The checks inside are EXPECT, not ASSERT, so one failing row does not hide the results of
    // the rows after it.
    for (const Row& row : rows) {
        // Loaded anew for each row because the changes write straight into the editor content; the
        // copy held by the fixture member stays sound.
        auto content = LoadEditorContent();
        // Copying the struct copies the lists but not what their pointers refer to. Without the
        // two loops below, a change such as a new item id would reach the shared entries and spoil
        // the later rows.
        ServerContent changed = server;
        // Each row changes copies, so the next starts from the sound set again.
        for (auto& item : changed.items) item = std::make_shared<GameItem>(*item);
        // Spells get no such copy: the rows only append to that list, which is already this row's
        // own.
        for (auto& monster : changed.monsters) monster = std::make_shared<MonsterData>(*monster);
        row.change(*content, changed);
        // Must come after the change and before the validation. Rows edit keys such as
        // nextTemplateKey, and what those keys refer to has to be looked up again.
        content->ResolveReferences();
        auto problems = ValidateContent(*content, changed);
        // An empty text needs its own branch: a list holding one empty string is not equal to an
        // empty list.
        if (*row.problem == '\0') {
            EXPECT_EQ(problems, std::vector<std::string>{}) << row.kind;
        } else {
            EXPECT_EQ(problems, std::vector<std::string>{row.problem}) << row.kind;
        }
    }
}

// The changes are made in the reverse of the expected order, hunting task first and Meadow last.
// The result therefore shows that messages follow the content, with locations by index and then
// hunting tasks, and that the first problem does not end the validation.
TEST_F(ContentValidatorTest, EveryProblemIsListedAtOnceInContentOrder) {
    auto content = LoadEditorContent();
    content->huntingTasks[0]->monsterName = "Ooze";
    content->locations[2]->expeditionGroupTemplates[0]->uniqId = "two_one";
    content->locations[1]->worldDungeonTemplate.rewards[0].itemName = "Candle";
    // The server lists are passed unchanged, since all three problems lie in the editor content.
    EXPECT_EQ(ValidateContent(*content, server),
              (std::vector<std::string>{"locations[1] \"Meadow\" worldDungeonTemplate: unknown item \"Candle\"",
                                        "locations[2] \"Bog\" group \"two_one\": malformed map id (two whole numbers "
                                        "joined by \"_\")",
                                        "hunting_tasks[0]: unknown monster \"Ooze\""}));
}

}  // namespace
}  // namespace game
