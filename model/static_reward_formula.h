#pragma once
#include "model/character_prof.h"
#include "model/monster_data.h"
#include "model/weapon_type.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace game {

// Sizes of skill rewards (mastery books, tavern quests, dungeon tiles, the idle-battle timer) and
// the reference monster that sizes experience rewards. Each reward is (amount, share in percent).
// These forms take the character's numbers as arguments.
class StaticRewardFormula {
public:
    // The name of the reference monster of a character level.
    static std::string GetMonsterNameByPlayerLevel(int level);
    // The reference monster from the monster database; null when it is absent.
    static std::shared_ptr<const MonsterData> GetMonsterDataByPlayerLevel(int level);

    // The worn weapon's type and the character's skill of that type; none without a weapon.
    static std::optional<std::pair<int, float>> GetFightingSkillHitsReward(
        std::optional<WeaponType> wornWeaponType, int weaponSkill, CharacterProf characterProf);
    static std::pair<int, float> GetShieldingHitsReward(int shielding, CharacterProf characterProf);
    static std::pair<int, float> GetMagicSkillHitsReward(int magicLevel, CharacterProf characterProf);

    // The same for the current character (PlayerCharacter::Instance()): its level, worn weapon,
    // skills and class. Without a character: no reference monster, no weapon, skills of zero.
    static std::shared_ptr<const MonsterData> GetMonsterDataByPlayerLevel();
    static std::optional<std::pair<int, float>> GetFightingSkillHitsReward();
    static std::pair<int, float> GetShieldingHitsReward();
    static std::pair<int, float> GetMagicSkillHitsReward();

    static float GetSkillHitsPercentByPlayerLevel(int skillLevel);
    static float GetShieldingByPlayerLevel(int skillLevel, CharacterProf characterProf);
    static float GetManaSpentByPlayerLevel(int skillLevel, CharacterProf characterProf);
};

}  // namespace game
