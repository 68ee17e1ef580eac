/*
 * Derives an item's kind, value, potion strength, sprite and damage reduction from its template
 * fields. Kinds are not stored in one place: some tests read the weapon enum, others the slot or
 * weapon text, fixed ids or words in the name, so one item can satisfy several. `GetItemType`
 * settles such overlaps by the order of its checks.
 */
#include "model/game_item.h"

#include "battle/damage_reduction.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "model/enum_text.h"

namespace game {

namespace {

// Only `name` is lowered, so `part` must be given in lower case or it cannot match.
bool LowerNameContains(const std::string& name, std::string_view part) {
    return AsciiToLower(name).find(part) != std::string::npos;
}

bool IsOneOf(int id, std::initializer_list<int> ids) {
    for (int candidate : ids) {
        if (candidate == id) return true;
    }
    return false;
}

}  // namespace

bool GameItem::IsWeapon() const {
    return weaponTypeEnum != WeaponType::None && weaponTypeEnum != WeaponType::Armor &&
           weaponTypeEnum != WeaponType::Shield;
}

bool GameItem::IsArmor() const { return weaponTypeEnum == WeaponType::Armor; }

bool GameItem::IsShield() const { return weaponTypeEnum == WeaponType::Shield; }

// Compares the text field, not the enum, and is case-sensitive; an item without a weapon type is
// not a match.
bool GameItem::IsMagicWeapon() const { return weaponType == "wand"; }

bool GameItem::IsAmmo() const { return slotType == "ammo"; }

bool GameItem::IsAmulet() const { return slotType == "amulet"; }

bool GameItem::IsRing() const { return slotType == "ring"; }

// Any non-empty weapon type text is enough, and so is a positive armor or defense value without
// one.
bool GameItem::IsEqItem() const {
    return IsMagicWeapon() || (weaponType && !weaponType->empty()) || armor > 0 || defense > 0 ||
           IsRing() || IsAmulet();
}

bool GameItem::IsRune() const { return !runeSpellName.empty(); }

// The ids count whatever the item is called; the name test adds the other potions and elixirs.
bool GameItem::IsPotion() const {
    return IsOneOf(id, {7618, 7620, 8039, 8040, 8041}) || LowerNameContains(name, "potion") ||
           LowerNameContains(name, "elixir");
}

bool GameItem::IsHpPotion() const { return IsOneOf(id, {7618, 8039, 8041}); }

bool GameItem::IsManaPotion() const { return IsOneOf(id, {7620, 8040}); }

bool GameItem::IsUsableItem() const { return IsPotion() || feedTime > 0 || isUsable; }

bool GameItem::IsGold() const { return IsOneOf(id, {GOLD_COIN_ID, PLATINUM_COIN_ID, CRYSTAL_COIN_ID}); }

bool GameItem::IsCraftingRecipe() const { return LowerNameContains(name, "crafting recipe"); }

bool GameItem::IsPartyShard() const { return LowerNameContains(name, "party shard"); }

bool GameItem::IsSoulshard() const { return LowerNameContains(name, "soulshard"); }

bool GameItem::IsPhysicalSkillMasteryBook() const { return id == 8015; }

bool GameItem::IsMagicalSkillMasteryBook() const { return id == 8016; }

// A distance weapon that names no ammo type can attack without ammo.
bool GameItem::IsAmmoRequiredToAttack() const {
    return weaponTypeEnum == WeaponType::Distance && !ammoType.empty();
}

bool GameItem::HasDamageReduction() const {
    return absorbPercentPhysical > 0 || absorbPercentMagic > 0 || absorbPercentEnergy > 0 ||
           absorbPercentFire > 0 || absorbPercentEarth > 0;
}

// Integer division drops the remainder: a stored weight of 5 gives 2.
int GameItem::GetWeight() const { return weight / 2; }

int GameItem::GetGoldValue(int qty) const {
    // 32-bit wrap-around rather than undefined overflow for absurd quantities.
    int64_t unit = id == CRYSTAL_COIN_ID ? 10000 : id == PLATINUM_COIN_ID ? 100 : 1;
    // Three platinum coins give 300. 300000 crystal coins would be 3000000000, which wraps to
    // -1294967296. Ids other than the two larger coins count as 1 each.
    return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(qty) * unit));
}

// The first match wins, so a rune with "potion" in its name is a "Rune". Slot checks precede the
// weapon check, so a ring without weapon type is not "Loot item".
std::string GameItem::GetItemType() const {
    if (feedTime > 0) return "Food";
    if (IsRune()) return "Rune";
    if (IsPotion()) return "Potion";
    if (IsAmulet()) return "Amulet";
    if (IsRing()) return "Ring";
    if (weaponTypeEnum == WeaponType::None) return "Loot item";
    return AsciiToLower(EnumMemberName(weaponTypeEnum));
}

CharacterProf GameItem::GetCharacterProfByInt(int number) {
    if (number >= 1 && number <= 4) return static_cast<CharacterProf>(number);
    return CharacterProf::None;
}

// Keeps first-seen order without repeats. Numbers outside 1 to 4 all become `None`, so 2, 9, 2, 7
// gives profession 2 and a single `None`.
std::vector<CharacterProf> GameItem::GetCanBeUsedBy() const {
    std::vector<CharacterProf> profs;
    for (int number : vocation) {
        CharacterProf prof = GetCharacterProfByInt(number);
        bool seen = false;
        for (CharacterProf known : profs) seen = seen || known == prof;
        if (!seen) profs.push_back(prof);
    }
    return profs;
}

std::pair<int, int> GameItem::GetHpPotionStrengthMinMax() const {
    if (id == 8039) return {285, 420};
    if (id == 8041) return {50, 90};
    // The range for id 7618, and equally for any other item, as nothing here checks that it is a
    // health potion.
    return {95, 145};
}

int GameItem::GetHpPotionStrength(RandomSource& random) const {
    auto [min, max] = GetHpPotionStrengthMinMax();
    return random.Range(min, max);
}

int GameItem::GetManaPotionStrength(RandomSource& random) const {
    if (id == 8040) return random.Range(145, 250);
    return random.Range(75, 125);
}

std::string GameItem::GetItemSprite() const {
    // A positive `spriteId` takes precedence, letting an item borrow another picture; otherwise
    // its own id names the sprite.
    std::string number = std::to_string(spriteId > 0 ? spriteId : id);
    std::string path = "Sprites/" + number;
    if (engine::Resources::Exists(path)) return path;
    engine::Log::Error("Sprite for item ID " + number + " not found in Resources.");
    return "";
}

std::optional<DamageReduction> GameItem::GetDamageReduction(std::shared_ptr<PlayerItem> injectPlayerItem) const {
    // Needs at least one positive value. A negative one alone gives no result, but is copied along
    // when another is positive.
    if (!HasDamageReduction()) return std::nullopt;
    DamageReduction reduction;
    reduction.playerItem = std::move(injectPlayerItem);
    reduction.physical = absorbPercentPhysical;
    reduction.magical = absorbPercentMagic;
    reduction.energy = absorbPercentEnergy;
    reduction.fire = absorbPercentFire;
    reduction.earth = absorbPercentEarth;
    return reduction;
}

}  // namespace game
