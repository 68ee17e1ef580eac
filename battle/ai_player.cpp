/*
 * Builds an AiPlayer from a character's record, using the same attack and defence entries that
 * monsters have. The level comes first, since the displayed name and the strength of spells depend
 * on it. Worn gear is reduced to item names, and only the weapon is kept as an item, to pick the
 * skill at the end. The battle bar then supplies the abilities: healing spells, healing runes and
 * health potions become defences, other spells and runes become attacks. Databases, items and
 * spells that cannot be found are skipped, so a partial record still gives a fighter.
 */
#include "model/ai_player.h"

#include "battle/battle_spell.h"
#include "battle/generate_battle_hit.h"
#include "engine/core/log.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_skills.h"
#include "model/spell_database.h"
#include "net/character_entity.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

namespace game {

namespace {

// These three are copied into the chance of every entry built below. Each bar slot adds its own
// entry, so two slots with the same potion give two heals.
constexpr int kSpellHealChance = 30;
constexpr int kSpellAttackChance = 40;
constexpr int kPotionHealChance = 25;
// The weapon skill of weapon types that have none of their own (wands, no weapon).
constexpr int kDefaultSkill = 10;
// Used in two ways: as the name of the defences built here, and as the value that a spell's group
// or a rune's type must equal to count as a heal. Changing the text changes both.
constexpr const char* kHealing = "healing";
// The potion every character can drink when its bars carry none.
constexpr const char* kFallbackPotionName = "life potion";

// Ids of zero or less mean no item and are not looked up.
std::shared_ptr<const GameItem> ItemById(int id) {
    const ItemDatabase* items = ItemDatabase::Instance();
    return items && id > 0 ? items->GetItemById(id) : nullptr;
}

std::shared_ptr<const GameItem> SlotItem(const std::optional<EqItemSaveData>& slot) {
    return slot ? ItemById(slot->itemId) : nullptr;
}

std::optional<std::string> NameOf(const std::shared_ptr<const GameItem>& item) {
    if (!item) return std::nullopt;
    return item->name;
}

// A heal of the spell becomes a defence, anything else an attack that shoots the spell's element.
void AddSpell(AiPlayer& ai, const GameSpell& spell, bool isHeal, int magicLevel) {
    BattleSpell battleSpell;
    battleSpell.isHeal = isHeal;
    battleSpell.element = spell.element;
    battleSpell.levelFormula = spell.levelFormula;
    battleSpell.minMultiplier = spell.minMultiplier;
    battleSpell.maxMultiplier = spell.maxMultiplier;
    // Needs ai.level to be final, because the range is computed once here and stored as plain
    // numbers.
    auto [min, max] = GenerateBattleHit::GetMinMaxMagicDamage(battleSpell, magicLevel, ai.level, nullptr);
    if (isHeal) {
        MonsterDefense heal;
        heal.name = kHealing;
        heal.min = min;
        heal.max = max;
        heal.chance = kSpellHealChance;
        ai.defenses.push_back(std::move(heal));
        return;
    }
    MonsterAttack attack;
    attack.name = spell.name;
    attack.min = min;
    attack.max = max;
    attack.chance = kSpellAttackChance;
    attack.attribute.push_back({"shootEffect", spell.element});
    ai.attacks.push_back(std::move(attack));
}

void AddPotionHeal(AiPlayer& ai, const GameItem& potion) {
    // The range comes from the potion alone; level and magic skill play no part.
    auto [min, max] = potion.GetHpPotionStrengthMinMax();
    MonsterDefense heal;
    heal.name = kHealing;
    heal.min = min;
    heal.max = max;
    heal.chance = kPotionHealChance;
    ai.defenses.push_back(std::move(heal));
}

int WeaponSkill(const GameItem* weapon, const PlayerSkills& skills) {
    // A null weapon is treated as type None and so ends in the default case with skill 10.
    switch (weapon ? weapon->weaponTypeEnum : WeaponType::None) {
        case WeaponType::Axe: return skills.axe;
        case WeaponType::Sword: return skills.sword;
        case WeaponType::Club: return skills.club;
        case WeaponType::Distance: return skills.distance;
        default: return kDefaultSkill;
    }
}

}  // namespace

AiPlayer AiPlayer::FromCharacterEntity(const CharacterEntity& entity) {
    AiPlayer ai;
    ai.level = 1;
    // The level starts at 1 and is settled here from the experience, before the name and AddSpell
    // read it.
    PlayerCharacter::IsNextLevelUp(ai.level, entity.exp);
    ai.characterName = entity.characterName;
    // A character Zed of level 12 is shown as "Zed [Lv. 12]".
    ai.battleDisplayName = fmt::format(fmt::runtime("{0} [Lv. {1}]"), entity.characterName, ai.level);
    ai.hairIndex = entity.hairIndex;
    ai.hairColorIndex = entity.hairColorIndex;
    ai.prof = entity.prof;

    // A record without inventory or skills is another player who wears nothing and has trained
    // nothing, not a reason to leave the fight without them.
    std::shared_ptr<const GameItem> weapon;
    if (entity.playerInventory) {
        const InventoryGetEntity& inventory = *entity.playerInventory;
        ai.helmet = NameOf(SlotItem(inventory.helmet));
        ai.armor = NameOf(SlotItem(inventory.armor));
        ai.legs = NameOf(SlotItem(inventory.legs));
        ai.boots = NameOf(SlotItem(inventory.boots));
        weapon = SlotItem(inventory.weapon);
        ai.weapon = NameOf(weapon);
        ai.shield = NameOf(SlotItem(inventory.shield));
        ai.ammo = NameOf(SlotItem(inventory.ammo));
    }
    const PlayerSkills skills = entity.skills.value_or(PlayerSkills{});

    const SpellDatabase* spells = SpellDatabase::Instance();
    bool potionFound = false;
    for (const BattleBarItem& slot : entity.battleBarItems) {
        // A slot with both an item id and a spell counts as an item. Spells are judged by their
        // group, runes further down by their runeType.
        if (slot.itemId <= 0 && slot.HasSpell()) {
            std::shared_ptr<const GameSpell> spell = spells ? spells->GetByName(*slot.spellName) : nullptr;
            if (spell) AddSpell(ai, *spell, spell->group == kHealing, skills.magic);
            continue;
        }
        std::shared_ptr<const GameItem> item = ItemById(slot.itemId);
        // Empty slots end here too, since their id finds no item.
        if (!item) continue;
        if (item->IsHpPotion()) {
            AddPotionHeal(ai, *item);
            potionFound = true;
        }
        if (item->runeSpellName.empty()) continue;
        std::shared_ptr<const GameSpell> spell = spells ? spells->GetBySpellName(item->runeSpellName) : nullptr;
        if (!spell) {
            engine::Log::Warning(fmt::format("{0} {1} Game spell is null!", item->name, item->runeSpellName));
            continue;
        }
        AddSpell(ai, *spell, spell->runeType == kHealing, skills.magic);
    }
    // Only a health potion on the bar prevents the fallback; any other potion leaves it in place.
    if (!potionFound) {
        const ItemDatabase* items = ItemDatabase::Instance();
        if (auto potion = items ? items->GetItemByName(kFallbackPotionName) : nullptr) AddPotionHeal(ai, *potion);
    }

    ai.skill = WeaponSkill(weapon.get(), skills);
    return ai;
}

}  // namespace game
