#pragma once
#include "model/rarity.h"

#include <map>

namespace game {

// One chance band: the rarity chances, in percent, of the drops of monsters in a score range.
struct RarityConfig {
    float MinScore = 0;
    float MaxScore = 0;
    // Ordered by rarity, which is the order a roll walks them.
    std::map<Rarity, float> Chances;

    bool IsInRange(float score) const { return MinScore <= score && score < MaxScore; }
};

}  // namespace game
