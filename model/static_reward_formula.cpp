/*
 * Sizes skill rewards as a share of the required points and picks a reference monster for a
 * character level. The forms that take numbers do the calculation; those without arguments read
 * the current character and pass its level, skills and class on to them. Shares shrink as a skill
 * rises, since the tier tables give less at each step. A reward pairs the amount with the same
 * share in percent.
 */
#include "model/static_reward_formula.h"

#include "engine/core/numbers.h"
#include "model/base_formulas.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_item.h"

#include <cmath>

namespace game {

namespace {

// A bound belongs to the next tier: level 9 gives 0.4 and level 10 gives 0.2.
float ShareByTier(int level) {
    if (level < 10) return 0.4f;
    if (level < 20) return 0.2f;
    if (level < 30) return 0.1f;
    if (level < 50) return 0.05f;
    return 0.02f;
}

// The product is taken in float and converted last, because the magic cost is a power of the magic
// level and can pass the range of int.
int TruncatedShare(float share, float amount) { return engine::SaturatingCast<int>(share * amount); }

}  // namespace

// The bounds are tested in rising order and the first match wins: level 9 gives Orc, level 10
// Dread Eye. Zero and negative levels give Rat, and 110 upwards gives Demon. The text is also the
// key for the monster database lookup, so a name changed here must exist there.
std::string StaticRewardFormula::GetMonsterNameByPlayerLevel(int level) {
    if (level < 3) return "Rat";
    if (level < 5) return "Spider";
    if (level < 7) return "Troll";
    if (level < 10) return "Orc";
    if (level < 15) return "Dread Eye";
    if (level < 20) return "Ghoul";
    if (level < 25) return "Crypt Shambler";
    if (level < 30) return "Demon Skeleton";
    if (level < 35) return "Vampire";
    if (level < 40) return "Dragon";
    if (level < 45) return "Ancient Worm";
    if (level < 50) return "Giant Worm";
    if (level < 55) return "Hero";
    if (level < 85) return "Dragon Lord";
    if (level < 110) return "Warlock";
    return "Demon";
}

std::shared_ptr<const MonsterData> StaticRewardFormula::GetMonsterDataByPlayerLevel(int level) {
    MonsterDatabase* database = MonsterDatabase::Instance();
    if (!database) return nullptr;
    return database->GetMonsterByName(GetMonsterNameByPlayerLevel(level));
}

// Weapon skills have their own, more generous start than ShareByTier: 0.95 below 20. Skill 34
// gives 0.4 and skill 35 gives 0.2.
float StaticRewardFormula::GetSkillHitsPercentByPlayerLevel(int skillLevel) {
    if (skillLevel < 20) return 0.95f;
    if (skillLevel < 35) return 0.4f;
    if (skillLevel < 45) return 0.2f;
    if (skillLevel < 65) return 0.05f;
    return 0.02f;
}

float StaticRewardFormula::GetShieldingByPlayerLevel(int skillLevel, CharacterProf characterProf) {
    // Classes other than Knight and Archer get a flat 1 percent, whatever their skill.
    if (characterProf != CharacterProf::Knight && characterProf != CharacterProf::Archer) return 0.01f;
    return ShareByTier(skillLevel);
}

float StaticRewardFormula::GetManaSpentByPlayerLevel(int skillLevel, CharacterProf characterProf) {
    // Here the tiers apply to Druid and Sorcerer, and the other classes get the flat 1 percent.
    if (characterProf != CharacterProf::Druid && characterProf != CharacterProf::Sorcerer) return 0.01f;
    return ShareByTier(skillLevel);
}

std::optional<std::pair<int, float>> StaticRewardFormula::GetFightingSkillHitsReward(
    std::optional<WeaponType> wornWeaponType, int weaponSkill, CharacterProf characterProf) {
    if (!wornWeaponType) return std::nullopt;
    WeaponType type = *wornWeaponType;
    // A worn item of another type, such as a wand, still yields a pair rather than none, but its
    // share and amount are zero.
    bool fightingSkill = type == WeaponType::Axe || type == WeaponType::Sword || type == WeaponType::Club ||
                         type == WeaponType::Distance;
    int skill = fightingSkill ? weaponSkill : 0;
    float share = fightingSkill ? GetSkillHitsPercentByPlayerLevel(skill) : 0.0f;
    int required = BaseFormulas().GetRequiredSkillPoints(type, skill, characterProf);
    // At skill 30 the share is 0.4, so 500 required points would give the pair (200, 40).
    return std::pair{TruncatedShare(share, static_cast<float>(required)), share * 100.0f};
}

std::pair<int, float> StaticRewardFormula::GetShieldingHitsReward(int shielding, CharacterProf characterProf) {
    float share = GetShieldingByPlayerLevel(shielding, characterProf);
    int required = BaseFormulas().GetRequiredSkillPoints(WeaponType::Shield, shielding, characterProf);
    return {TruncatedShare(share, static_cast<float>(required)), share * 100.0f};
}

std::pair<int, float> StaticRewardFormula::GetMagicSkillHitsReward(int magicLevel, CharacterProf characterProf) {
    float share = GetManaSpentByPlayerLevel(magicLevel, characterProf);
    float base = BaseFormulas::MagicLevelBase(characterProf);
    float power = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(magicLevel)));
    // The cost is 800 times the power, rounded up. At magic level 0 the power is 1 and the cost
    // 800, of which a Druid gets 0.4, giving the pair (320, 40).
    float mana = std::ceil(power * 1600.0f * 0.5f);
    return {TruncatedShare(share, mana), share * 100.0f};
}

}  // namespace game

namespace game {

std::shared_ptr<const MonsterData> StaticRewardFormula::GetMonsterDataByPlayerLevel() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return nullptr;
    return GetMonsterDataByPlayerLevel(character->GetCurrentLevel());
}

std::optional<std::pair<int, float>> StaticRewardFormula::GetFightingSkillHitsReward() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    if (character == nullptr) return std::nullopt;
    const auto& weapon = character->playerInventory.weaponEqItem;
    // An item without a gameItem has no weapon type to read, so it counts as no weapon.
    if (!weapon || !weapon->gameItem()) return std::nullopt;
    WeaponType type = weapon->gameItem()->weaponTypeEnum;
    const PlayerSkills& skills = character->skills;
    // Stays zero for types outside the four cases; the overload called below disregards the skill
    // for those types as well.
    int skill = 0;
    switch (type) {
        case WeaponType::Axe: skill = skills.axe; break;
        case WeaponType::Sword: skill = skills.sword; break;
        case WeaponType::Club: skill = skills.club; break;
        case WeaponType::Distance: skill = skills.distance; break;
        default: break;
    }
    return GetFightingSkillHitsReward(type, skill, character->prof);
}

std::pair<int, float> StaticRewardFormula::GetShieldingHitsReward() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // This reward has no empty form, so a missing character is sized as skill zero. Class None is
    // neither Knight nor Archer and takes the flat 1 percent.
    if (character == nullptr) return GetShieldingHitsReward(0, CharacterProf::None);
    return GetShieldingHitsReward(character->skills.shielding, character->prof);
}

std::pair<int, float> StaticRewardFormula::GetMagicSkillHitsReward() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    // Class None takes the flat share here too, applied to the cost at magic level 0.
    if (character == nullptr) return GetMagicSkillHitsReward(0, CharacterProf::None);
    return GetMagicSkillHitsReward(character->skills.magic, character->prof);
}

}  // namespace game
