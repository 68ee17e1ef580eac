#pragma once
#include "engine/core/math.h"
#include "model/random_source.h"
#include "model/rarity.h"
#include "model/rarity_bonus.h"
#include "model/rarity_config.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The rarity tables and rolls: which rarity a drop gets for a monster power score, which effect a
// rarity may carry, and the prefix and colour of a rare item.
class RarityStatic {
public:
    // The full bonus values of each rarity; a rolled effect carries its key's full value.
    static const std::map<Rarity, RarityBonus>& RarityBonusesMap();
    // The three bands by monster power score, in order.
    static const std::vector<RarityConfig>& RarityConfigs();

    static Rarity RollRarity(float monsterPowerScore, RandomSource& random = EngineRandom());
    // An effect slug "key_value", or the empty text for no effect.
    static std::string RollSingleBonusSlug(Rarity rarity, RandomSource& random = EngineRandom());
    // The bonus a slug stands for; an empty bonus for an empty or malformed slug.
    static RarityBonus GetRarityEffect(std::string_view rarityEffectSlug);
    static std::string GetRarityEffectPrefix(const RarityBonus& bonus);
    // Grey for a value that is no rarity.
    static engine::Color GetRarityColor(Rarity rarity);
    static engine::Color GetRarityColor(int rarity) { return GetRarityColor(static_cast<Rarity>(rarity)); }
    // The first band holding the score; the last band when none does.
    static const RarityConfig& GetConfig(float score);
    static const std::map<Rarity, float>& GetRarityChances(float monsterPowerScore);
};

}  // namespace game
