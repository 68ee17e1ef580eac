#pragma once

namespace game {

// What the idle battle timer earns the character each second.
struct IdleBattleRewardPerSecond {
    float exp = 0;
    float gold = 0;
    float fightingHits = 0;
    float shieldingHits = 0;
};

class IdleBattleTimerRewardsManager {
public:
    // Nothing until the idle battle's rates are built.
    static IdleBattleRewardPerSecond GetRewardPerSecond() { return {}; }
};

}  // namespace game
