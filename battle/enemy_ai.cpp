#include "battle/enemy_ai.h"

#include "battle/main_battle_manager.h"

namespace game {

void EnemyAi::OnTurnBegin() {
    MainBattleManager* battle = MainBattleManager::Instance();
    TurnBattleManager* turns = battle ? battle->turnBattleManager.get() : nullptr;
    if (!turns) return;
    // The turn is seen on the board for a moment before it passes; its serial keeps a late end
    // from ending the turn after it.
    uint64_t serial = turns->turnSerial;
    engine::Ref<TurnBattleManager> owner(turns);
    Invoke(
        [owner, serial] {
            if (TurnBattleManager* now = owner.get()) now->EndEnemyTurn(serial);
        },
        PassSeconds);
}

}  // namespace game
