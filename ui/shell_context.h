#pragma once
#include "model/character_prof.h"
#include "model/weapon_type.h"
#include "model/tutorial_step.h"

#include <string>

namespace game {

// What the interface shell reads of the game around it: the start-up settings and the signed-in
// character. The shell's widgets ask `ShellContext::Current()`, which by default answers from
// the start-up settings and `PlayerCharacter.Instance` (a fresh level-1 character with nothing
// in the bag while none is loaded). Tests install their own context with `Set`.
class ShellContext {
public:
    virtual ~ShellContext() = default;

    // `GameController.IS_DEV`.
    virtual bool IsDevelopmentBuild() const { return false; }
    // `GameController.OpenDiscord`: the community invite link in the system browser.
    virtual void OpenDiscord() {}

    virtual std::string CharacterName() const { return {}; }
    // The character's current level (from its experience).
    virtual int CharacterLevel() const { return 1; }
    // The character's total experience.
    virtual int Experience() const { return 0; }
    // `PlayerInventory.GetTotalGold`.
    virtual int TotalGold() const { return 0; }
    // `PlayerCharacter.GetCap`: free capacity in hundredths of an ounce.
    virtual int FreeCapacity() const { return 0; }
    virtual int SoulPoints() const { return 0; }
    virtual TutorialStep CharacterTutorialStep() const { return TutorialStep::None; }
    // `PlayerCharacter.IsLevelGap`: the character stands at the level cap.
    virtual bool IsLevelGap() const { return false; }
    virtual CharacterProf CharacterClass() const { return CharacterProf::None; }

    // `PlayerSkills`: each skill's level and its progress towards the next one.
    struct Skills {
        int magic = 0, magicHits = 0;
        int fist = 0, fistHits = 0;
        int club = 0, clubHits = 0;
        int sword = 0, swordHits = 0;
        int axe = 0, axeHits = 0;
        int distance = 0, distanceHits = 0;
        int shielding = 0, shieldingHits = 0;
    };
    virtual Skills CharacterSkills() const { return {}; }
    // `GetSkillEqBonus`: what the equipped items add to the skill of that weapon type.
    virtual int SkillEquipmentBonus(WeaponType weaponType) const {
        (void)weaponType;
        return 0;
    }

    static ShellContext& Current();
    // Null puts the default context back. The caller keeps `context` alive while it is current.
    static void Set(ShellContext* context);
};

}  // namespace game
