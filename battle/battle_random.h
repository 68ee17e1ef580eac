#pragma once
#include "engine/core/random.h"
#include "model/random_source.h"

#include <cstdint>

namespace game {

// The battle's two random streams. Gameplay draws decide the outcome (grid, props, spawn cells,
// hits, rolls, AI and idle choices, loot); cosmetic draws only change looks and sounds, so adding
// or removing one never moves a gameplay draw. Both come from one battle seed, so a battle
// replays from its seed whatever else in the run drew from the engine's shared generator.
class BattleRandom {
public:
    static RandomSource& Gameplay();
    static RandomSource& Cosmetic();

    // Seeds both streams from one battle seed.
    static void Seed(uint64_t battleSeed);
    // The seed both streams were last seeded with.
    static uint64_t CurrentSeed();

    // The seed of the k-th battle (counted from 1) of a run started with `runSeed`.
    static uint64_t MakeBattleSeed(uint64_t runSeed, uint64_t battleNumber);

    // The run's seed; restarts the count of battles.
    static void SetRunSeed(uint64_t runSeed);
    static uint64_t RunSeed();
    // Counts one more battle of the run and gives its seed.
    static uint64_t NextBattleSeed();
};

}  // namespace game
