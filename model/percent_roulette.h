#pragma once
#include "model/random_source.h"

namespace game {

class PercentRoulette {
public:
    // True when a uniform draw from [0, 1] lies below percent / 100: never for 0, and for 100
    // always except on a draw of exactly 1.
    static bool Exec(float percent, RandomSource& random = EngineRandom()) { return random.Value() < percent / 100.0f; }
};

}  // namespace game
