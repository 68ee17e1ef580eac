#pragma once
#include "model/random_source.h"

#include <memory>
#include <vector>

namespace game {

class AttackControl;
class BattleCharacter;
class BattleState;

// Chooses the idle player's battle-bar action of a turn: a heal when the player's HP is below
// the threshold, otherwise an attack spell or rune when an enemy is within attack distance.
class IdleBattleAiDecisionStrategyManager {
public:
    explicit IdleBattleAiDecisionStrategyManager(std::shared_ptr<BattleState> playerBattleState)
        : playerBattleState(std::move(playerBattleState)) {}

    std::shared_ptr<BattleState> playerBattleState;
    // Where the picks and the 50 % draws come from; null: the battle's gameplay stream.
    RandomSource* random = nullptr;

    void MakeAndCallDecision(const std::vector<AttackControl*>& potions, const std::vector<AttackControl*>& spells,
                             const std::vector<AttackControl*>& runes);
    // The player's HP percentage strictly below the threshold.
    bool ShouldHeal() const;
    // The threshold (per cent of maximum HP) of the idle manager's `healAt`: 1 to 4 give 20 to
    // 80; any other value 40.
    static float GetHealThreshold();
    bool ShouldAttackBySpellOrRune();
    // The nearest target when it is within the player's attack distance, else none.
    BattleCharacter* GetEnemyInRange();
    static std::vector<AttackControl*> GetHealingSpellRunes(const std::vector<AttackControl*>& runes);
    static std::vector<AttackControl*> GetAttackSpellRunes(const std::vector<AttackControl*>& runes);
    static std::vector<AttackControl*> GetHealingPotionsControls(const std::vector<AttackControl*>& potions);
    static std::vector<AttackControl*> GetHealingSpellControls(const std::vector<AttackControl*>& spells);
    static std::vector<AttackControl*> GetAttackSpellControls(const std::vector<AttackControl*>& spells);
    void UseItem(AttackControl* control);
    void CastSpell(AttackControl* control);
};

}  // namespace game
