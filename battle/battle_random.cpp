#include "battle/battle_random.h"

namespace game {

namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

class StreamSource final : public RandomSource {
public:
    int Range(int min, int max) override { return generator.Range(min, max); }
    float Range(float min, float max) override { return generator.Range(min, max); }
    float Value() override { return generator.Value(); }

    engine::RandomGenerator generator;
};

struct BattleStreams {
    // Seeded like the battle of seed 0, so a draw before the first set-up is still defined.
    BattleStreams() { Reseed(0); }

    void Reseed(uint64_t battleSeed) {
        seed = battleSeed;
        // The two streams take different derivations of the one seed, so they never run in step.
        gameplay.generator.SetSeed(static_cast<uint32_t>(Mix(battleSeed * 2)));
        cosmetic.generator.SetSeed(static_cast<uint32_t>(Mix(battleSeed * 2 + 1)));
    }

    StreamSource gameplay;
    StreamSource cosmetic;
    uint64_t seed = 0;
    uint64_t runSeed = 0;
    uint64_t battleCount = 0;
};

BattleStreams& Streams() {
    static BattleStreams streams;
    return streams;
}

}  // namespace

RandomSource& BattleRandom::Gameplay() { return Streams().gameplay; }
RandomSource& BattleRandom::Cosmetic() { return Streams().cosmetic; }

void BattleRandom::Seed(uint64_t battleSeed) { Streams().Reseed(battleSeed); }

uint64_t BattleRandom::CurrentSeed() { return Streams().seed; }

uint64_t BattleRandom::MakeBattleSeed(uint64_t runSeed, uint64_t battleNumber) {
    return Mix(Mix(runSeed) ^ battleNumber);
}

void BattleRandom::SetRunSeed(uint64_t runSeed) {
    Streams().runSeed = runSeed;
    Streams().battleCount = 0;
}

uint64_t BattleRandom::RunSeed() { return Streams().runSeed; }

uint64_t BattleRandom::NextBattleSeed() {
    BattleStreams& s = Streams();
    return MakeBattleSeed(s.runSeed, ++s.battleCount);
}

}  // namespace game
