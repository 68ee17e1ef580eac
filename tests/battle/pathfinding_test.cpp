/*
 * Checks the grid's path search in two ways: against paths and costs worked out by hand, and
 * against the slower FindPathByLinearScan on many generated grids. A search writes its costs and
 * parents into the grid's nodes and leaves them there, so the hand-made cases build a new scene
 * when blocked cells must not carry over, and the comparison saves and restores the nodes between
 * its two searches. The smaller tests pin down the pieces the search is made of: the distance
 * measure, the choice of the next node and the walk back along the parents.
 */
#include "battle/pathfinding.h"

#include "tests/battle/grid_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::Cells;
using testing::GridScene;
using Cells2 = std::vector<std::pair<int, int>>;

// Cell (x, y) has its centre at world position (x, y, 0), so cell numbers can be used directly as
// positions.
engine::Vector3 At(int x, int y) { return engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0); }

// Paths leave out the start and include the target. From (4,4) to (5,6) either order of one
// straight and one diagonal step costs 24, so the expected path fixes the tie-break. Around the
// blocked (4,5) the cost is 14 + 10 + 14 = 38 on both sides, and the side with the lower x wins.
TEST(PathfindingTest, ExamplePathsOnAnOpenGrid) {
    struct Case {
        const char* what;
        std::pair<int, int> from, to;
        Cells2 blocked;
        Cells2 path;
    } cases[] = {
        {"straight step first on equal cost", {4, 4}, {5, 6}, {}, {{4, 5}, {5, 6}}},
        {"diagonal rather than a detour", {4, 4}, {6, 6}, {}, {{5, 5}, {6, 6}}},
        {"around a blocked cell", {4, 4}, {4, 7}, {{4, 5}}, {{3, 5}, {3, 6}, {4, 7}}},
        {"diagonal between two blocked cells", {4, 4}, {5, 5}, {{5, 4}, {4, 5}}, {{5, 5}}},
        {"along a row", {2, 10}, {6, 10}, {}, {{3, 10}, {4, 10}, {5, 10}, {6, 10}}},
    };
    for (const auto& c : cases) {
        // A new scene for every case keeps the blocked cells of one case out of the next.
        GridScene scene;
        scene.GenerateOpen();
        for (auto [x, y] : c.blocked) scene.At(x, y)->walkable = false;
        auto path = scene.pathfinding->FindPath(At(c.from.first, c.from.second), At(c.to.first, c.to.second));
        ASSERT_TRUE(path.has_value()) << c.what;
        EXPECT_EQ(Cells(*path), c.path) << c.what;
    }
}

// An unreachable target gives no value at all, which callers must tell apart from the empty path
// of a search that is already at its goal.
TEST(PathfindingTest, NoPathToCellsThatCannotBeEntered) {
    GridScene scene;
    scene.GenerateOpen();
    scene.At(6, 6)->walkable = false;
    scene.AddCharacter(false, 4, 8);
    scene.AddCharacter(true, 4, 4);
    // (8,20) walled in by its neighbours.
    for (auto [x, y] : Cells2{{7, 19}, {8, 19}, {7, 20}, {7, 21}, {8, 21}}) scene.At(x, y)->walkable = false;
    struct Case {
        const char* what;
        engine::Vector3 to;
    } cases[] = {
        {"outside the grid", At(4, 31)}, {"left of the grid", engine::Vector3(-0.6f, 5, 0)},
        {"an obstacle", At(6, 6)},       {"a character's cell", At(4, 8)},
        {"a border cell", At(0, 5)},     {"an enclosed cell", At(8, 20)},
    };
    for (const auto& c : cases) EXPECT_FALSE(scene.pathfinding->FindPath(At(4, 4), c.to).has_value()) << c.what;
    EXPECT_FALSE(scene.pathfinding->FindPath(At(4, 40), At(4, 6)).has_value()) << "start outside";
}

// Positions are rounded to the nearest cell: (4.3, 3.8) falls in (4,4), the start itself. The
// result has a value but no steps. By the same rounding, -0.6 above lands left of the grid.
TEST(PathfindingTest, SameCellGivesAnEmptyPath) {
    GridScene scene;
    scene.GenerateOpen();
    auto path = scene.pathfinding->FindPath(At(4, 4), engine::Vector3(4.3f, 3.8f, 0));
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->empty());
}

// The character on (4,5) closes the straight way, so the path takes two diagonals for 28. Passing
// on the right would cost the same; the left side wins the tie.
TEST(PathfindingTest, PathsWalkAroundCharactersAndStopBesideThem) {
    GridScene scene;
    scene.GenerateOpen();
    scene.AddCharacter(false, 4, 5);
    auto path = scene.pathfinding->FindPath(At(4, 4), At(4, 6));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(Cells(*path), (Cells2{{3, 5}, {4, 6}}));

    // Walking to a free cell beside the enemy ends there, never on the enemy.
    Node* beside = scene.grid->SelectClosestValidNode(At(4, 2), At(4, 5), true);
    ASSERT_NE(beside, nullptr);
    auto approach = scene.pathfinding->FindPath(At(4, 2), beside->worldPosition);
    ASSERT_TRUE(approach.has_value());
    EXPECT_EQ(Cells(*approach), (Cells2{{4, 3}, {4, 4}}));
}

// Costs left by an earlier search are imitated with 540 and 77. If the start kept its 540, every
// cost along the path would be too high; it must be reset to 0, with an estimate of 3 x 10 = 30 to
// the target.
TEST(PathfindingTest, EachSearchCostsFromItsOwnStart) {
    GridScene scene;
    scene.GenerateOpen();
    Node* start = scene.At(4, 4);
    start->gCost = 540;
    start->hCost = 77;
    auto path = scene.pathfinding->FindPath(At(4, 4), At(4, 7));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(start->gCost, 0);
    EXPECT_EQ(start->hCost, 30);
    std::vector<int> costs;
    for (Node* node : *path) costs.push_back(node->gCost);
    EXPECT_EQ(costs, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(path->back()->hCost, 0);

    // A second search from the far end leaves the same kind of costs.
    auto back = scene.pathfinding->FindPath(At(4, 7), At(4, 4));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(scene.At(4, 7)->gCost, 0);
    EXPECT_EQ(back->back()->gCost, 30);
}

// Diagonal steps cost 14 and straight ones 10, with as many diagonals as the shorter side allows.
// From (4,4) to (1,8) the offsets are 3 and 4, so 3 x 14 + 10 = 52. The measure must be the same
// in both directions.
TEST(PathfindingTest, DistanceMeasures) {
    struct Case {
        int x, y, cost;
    } cases[] = {{4, 4, 0}, {5, 4, 10}, {4, 3, 10}, {5, 5, 14}, {6, 6, 28}, {5, 6, 24}, {7, 5, 34}, {1, 8, 52}};
    Node from(4, 4, {}, true);
    for (const auto& c : cases) {
        Node to(c.x, c.y, {}, true);
        EXPECT_EQ(Pathfinding::GetDistance(from, to), c.cost) << c.x << "," << c.y;
        EXPECT_EQ(Pathfinding::GetDistance(to, from), c.cost) << c.x << "," << c.y;
    }
}

// On equal sums the node that comes first in the list is taken, and a lower estimate does not
// help. With b's estimate at 9 its sum is 29, and it wins although it stands last.
TEST(PathfindingTest, LowestFCostPrefersTheEarliestOnTies) {
    Node a(1, 1, {}, true), b(2, 2, {}, true), c(3, 3, {}, true);
    a.gCost = 10, a.hCost = 20;  // 30
    b.gCost = 20, b.hCost = 10;  // 30, lower h breaks no tie
    c.gCost = 14, c.hCost = 20;  // 34
    EXPECT_EQ(Pathfinding::GetNodeWithLowestFCost({&c, &a, &b}), &a);
    EXPECT_EQ(Pathfinding::GetNodeWithLowestFCost({&c, &b, &a}), &b);
    b.hCost = 9;
    EXPECT_EQ(Pathfinding::GetNodeWithLowestFCost({&c, &a, &b}), &b);
}

// The walk goes backwards from the end, so the result has to be turned round. When start and end
// are the same node it stops at once and gives an empty path.
TEST(PathfindingTest, RetraceFollowsParentsWithoutTheStart) {
    Node start(0, 0, {}, true), middle(1, 1, {}, true), end(2, 1, {}, true);
    middle.parent = &start;
    end.parent = &middle;
    EXPECT_EQ(Pathfinding::RetracePath(&start, &end), (std::vector<Node*>{&middle, &end}));
    EXPECT_TRUE(Pathfinding::RetracePath(&start, &start).empty());
}

// What a search leaves on the grid: every node's costs and parent.
struct Trace {
    std::vector<int> costs;
    std::vector<const Node*> parents;
    friend bool operator==(const Trace&, const Trace&) = default;
};

// Values are gathered in a fixed order, column by column, so two traces compare position by
// position. Parents are compared as addresses, which works only for two searches on the same grid
// object.
Trace TraceOf(GridManager& grid) {
    Trace trace;
    for (auto& column : grid.grid) {
        for (Node& node : column) {
            trace.costs.push_back(node.gCost);
            trace.costs.push_back(node.hCost);
            trace.parents.push_back(node.parent);
        }
    }
    return trace;
}

// Writes the saved values into the existing nodes instead of swapping the grid, because the
// parents are pointers to those nodes and the traces compare their addresses.
void Restore(GridManager& grid, const std::vector<std::vector<Node>>& saved) {
    for (size_t x = 0; x < saved.size(); ++x) {
        for (size_t y = 0; y < saved[x].size(); ++y) {
            grid.grid[x][y].gCost = saved[x][y].gCost;
            grid.grid[x][y].hCost = saved[x][y].hCost;
            grid.grid[x][y].parent = saved[x][y].parent;
        }
    }
}

// Runs both searches from the same node contents and demands the same path and the same costs and
// parents on the whole grid. A failed ASSERT leaves this helper but not the calling test, which
// goes on with its next grid.
void CompareSearches(GridScene& scene, engine::RandomGenerator& random, int searches) {
    GridManager& grid = *scene.grid;
    for (int i = 0; i < searches; ++i) {
        // The ends are drawn without regard to obstacles or characters, so searches that find no
        // path are compared as well.
        engine::Vector3 from = At(random.Range(0, grid.width), random.Range(0, grid.height));
        engine::Vector3 to = At(random.Range(0, grid.width), random.Range(0, grid.height));
        // Taken before the first search, so the second starts from the same leftovers. Nothing is
        // cleared between rounds, and later searches therefore also run on used nodes.
        std::vector<std::vector<Node>> before = grid.grid;
        auto oracle = scene.pathfinding->FindPathByLinearScan(from, to);
        Trace oracleTrace = TraceOf(grid);
        Restore(grid, before);
        auto fast = scene.pathfinding->FindPath(from, to);
        ASSERT_EQ(fast.has_value(), oracle.has_value()) << grid.width << "x" << grid.height << " search " << i;
        // Equal has_value results were asserted just before, so a path from the linear scan
        // guarantees that the other one can be read too.
        if (oracle) ASSERT_EQ(Cells(*fast), Cells(*oracle)) << grid.width << "x" << grid.height << " search " << i;
        ASSERT_EQ(TraceOf(grid), oracleTrace) << grid.width << "x" << grid.height << " search " << i;
    }
}

// Equal costs are common on a grid, so matching lengths would not be enough; the heap must break
// ties as the scan does. The fixed seed 2024 makes the 12 x 40 and 3 x 4 x 15 searches, 660 in
// all, the same on every run.
TEST(PathfindingTest, HeapSearchChoosesExactlyAsTheLinearScan) {
    engine::RandomGenerator random(2024);
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        GridScene scene;
        scene.Generate(seed);
        // Characters on the spawn cells, as in a battle.
        scene.AddCharacter(true, 4, 3);
        for (auto [x, y] : Cells2{{3, 8}, {4, 8}, {5, 8}}) scene.AddCharacter(false, x, y);
        CompareSearches(scene, random, 40);
    }
    struct Size {
        int width, height, obstaclePercent;
    } sizes[] = {{40, 40, 10}, {25, 60, 30}, {17, 17, 45}};
    for (const auto& size : sizes) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            GridScene scene;
            testing::FillPlainGrid(*scene.grid, size.width, size.height, size.obstaclePercent, seed);
            CompareSearches(scene, random, 15);
        }
    }
}

}  // namespace
}  // namespace game
