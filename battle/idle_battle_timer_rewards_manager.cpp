#include "battle/idle_battle_timer_rewards_manager.h"

#include "engine/core/numbers.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/static_reward_formula.h"
#include "net/character_repository.h"

#include <exception>

namespace game {

namespace {

struct LevelRates {
    float exp;
    float gold;
};

// Experience and gold per second by level band; the fractions are the hourly amounts / 3600.
LevelRates RatesOfLevel(int level) {
    if (level <= 5) return {1.0f / 6.0f, 1.0f / 30.0f};
    if (level <= 10) return {0.25f, 0.05f};
    if (level <= 15) return {0.3f, 7.0f / 120.0f};
    if (level <= 20) return {0.35f, 1.0f / 15.0f};
    if (level <= 25) return {7.0f / 15.0f, 258.0f / 3600.0f};
    if (level <= 30) return {0.5f, 276.0f / 3600.0f};
    if (level <= 35) return {0.55f, 0.08f};
    if (level <= 40) return {7.0f / 12.0f, 1.0f / 12.0f};
    if (level <= 45) return {2.0f / 3.0f, 318.0f / 3600.0f};
    if (level <= 50) return {0.75f, 330.0f / 3600.0f};
    // The top band also pays the levels above 60, up to the cap: nothing there would make
    // the highest characters the only ones the timer does not pay.
    return {5.0f / 6.0f, 0.1f};
}

// rate × seconds as a single-precision product, truncated toward zero; saturated instead of
// wrapping when a reply's seconds carry it beyond the int range.
int Amount(float rate, float seconds) { return engine::SaturatingCast<int>(rate * seconds); }

}  // namespace

IdleBattleTimerRewardsPerSecond IdleBattleTimerRewardsManager::GetRewardPerSecond() {
    IdleBattleTimerRewardsPerSecond rates;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return rates;
    const LevelRates byLevel = RatesOfLevel(character->GetCurrentLevel());
    rates.exp = byLevel.exp;
    rates.gold = byLevel.gold;
    auto fighting = [] {
        const auto reward = StaticRewardFormula::GetFightingSkillHitsReward();
        return reward ? static_cast<float>(reward->first) : 0.0f;
    };
    const float shielding = static_cast<float>(StaticRewardFormula::GetShieldingHitsReward().first);
    switch (character->prof) {
        case CharacterProf::Knight:
            rates.fightingHits = fighting() / 600.0f;
            rates.shieldingHits = shielding / 600.0f;
            break;
        case CharacterProf::Archer:
            rates.fightingHits = fighting() / 720.0f;
            rates.shieldingHits = shielding / 900.0f;
            break;
        case CharacterProf::Druid:
        case CharacterProf::Sorcerer:
            rates.fightingHits = static_cast<float>(StaticRewardFormula::GetMagicSkillHitsReward().first) / 720.0f;
            rates.shieldingHits = shielding / 1800.0f;
            break;
        default: break;
    }
    return rates;
}

engine::Task<std::optional<IdleRewardResult>> IdleBattleTimerRewardsManager::ClaimIdleRewardResult() {
    std::exception_ptr failure;
    try {
        player_feedback::ShowGlobalLoader();
        auto reply = co_await CharacterRepository().ClaimIdleBattleTimer();
        player_feedback::HideGlobalLoader();
        if (!reply.success || !reply.data) co_return std::nullopt;
        const IdleBattleTimerRewardsPerSecond rates = GetRewardPerSecond();
        // A negative time away is no time away: it must not take anything back.
        const float seconds = static_cast<float>(reply.data->rewardSeconds > 0 ? reply.data->rewardSeconds : 0);
        IdleRewardResult result;
        result.gold = Amount(rates.gold, seconds);
        result.exp = Amount(rates.exp, seconds);
        result.fightingHits = Amount(rates.fightingHits, seconds);
        result.shieldingHits = Amount(rates.shieldingHits, seconds);
        result.humanReadableTimePassed = reply.data->humanReadableTimePassed;
        result.rewardsPerSecond = rates;
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    // Outside the handler: the toast and the loader may run code of their own.
    player_feedback::HideGlobalLoader();
    player_feedback::Toast("Something went wrong...", NotificationType::Error);
    std::rethrow_exception(failure);
}

}  // namespace game
