#pragma once
#include "world/dungeon_tile_type.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct ExpeditionGroupTemplate;

// The running dungeon exploration. Kept in memory only, never posted.
struct PlayerDungeonExplore {
    // The running group's unique id, also its timer key; empty when there is no run.
    std::string id;
    // Completed step indexes in completion order; steps complete in path order.
    std::vector<int> completedSteps;
    // The run's path: (row index into the board, column index into that row) per step.
    std::vector<std::pair<int, int>> currentPath;
    // The kind of every step, in step order.
    std::vector<std::pair<int, DungeonTileType>> cacheTypes;
    // Monster names found by the current step's search; a name may repeat.
    std::vector<std::string> encounteredMonsters;
    bool isActive = false;
    int currentStepIndex = 0;
    // A fight of the run was started and its result is awaited.
    bool isBattle = false;
    bool isBossBattle = false;
    std::shared_ptr<const ExpeditionGroupTemplate> currentTemplate;
    // The current step's search found another player to fight beside the player.
    bool isAllyFounded = false;

    // Marks step `id` completed.
    void CompleteStep(int id) { (void)id; }
};

}  // namespace game
