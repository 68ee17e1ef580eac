/*
 * Draws the rewards of an offer when it is constructed; they are plain values afterwards, so
 * copies of the offer keep the same rewards.
 */
#include "world/tavern_quest.h"

#include "engine/core/log.h"
#include "model/static_reward_formula.h"

namespace game {

TavernQuest::TavernQuest(TavernQuestType questType, RandomSource& random) : type(questType) {
    if (auto monster = StaticRewardFormula::GetMonsterDataByPlayerLevel()) {
        // A reference monster worth 35 experience gives 350; without one, exp stays 0 and the
        // quest can still be offered.
        exp = 10 * monster->exp;
    } else {
        engine::Log::Warning("No reference monster for the character's level; the tavern quest gives no experience");
    }
    soulPoints = random.Range(4, 12);
    std::pair<int, float> reward{0, 0.0f};
    switch (type) {
        case TavernQuestType::Magic: reward = StaticRewardFormula::GetMagicSkillHitsReward(); break;
        case TavernQuestType::Fighting:
            reward = StaticRewardFormula::GetFightingSkillHitsReward().value_or(std::pair<int, float>{0, 0.0f});
            break;
        case TavernQuestType::Shielding: reward = StaticRewardFormula::GetShieldingHitsReward(); break;
    }
    value = reward.first;
    percentToShow = reward.second;
}

}  // namespace game
