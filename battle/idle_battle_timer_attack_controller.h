#pragma once
#include "battle/battle_hit.h"
#include "battle/battle_state.h"
#include "engine/core/component.h"
#include "model/monster_data.h"
#include "model/random_source.h"

#include <memory>

namespace game {

// The idle-battle timer's two fighters as combatants, so the show's hits look like the
// character's real ones. Nothing it computes is applied.
class IdleBattleTimerAttackController : public engine::Component {
public:
    std::shared_ptr<BattleState> playerBattleState;
    std::shared_ptr<BattleState> enemyBattleState;

    void SetInfo(const MonsterData& monster);
    // The character's full attack on the monster, without statuses or dodging; a missed hit
    // before SetInfo.
    BattleHit GetPlayerBattleHit(RandomSource& random) const;
};

}  // namespace game
