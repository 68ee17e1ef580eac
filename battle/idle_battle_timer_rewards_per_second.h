#pragma once

namespace game {

// What the idle-battle timer pays the character for each second away.
struct IdleBattleTimerRewardsPerSecond {
    float exp = 0;
    float gold = 0;
    float fightingHits = 0;
    float shieldingHits = 0;
};

// The name some callers know the record by.
using IdleBattleRewardPerSecond = IdleBattleTimerRewardsPerSecond;

}  // namespace game
