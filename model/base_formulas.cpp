/*
 * Computes the three progression curves from the level or skill and the class, without any stored
 * state. Experience is a cubic in whole numbers; skill hits and mana grow as powers, worked out in
 * floating point and rounded at the end.
 */
#include "model/base_formulas.h"

#include "engine/core/numbers.h"


#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

// Single-precision power as the engine computes it: in double, then narrowed.
float PowF(float base, int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace

int BaseFormulas::ExpToNextLevel(int currentLevel) const {
    // Unsigned arithmetic gives the 32-bit wrap-around the curve has always had, without
    // undefined behaviour; the division then truncates toward zero on the signed value.
    uint32_t level = static_cast<uint32_t>(currentLevel);
    // Level 8: (50 * 8 - 150) * 8 + 400 = 2400, times 8 is 19200, and a third of it is 6400. At
    // level 1 the bracket wraps below zero, yet the sum still comes to 300, which gives 100.
    uint32_t inner = (50u * level - 150u) * level + 400u;
    int32_t total = static_cast<int32_t>(inner * level);
    return total / 3;
}

int BaseFormulas::GetRequiredSkillPoints(WeaponType weaponType, int currentSkill, CharacterProf characterProf) const {
    float perSkill = characterProf == CharacterProf::Archer ? 2.8f : 3.0f;
    int meleeCap = characterProf == CharacterProf::Knight ? 50 : 100;
    int distanceCap = characterProf == CharacterProf::Archer ? 30 : 100;
    int base = engine::RoundHalfEven(static_cast<double>(perSkill * static_cast<float>(currentSkill)));

    int factor = 0;
    switch (weaponType) {
        case WeaponType::Axe:
        case WeaponType::Sword:
        case WeaponType::Club:
        case WeaponType::Shield: factor = std::min(base, meleeCap); break;
        case WeaponType::Distance: factor = std::min(base, distanceCap); break;
        default: factor = 0; break;
    }
    // Skill 10 takes 10 hits for every class and weapon type, even those whose factor is 0 above.
    if (currentSkill == 10) factor = 10;

    // A Knight's sword at skill 20: 60 is capped to 50, times 1.1^10 (about 2.594) is 129.7, so
    // 130 hits.
    float hits = PowF(1.1f, currentSkill - 10) * static_cast<float>(factor);
    return engine::RoundHalfEven(static_cast<double>(hits));
}

float BaseFormulas::MagicLevelBase(CharacterProf characterProf) {
    switch (characterProf) {
        case CharacterProf::Archer: return 1.4f;
        case CharacterProf::Druid:
        case CharacterProf::Sorcerer: return 1.1f;
        default: return 3.0f;
    }
}

float BaseFormulas::GetRequiredMagicLevelMana(int currentMagicLevel, int manaSpent, CharacterProf characterProf) const {
    float total = PowF(MagicLevelBase(characterProf), currentMagicLevel) * 1600.0f;
    // A Sorcerer at magic level 0 with 600 spent: (1600 - 600) * 0.5 = 500.
    return std::ceil((total - static_cast<float>(manaSpent)) * 0.5f);
}

}  // namespace game
