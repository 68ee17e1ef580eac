#pragma once
#include "model/character_prof.h"
#include "model/random_source.h"
#include "model/slot_type.h"
#include "model/weapon_type.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct DamageReduction;
class PlayerItem;

// Boost.Describe lists at most 52 members in one description, and an item template has 54, so
// the first half of the fields sits in this base. Readers and writers walk the base first, which
// keeps the content file's field order.
struct GameItemLeadingFields {
    int id = 0;
    int charges = 0;
    int soulshardCharges = 0;
    bool excludeFromAlchemy = false;
    bool avoidRenderInDropWrapper = false;
    int artifact = 0;
    int upgrade = 0;
    std::string name;
    std::string description;
    int weight = 0;
    int defense = 0;
    int armor = 0;
    int magic = 0;
    int sword = 0;
    int axe = 0;
    int club = 0;
    int distance = 0;
    int attack = 0;
    // May be none: the slot converter falls back to the weapon text only when the slot text is none.
    std::optional<std::string> weaponType;
    std::optional<std::string> slotType;
    WeaponType weaponTypeEnum = WeaponType::None;
    SlotType slotTypeEnum = SlotType::None;
    int extraDef = 0;
    int containerSize = 0;
    bool stackable = false;
    std::string fromLevel;
    int minDmg = 0;
};
BOOST_DESCRIBE_STRUCT(GameItemLeadingFields, (),
    (id, charges, soulshardCharges, excludeFromAlchemy, avoidRenderInDropWrapper, artifact, upgrade,
     name, description, weight, defense, armor, magic, sword, axe, club, distance, attack, weaponType,
     slotType, weaponTypeEnum, slotTypeEnum, extraDef, containerSize, stackable, fromLevel, minDmg))

// An item template: one entry of the items content file, shared read-only by every stack of it.
struct GameItem : GameItemLeadingFields {
    int maxDmg = 0;
    int mana = 0;
    int breakchance = 0;
    int quality = 0;
    std::vector<std::string> attacks;
    std::string element;
    std::string shootType;
    int feedTime = 0;
    std::string runeSpellName;
    std::vector<int> vocation;
    bool avoidUsageChargesInManager = false;
    std::string ammoType;
    std::string spriteName;
    bool isUsable = false;
    int spriteId = 0;
    int serverPrice = 0;
    int absorbPercentPhysical = 0;
    int absorbPercentMagic = 0;
    int absorbPercentEnergy = 0;
    int absorbPercentFire = 0;
    int absorbPercentEarth = 0;
    int socket = 0;
    int socketHitsToExec = 0;
    int socketDmgMin = 0;
    int socketDmgMax = 0;
    std::string socketElement;
    std::string soulshardScript;

    static constexpr int GOLD_COIN_ID = 2148;
    static constexpr int PLATINUM_COIN_ID = 2152;
    static constexpr int CRYSTAL_COIN_ID = 2160;

    bool IsWeapon() const;
    bool IsArmor() const;
    bool IsShield() const;
    bool IsMagicWeapon() const;
    bool IsAmmo() const;
    bool IsAmulet() const;
    bool IsRing() const;
    bool IsEqItem() const;
    bool IsRune() const;
    bool IsPotion() const;
    bool IsHpPotion() const;
    bool IsManaPotion() const;
    bool IsUsableItem() const;
    bool IsGold() const;
    bool IsCraftingRecipe() const;
    bool IsPartyShard() const;
    bool IsSoulshard() const;
    bool IsPhysicalSkillMasteryBook() const;
    bool IsMagicalSkillMasteryBook() const;
    bool IsAmmoRequiredToAttack() const;
    bool HasDamageReduction() const;

    // Carried weight of one item in hundredths of an ounce.
    int GetWeight() const;
    int GetGoldValue(int qty) const;
    std::string GetItemType() const;
    static CharacterProf GetCharacterProfByInt(int number);
    std::vector<CharacterProf> GetCanBeUsedBy() const;

    int GetHpPotionStrength(RandomSource& random = EngineRandom()) const;
    // (min, max) with max excluded, as the integer draw takes them.
    std::pair<int, int> GetHpPotionStrengthMinMax() const;
    int GetManaPotionStrength(RandomSource& random = EngineRandom()) const;

    // The icon: the resource "Sprites/" + `spriteId` (or `id` when it is not above 0) as a sprite
    // name; empty, with an error line, when the resource is missing.
    std::string GetItemSprite() const;

    // None when the item absorbs nothing.
    std::optional<DamageReduction> GetDamageReduction(std::shared_ptr<PlayerItem> injectPlayerItem) const;
};
BOOST_DESCRIBE_STRUCT(GameItem, (GameItemLeadingFields),
    (maxDmg, mana, breakchance, quality, attacks, element, shootType, feedTime, runeSpellName, vocation,
     avoidUsageChargesInManager, ammoType, spriteName, isUsable, spriteId, serverPrice,
     absorbPercentPhysical, absorbPercentMagic, absorbPercentEnergy, absorbPercentFire,
     absorbPercentEarth, socket, socketHitsToExec, socketDmgMin, socketDmgMax, socketElement,
     soulshardScript))

}  // namespace game
