/*
 * Adds up the rarity bonuses of eight equipment slots field by field, skipping the slots that hold
 * none.
 */
#include "model/rarity_bonus_executor.h"

namespace game {

RarityBonus RarityBonusExecutor::GetTotalEqRarityBonus(
    const std::optional<RarityBonus>& weapon, const std::optional<RarityBonus>& armor,
    const std::optional<RarityBonus>& helmet, const std::optional<RarityBonus>& shield,
    const std::optional<RarityBonus>& legs, const std::optional<RarityBonus>& boots,
    const std::optional<RarityBonus>& ring, const std::optional<RarityBonus>& amulet) {
    RarityBonus total;
    // The list holds pointers so that no optional is copied; `*bonus` is the optional itself and
    // `(*bonus)->` reaches the bonus inside it.
    for (const auto* bonus : {&weapon, &armor, &helmet, &shield, &legs, &boots, &ring, &amulet}) {
        if (!*bonus) continue;
        total.extraExpPercent += (*bonus)->extraExpPercent;
        total.critChance += (*bonus)->critChance;
        total.lifeStealPercent += (*bonus)->lifeStealPercent;
        total.chainDamageChance += (*bonus)->chainDamageChance;
    }
    return total;
}

}  // namespace game
