#pragma once
#include "battle/idle_battle_timer_rewards_per_second.h"
#include "battle/idle_reward_result.h"
#include "engine/core/task.h"

#include <optional>

namespace game {

// Turns the idle time the server pays for into experience, gold and skill progress. Callers
// make one per claim.
class IdleBattleTimerRewardsManager {
public:
    // The rates of the current character's level and class; all zero without a character.
    static IdleBattleTimerRewardsPerSecond GetRewardPerSecond();

    // Claims the idle time under the global loader. None when the server refuses or sends no
    // data; an exception on the way shows "Something went wrong..." and reaches the caller.
    engine::Task<std::optional<IdleRewardResult>> ClaimIdleRewardResult();
};

}  // namespace game
