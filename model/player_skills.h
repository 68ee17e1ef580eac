#pragma once
#include "model/weapon_type.h"

#include <boost/describe/class.hpp>

namespace game {

// The character's skill levels and the progress toward each next level. The same record
// travels in the server's character records and in party messages.
struct PlayerSkills {
    int magic = 0;
    // Used when no weapon is worn; never trained.
    int fist = 0;
    int club = 0;
    int sword = 0;
    int axe = 0;
    int distance = 0;
    int shielding = 0;
    // Mana spent toward the next magic level.
    int magicHits = 0;
    int swordHits = 0;
    int clubHits = 0;
    int axeHits = 0;
    int distanceHits = 0;
    // Blocks toward the next shielding level.
    int shieldingHits = 0;

    // Trains the skill of `forceWeaponType`, or of the worn weapon when it is None. Weapon
    // types without a skill (None, Armor, Wand, Ammunition) train nothing.
    void AddHitsToSkill(int hitAmount, WeaponType forceWeaponType);
    void AddManaSpentToSkill(int spentMana);
    // Raises the magic level as often as the spent mana allows, one toast per level.
    void TryLevelUpMagic();
    // Raises one fighting skill as often as its hits allow, one toast per level.
    void SkillLvlUp(int& currentHits, int& playerSkill, WeaponType weaponType);

    // What the worn items add to the skill of `weaponType` (Axe, Sword, Club, Distance, Wand).
    int GetSkillEqBonus(WeaponType weaponType) const;
    int GetTotalMagicLevel() const;
    // The skill the worn weapon attacks with, bonus included; fist without a weapon.
    int GetAttackingSkill() const;

    friend bool operator==(const PlayerSkills&, const PlayerSkills&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerSkills, (),
    (magic, fist, club, sword, axe, distance, shielding, magicHits, swordHits, clubHits, axeHits, distanceHits,
     shieldingHits))

}  // namespace game
