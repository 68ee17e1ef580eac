// The grid's path search: the production search (a heap ordered by f, then by first entry into
// the open list) against the plain open list scanned in insertion order that it must match
// choice for choice. Each production run also reports "oracle/production", the oracle's time
// over its own on the same search.
#include "battle/pathfinding.h"
#include "tests/battle/grid_fixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>

namespace {

using game::GridManager;
using game::Node;
using game::testing::GridScene;

engine::Vector3 At(int x, int y) { return engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0); }

// Blocks every neighbour of (x, y), so a search for it explores all it can reach.
void WallIn(GridManager& grid, int x, int y) {
    grid.grid[x][y].walkable = true;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && x + dx >= 0 && y + dy >= 0 && x + dx < grid.width && y + dy < grid.height)
                grid.grid[x + dx][y + dy].walkable = false;
}

enum class Case { BattleBesideEnemy, BattleUnreachable, Open40, Open40Unreachable, Open100, Open100Unreachable };

struct Search {
    engine::Vector3 from;
    engine::Vector3 to;
};

// Builds the case's grid into the scene and gives the search to run on it.
Search Prepare(GridScene& scene, Case which) {
    GridManager& grid = *scene.grid;
    switch (which) {
        case Case::BattleBesideEnemy:
        case Case::BattleUnreachable: {
            scene.Generate(4242);
            scene.AddCharacter(true, 4, 3);
            for (int x = 3; x <= 5; ++x) scene.AddCharacter(false, x, 8);
            if (which == Case::BattleUnreachable) {
                WallIn(grid, 7, 26);
                return {At(4, 3), At(7, 26)};
            }
            Node* beside = grid.SelectClosestValidNode(At(4, 3), At(4, 8), true);
            return {At(4, 3), beside ? beside->worldPosition : At(4, 7)};
        }
        case Case::Open40:
        case Case::Open40Unreachable:
        case Case::Open100:
        case Case::Open100Unreachable: {
            int size = which == Case::Open40 || which == Case::Open40Unreachable ? 40 : 100;
            game::testing::FillPlainGrid(grid, size, size, 10, 7);
            grid.grid[0][0].walkable = true;
            grid.grid[size - 1][size - 1].walkable = true;
            if (which == Case::Open40Unreachable || which == Case::Open100Unreachable) WallIn(grid, size - 1, size - 1);
            return {At(0, 0), At(size - 1, size - 1)};
        }
    }
    return {};
}

using SearchFn = std::optional<std::vector<Node*>> (game::Pathfinding::*)(engine::Vector3, engine::Vector3);

// Average time of one search, over at least 50 ms of repeats.
double SecondsPerSearch(game::Pathfinding& pathfinding, SearchFn search, const Search& s) {
    auto begin = std::chrono::steady_clock::now();
    int repeats = 0;
    std::chrono::duration<double> spent{};
    do {
        benchmark::DoNotOptimize((pathfinding.*search)(s.from, s.to));
        ++repeats;
        spent = std::chrono::steady_clock::now() - begin;
    } while (spent.count() < 0.05 || repeats < 3);
    return spent.count() / repeats;
}

void Run(benchmark::State& state, Case which, bool production) {
    GridScene scene;
    Search search = Prepare(scene, which);
    game::Pathfinding& pathfinding = *scene.pathfinding;
    SearchFn fn = production ? &game::Pathfinding::FindPath : &game::Pathfinding::FindPathByLinearScan;
    for (auto _ : state) benchmark::DoNotOptimize((pathfinding.*fn)(search.from, search.to));
    if (production) {
        double oracle = SecondsPerSearch(pathfinding, &game::Pathfinding::FindPathByLinearScan, search);
        double own = SecondsPerSearch(pathfinding, &game::Pathfinding::FindPath, search);
        state.counters["oracle/production"] = own > 0 ? oracle / own : 0;
    }
}

#define PATH_BENCH(name, which)                                                           \
    void BM_Oracle_##name(benchmark::State& state) { Run(state, Case::which, false); }    \
    void BM_Production_##name(benchmark::State& state) { Run(state, Case::which, true); } \
    BENCHMARK(BM_Oracle_##name)->Unit(benchmark::kMicrosecond);                           \
    BENCHMARK(BM_Production_##name)->Unit(benchmark::kMicrosecond);

PATH_BENCH(Battle10x30_BesideEnemy, BattleBesideEnemy)
PATH_BENCH(Battle10x30_Unreachable, BattleUnreachable)
PATH_BENCH(Open40x40_CornerToCorner, Open40)
PATH_BENCH(Open40x40_Unreachable, Open40Unreachable)
PATH_BENCH(Open100x100_CornerToCorner, Open100)
PATH_BENCH(Open100x100_Unreachable, Open100Unreachable)

}  // namespace

BENCHMARK_MAIN();
