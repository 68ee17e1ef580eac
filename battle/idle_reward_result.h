#pragma once
#include "battle/idle_battle_timer_rewards_per_second.h"

#include <string>

namespace game {

// One claim of the idle-battle timer: the amounts credited, the time away as the server words
// it, and the rates they were computed with.
struct IdleRewardResult {
    int gold = 0;
    int exp = 0;
    int fightingHits = 0;
    int shieldingHits = 0;
    std::string humanReadableTimePassed;
    IdleBattleTimerRewardsPerSecond rewardsPerSecond;
};

}  // namespace game
