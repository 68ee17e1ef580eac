#pragma once
#include "model/rarity_bonus.h"

#include <optional>

namespace game {

// Sums and applies the rarity bonuses of worn items.
class RarityBonusExecutor {
public:
    // Each field summed over the given bonuses; an empty slot counts as zero.
    static RarityBonus GetTotalEqRarityBonus(const std::optional<RarityBonus>& weapon,
                                             const std::optional<RarityBonus>& armor,
                                             const std::optional<RarityBonus>& helmet,
                                             const std::optional<RarityBonus>& shield,
                                             const std::optional<RarityBonus>& legs,
                                             const std::optional<RarityBonus>& boots,
                                             const std::optional<RarityBonus>& ring,
                                             const std::optional<RarityBonus>& amulet);
};

}  // namespace game
