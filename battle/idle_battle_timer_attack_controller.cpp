/*
 * Builds a battle state for the player and one for the given monster, then rolls single hits
 * between them; a further SetInfo replaces both states.
 */
#include "battle/idle_battle_timer_attack_controller.h"

#include "battle/battle_state_controller.h"
#include "battle/generate_battle_hit.h"

namespace game {

void IdleBattleTimerAttackController::SetInfo(const MonsterData& monster) {
    playerBattleState = BattleStateController::CreatePlayerBattleState();
    enemyBattleState = BattleStateController::CreateEnemyBattleState(monster, 0, false, 0, "");
}

BattleHit IdleBattleTimerAttackController::GetPlayerBattleHit(RandomSource& random) const {
    // With either state missing, a default hit is returned and `random` is not drawn from.
    if (!playerBattleState || !enemyBattleState) return {};
    return GenerateBattleHit::GetBattleHit(*playerBattleState, *enemyBattleState, DamageFactor::FullAttack, nullptr,
                                           nullptr, true, random);
}

}  // namespace game
