#include "battle/enemy_ai.h"

#include "battle/main_battle_manager.h"

namespace game {

void EnemyAi::OnTurnBegin() {
    MainBattleManager* battle = MainBattleManager::Instance();
    if (TurnBattleManager* turns = battle ? battle->turnBattleManager.get() : nullptr) turns->EndEnemyTurn();
}

}  // namespace game
