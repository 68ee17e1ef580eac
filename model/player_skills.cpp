/*
 * Trains the character's skills and works out the levels used in a fight. Hits and spent mana
 * collect in a counter per skill; the level-up loops turn them into levels and keep the remainder.
 * Class, weapon and equipment are read from the published character at each call, not from this
 * record, so the totals combine these levels with whatever that character wears. Equipment bonuses
 * are added on reading and never stored in the levels.
 */
#include "model/player_skills.h"

#include "engine/core/numbers.h"
#include "model/base_formulas.h"
#include "model/game_item.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"

namespace game {

namespace {

// Without a character the class is None, and the formulas are still called with it.
CharacterProf CharacterClass() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? character->prof : CharacterProf::None;
}

// Points into the character's own inventory rather than at a copy; null when there is no
// character.
const PlayerInventory* WornItems() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    return character ? &character->playerInventory : nullptr;
}

// A weapon whose template is unknown counts as None, so hits with it train nothing unless a type
// is forced.
WeaponType WornWeaponType() {
    const PlayerInventory* inventory = WornItems();
    if (inventory == nullptr || !inventory->weaponEqItem || !inventory->weaponEqItem->gameItem()) return WeaponType::None;
    return inventory->weaponEqItem->gameItem()->weaponTypeEnum;
}

// Reads the raw template value, so the rarity of the worn item does not raise a skill bonus. Wand
// stands for the magic stat.
int TemplateSkill(const std::shared_ptr<PlayerItem>& slot, WeaponType weaponType) {
    if (!slot || !slot->gameItem()) return 0;
    const GameItem& item = *slot->gameItem();
    switch (weaponType) {
        case WeaponType::Axe: return item.axe;
        case WeaponType::Sword: return item.sword;
        case WeaponType::Club: return item.club;
        case WeaponType::Distance: return item.distance;
        case WeaponType::Wand: return item.magic;
        default: return 0;
    }
}

}  // namespace

// A forced type wins over the worn weapon; that is how shielding can be trained while a sword is
// in hand. Magic is trained through AddManaSpentToSkill instead.
void PlayerSkills::AddHitsToSkill(int hitAmount, WeaponType forceWeaponType) {
    WeaponType type = forceWeaponType != WeaponType::None ? forceWeaponType : WornWeaponType();
    switch (type) {
        case WeaponType::Axe: axeHits += hitAmount; SkillLvlUp(axeHits, axe, type); break;
        case WeaponType::Sword: swordHits += hitAmount; SkillLvlUp(swordHits, sword, type); break;
        case WeaponType::Club: clubHits += hitAmount; SkillLvlUp(clubHits, club, type); break;
        case WeaponType::Distance: distanceHits += hitAmount; SkillLvlUp(distanceHits, distance, type); break;
        case WeaponType::Shield: shieldingHits += hitAmount; SkillLvlUp(shieldingHits, shielding, type); break;
        default: break;
    }
}

void PlayerSkills::AddManaSpentToSkill(int spentMana) {
    magicHits += spentMana;
    TryLevelUpMagic();
}

void PlayerSkills::TryLevelUpMagic() {
    BaseFormulas formulas;
    while (true) {
        // Asked again for each level, as the requirement depends on the level just reached. If two
        // levels cost 100 and 110, 250 mana gives both and leaves 40 toward the third. The loop
        // relies on the requirement being positive.
        int required = engine::RoundHalfEven(formulas.GetRequiredMagicLevelMana(magic, 0, CharacterClass()));
        if (magicHits < required) return;
        magicHits -= required;
        magic += 1;
        player_feedback::Toast("You have advanced in magic level!", NotificationType::Normal);
    }
}

// Both references point at the fields of one skill and must belong to `weaponType`. The
// requirement follows the trained level alone, without equipment bonus.
void PlayerSkills::SkillLvlUp(int& currentHits, int& playerSkill, WeaponType weaponType) {
    BaseFormulas formulas;
    while (true) {
        int required = formulas.GetRequiredSkillPoints(weaponType, playerSkill, CharacterClass());
        if (currentHits < required) return;
        currentHits -= required;
        playerSkill += 1;
        player_feedback::Toast("You have advanced in skill fighting!", NotificationType::Normal);
    }
}

int PlayerSkills::GetSkillEqBonus(WeaponType weaponType) const {
    int ringId = 0;
    switch (weaponType) {
        case WeaponType::Axe: ringId = 2208; break;
        case WeaponType::Sword: ringId = 2207; break;
        case WeaponType::Club: ringId = 2209; break;
        case WeaponType::Distance:
        // These two have no matching ring, so they keep id 0 and count template values only.
        case WeaponType::Wand: break;
        default: return 0;
    }
    const PlayerInventory* inventory = WornItems();
    if (inventory == nullptr) return 0;
    int bonus = 0;
    const auto& ring = inventory->ringEqItem;
    // A matching ring counts only while it has charges: with one charge left and an axe whose
    // template adds 2, the axe bonus is 10.
    if (ringId != 0 && ring && ring->gameItem() && ring->gameItem()->id == ringId && ring->charges > 0) bonus += 8;
    // The legs and the ring add no template values.
    for (const auto* slot : {&inventory->helmetEqItem, &inventory->armorEqItem, &inventory->weaponEqItem,
                             &inventory->shieldEqItem, &inventory->bootsEqItem, &inventory->amuletEqItem}) {
        bonus += TemplateSkill(*slot, weaponType);
    }
    return bonus;
}

int PlayerSkills::GetTotalMagicLevel() const { return magic + GetSkillEqBonus(WeaponType::Wand); }

// A weapon without template falls back to fist like an empty hand, whereas a known weapon of a
// type without a skill gives 0.
int PlayerSkills::GetAttackingSkill() const {
    const PlayerInventory* inventory = WornItems();
    if (inventory == nullptr || !inventory->weaponEqItem || !inventory->weaponEqItem->gameItem()) return fist;
    WeaponType type = inventory->weaponEqItem->gameItem()->weaponTypeEnum;
    switch (type) {
        case WeaponType::Axe: return axe + GetSkillEqBonus(type);
        case WeaponType::Sword: return sword + GetSkillEqBonus(type);
        case WeaponType::Club: return club + GetSkillEqBonus(type);
        case WeaponType::Distance: return distance + GetSkillEqBonus(type);
        case WeaponType::Wand: return magic + GetSkillEqBonus(type);
        default: return 0;
    }
}

}  // namespace game
