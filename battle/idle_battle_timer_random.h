#pragma once
#include "engine/core/random.h"
#include "model/random_source.h"

#include <cstdint>

namespace game {

// The idle-battle timer's own draws (its monster, its hits, its miss effects). They decide
// nothing, so they stay out of the battle's streams and leave the shared generator alone after
// the seed.
class IdleBattleTimerRandom final : public RandomSource {
public:
    void Seed(uint32_t seed) { generator_.SetSeed(seed); }
    int Range(int min, int max) override { return generator_.Range(min, max); }
    float Range(float min, float max) override { return generator_.Range(min, max); }
    float Value() override { return generator_.Value(); }

private:
    engine::RandomGenerator generator_;
};

}  // namespace game
