#include "battle/idle_battle_ai_decision_strategy_manager.h"

#include "battle/auto_battle_manager.h"
#include "battle/battle_character.h"
#include "battle/battle_random.h"
#include "battle/battle_state.h"
#include "battle/character_animator.h"
#include "battle/character_attack_controller.h"
#include "battle/character_base_controller.h"
#include "battle/idle_battle_manager.h"
#include "battle/main_battle_manager.h"
#include "engine/core/log.h"
#include "model/spell_database.h"

#include <string>

namespace game {

namespace {

CharacterBaseController* PlayerHub() {
    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    return autoBattle ? autoBattle->playerCharacterBaseController.get() : nullptr;
}

}  // namespace

bool IdleBattleAiDecisionStrategyManager::ShouldHeal() const {
    return playerBattleState && playerBattleState->GetCurrentHpPercentage() < GetHealThreshold();
}

float IdleBattleAiDecisionStrategyManager::GetHealThreshold() {
    MainBattleManager* battle = MainBattleManager::Instance();
    IdleBattleManager* idle = battle ? battle->idleBattleManager.get() : nullptr;
    switch (idle ? idle->healAt : 0) {
        case 1: return 20;
        case 2: return 40;
        case 3: return 60;
        case 4: return 80;
        default: return 40;
    }
}

bool IdleBattleAiDecisionStrategyManager::ShouldAttackBySpellOrRune() { return GetEnemyInRange() != nullptr; }

BattleCharacter* IdleBattleAiDecisionStrategyManager::GetEnemyInRange() {
    MainBattleManager* battle = MainBattleManager::Instance();
    AutoBattleManager* autoBattle = battle ? battle->autoBattleManager.get() : nullptr;
    BattleCharacter* nearest = autoBattle ? autoBattle->GetNearestTargetToPlayer() : nullptr;
    CharacterBaseController* player = PlayerHub();
    CharacterAttackController* attack = player ? player->characterAttackController.get() : nullptr;
    if (!nearest || !attack || !attack->IsValidDistanceToAttack(nearest->transform().position(), 0)) return nullptr;
    return nearest;
}

}  // namespace game
