#pragma once
#include "battle/idle_battle_ai_decision_strategy_manager.h"
#include "engine/core/component.h"

#include <memory>

namespace game {

// Idle play of a battle: whether the battle plays itself, and the four options of the idle
// panel, which mirror the character's battle configuration.
class IdleBattleManager : public engine::Component {
public:
    // The battle is played automatically: no move range is shown, waits are shorter.
    bool isIdleBattle = false;
    // After each attack the character dashes away from the enemies.
    bool useRunOut = false;
    // The character approaches and steps aside only on the four cells in line with its target.
    bool useFaceToEnemy = false;
    // After each attack the character steps onto a pick-up prop in reach.
    bool useLoot = false;
    // The heal threshold step, 1 to 4 (20 % to 80 % of maximum HP).
    int healAt = 1;
    std::unique_ptr<IdleBattleAiDecisionStrategyManager> battleAiDecisionStrategyManager;

    // At the begin of every battle: the options from the character's battle configuration and
    // a new strategy for the player's state.
    void Initialize();
    // Chooses and uses one battle-bar action.
    void TryToUseBattleBar();
    void InvokeMultiActionButtonTap();
    // A random mana potion of the battle bar, when there is one.
    void TryToUseManaPotionFromBattleBar();
};

}  // namespace game
