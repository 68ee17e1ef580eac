/*
 * Turns a monster's power score into a rarity, and a rarity into a bonus effect. The score selects
 * one band of chances, a cumulative roll over that band yields the rarity, and a separate roll may
 * give one effect, written as a slug of key and value. GetRarityEffect reads such a slug back into
 * a bonus, from which the name prefix is chosen. The tables are function-local statics, built on
 * first use and shared by later calls.
 */
#include "model/rarity_static.h"

#include <charconv>
#include <limits>
#include <utility>

namespace game {

namespace {

// These keys are both written into slugs and compared when slugs are read. None may contain '_',
// because the first one in a slug ends the key.
constexpr const char* kExtraExp = "extraExpPercent";
constexpr const char* kCrit = "critChance";
constexpr const char* kLifeSteal = "lifeStealPercent";
constexpr const char* kChain = "chainDamageChance";

// A decimal integer with an optional sign, wholly consumed and within 32 bits.
bool ParseDecimalInt(std::string_view text, int& value) {
    // from_chars accepts a leading minus but no plus, so one plus is removed first. "+5" reads as
    // 5, while "5x" fails because text is left over.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

}  // namespace

const std::map<Rarity, RarityBonus>& RarityStatic::RarityBonusesMap() {
    static const std::map<Rarity, RarityBonus> map = {
        {Rarity::Common, {0, 0, 0, 0}},    {Rarity::Uncommon, {1, 2, 0, 0}},   {Rarity::Rare, {2, 3, 1, 0}},
        {Rarity::Epic, {3, 5, 2, 0}},      {Rarity::Legendary, {4, 10, 5, 3}}, {Rarity::Mythic, {5, 15, 8, 6}},
    };
    return map;
}

const std::vector<RarityConfig>& RarityStatic::RarityConfigs() {
    using enum Rarity;
    // A range includes its lower bound and excludes its upper one, so a score of 200 falls in the
    // second band. The chances of each band add up to 100, which the roll relies on.
    static const std::vector<RarityConfig> configs = {
        {0, 200, {{Common, 97}, {Uncommon, 2}, {Rare, 0.6f}, {Epic, 0.3f}, {Legendary, 0.1f}, {Mythic, 0}}},
        {200, 500, {{Common, 85}, {Uncommon, 8}, {Rare, 4}, {Epic, 2}, {Legendary, 0.9f}, {Mythic, 0.1f}}},
        {500, std::numeric_limits<float>::max(),
         {{Common, 65}, {Uncommon, 15}, {Rare, 10}, {Epic, 5}, {Legendary, 3}, {Mythic, 2}}},
    };
    return configs;
}

const RarityConfig& RarityStatic::GetConfig(float score) {
    const auto& configs = RarityConfigs();
    for (const RarityConfig& config : configs) {
        if (config.IsInRange(score)) return config;
    }
    return configs.back();
}

const std::map<Rarity, float>& RarityStatic::GetRarityChances(float monsterPowerScore) {
    return GetConfig(monsterPowerScore).Chances;
}

Rarity RarityStatic::RollRarity(float monsterPowerScore, RandomSource& random) {
    const auto& chances = GetRarityChances(monsterPowerScore);
    float roll = random.Range(0.0f, 100.0f);
    float sum = 0;
    // In the first band the sums run 97, 99, 99.6 and so on, so a roll of 98 passes Common and
    // stops at Uncommon.
    for (const auto& [rarity, chance] : chances) {
        sum += chance;
        if (roll <= sum) return rarity;
    }
    // Float rounding can leave the sum just below 100, so a roll at the very top may match no
    // entry.
    return Rarity::Common;
}

std::string RarityStatic::RollSingleBonusSlug(Rarity rarity, RandomSource& random) {
    if (random.Value() < 0.5f) return "";
    auto found = RarityBonusesMap().find(rarity);
    if (found == RarityBonusesMap().end()) return "";
    const RarityBonus& bonus = found->second;
    std::vector<std::pair<const char*, int>> candidates;
    // Only keys with a positive value can be drawn: Rare has three candidates, Common has none and
    // so never gets an effect.
    for (auto candidate : {std::pair{kExtraExp, bonus.extraExpPercent}, std::pair{kCrit, bonus.critChance},
                           std::pair{kLifeSteal, bonus.lifeStealPercent}, std::pair{kChain, bonus.chainDamageChance}}) {
        if (candidate.second > 0) candidates.push_back(candidate);
    }
    if (candidates.empty()) return "";
    const auto& [key, value] = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    // An Epic roll that lands on the crit key gives "critChance_5".
    return std::string(key) + "_" + std::to_string(value);
}

RarityBonus RarityStatic::GetRarityEffect(std::string_view rarityEffectSlug) {
    RarityBonus bonus;
    size_t split = rarityEffectSlug.find('_');
    if (split == std::string_view::npos) return bonus;
    std::string_view key = rarityEffectSlug.substr(0, split);
    std::string_view rest = rarityEffectSlug.substr(split + 1);
    // Text after a second '_' is ignored, so "critChance_5_x" still gives 5. Without a second one,
    // find returns npos and substr keeps the whole rest.
    std::string_view valueText = rest.substr(0, rest.find('_'));
    int value = 0;
    if (!ParseDecimalInt(valueText, value)) return bonus;
    if (key == kExtraExp) bonus.extraExpPercent = value;
    else if (key == kCrit) bonus.critChance = value;
    else if (key == kLifeSteal) bonus.lifeStealPercent = value;
    else if (key == kChain) bonus.chainDamageChance = value;
    return bonus;
}

std::string RarityStatic::GetRarityEffectPrefix(const RarityBonus& bonus) {
    // The order decides the prefix when several fields are positive: chain damage comes first and
    // experience last.
    if (bonus.chainDamageChance > 0) return "Chained";
    if (bonus.lifeStealPercent > 0) return "Vampiric";
    if (bonus.critChance > 0) return "Deadly";
    if (bonus.extraExpPercent > 0) return "Wise";
    return "";
}

engine::Color RarityStatic::GetRarityColor(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return {0.8f, 0.84f, 0.88f, 1};
        case Rarity::Uncommon: return {0.2f, 1.0f, 0.2f, 1};
        case Rarity::Rare: return {0.2f, 0.6f, 1.0f, 1};
        case Rarity::Epic: return {0.8f, 0.2f, 1.0f, 1};
        case Rarity::Legendary: return {1.0f, 0.85f, 0.0f, 1};
        case Rarity::Mythic: return {1.0f, 0.5f, 0.0f, 1};
    }
    // The int overload casts without a check, so a value outside the enum can arrive here.
    return {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace game
