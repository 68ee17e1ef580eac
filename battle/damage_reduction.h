#pragma once
#include <memory>

namespace game {

struct BattleHit;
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

    // Takes the item's charge (a used-up item absorbs nothing), then lowers the hit by the
    // percentage its element selects.
    void ApplyDamageReduction(BattleHit& hit) const;
    // The item is a charged one: every reduction it applies costs a charge.
    bool ShouldConsumeCharge() const;
};

}  // namespace game
