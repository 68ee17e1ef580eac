#pragma once
#include <memory>

namespace game {

class PlayerItem;

// One equipped item's absorb percentages, applied to hits that land on a player.
struct DamageReduction {
    // The item it came from; charged items pay a charge per applied reduction.
    std::shared_ptr<PlayerItem> playerItem;
    int physical = 0;
    // Carried, though no element selects it.
    int magical = 0;
    int energy = 0;
    int fire = 0;
    int earth = 0;
};

}  // namespace game
