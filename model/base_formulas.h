#pragma once
#include "model/character_prof.h"
#include "model/weapon_type.h"

namespace game {

// The progression curve: experience per level, hits per skill level, mana per magic level.
class BaseFormulas {
public:
    // The total experience at which level `currentLevel` + 1 begins. 32-bit arithmetic wraps
    // around at levels far beyond the game's cap.
    int ExpToNextLevel(int currentLevel) const;
    // The last level whose threshold the curve gives as a positive number (714,612,600): the
    // next threshold wraps to a negative one, which any experience would pass.
    static constexpr int MAX_LEVEL = 352;
    // Hits needed from `currentSkill` to `currentSkill` + 1; 2,147,483,647 when beyond 32 bits.
    int GetRequiredSkillPoints(WeaponType weaponType, int currentSkill, CharacterProf characterProf) const;
    // Mana still needed for the next magic level when `manaSpent` is spent already.
    float GetRequiredMagicLevelMana(int currentMagicLevel, int manaSpent, CharacterProf characterProf) const;

    // The base of the magic curve: 3 for Knight and None, 1.4 for Archer, 1.1 for Druid and Sorcerer.
    static float MagicLevelBase(CharacterProf characterProf);
};

}  // namespace game
