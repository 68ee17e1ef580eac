/*
 * Checks how a 10 by 30 battle grid is built from a seed, and how it then answers questions about
 * walkability, occupancy, move range, props and escape cells. A typical test creates its own
 * GridScene, sets the encounter flags and then generates, because generation acts on those flags.
 * Tests that need predictable cells use GenerateOpen, which leaves the inside free of obstacles
 * and props. They then block nodes or add characters by hand, and the next query takes these
 * changes into account without a rebuild. Expected lists are compared in order, so the order in
 * which the grid returns cells is part of what is fixed here.
 */
#include "battle/grid_manager.h"

#include "engine/core/log.h"
#include "social/zanth_life_object_to_grid_alligner.h"
#include "tests/battle/grid_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game {
namespace {

using testing::Cell;
using testing::Cells;
using testing::GridScene;
using Cells2 = std::vector<std::pair<int, int>>;

// The limits 9 and 29 are the last column and row of a 10 by 30 grid, so this holds for the
// battle's size and not for grids of other sizes.
bool IsBorder(const Node& node) { return node.x == 0 || node.x == 9 || node.y == 0 || node.y == 29; }

// Looks at each object's own active flag, not at its parents'. An empty list gives false.
bool AnyShown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](auto& o) { return o->activeSelf(); });
}

// Two blocks of three columns by two rows, x 3 to 5 at y 3 to 4 and at y 8 to 9. A battle grid
// must keep these 12 cells free whatever the seed.
const Cells2 kSpawnCells = {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4},
                            {3, 8}, {4, 8}, {5, 8}, {3, 9}, {4, 9}, {5, 9}};

// Blocked cells split by place: the border count is fixed, while the inner one depends on the seed
// and the kind of battle.
struct GridCounts {
    int border = 0;
    int inner = 0;
};

// Counts nodes that are not walkable and expects each to have a visible obstacle. It does not suit
// the idle-life map, where inner cells are blocked without one. The checks are EXPECT, so a
// mismatch is reported and the counting goes on.
GridCounts CountObstacles(GridManager& grid) {
    GridCounts counts;
    for (auto& column : grid.grid) {
        for (Node& node : column) {
            if (node.walkable) continue;
            EXPECT_TRUE(node.gridCell->isObstacle) << node.x << "," << node.y;
            EXPECT_TRUE(AnyShown(node.gridCell->obstacleObjects)) << node.x << "," << node.y;
            (IsBorder(node) ? counts.border : counts.inner)++;
        }
    }
    return counts;
}

// Rules that must hold for any seed are tried on 40 of them, each in a new scene so that nothing
// carries over from the previous grid.
TEST(GridManagerTest, BattleGridsOverManySeeds) {
    int mostInner = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        GridScene scene;
        scene.Generate(seed);
        GridManager& grid = *scene.grid;
        // The sizes are asserted because the fixed indices below, and IsBorder, depend on them.
        ASSERT_EQ(grid.grid.size(), 10u);
        ASSERT_EQ(grid.grid[0].size(), 30u);

        GridCounts counts = CountObstacles(grid);
        // The whole border is blocked: two columns of 30 plus the 8 remaining cells of the top and
        // bottom rows, 2 * 30 + 2 * 8 = 76.
        EXPECT_EQ(counts.border, 76) << seed;
        EXPECT_LE(counts.inner, 30) << seed;
        // Keeps the highest inner count over the seeds. The upper limit alone would also pass if
        // no random obstacles were placed at all.
        mostInner = std::max(mostInner, counts.inner);

        for (auto [x, y] : kSpawnCells) {
            GridCell& cell = *scene.At(x, y)->gridCell;
            EXPECT_TRUE(scene.At(x, y)->walkable) << x << "," << y;
            EXPECT_FALSE(cell.isObstacle);
            EXPECT_FALSE(AnyShown(cell.obstacleObjects));
        }

        EXPECT_LE(grid.cellsWithProps.size(), 8u) << seed;
        // A listed cell must have its prop both flagged and visible, and must lie inside the
        // border, where characters can get to it.
        for (auto& ref : grid.cellsWithProps) {
            GridCell& cell = *ref;
            EXPECT_TRUE(cell.isActivePropActive);
            EXPECT_TRUE(cell.activePropGo && cell.activePropGo->activeSelf());
            EXPECT_FALSE(IsBorder(*cell.node));
        }
        // Cells, nodes and world positions agree.
        Node& node = grid.grid[7][21];
        // Compares addresses, not coordinates: the cell must point at the node stored in the grid,
        // not at a copy with the same x and y.
        EXPECT_EQ(node.gridCell->node, &node);
        EXPECT_EQ(node.gridCell->transform().position(), engine::Vector3(7, 21, 0));
        EXPECT_EQ(node.worldPosition, engine::Vector3(7, 21, 0));
    }
    // The random obstacles take 15 to 30 draws: far more than a handful show inside.
    EXPECT_GE(mostInner, 20);
}

// Guild wars and party battles both go without props, but differ in obstacles: a guild war keeps
// the random inner ones, a party battle has the border alone.
TEST(GridManagerTest, PropsNeverAppearWhereTheEncounterForbidsThem) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        {
            // The inner block ends this scene before the party scene starts. Each scene brings its
            // own TestEngine and a battle hub that claims the instance, so two should not be alive
            // together.
            GridScene guildWar;
            guildWar.encounter().isGuildWar = true;
            guildWar.Generate(seed);
            EXPECT_TRUE(guildWar.grid->cellsWithProps.empty());
            EXPECT_GT(CountObstacles(*guildWar.grid).inner, 0) << "a guild war still has random obstacles";
        }
        GridScene party;
        party.encounter().isMultiplayerBattle = true;
        party.Generate(seed);
        EXPECT_TRUE(party.grid->cellsWithProps.empty());
        GridCounts counts = CountObstacles(*party.grid);
        EXPECT_EQ(counts.border, 76);
        EXPECT_EQ(counts.inner, 0);
    }
    // Over these seeds a battle that allows them gets some.
    size_t props = 0;
    // The props are summed over ten seeds, so one seed that happens to give none does not fail the
    // test.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        GridScene scene;
        scene.Generate(seed);
        props += scene.grid->cellsWithProps.size();
    }
    EXPECT_GT(props, 0u);
}

// On this map cells are blocked through the node alone: walkable is false while isObstacle stays
// false and no obstacle is shown. Border cells still get real obstacles.
TEST(GridManagerTest, IdleLifeMapBlocksItsBuildingsAndAlignersWithoutObstacles) {
    GridScene scene;
    // The grid and the encounter each carry this flag, and both are set before generating.
    scene.grid->isZanthLife = true;
    scene.encounter().isZanthLife = true;
    auto* aligner = engine::GameObject::Create("well")->AddComponent<ZanthLifeObjectToGridAlligner>();
    // The aligner works both ways: generation blocks the cell it names and moves its object to
    // that cell's world position. It must be in the grid's list before Generate.
    aligner->position = {7, 15};
    scene.grid->zanthLifeObjectToGridAlligners.push_back(aligner);
    scene.Generate(3);

    // Nine cells come from the map itself, a 3 by 2 block and a row of three, and (7,15) comes
    // from the aligner. The block covers (4,8) and (5,8), which an ordinary battle keeps free for
    // spawning.
    Cells2 blocked = {{4, 7}, {5, 7}, {6, 7}, {4, 8}, {5, 8}, {6, 8}, {1, 10}, {2, 10}, {3, 10}, {7, 15}};
    int innerBlocked = 0;
    for (auto& column : scene.grid->grid) {
        for (Node& node : column) {
            GridCell& cell = *node.gridCell;
            EXPECT_FALSE(AnyShown(cell.decorationObjects));
            EXPECT_FALSE(cell.isActivePropActive);
            if (IsBorder(node)) {
                EXPECT_FALSE(node.walkable);
                EXPECT_TRUE(cell.isObstacle);
                continue;
            }
            bool listed = std::find(blocked.begin(), blocked.end(), Cell(&node)) != blocked.end();
            EXPECT_EQ(node.walkable, !listed) << node.x << "," << node.y;
            EXPECT_FALSE(cell.isObstacle) << node.x << "," << node.y;
            innerBlocked += listed;
        }
    }
    // Shows that each listed cell was met inside the border. A listed border cell would be skipped
    // by the continue above and leave the count below 10.
    EXPECT_EQ(innerBlocked, 10);
    EXPECT_TRUE(scene.grid->cellsWithProps.empty());
    EXPECT_EQ(aligner->transform().position(), engine::Vector3(7, 15, 0));
    // Characters do not occupy cells of the idle-life map.
    scene.AddCharacter(true, 5, 5);
    EXPECT_FALSE(scene.grid->IsPlayerOnCell(scene.At(5, 5)));
}

// "swamp" has no entry, so it gets the sprite of the first one, "cave". Neither of the other cases
// asks for "cave", which keeps a fallback distinct from a match.
TEST(GridManagerTest, BackgroundByKeyFallsBackToTheFirstEntry) {
    struct Case {
        const char* key;
        const char* sprite;
    } cases[] = {{"forest", "forest-tiles"}, {"castle", "castle-tiles"}, {"swamp", "cave-tiles"}};
    for (const auto& c : cases) {
        GridScene scene;
        auto* tiles = engine::GameObject::Create("tiles")->AddComponent<IsoGridTileSpriteRandomizer>();
        for (int i = 0; i < 2; ++i)
            tiles->spriteRenderers.push_back(
                engine::GameObject::Create("tile")->AddComponent<engine::SpriteRenderer>());
        scene.grid->isoGridTileSpriteRandomizer = tiles;
        scene.grid->gridBackgroundMapData = {{"cave", "cave-tiles"},
                                             {"forest", "forest-tiles"},
                                             {"castle", "castle-tiles"}};
        scene.encounter().gridBackground = c.key;
        scene.Generate(1);
        // Both tiles must show the chosen sprite, not just the first in the list.
        for (auto& tile : tiles->spriteRenderers) EXPECT_EQ(tile->sprite(), c.sprite) << c.key;
    }
}

// Coordinates are rounded to the nearest cell, and exact halves go to the even number: 2.5 gives
// 2, 3.5 gives 4 and 6.5 gives 6. The range is checked after rounding, so -0.4 still lands in
// column 0, while 9.5 becomes 10 and has no node.
TEST(GridManagerTest, WorldPositionsMapToCellsHalvesToEven) {
    GridScene scene;
    scene.GenerateOpen();
    struct Case {
        float x, y;
        int cellX, cellY;  // -1: no node
    } cases[] = {
        {2.5f, 5, 2, 5},      {3.5f, 5, 4, 5},   {-0.4f, 5, 0, 5},   {-0.6f, 5, -1, -1},
        {9.4f, 29.4f, 9, 29}, {9.5f, 5, -1, -1}, {4, 29.6f, -1, -1}, {4, 6.5f, 4, 6},
    };
    for (const auto& c : cases) {
        // The z of 7 must make no difference, as the lookup depends on x and y.
        Node* node = scene.grid->GetNodeFromWorldPosition(engine::Vector3(c.x, c.y, 7));
        if (c.cellX < 0) {
            EXPECT_EQ(node, nullptr) << c.x << "," << c.y;
        } else {
            // Asserted because Cell reads through the pointer on the next line.
            ASSERT_NE(node, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(Cell(node), std::make_pair(c.cellX, c.cellY)) << c.x << "," << c.y;
        }
    }
    // A position off the grid counts as not walkable, so callers need no range check first.
    EXPECT_FALSE(scene.grid->IsGridCellWalkable(engine::Vector3(-3, 4, 0)));
}

// The order is left, right, down, up, then the diagonals (-1,-1), (+1,-1), (-1,+1), (+1,+1).
TEST(GridManagerTest, NeighboursComeInFixedOrderAndSkipBlockedAndOccupiedCells) {
    GridScene scene;
    scene.GenerateOpen();
    EXPECT_EQ(Cells(scene.grid->GetNeighbors(*scene.At(4, 4))),
              (Cells2{{3, 4}, {5, 4}, {4, 3}, {4, 5}, {3, 3}, {5, 3}, {3, 5}, {5, 5}}));

    scene.At(4, 3)->walkable = false;
    scene.AddCharacter(false, 5, 5);
    scene.AddCharacter(true, 3, 4);
    // A character whose object is inactive takes up no cell, so (3,3) stays in the list below.
    auto* hidden = scene.AddCharacter(false, 3, 3);
    hidden->gameObject()->SetActive(false);
    // Of the eight, (4,3) is blocked, (3,4) holds the player and (5,5) an enemy. The diagonal
    // (3,3) is still offered although both cells beside that step, (3,4) and (4,3), are closed.
    EXPECT_EQ(Cells(scene.grid->GetNeighbors(*scene.At(4, 4))), (Cells2{{5, 4}, {4, 5}, {3, 3}, {5, 3}, {3, 5}}));
    // Next to the border only inner cells are offered.
    EXPECT_EQ(Cells(scene.grid->GetNeighbors(*scene.At(1, 1))), (Cells2{{2, 1}, {1, 2}, {2, 2}}));
}

// Occupancy is worked out from the transforms at the time of the call. Moving or hiding a
// character therefore changes the answer at once, with no need to tell the grid.
TEST(GridManagerTest, OccupancyFollowsTheCharactersCurrentPositions) {
    GridScene scene;
    scene.GenerateOpen();
    auto* player = scene.AddCharacter(true, 4, 4);
    auto* enemy = scene.AddCharacter(false, 4, 8);
    GridManager& grid = *scene.grid;

    EXPECT_TRUE(grid.IsPlayerOnCell(scene.At(4, 4)));
    EXPECT_FALSE(grid.IsEnemyOnCell(scene.At(4, 4)));
    EXPECT_TRUE(grid.IsEnemyOnCell(scene.At(4, 8)));
    EXPECT_TRUE(grid.IsPlayerOrEnemyOnCell(scene.At(4, 8)));
    EXPECT_FALSE(grid.IsGridCellWalkable(scene.At(4, 8)));
    EXPECT_TRUE(grid.IsGridCellWalkable(scene.At(4, 7)));
    EXPECT_EQ(grid.GetCharacterOnNode(scene.At(4, 8)), enemy);

    // Mid-step, a character occupies the cell its position rounds to.
    enemy->transform().SetPosition(engine::Vector3(4, 7.6f, 0));
    // 7.6 rounds to row 8 and, below, 7.4 to row 7, so the occupied cell changes at the halfway
    // point of a step.
    EXPECT_TRUE(grid.IsEnemyOnCell(scene.At(4, 8)));
    enemy->transform().SetPosition(engine::Vector3(4, 7.4f, 0));
    EXPECT_TRUE(grid.IsEnemyOnCell(scene.At(4, 7)));

    // The player is found before an enemy-side character on the same cell.
    scene.AddCharacter(false, 4, 4);
    EXPECT_EQ(grid.GetCharacterOnNode(scene.At(4, 4)), player);
    player->gameObject()->SetActive(false);
    EXPECT_FALSE(grid.IsPlayerOnCell(scene.At(4, 4)));
    EXPECT_NE(grid.GetCharacterOnNode(scene.At(4, 4)), player);
    EXPECT_EQ(grid.GetCharacterOnNode(scene.At(6, 6)), nullptr);
}

// Reach is counted as steps in x plus steps in y. Distance 3 gives a diamond of 1 + 4 + 8 + 12 =
// 25 cells, including the start; (5,6) is 1 + 2 = 3 away and in, (6,6) is 2 + 2 = 4 away and out.
TEST(GridManagerTest, MoveRangeOfThreeFromTheSpawn) {
    GridScene scene;
    scene.GenerateOpen();
    std::vector<Node*> range = scene.grid->GetAccessibleNodes(engine::Vector3(4, 4, 0), 3, false);
    EXPECT_EQ(range.size(), 25u);
    // Demands exactly one match, so a cell returned twice fails as well as a missing one.
    auto has = [&](int x, int y) { return std::count(range.begin(), range.end(), scene.At(x, y)) == 1; };
    EXPECT_TRUE(has(4, 7));
    EXPECT_TRUE(has(5, 6));
    EXPECT_TRUE(has(7, 4));
    EXPECT_TRUE(has(4, 4));
    EXPECT_FALSE(has(6, 6));
    EXPECT_TRUE(scene.grid->IsNodeInAccessibleNodes(scene.At(1, 4), engine::Vector3(4, 4, 0), 3, false));
    // Cells in x order, then y.
    EXPECT_EQ(Cell(range.front()), std::make_pair(1, 4));
    EXPECT_EQ(Cell(range.back()), std::make_pair(7, 4));

    scene.At(4, 5)->walkable = false;
    scene.AddCharacter(true, 4, 4);
    scene.AddCharacter(false, 5, 5);
    std::vector<Node*> free = scene.grid->GetAccessibleNodes(engine::Vector3(4, 4, 0), 3, true);
    // With the last argument true, blocked and occupied cells drop out: (4,5), the player's own
    // (4,4) and (5,5), so 25 - 3 = 22. Cells behind the blocked one, such as (4,6), remain,
    // because reach is a plain distance and not the length of a walkable path.
    EXPECT_EQ(free.size(), 22u);
    EXPECT_FALSE(scene.grid->IsNodeInAccessibleNodes(scene.At(5, 5), engine::Vector3(4, 4, 0), 3, true));
}

TEST(GridManagerTest, ShownMoveRangeDrawsFreeEnemyPlayerAndObstacleCells) {
    GridScene scene;
    scene.GenerateOpen();
    scene.AddCharacter(true, 4, 4);
    scene.AddCharacter(false, 4, 6);
    scene.At(5, 5)->walkable = false;
    // A distance of 0 forces nothing, and the usual reach applies. Here that is 3: (4,7) is shown
    // and (4,8) is not.
    scene.grid->ShowAccessibleCells(engine::Vector3(4, 4, 0), 0);

    // Being shown and having a visible sprite are separate. The player's cell and the blocked cell
    // are in range and have an active highlight, but it carries the transparent sprite.
    struct Case {
        int x, y;
        bool shown;
        const char* sprite;
    } cases[] = {
        {4, 5, true, "walk"}, {4, 6, true, "lock"},   {4, 4, true, "clear"},  {5, 5, true, "clear"},
        {4, 7, true, "walk"}, {4, 8, false, "clear"}, {6, 6, false, "clear"},
    };
    for (const auto& c : cases) {
        GridCell& cell = *scene.At(c.x, c.y)->gridCell;
        EXPECT_EQ(cell.IsAccessible(), c.shown) << c.x << "," << c.y;
        EXPECT_EQ(cell.spriteRenderer->gameObject()->activeSelf(), c.shown) << c.x << "," << c.y;
        EXPECT_EQ(cell.spriteRenderer->sprite(), c.sprite) << c.x << "," << c.y;
    }

    // A forced distance reaches further; hiding clears every highlight.
    scene.grid->ShowAccessibleCells(engine::Vector3(4, 4, 0), 10);
    // (4,14) lies exactly 10 rows from the start, at the edge of the forced distance.
    EXPECT_TRUE(scene.At(4, 14)->gridCell->IsAccessible());
    scene.grid->HideGrid();
    EXPECT_FALSE(scene.At(4, 5)->gridCell->IsAccessible());
    EXPECT_FALSE(scene.At(4, 5)->gridCell->spriteRenderer->gameObject()->activeSelf());
}

TEST(GridManagerTest, IdlePlayShowsNoMoveRange) {
    GridScene scene;
    scene.GenerateOpen();
    scene.grid->ShowAccessibleCells(engine::Vector3(4, 4, 0), 0);
    // The range is already on display when idle play starts, so the second call has to clear the
    // old highlights and not merely skip drawing new ones.
    scene.idle->isIdleBattle = true;
    scene.grid->ShowAccessibleCells(engine::Vector3(4, 4, 0), 0);
    for (auto& column : scene.grid->grid)
        for (Node& node : column) EXPECT_FALSE(node.gridCell->IsAccessible()) << node.x << "," << node.y;
}

// Resetting a marked cell takes it back to the look it had in the shown range, "walk", and does
// not hide it. Hiding is a separate call that switches the highlight object off.
TEST(GridManagerTest, MarkedCellsAndTheirReset) {
    GridScene scene;
    scene.GenerateOpen();
    scene.grid->ShowAccessibleCells(engine::Vector3(4, 4, 0), 0);
    GridCell& cell = *scene.At(4, 5)->gridCell;
    cell.MarkRedColor();
    EXPECT_EQ(cell.spriteRenderer->sprite(), "lock");
    cell.ResetCell();
    EXPECT_EQ(cell.spriteRenderer->sprite(), "walk");
    cell.DisableSpriteRendered();
    EXPECT_FALSE(cell.spriteRenderer->gameObject()->activeSelf());
}

// The open grid places no props itself, so the list holds just these three, at 2, 8 and 1 steps
// from (4,4). The result keeps the list's order and is not sorted by distance: the cell 2 steps
// away comes before the one 1 step away.
TEST(GridManagerTest, PropsWithinReachAreOfferedInPlacingOrderUntilTaken) {
    GridScene scene;
    scene.GenerateOpen();
    GridCell* near = scene.At(4, 6)->gridCell.get();
    GridCell* far = scene.At(4, 12)->gridCell.get();
    GridCell* alsoNear = scene.At(3, 4)->gridCell.get();
    for (GridCell* cell : {near, far, alsoNear}) {
        cell->SetRandomActiveProp();
        scene.grid->cellsWithProps.push_back(cell);
    }
    EXPECT_EQ(scene.grid->GetActiveAndAccessibleCellsWithProps(engine::Vector3(4, 4, 0), 3),
              (std::vector<GridCell*>{near, alsoNear}));

    near->TryToGetActiveProp();
    // Taking a prop clears the flag and hides the object, after which the cell is no longer
    // offered.
    EXPECT_FALSE(near->isActivePropActive);
    EXPECT_FALSE(near->activePropGo->activeSelf());
    EXPECT_EQ(scene.grid->GetActiveAndAccessibleCellsWithProps(engine::Vector3(4, 4, 0), 3),
              (std::vector<GridCell*>{alsoNear}));
}

// The sorting order is the negated row, so row 17 gives -17 and a higher row gets a lower number.
// One of the three variants is shown at a time.
TEST(GridManagerTest, ObstaclesSortByTheirRow) {
    GridScene scene;
    scene.GenerateOpen();
    GridCell& cell = *scene.At(3, 17)->gridCell;
    cell.SetRandomObstacle();
    EXPECT_TRUE(cell.isObstacle);
    int shown = 0;
    for (auto& obstacle : cell.obstacleObjects) {
        if (!obstacle->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(obstacle->GetComponent<engine::SortingGroup>()->sortingOrder(), -17);
    }
    EXPECT_EQ(shown, 1);
    cell.ForceHideObstacle();
    EXPECT_FALSE(cell.isObstacle);
    EXPECT_FALSE(AnyShown(cell.obstacleObjects));
}

// Collects log entries for as long as it lives. The callback holds this object's address, so the
// destructor must unsubscribe, and a recorder must not be copied or moved. Declare it after the
// scene, so that it is destroyed first, while the engine still exists.
struct LogRecorder {
    LogRecorder() : id(engine::Log::Subscribe([this](const engine::LogEntry& e) { entries.push_back(e); })) {}
    ~LogRecorder() { engine::Log::Unsubscribe(id); }
    bool Has(engine::LogType type, const std::string& message) const {
        return std::any_of(entries.begin(), entries.end(),
                           [&](auto& e) { return e.type == type && e.message == message; });
    }
    // Declared before id, and so constructed before Subscribe runs and the callback can be called.
    std::vector<engine::LogEntry> entries;
    int id;
};

TEST(GridManagerTest, EscapeGoesToTheReachableCellFarthestFromTheEnemies) {
    {
        GridScene scene;
        scene.GenerateOpen();
        scene.AddCharacter(true, 4, 4);
        scene.AddCharacter(false, 4, 8);
        // An ally is no threat, however close.
        scene.AddCharacter(false, 4, 2, true);
        engine::Vector3 escape = scene.grid->GetBestEscapePosition(engine::Vector3(4, 4, 0), &scene.battle->enemies, 3);
        // Within three steps of (4,4), the cell (4,1) is farthest from the enemy at (4,8), 7 rows
        // away. It lies right beside the ally at (4,2), so counting allies as threats would have
        // ruled it out.
        EXPECT_EQ(escape, engine::Vector3(4, 1, 0));
    }

    // Equal distances: the first candidate in x, then y order wins.
    GridScene sides;
    sides.GenerateOpen();
    sides.AddCharacter(false, 4, 10);
    // The search starts on the enemy's own cell with reach 1, which leaves four neighbours, each 1
    // away. (3,10) has the lowest x and is met first.
    EXPECT_EQ(sides.grid->GetBestEscapePosition(engine::Vector3(4, 10, 0), &sides.battle->enemies, 1),
              engine::Vector3(3, 10, 0));
}

// Three different failures return the same zero vector and can be told apart by the log alone. A
// null list is logged as an error, while a list without real enemies and a search without
// candidates are ordinary messages.
TEST(GridManagerTest, EscapeWithoutEnemiesOrCandidatesLogsAndGivesZero) {
    GridScene scene;
    scene.GenerateOpen();
    LogRecorder logs;
    EXPECT_EQ(scene.grid->GetBestEscapePosition(engine::Vector3(4, 4, 0), nullptr, 3), engine::Vector3::Zero());
    EXPECT_TRUE(logs.Has(engine::LogType::Error, "GetBestEscapePosition: enemies list is null."));

    std::vector<engine::Ref<CharacterBaseController>> onlyAllies{scene.AddCharacter(false, 4, 8, true)};
    EXPECT_EQ(scene.grid->GetBestEscapePosition(engine::Vector3(4, 4, 0), &onlyAllies, 3), engine::Vector3::Zero());
    EXPECT_TRUE(logs.Has(engine::LogType::Log, "GetBestEscapePosition.NoEnemies"));

    std::vector<engine::Ref<CharacterBaseController>> enemy{scene.AddCharacter(false, 4, 9)};
    // A reach of -1 takes in no cell, not even the starting one, so there is an enemy to flee but
    // nowhere to go.
    EXPECT_EQ(scene.grid->GetBestEscapePosition(engine::Vector3(4, 4, 0), &enemy, -1), engine::Vector3::Zero());
    EXPECT_TRUE(logs.Has(engine::LogType::Log, "GetBestEscapePosition.bestNodeNull"));
}

// The target's own cell would be nearest at distance 0 but is blocked. The other three are each 1
// away, so the order of the given list decides: first (3,5), then (5,5) once an enemy stands on
// (3,5).
TEST(GridManagerTest, ClosestNodesSkipBlockedCellsAndKeepTheEarlierOnTies) {
    GridScene scene;
    scene.GenerateOpen();
    GridManager& grid = *scene.grid;
    engine::Vector3 target(4, 5, 0);
    std::vector<Node*> nodes{scene.At(3, 5), scene.At(5, 5), scene.At(4, 4), scene.At(4, 5)};
    scene.At(4, 5)->walkable = false;
    EXPECT_EQ(grid.GetNodeThatIsClosestToGivenTarget(nodes, target), scene.At(3, 5));
    scene.AddCharacter(false, 3, 5);
    EXPECT_EQ(grid.GetNodeThatIsClosestToGivenTarget(nodes, target), scene.At(5, 5));
    EXPECT_EQ(grid.GetNodeThatIsClosestToGivenTarget({}, target), nullptr);

    // Around (4,5): left holds the enemy, down is blocked.
    scene.At(4, 4)->walkable = false;
    EXPECT_EQ(Cells(grid.GetAvailableSurroundingCells(target, true)), (Cells2{{5, 5}, {4, 6}}));
    // With false, the diagonals follow the straight neighbours, upper pair first. GetNeighbors
    // puts the lower pair first, so the two orders are not interchangeable where ties go to the
    // earlier cell.
    EXPECT_EQ(Cells(grid.GetAvailableSurroundingCells(target, false)),
              (Cells2{{5, 5}, {4, 6}, {3, 6}, {5, 6}, {3, 4}, {5, 4}}));
    EXPECT_EQ(grid.SelectClosestValidNode(engine::Vector3(4, 2, 0), target, true), scene.At(5, 5));
}

TEST(GridManagerTest, ClosestFreeCellBesideATargetKeepsTheEarlierOnTies) {
    GridScene scene;
    scene.GenerateOpen();
    engine::Vector3 target(4, 5, 0);
    // Open, (4,4) would win outright at 2 rows from (4,2). Blocking it leaves the tie between left
    // and right.
    scene.At(4, 4)->walkable = false;
    // Left and right lie equally far from (4,2); left comes first.
    EXPECT_EQ(scene.grid->SelectClosestValidNode(engine::Vector3(4, 2, 0), target, true), scene.At(3, 5));
    EXPECT_EQ(scene.grid->SelectClosestValidNode(engine::Vector3(6, 5, 0), target, false), scene.At(5, 5));
    // This closes the last straight neighbours. The diagonals are still free, but the argument
    // true leaves them out, so the answer is null.
    for (auto [x, y] : Cells2{{3, 5}, {5, 5}, {4, 6}}) scene.At(x, y)->walkable = false;
    EXPECT_EQ(scene.grid->SelectClosestValidNode(engine::Vector3(4, 2, 0), target, true), nullptr);
}

// A diagonal step counts as one: from (4,4) to (8,3) the steps are 4 and 1, giving 4. Move range
// adds the two steps instead, so the two measures must not be mixed. The nodes have no world
// position, which shows that x and y alone are used.
TEST(GridManagerTest, GridDistanceIsTheLargerOfTheTwoSteps) {
    Node a(4, 4, {}, true);
    struct Case {
        int x, y, distance;
    } cases[] = {{4, 4, 0}, {5, 5, 1}, {4, 7, 3}, {1, 6, 3}, {8, 3, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(GridManager::GetGridDistanceBetweenTwoNodes(a, Node(c.x, c.y, {}, true)), c.distance);
}

TEST(GridManagerTest, RegisteredRuneOrSpellArmsTheGridUntilCleared) {
    GridScene scene;
    scene.GenerateOpen();
    EXPECT_FALSE(scene.grid->IsAttackableGridActivated());
    scene.grid->RegisterSpellToCastOnAttackableGridCellTap(std::make_shared<GameSpell>());
    EXPECT_TRUE(scene.grid->IsAttackableGridActivated());
    // The move range is drawn first so that (4,5) starts as "walk". Arming turns it to "lock", and
    // clearing must bring the earlier look back.
    scene.grid->ShowAccessibleCells(engine::Vector3(4, 4, 0), 0);
    scene.grid->ShowRuneAttackableCells();
    EXPECT_EQ(scene.At(4, 5)->gridCell->spriteRenderer->sprite(), "lock");
    scene.grid->ClearAttackableCells();
    EXPECT_FALSE(scene.grid->IsAttackableGridActivated());
    EXPECT_EQ(scene.At(4, 5)->gridCell->spriteRenderer->sprite(), "walk");

    // A new grid starts unarmed.
    scene.grid->RegisterSpellToCastOnAttackableGridCellTap(std::make_shared<GameSpell>());
    scene.grid->GenerateGrid();
    EXPECT_FALSE(scene.grid->IsAttackableGridActivated());
}

// What must be equal between two grids from one seed: walkability in x, then y order, and prop
// cells in placing order. Looks, such as the obstacle variant shown, are left out on purpose.
struct GridPicture {
    std::vector<bool> walkable;
    Cells2 props;
    friend bool operator==(const GridPicture&, const GridPicture&) = default;
};

GridPicture Picture(GridManager& grid) {
    GridPicture picture;
    for (auto& column : grid.grid)
        for (Node& node : column) picture.walkable.push_back(node.walkable);
    // Stores coordinates and not node pointers, so a picture can outlive the scene it was taken
    // from.
    for (auto& cell : grid.cellsWithProps) picture.props.push_back(Cell(cell->node));
    return picture;
}

// Draws that affect play must not depend on cosmetic ones. Otherwise a different number of
// variants or an extra visual draw would shift the sequence and change the grid for the same seed.
TEST(GridManagerTest, TheSameSeedBuildsTheSameGridWhateverTheCosmeticDraws) {
    GridPicture expected;
    {
        GridScene first;
        first.Generate(77);
        expected = Picture(*first.grid);
    }
    // Without props in the first grid, comparing the prop lists would prove nothing.
    ASSERT_FALSE(expected.props.empty());
    {
        // Other looks: fewer variants, extra cosmetic draws before the grid.
        GridScene second;
        second.grid->cellTemplate = testing::CellTemplate(1, 5);
        // Seeds directly instead of calling Generate, which seeds and builds in one go and leaves
        // no room for the 13 cosmetic draws in between.
        BattleRandom::Seed(77);
        for (int i = 0; i < 13; ++i) BattleRandom::Cosmetic().Value();
        second.grid->GenerateGrid();
        EXPECT_EQ(Picture(*second.grid), expected);
    }
    GridScene other;
    other.Generate(78);
    // A different seed must give a different picture; a grid that ignored its seed would pass the
    // comparison above.
    EXPECT_NE(Picture(*other.grid), expected);
}

}  // namespace
}  // namespace game
