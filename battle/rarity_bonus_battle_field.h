#pragma once
#include "battle/battle_hit.h"
#include "model/rarity_bonus.h"

#include <memory>
#include <vector>

namespace game {

class BattleCharacter;

// What the attacker's worn rarity effects do to a landed hit before it is dealt: a critical
// doubling, life steal, and chain damage to the enemies near the target.
class RarityBonusBattleField {
public:
    static constexpr float ChainRadius = 4.0f;
    static constexpr float ChainStepSeconds = 0.1f;

    // The hit is shared: chain hits run later and read its value as it is then.
    static void ExecuteInBattleField(const std::shared_ptr<BattleHit>& entryBattleHit, BattleCharacter* instigator,
                                     BattleCharacter* target);
    static void ExecCriticalHit(BattleHit& entryBattleHit, const RarityBonus& rarityBonus);
    static void ExecLifeSteal(const BattleHit& entryBattleHit, BattleCharacter* instigator,
                              const RarityBonus& rarityBonus);
    static void ExecChainDamage(const std::shared_ptr<BattleHit>& entryBattleHit, BattleCharacter* instigator,
                                BattleCharacter* target, const RarityBonus& rarityBonus);
    // The living non-ally enemy within 4 units nearest to the main target, earlier in the enemy
    // list on ties; none when there is none.
    static BattleCharacter* GetNearestTargetToTarget(BattleCharacter* mainTarget,
                                                     const std::vector<BattleCharacter*>& alreadyAffected);
};

}  // namespace game
