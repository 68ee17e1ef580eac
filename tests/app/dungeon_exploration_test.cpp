/*
 * Tests a dungeon run from its random path over a board of tiles to its last step: the kinds drawn
 * for the steps, the monster search, rewards, fights, the boss cooldown and the automatic mode.
 * Fixture tests write a run into the character's record, let the panel show it and act through the
 * grid or the current tile, then read the record, toasts, popups and sent requests. Where exact
 * draws matter, a scripted source hands out queued floats and ints, so the queue order must follow
 * the order in which the code draws.
 */
#include "economy/popup_reward.h"
#include "engine/core/random.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/image.h"
#include "model/static_reward_formula.h"
#include "tests/app/world_interface_fixture.h"
#include "tests/model/scripted_random.h"
#include "ui/badge_widget.h"
#include "ui/popup_confirm_widget.h"
#include "ui/slider_timer_widget.h"
#include "world/battle_button_auto_dungeon_exploration.h"
#include "world/dungeon_exploration_grid.h"
#include "world/dungeon_exploration_panel.h"
#include "world/dungeon_exploration_row.h"
#include "world/dungeon_exploration_tile.h"
#include "world/encounter_widget.h"
#include "world/expedition_preview_panel.h"
#include "world/locked_timer_widget.h"
#include "world/popup_encounter.h"

#include <gtest/gtest.h>

#include <set>

namespace world_test {
namespace {

using namespace game::testing::items;
using game::testing::ScriptedRandom;
using Cell = DungeonExplorationGrid::Cell;

std::shared_ptr<ExpeditionTemplate> Expedition(std::vector<ExpeditionMonster> monsters) {
    auto expedition = std::make_shared<ExpeditionTemplate>();
    expedition->possibleMonsters = std::move(monsters);
    return expedition;
}

// A board of its own, `counts` tiles per row, outside any panel.
DungeonExplorationGrid* Board(const std::vector<int>& counts) {
    auto* object = engine::GameObject::Create("board");
    auto* grid = object->AddComponent<DungeonExplorationGrid>();
    for (size_t r = 0; r < counts.size(); ++r) {
        auto* rowObject = engine::GameObject::Create("rows" + std::to_string(r), object);
        auto* row = rowObject->AddComponent<DungeonExplorationRow>();
        for (int c = 0; c < counts[r]; ++c) row->tiles.emplace_back(DungeonExplorationTilePrefab(rowObject, "tiles"));
        grid->rows.emplace_back(row);
    }
    return grid;
}

TEST(DungeonExplorationPath, ScriptedDrawsGiveTheirCells) {
    struct Case {
        const char* what;
        std::vector<int> rows;
        std::deque<float> values;
        std::deque<int> ints;
        std::vector<Cell> path;
    };
    // A path starts at column 1 of row 0. In each row but the last a float below 0.4 asks for a
    // sideways step, whose int is the target column; then an int shifts the column on the way
    // down. In the second case 0.1 goes sideways, 1 repeats the column, 3 is taken, and 3 + 1 is
    // held to 3. In the narrow row the float 0.0 is still drawn, though one tile leaves nowhere to
    // go.
    const Case cases[] = {
        {"a one-row board", {4}, {}, {}, {{0, 1}}},
        // The first sideways draw repeats the column and is drawn again; the jump spans two
        // columns, and the step down is held to the last column.
        {"a sideways jump and the upper clamp", {4, 4}, {0.1f}, {1, 3, 1}, {{0, 1}, {0, 3}, {1, 3}}},
        {"the lower clamp", {4, 4, 4}, {0.9f, 0.9f}, {-1, -1}, {{0, 1}, {1, 0}, {2, 0}}},
        // 0.4 itself is no sideways step; a row of one tile never has one.
        {"the bound and a narrow row", {4, 1, 3}, {0.4f, 0.0f}, {1, 1}, {{0, 1}, {1, 0}, {2, 1}}},
        {"a narrower next row", {4, 2}, {0.9f}, {1}, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TestEngine test;
        ScriptedRandom random;
        random.values = c.values;
        random.ints = c.ints;
        auto* grid = Board(c.rows);
        // The grid keeps a plain pointer, so the source has to live as long as the grid draws from
        // it.
        grid->random = &random;
        EXPECT_EQ(grid->GeneratePath(), c.path);
        // Leftover values would mean that a draw was skipped, which the path alone might not show.
        EXPECT_TRUE(random.Exhausted());
    }
}

TEST(DungeonExplorationPath, SeededRunsGoDownEveryRowWithoutRepeatingACell) {
    engine::testing::TestEngine test;
    auto* grid = Board({4, 4, 3, 4, 2, 4});
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // A fixed seed makes a failing path repeatable, and the messages name the seed.
        engine::Random::InitState(seed);
        const auto path = grid->GeneratePath();
        // The set drops duplicates, so equal sizes mean that no cell occurs twice.
        std::set<Cell> seen(path.begin(), path.end());
        ASSERT_EQ(seen.size(), path.size()) << "seed " << seed;
        ASSERT_EQ(path.front(), (Cell{0, 1}));
        ASSERT_EQ(path.back().first, 5);
        std::vector<int> perRow(6, 0);
        for (size_t i = 0; i < path.size(); ++i) {
            ++perRow[path[i].first];
            ASSERT_LT(path[i].second, static_cast<int>(grid->rows[path[i].first]->Tiles().size()));
            if (i > 0) ASSERT_LE(path[i].first - path[i - 1].first, 1);
        }
        // Each row is entered once and has at most one sideways cell (the last none).
        for (int r = 0; r < 5; ++r) ASSERT_LE(perRow[r], 2) << "seed " << seed;
        // The path ends as soon as it enters the last row, so no sideways cell can follow there.
        ASSERT_EQ(perRow[5], 1);
    }
}

TEST(DungeonExplorationKinds, TheDrawTableOfARandomStep) {
    struct Case {
        std::deque<int> ints;
        DungeonTileType kind;
    };
    // The first int decides between a fight and a reward: 69 is the last value for Monster, 70 the
    // first for a reward. A second int of 0 then gives Loot, while 1 leads to a third that picks
    // Exp, Skill or Magic. So {70, 1, 2} takes three draws and ends at Magic.
    const Case cases[] = {
        {{0}, DungeonTileType::Monster},      {{69}, DungeonTileType::Monster},   {{70, 0}, DungeonTileType::Loot},
        {{99, 0}, DungeonTileType::Loot},     {{70, 1, 0}, DungeonTileType::Exp}, {{70, 1, 1}, DungeonTileType::Skill},
        {{70, 1, 2}, DungeonTileType::Magic},
    };
    engine::testing::TestEngine test;
    auto* grid = Board({4});
    for (const Case& c : cases) {
        // The source lasts for one case while the grid lives on, so the pointer is set anew before
        // each draw.
        ScriptedRandom random;
        random.ints = c.ints;
        grid->random = &random;
        EXPECT_EQ(grid->SetRandomRewardToTile(), c.kind) << c.ints.front();
        EXPECT_TRUE(random.Exhausted());
        // The split at 70 is a share of 70 percent only if the first draw runs over a hundred
        // values, hence the check of its bounds.
        EXPECT_EQ(random.intBounds.front(), (std::pair{0, 100}));
    }
}

// Prepares a group whose run has the id "1_1". That id is also the key of the group's cooldown
// timer and, with "boss_" in front, of the boss timer, so tests that set timers by hand rely on
// it.
class DungeonExplorationTest : public WorldTest {
protected:
    DungeonExplorationTest() {
        group = world.locations[1]->expeditionGroupTemplates[0];
        world.locations[1]->gridBackground = "forest";
        // A maximum of two with chances of 100 lets a search fill up quickly. Tests that need
        // misses or other limits replace these values before they show the run.
        group->maxMonstersInExpedition = 2;
        group->expeditionTemplates = {Expedition({{"Rat", 100, 0}}), Expedition({{"Bug", 100, 0}})};
        group->treasures = {{"Stone", 2, 3, 100}};
        character->playerInventory.weaponEqItem = Stack(kSword);
        // Starting a battle needs at least 20 HP, so 100 keeps that check out of the way unless a
        // test lowers it.
        character->currentHp = 100;
        CastleOwner("Frostveil");
        Enter();
        // The panel is looked up after Enter(), and the two raw pointers are shortcuts that do not
        // own the objects.
        panel = registry->dungeonExplorationPanel.get();
        grid = panel->dungeonExplorationGrid.get();
    }

    // Every draw of the board and its tiles from `random`.
    void Script(RandomSource& random) {
        // The tiles draw for searches and treasures through pointers of their own, so setting the
        // grid's source alone would leave those draws unscripted.
        grid->random = &random;
        for (auto& row : grid->Rows())
            for (auto& tile : row->Tiles()) tile->random = &random;
    }
    // A run on a fixed path with fixed kinds, shown as the panel shows a resumed run.
    void Resume(std::vector<DungeonTileType> kinds, std::vector<int> completed = {}) {
        // Lays the path straight down column 1, one row per kind, so six kinds are the most the
        // board can hold. The kinds {Loot, Monster, Loot} with step 0 completed give the cells
        // (0,1), (1,1), (2,1) and make step 1 current. The record is filled before SetInfo, which
        // takes the run as it stands; if the current step is a fight without found monsters,
        // showing it also starts the search.
        auto& record = character->dungeonExplore;
        record = {};
        std::vector<Cell> cells;
        for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
            cells.emplace_back(i, 1);
            record.cacheTypes.emplace_back(i, kinds[i]);
        }
        record.Init(group, cells);
        record.completedSteps = std::move(completed);
        panel->SetInfo(group);
        test.Step();
    }
    // Returns null when the record's current step lies outside the path, so a test that may have
    // ended the run must not use the result unchecked.
    DungeonExplorationTile* Current() const { return grid->GetCurrentDungeonExplorationTile(); }
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    PopupEncounter* Popup() const { return hub->popupEncounter.get(); }
    // Hidden rows are skipped, since an inactive widget may still hold a name that the popup is
    // not showing.
    std::vector<std::string> PopupRows() const {
        std::vector<std::string> rows;
        for (auto& row : Popup()->encounterWidgets)
            if (row->gameObject()->activeSelf()) rows.push_back(row->nameText->text());
        return rows;
    }
    void AddMonster(const std::string& name, int exp) {
        auto monster = std::make_shared<MonsterData>();
        monster->name = name;
        monster->exp = exp;
        monster->hp = 20;
        monsters->monsters.push_back(monster);
    }

    std::shared_ptr<ExpeditionGroupTemplate> group;
    DungeonExplorationPanel* panel = nullptr;
    DungeonExplorationGrid* grid = nullptr;
};

TEST_F(DungeonExplorationTest, ANewRunLaysItsPathAndKindsAndSearchesStepZero) {
    // Step 0 finds whatever the monsters' chances.
    group->expeditionTemplates = {Expedition({{"Rat", 1, 0}}), Expedition({{"Bug", 1, 0}})};
    // The path and most kinds are random here, so the checks below hold for whatever this seed
    // gives and do not name a fixed path.
    engine::Random::InitState(7);
    panel->SetInfo(group);
    test.Step();
    const auto& record = character->dungeonExplore;
    ASSERT_TRUE(record.isActive);
    EXPECT_EQ(record.id, "1_1");
    EXPECT_EQ(record.currentPath, grid->path);
    // One kind belongs to each cell of the path, and the first is a fight whatever the draws.
    ASSERT_EQ(record.cacheTypes.size(), record.currentPath.size());
    EXPECT_EQ(record.cacheTypes.front(), (std::pair{0, DungeonTileType::Monster}));
    for (size_t i = 0; i < record.cacheTypes.size(); ++i) EXPECT_EQ(record.cacheTypes[i].first, static_cast<int>(i));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // Step 0 always finds the maximum, and its popup was closed at once.
    EXPECT_EQ(record.encounteredMonsters.size(), 2u);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    auto* tile = Current();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->encounteredBadgeWidget->text->text(), "2");
    EXPECT_TRUE(tile->encounteredBadgeWidget->checkIcon->activeSelf());
    EXPECT_TRUE(Shown(grid->battleButton));
    EXPECT_TRUE(Shown(grid->infoButton));
    EXPECT_FALSE(Shown(grid->claimButton));
    // Tiles off the path are faded.
    int faded = 0;
    for (auto& row : grid->Rows())
        for (auto& t : row->Tiles()) faded += t->canvasGroup->alpha() == DungeonExplorationTile::DisabledAlpha;
    // The board has 24 tiles and the path repeats none, so a path of 8 cells, for example, leaves
    // 16 faded.
    EXPECT_EQ(faded, 24 - static_cast<int>(record.currentPath.size()));

    // Shown again, the same run comes back unchanged.
    const auto before = record.cacheTypes;
    // Both lists are copied because `record` refers to the live record, which the second SetInfo
    // could change under the comparison.
    const auto monstersBefore = record.encounteredMonsters;
    panel->SetInfo(group);
    EXPECT_EQ(record.cacheTypes, before);
    EXPECT_EQ(record.encounteredMonsters, monstersBefore);
}

TEST_F(DungeonExplorationTest, TheLastStepIsTheBossOfABossGroupAndDrawnOtherwise) {
    for (bool boss : {true, false}) {
        SCOPED_TRACE(boss ? "boss group" : "no boss");
        character->dungeonExplore = {};
        group->bossStage = {boss, "Rat", {"Bug"}, 30};
        ScriptedRandom random;
        // No sideways step and straight down through the six rows, then the kinds: steps 1-4
        // fights, the last a treasure unless the boss takes it.
        random.values = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
        // Five zeros lead down column 1 from row 0 to row 5, and four tens, all below 70, make
        // steps 1 to 4 fights. Step 0 takes no draw for its kind. Without a boss the last step
        // draws as well, and {70, 0} makes it Loot.
        random.ints = {0, 0, 0, 0, 0, 10, 10, 10, 10};
        if (!boss) random.ints.insert(random.ints.end(), {70, 0});
        // The search of step 0: eight search steps, two finds, no ally.
        for (int i = 0; i < 2; ++i) {
            // The int picks Rat at 0 and Bug at 1. The two floats that follow belong to the find
            // and its ally roll, which 0.99 fails. After the second find the maximum is reached
            // and the remaining search steps draw nothing, so the script ends exactly here.
            random.ints.push_back(i);
            random.values.insert(random.values.end(), {0.5f, 0.99f});
        }
        Script(random);
        panel->SetInfo(group);
        EXPECT_TRUE(random.Exhausted());
        EXPECT_EQ(character->dungeonExplore.cacheTypes.back().second,
                  boss ? DungeonTileType::Boss : DungeonTileType::Loot);
        EXPECT_EQ(character->dungeonExplore.encounteredMonsters, (std::vector<std::string>{"Rat", "Bug"}));
        EXPECT_FALSE(character->dungeonExplore.isAllyFounded);
        // The boss shows ahead; any other kind ahead stays hidden.
        EXPECT_EQ(grid->renderedTiles.back()->icon->sprite(), boss ? "tile_icon_boss" : "tile_icon_default");
        // Drops the run so that the next pass lays a new path instead of resuming this one.
        character->dungeonExplore.Reset();
    }
}

TEST_F(DungeonExplorationTest, TheMaximumOfMonstersByLevel) {
    // With a group maximum of 0 the limit comes from the character's level; a group maximum above
    // 0 replaces it, as the last check shows with 3.
    group->maxMonstersInExpedition = 0;
    Resume({DungeonTileType::Monster, DungeonTileType::Loot});
    auto* tile = Current();
    // Levels 12 and 20 give the same limit and 21 the next one, so the pair 20 and 21 marks a
    // boundary.
    const std::pair<int, int> cases[] = {{2, 1}, {4, 2}, {10, 3}, {12, 4}, {20, 4}, {21, 5}};
    for (auto [level, maximum] : cases) {
        character->exp = ExpOfLevel(level);
        EXPECT_EQ(tile->GetMaxEncounterMonsterCount(), maximum) << "level " << level;
    }
    group->maxMonstersInExpedition = 3;
    EXPECT_EQ(tile->GetMaxEncounterMonsterCount(), 3);
}

TEST_F(DungeonExplorationTest, ALaterStepRollsEachChanceAndFindsAtMostOneAllyPerSearchStep) {
    // A maximum of five is out of reach for the two finds scripted below, so all eight search
    // steps run and the script covers every one of them.
    group->maxMonstersInExpedition = 5;
    group->expeditionTemplates = {Expedition({{"Rat", 50, 0}, {"Bug", 20, 0}})};
    Resume({DungeonTileType::Loot, DungeonTileType::Monster, DungeonTileType::Loot}, {0});
    // The search that ran when the step was set up is forgotten.
    character->dungeonExplore.encounteredMonsters.clear();
    character->dungeonExplore.isAllyFounded = false;
    auto* tile = Current();
    ASSERT_EQ(tile->currentStepIndex, 1);
    ScriptedRandom random;
    // Rat at 0.4 < 0.5 found with an ally; Bug at 0.3 missed; Rat found, and no second ally
    // roll; then five misses.
    random.ints = {0, 1, 0, 0, 0, 0, 0, 0};
    // A search step takes one int for the monster and one float for its chance. The ally roll of
    // the first find adds one float, which makes nine floats for eight ints. Bug's 0.3 misses its
    // chance of 0.2, and the closing 0.6 values miss Rat's 0.5.
    random.values = {0.4f, 0.05f, 0.3f, 0.1f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f};
    Script(random);
    // While this flag is set, a tap only answers that the search is going on. With the flag and
    // the found list cleared, the tap starts a fresh search that has finished by the time it
    // returns.
    tile->isSearchingMonster = false;
    tile->HandleOnTap();
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(character->dungeonExplore.encounteredMonsters, (std::vector<std::string>{"Rat", "Rat"}));
    EXPECT_TRUE(character->dungeonExplore.isAllyFounded);
    EXPECT_TRUE(tile->allyWidget->activeSelf());
    EXPECT_TRUE(tile->battleBadge->activeSelf());
    EXPECT_EQ(tile->encounteredBadgeWidget->text->text(), "2");
}

TEST_F(DungeonExplorationTest, ASearchThatFindsNobodyCompletesTheStep) {
    // A chance of 0 can miss only on a later step, because step 0 finds monsters whatever their
    // chance. That is why step 0 is completed beforehand here and the second half empties the list
    // of templates instead.
    group->expeditionTemplates = {Expedition({{"Rat", 0, 0}})};
    Resume({DungeonTileType::Loot, DungeonTileType::Monster, DungeonTileType::Loot}, {0});
    EXPECT_EQ(character->dungeonExplore.completedSteps, (std::vector<int>{0, 1}));
    EXPECT_EQ(Current()->currentStepIndex, 2);
    const auto toasts = ToastTexts();
    // Looks for the text among all toasts, since the setup may have raised others. After
    // ForgetToasts() the second half can compare the whole list.
    EXPECT_NE(std::count(toasts.begin(), toasts.end(), DungeonExplorationTile::NoOpponentText), 0);

    // A group that lists nobody: step 0 of a new run completes the same way.
    character->dungeonExplore = {};
    group->expeditionTemplates.clear();
    ForgetToasts();
    panel->SetInfo(group);
    EXPECT_EQ(character->dungeonExplore.completedSteps, (std::vector<int>{0}));
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{DungeonExplorationTile::NoOpponentText}));
}

TEST_F(DungeonExplorationTest, AnUnfinishedSearchAnswersAndHoldsThePanel) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot});
    auto* tile = Current();
    tile->isSearchingMonster = true;
    // Puts the tile in the middle of a search by hand: the flag is set and search steps remain.
    // Tap and Close must both refuse, which gives the same toast twice.
    tile->currentMonsterSearchStep = 3;
    ForgetToasts();
    tile->HandleOnTap();
    panel->Close();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>(2, DungeonExplorationTile::ExploringText)));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    // Once the search steps are used up the tap opens the popup; the panel closes without a search.
    tile->currentMonsterSearchStep = tile->maxMonsterSearchSteps;
    tile->HandleOnTap();
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    tile->isSearchingMonster = false;
    panel->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Closing the panel only hides the run; ending it takes a cancel or the last step.
    EXPECT_TRUE(character->dungeonExplore.isActive);
}

TEST_F(DungeonExplorationTest, TheEncounterPopupShowsTheFoundMonstersOnTheLocationsBackground) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot});
    character->dungeonExplore.encounteredMonsters = {"Bug", "Ghost", "Rat"};
    // Capturing starts after the run is shown, so the single warning counted below comes from
    // opening the popup.
    engine::testing::LogCapture logs;
    grid->HandleInfo();
    ASSERT_TRUE(Popup()->gameObject()->activeSelf());
    // The unknown name is left out with a warning.
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"Bug", "Rat"}));
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(Popup()->currentEncounter->gridBackground, "forest");
    EXPECT_EQ(Popup()->currentEncounter->soulPointsCost, 0);
    // A boss flag left over from earlier must not survive the start of an ordinary fight, so it is
    // set on purpose before the callback runs.
    character->dungeonExplore.isBossBattle = true;
    Popup()->onBeforeBattleStartCb();
    EXPECT_TRUE(character->dungeonExplore.isBattle);
    EXPECT_FALSE(character->dungeonExplore.isBossBattle);
}

TEST_F(DungeonExplorationTest, TheBossFightsLastAndWaitsForItsCooldown) {
    group->bossStage = {true, "Rat", {"Bug", "Bug"}, 30};
    // The timer has to be running before Resume(), because the tile decides on its lock display
    // while the run is shown.
    character->timer.SetTime("boss_1_1", engine::DateTime::Now().AddMinutes(10));
    Resume({DungeonTileType::Loot, DungeonTileType::Boss}, {0});
    auto* tile = Current();
    ASSERT_EQ(tile->type, DungeonTileType::Boss);
    EXPECT_TRUE(tile->lockedTimer->gameObject()->activeSelf());
    tile->HandleOnTap();
    // The battle button starts a fight without the popup, so it has to respect the cooldown
    // separately from the tap.
    grid->HandleBattle();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_FALSE(character->dungeonExplore.isBattle);

    character->timer.serializableTimes.clear();
    // Removing the time does not tell the widget, so SetInfo makes it read the timer again before
    // the next tap.
    tile->lockedTimer->SetInfo("boss_1_1");
    tile->HandleOnTap();
    ASSERT_TRUE(Popup()->gameObject()->activeSelf());
    // The boss's companions are listed before the boss itself, and a name given twice gets two
    // rows.
    EXPECT_EQ(PopupRows(), (std::vector<std::string>{"Bug", "Bug", "Rat"}));
    Popup()->onBeforeBattleStartCb();
    EXPECT_TRUE(character->dungeonExplore.isBattle);
    EXPECT_TRUE(character->dungeonExplore.isBossBattle);
}

TEST_F(DungeonExplorationTest, InstantStartsSetTheFlagsOnlyAfterTheBattleChecks) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot});
    // The search during Resume() draws at random and may have found an ally; clearing the flag
    // keeps that roll from affecting the start of the fight.
    character->dungeonExplore.isAllyFounded = false;
    character->currentHp = 10;
    ForgetToasts();
    grid->HandleBattle();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"You need at least 20 HP to start battle!"}));
    // A refused start must leave the record untouched, otherwise the run would count as being in a
    // fight that never began.
    EXPECT_FALSE(character->dungeonExplore.isBattle);
    EXPECT_FALSE(encounters->currentEncounter);

    character->currentHp = 100;
    character->dungeonExplore.isBossBattle = true;
    grid->HandleBattle();
    EXPECT_TRUE(character->dungeonExplore.isBattle);
    EXPECT_FALSE(character->dungeonExplore.isBossBattle);
    ASSERT_TRUE(encounters->currentEncounter);
    EXPECT_EQ(encounters->currentEncounter->monsters.size(), 2u);
}

// What the battle result does with a run's fight: on a win the boss timer and the current step
// completed, on a loss only the flags cleared; the main interface then shows the run again.
TEST_F(DungeonExplorationTest, AfterTheFightTheRunResumesOnTheRightStep) {
    group->bossStage = {true, "Rat", {}, 30};
    Resume({DungeonTileType::Monster, DungeonTileType::Loot, DungeonTileType::Boss});
    auto& record = character->dungeonExplore;
    record.isAllyFounded = true;
    // A copy, because the found list in the record is emptied once the step is completed.
    const auto found = record.encounteredMonsters;
    ASSERT_FALSE(found.empty());
    // A loss.
    record.isBattle = false;
    panel->Close();
    panel->SetInfo(record.currentTemplate);
    auto* tile = Current();
    EXPECT_EQ(tile->currentStepIndex, 0);
    EXPECT_EQ(record.encounteredMonsters, found);
    EXPECT_TRUE(tile->allyWidget->activeSelf());
    EXPECT_TRUE(tile->battleBadge->activeSelf());
    EXPECT_EQ(tile->encounteredBadgeWidget->text->text(), std::to_string(found.size()));
    // A win.
    record.CompleteStep(record.currentStepIndex);
    panel->SetInfo(record.currentTemplate);
    EXPECT_EQ(Current()->currentStepIndex, 1);
    EXPECT_TRUE(record.encounteredMonsters.empty());
    EXPECT_FALSE(record.isAllyFounded);
    EXPECT_TRUE(Shown(grid->claimButton));
}

// A won boss fight as the battle result handles it: the boss timer first (completing the last
// step empties the record's id), the flags cleared, then the current step completed.
TEST_F(DungeonExplorationTest, AWonBossFightEndsTheRunAndHoldsTheBossOnItsTimer) {
    group->bossStage = {true, "Rat", {}, 30};
    Resume({DungeonTileType::Loot, DungeonTileType::Boss}, {0});
    character->dungeonExplore.isAllyFounded = false;
    grid->HandleBattle();
    auto& record = character->dungeonExplore;
    ASSERT_TRUE(record.isBattle && record.isBossBattle);
    panel->Close();

    // With a delay of 30 the boss stays locked for half an hour under "boss_1_1". That is apart
    // from the group's cooldown under "1_1", which completing the last step sets.
    character->timer.SetTime("boss_" + record.id,
                             engine::DateTime::Now().AddMinutes(record.currentTemplate->bossStage.delayInMinutes));
    record.isBattle = false;
    record.isBossBattle = false;
    record.CompleteStep(record.currentStepIndex);
    EXPECT_FALSE(record.isActive);
    EXPECT_TRUE(character->mapProgression.IsMapCompleted("1_1"));
    // A default DateTime is what GetTime gives for a key without a timer, so any other value shows
    // that the cooldown was set.
    EXPECT_NE(character->timer.GetTime("1_1"), engine::DateTime());

    // The next run's boss waits for the timer.
    Resume({DungeonTileType::Loot, DungeonTileType::Boss}, {0});
    EXPECT_TRUE(Current()->lockedTimer->gameObject()->activeSelf());
    grid->HandleBattle();
    EXPECT_FALSE(record.isBattle);
}

TEST_F(DungeonExplorationTest, CompletingTheLastStepEndsTheRunInItsOrder) {
    character->dailyTask.currentTask = DailyTaskType::Expedition;
    // The goal of 3 keeps the task open after one run, so the progress can be read as 1
    // afterwards.
    character->dailyTask.progressMax = 3;
    Resume({DungeonTileType::Loot, DungeonTileType::Loot});
    auto& record = character->dungeonExplore;
    record.CompleteStep(0);
    // Completing the same step twice must count once; a second entry would make the list longer
    // than the steps actually done.
    record.CompleteStep(0);
    EXPECT_EQ(record.completedSteps, (std::vector<int>{0}));
    // Remembers how many requests were sent so far, so that the setup's traffic can be cut off
    // before looking for the run's own updates.
    const size_t earlier = Requests().size();
    ForgetToasts();
    const auto before = engine::DateTime::Now();
    record.CompleteStep(1);
    EXPECT_FALSE(record.isActive);
    EXPECT_TRUE(record.id.empty());
    EXPECT_TRUE(record.cacheTypes.empty());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(character->mapProgression.IsMapCompleted("1_1"));
    const double minutes = (character->timer.GetTime("1_1") - before).TotalMinutes();
    // The cooldown is five minutes, and the tolerance of 0.01 minutes leaves 0.6 seconds for the
    // time between the two clock readings.
    EXPECT_NEAR(minutes, 5, 0.01);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{PlayerDungeonExplore::CompletedText}));
    auto paths = Paths();
    paths.erase(paths.begin(), paths.begin() + static_cast<long>(earlier));
    EXPECT_EQ(character->dailyTask.progressCurrent, 1);
    // Gives the position of the first request to a path, or the size of the list when there is
    // none, so a smaller number proves that the request was sent.
    const auto at = [&](const std::string& path) {
        return std::find(paths.begin(), paths.end(), path) - paths.begin();
    };
    ASSERT_LT(at("/character/map-progression-update"), static_cast<long>(paths.size()));
    EXPECT_LT(at("/character/timer-update"), static_cast<long>(paths.size()));
    EXPECT_LT(at("/character/daily-task-update"), static_cast<long>(paths.size()));

    // A late call counts towards nothing.
    record.CompleteStep(0);
    EXPECT_TRUE(record.completedSteps.empty());
}

TEST_F(DungeonExplorationTest, AStepOutsideTheRunIsNotCompleted) {
    Resume({DungeonTileType::Loot, DungeonTileType::Loot});
    auto& record = character->dungeonExplore;
    // A run of two steps has the indices 0 and 1; one below, one just past the end and one far
    // beyond are all ignored.
    for (int step : {-1, 2, 7}) record.CompleteStep(step);
    EXPECT_TRUE(record.completedSteps.empty());
    EXPECT_EQ(grid->GetCurrentDungeonExplorationTile()->currentStepIndex, 0);
    record.currentStepIndex = 5;
    EXPECT_EQ(grid->GetCurrentDungeonExplorationTile(), nullptr);
}

TEST_F(DungeonExplorationTest, ATreasureGivesItsItemsAndCompletesTheStep) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot, DungeonTileType::Loot}, {0});
    ScriptedRandom random;
    // The treasure takes one float against the chance of 100 percent, which 0.5 passes, and then
    // one int for the quantity, drawn with the bounds 2 and 3 from the template.
    random.values = {0.5f};
    random.ints = {2};
    Script(random);
    grid->HandleClaim();
    EXPECT_TRUE(random.Exhausted());
    EXPECT_EQ(random.intBounds, (std::vector<std::pair<int, int>>{{2, 3}}));
    auto* chest = hub->PopupReward();
    ASSERT_EQ(chest->loot.size(), 1u);
    EXPECT_EQ(chest->loot[0]->qty, 2);
    EXPECT_EQ(chest->loot[0]->gameItem()->id, kStone);
    EXPECT_EQ(character->dungeonExplore.completedSteps, (std::vector<int>{0, 1}));

    // Nothing rolled: the empty treasure.
    random.values = {1.0f};
    ForgetToasts();
    grid->HandleClaim();
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{DungeonExplorationTile::EmptyTreasureText,
                                                      PlayerDungeonExplore::CompletedText}));
}

TEST_F(DungeonExplorationTest, WithAutomaticExplorationTheTreasureGoesIntoTheBag) {
    character->playerBattleConfig.autoDungeonExplore = true;
    // The bag starts empty, so the two stones found at the end can only come from the treasure.
    character->playerInventory.inventory.clear();
    Resume({DungeonTileType::Monster, DungeonTileType::Loot, DungeonTileType::Loot}, {0});
    ScriptedRandom random;
    random.values = {0.5f};
    random.ints = {2};
    Script(random);
    grid->HandleClaim();
    test.Step();
    EXPECT_TRUE(character->playerInventory.HasItem(*Stack(kStone, 2), 2));
}

TEST_F(DungeonExplorationTest, ExperienceAndSkillRewardsAreGivenAndSaved) {
    // The reward is based on the monster that the formula names for level 12. With 7 experience
    // each, eight of them give the 56 in the toast.
    AddMonster(StaticRewardFormula::GetMonsterNameByPlayerLevel(12), 7);
    character->exp = ExpOfLevel(12);
    group->maxMonstersInExpedition = 0;
    Resume({DungeonTileType::Monster, DungeonTileType::Exp, DungeonTileType::Skill, DungeonTileType::Magic,
            DungeonTileType::Skill, DungeonTileType::Loot},
           {0});
    const size_t earlier = Requests().size();
    ForgetToasts();
    const int exp = character->exp;
    grid->HandleClaim();
    // The character's own experience bonus comes on top.
    EXPECT_GE(character->exp, exp + 8 * 7);
    // Level and hits are compared as a pair, since a hit that raises the level may change either
    // number.
    const auto sword = std::pair{character->skills.sword, character->skills.swordHits};
    grid->HandleClaim();
    EXPECT_NE((std::pair{character->skills.sword, character->skills.swordHits}), sword);
    grid->HandleClaim();
    // Without a weapon the skill step has nothing to train: it shows its own toast but still
    // completes, so the run cannot get stuck on it.
    character->playerInventory.weaponEqItem = nullptr;
    grid->HandleClaim();
    auto toasts = ToastTexts();
    // Whether training also raises a level is not what this test checks, so that message is taken
    // out before the lists are compared.
    std::erase(toasts, "You have advanced in skill fighting!");
    EXPECT_EQ(toasts, (std::vector<std::string>{"+56 EXP!", DungeonExplorationTile::SkillRisingText,
                                                DungeonExplorationTile::MagicRisingText,
                                                DungeonExplorationTile::NoWeaponText}));
    EXPECT_EQ(character->dungeonExplore.completedSteps, (std::vector<int>{0, 1, 2, 3, 4}));
    auto paths = Paths();
    paths.erase(paths.begin(), paths.begin() + static_cast<long>(earlier));
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/character/base-update"), 1);
    // The sword and the magic claim each save the skills; the claim without a weapon sends
    // nothing.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/character/skills-update"), 2);
}

TEST_F(DungeonExplorationTest, LinesAppearOneAfterAnotherWithTheirColours) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot, DungeonTileType::Loot, DungeonTileType::Loot}, {0});
    panel->Refresh();
    EXPECT_TRUE(grid->renderedLines.empty());
    // The lines are laid about 0.3 seconds after the refresh, not during it, so a shorter wait
    // would find the list still empty.
    test.RunFor(0.31f);
    ASSERT_EQ(grid->renderedLines.size(), 3u);
    auto width = [&](int k) { return grid->renderedLines[k]->transform().sizeDelta.x; };
    auto colour = [&](int k) { return grid->renderedLines[k]->GetComponent<engine::Image>()->color(); };
    EXPECT_EQ(colour(0), (engine::Color{1, 0.8f, 0, 0.6f}));
    EXPECT_EQ(colour(1), (engine::Color{1, 0.8f, 0, 0.6f}));
    EXPECT_EQ(colour(2), (engine::Color{1, 0, 0, 0.6f}));
    EXPECT_FLOAT_EQ(grid->renderedLines[0]->transform().sizeDelta.y, 10);
    // The first grows at once, the second 0.2 s later; each takes 0.5 s.
    test.RunFor(0.1f);
    EXPECT_GT(width(0), 0);
    EXPECT_FLOAT_EQ(width(1), 0);
    // At 0.3 seconds the second line has been growing since 0.2, while the third starts at 0.4 and
    // still has no width.
    test.RunFor(0.2f);
    EXPECT_GT(width(1), 0);
    EXPECT_FLOAT_EQ(width(2), 0);
    test.RunFor(1.0f);
    // Rows are 160 apart, one column: each line spans one row. The lines of the current tile
    // were placed while it shook (up to 10 units).
    EXPECT_NEAR(width(2), 160, 0.01f);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(width(k), 160, 10.0f) << k;
    character->dungeonExplore.CompleteStep(1);
    panel->Refresh();
    test.RunFor(0.31f);
    ASSERT_EQ(grid->renderedLines.size(), 3u);
    EXPECT_EQ(colour(0), (engine::Color{0, 1, 0, 0.6f}));
}

TEST_F(DungeonExplorationTest, CancellingAsksFirstAndEndsTheRunWithoutACooldown) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot});
    // The preview is opened so that the end of the test can show that confirming closes it along
    // with the run.
    registry->expeditionPreviewPanel->Open();
    panel->HandleCancelDungeonExploration();
    auto* confirm = hub->confirmWidget.get();
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    // Closing the question without confirming must leave the run as it was.
    confirm->OverrideClose();
    EXPECT_TRUE(character->dungeonExplore.isActive);
    EXPECT_TRUE(panel->gameObject()->activeSelf());

    panel->HandleCancelDungeonExploration();
    confirm->HandleConfirm();
    EXPECT_FALSE(character->dungeonExplore.isActive);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(registry->expeditionPreviewPanel->gameObject()->activeSelf());
    // Unlike a completed run, a cancelled one sets no group timer, so the same group can be
    // started again at once.
    EXPECT_EQ(character->timer.GetTime("1_1"), engine::DateTime());
    panel->SetInfo(group);
    EXPECT_TRUE(character->dungeonExplore.isActive);
}

TEST_F(DungeonExplorationTest, AutomaticExplorationCountsDownThenActs) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot, DungeonTileType::Loot, DungeonTileType::Loot}, {0});
    auto* button = grid->autoButton.get();
    auto* slider = button->sliderTimerWidget.get();
    button->ToggleAutoAttack();
    EXPECT_TRUE(character->playerBattleConfig.autoDungeonExplore);
    EXPECT_TRUE(button->activeIcon->activeSelf());
    EXPECT_TRUE(slider->isRunning);
    EXPECT_EQ(BodiesOf("/character/battle-config-update").size(), 1u);
    // A claim 3.3 s later, then the next one 3.3 s after that.
    test.RunFor(3.2f);
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 1u);
    test.RunFor(0.2f);
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 2u);
    test.RunFor(3.1f);
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 2u);
    test.RunFor(0.2f);
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 3u);

    // Switched off during the countdown: cancelled.
    button->ToggleAutoAttack();
    EXPECT_FALSE(slider->isRunning);
    EXPECT_FALSE(button->activeIcon->activeSelf());
    test.RunFor(4);
    // One treasure is still open, so a countdown that went on running would have claimed it within
    // these four seconds.
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 3u);
}

TEST_F(DungeonExplorationTest, SwitchingOffDuringTheWaitDoesNotStopTheAction) {
    Resume({DungeonTileType::Monster, DungeonTileType::Loot, DungeonTileType::Loot}, {0});
    auto* button = grid->autoButton.get();
    button->ToggleAutoAttack();
    // At 3.1 s the countdown has ended and the action is due at 3.3 s. Switching off now no longer
    // cancels it, so the claim still comes.
    test.RunFor(3.1f);
    button->ToggleAutoAttack();
    test.RunFor(0.3f);
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 2u);
}

TEST_F(DungeonExplorationTest, TheBossOnCooldownHoldsAutomaticExploration) {
    group->bossStage = {true, "Rat", {}, 30};
    character->timer.SetTime("boss_1_1", engine::DateTime::Now().AddMinutes(10));
    // Set before the run is shown, so the automatic mode starts with the tile and needs no press
    // of the button.
    character->playerBattleConfig.autoDungeonExplore = true;
    Resume({DungeonTileType::Loot, DungeonTileType::Boss}, {0});
    // Four seconds are more than the 3.3 an action takes, so only the boss timer can explain that
    // nothing happened.
    test.RunFor(4);
    EXPECT_EQ(character->dungeonExplore.completedSteps.size(), 1u);
    EXPECT_FALSE(character->dungeonExplore.isBattle);
    EXPECT_FALSE(encounters->currentEncounter);
}

TEST_F(DungeonExplorationTest, AutomaticExplorationStartsTheFightByItself) {
    character->playerBattleConfig.autoDungeonExplore = true;
    Resume({DungeonTileType::Monster, DungeonTileType::Loot});
    character->dungeonExplore.isAllyFounded = false;
    // As with a claim, the fight starts 3.3 s after the tile is shown: not yet at 3.1 s, but by
    // 3.4 s.
    test.RunFor(3.1f);
    EXPECT_FALSE(character->dungeonExplore.isBattle);
    test.RunFor(0.3f);
    EXPECT_TRUE(character->dungeonExplore.isBattle);
    ASSERT_TRUE(encounters->currentEncounter);
}

TEST(DungeonExplorationBoard, EveryRowHasTilesAndTheFirstHasTheStartColumn) {
    engine::testing::TestEngine test;
    auto* panel = DungeonExplorationPanelPrefab(engine::GameObject::Create("Canvas"), "dungeonExplorationPanel");
    auto* grid = panel->dungeonExplorationGrid.get();
    ASSERT_EQ(grid->Rows().size(), 6u);
    // A path starts at column 1, so the first row needs at least two tiles; a narrower one would
    // put the first cell outside the board.
    EXPECT_GE(grid->Rows()[0]->Tiles().size(), 2u);
    for (auto& row : grid->Rows()) {
        EXPECT_FALSE(row->Tiles().empty());
        for (auto& tile : row->Tiles()) EXPECT_TRUE(tile);
    }
    // The lines and the automatic mode rely on these references, so a prefab built without them
    // would fail only later, during a run.
    EXPECT_TRUE(grid->lineParent);
    EXPECT_TRUE(grid->lineTemplate);
    EXPECT_TRUE(grid->autoButton);
}

}  // namespace
}  // namespace world_test
