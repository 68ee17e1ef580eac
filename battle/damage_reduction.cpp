#include "battle/damage_reduction.h"

#include "battle/battle_hit.h"
#include "engine/core/numbers.h"
#include "model/game_item.h"
#include "model/player_item.h"

namespace game {

bool DamageReduction::ShouldConsumeCharge() const {
    return playerItem && playerItem->gameItem() && playerItem->gameItem()->charges > 0;
}

void DamageReduction::ApplyDamageReduction(BattleHit& hit) const {
    // The charge goes before the element is looked at: every hit that reaches a charged item
    // wears it, whether or not this item absorbs that element.
    if (ShouldConsumeCharge()) {
        if (playerItem->charges <= 0) return;
        playerItem->charges -= 1;
        if (playerItem->charges == 0) playerItem->isUsedByCharges = true;
    }

    int percentage = 0;
    if (hit.element == "melee") {
        percentage = physical;
    } else if (hit.element == "poison" || hit.element == "earth") {
        percentage = earth;
    } else if (hit.element == "energy") {
        percentage = energy;
    } else if (hit.element == "fire") {
        percentage = fire;
    } else {
        return;
    }
    if (percentage == 0) return;

    float value = static_cast<float>(hit.value);
    float reduced = value + (static_cast<float>(percentage) / -100.0f) * value;
    hit.value = engine::RoundHalfEven(static_cast<double>(reduced));
}

}  // namespace game
