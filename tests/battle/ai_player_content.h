/*
 * Supplies ready-made databases' contents and records, so that each test changes only the part it
 * is about. The item and spell lists are meant to be assigned to the two databases before a record
 * is converted, because records and battle bars carry only ids and spell names that are resolved
 * there. A rune takes two steps: its item id leads to an item, whose rune spell name leads to a
 * spell. The record builder puts a sword from the same catalogue on a character with fixed
 * experience and skills, which is what makes the expected numbers in the tests computable by hand.
 */
#pragma once
// The content the AI player tests share: the character catalogue with the potions, a bow that
// needs arrows, a club, runes, and a few spells, plus a builder of another player's record.
#include "model/battle_bar_item.h"
#include "model/eq_item_save_data.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/item_database.h"
#include "model/spell_database.h"
#include "net/character_entity.h"
#include "tests/support/player_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing::ai_content {

constexpr int kHealthPotion = 7618;
constexpr int kGreatHealthPotion = 8039;
constexpr int kSmallHealthPotion = 8041;
constexpr int kLifePotion = 7601;
constexpr int kBow = 2456;
constexpr int kClub = 2398;
constexpr int kHealingRune = 3160;
constexpr int kFireRune = 3174;
// Names a rune spell the spell list does not have.
constexpr int kGhostRune = 3200;

// Spell multipliers chosen so that every (min, max) below is exact.
inline std::vector<std::shared_ptr<GameSpell>> Spells() {
    // Leaves the level formula off and the rune fields unset; the spells that need them set them
    // afterwards.
    auto spell = [](std::string name, std::string group, std::string element, float min, float max) {
        auto s = std::make_shared<GameSpell>();
        s->name = std::move(name);
        s->group = std::move(group);
        s->element = std::move(element);
        s->minMultiplier = min;
        s->maxMultiplier = max;
        return s;
    };
    // With a magic base of 32, Minor Healing gives 32 to 64 and Flame Strike 40 to 72. The
    // multipliers are sums of powers of two, so the float products carry no rounding error.
    auto minorHealing = spell("Minor Healing", "healing", "", 1.0f, 2.0f);
    auto flameStrike = spell("Flame Strike", "attack", "fire", 1.25f, 2.25f);
    auto cleave = spell("Cleave", "attack", "physical", 1.5f, 2.0f);
    cleave->levelFormula = true;
    auto healRune = spell("Healing Rune", "support", "", 0.5f, 1.0f);
    // This is the key a rune item refers to, distinct from the display name above. The group is
    // "support", so only the rune type marks this spell as a heal.
    healRune->spellName = "rune_heal";
    healRune->runeType = "healing";
    auto fireRune = spell("Fire Bomb", "attack", "fire", 0.75f, 1.25f);
    fireRune->spellName = "rune_fire";
    fireRune->runeType = "area";
    return {minorHealing, flameStrike, cleave, healRune, fireRune};
}

inline std::vector<std::shared_ptr<GameItem>> Items() {
    std::vector<std::shared_ptr<GameItem>> all = Catalogue();
    all.push_back(MakeItem(kHealthPotion, "Health Potion", 180));
    all.push_back(MakeItem(kGreatHealthPotion, "Great Health Potion", 310));
    all.push_back(MakeItem(kSmallHealthPotion, "Small Health Potion", 150));
    all.push_back(MakeItem(kLifePotion, "Life Potion", 180));
    // The bow's own figures are tiny on purpose: a result of 1, 1 and 2 can only come from the
    // bow, and 25, 5 and 15 only from the arrows.
    auto bow = MakeItem(kBow, "Hunting Bow", 3100, SlotType::TwoHanded, WeaponType::Distance);
    bow->ammoType = "arrow";
    bow->attack = 1;
    bow->minDmg = 1;
    bow->maxDmg = 2;
    all.push_back(bow);
    all.push_back(MakeItem(kClub, "Iron Mace", 3800, SlotType::OneHanded, WeaponType::Club));
    auto rune = [](int id, std::string name, std::string spellName) {
        auto item = MakeItem(id, std::move(name), 12);
        item->runeSpellName = std::move(spellName);
        return item;
    };
    all.push_back(rune(kHealingRune, "Healing Rune Stone", "rune_heal"));
    all.push_back(rune(kFireRune, "Fire Bomb Rune", "rune_fire"));
    all.push_back(rune(kGhostRune, "Ghost Rune", "rune_ghost"));
    // The arrow, wand and spear are already in the catalogue, so they are found by id and adjusted
    // in place. An id the catalogue lacks would be passed over silently.
    for (auto& item : all) {
        if (item->id == items::kArrow) {
            item->attack = 25;
            item->minDmg = 5;
            item->maxDmg = 15;
            item->armor = 100;  // ammunition never protects, whatever it says
            item->defense = 100;
        }
        if (item->id == items::kWand) {
            item->weaponType = "wand";
            item->element = "fire";
            item->attack = 3;
            item->minDmg = 10;
            item->maxDmg = 20;
        }
        if (item->id == items::kSpear) {
            item->attack = 9;
            item->minDmg = 2;
            item->maxDmg = 6;
        }
    }
    return all;
}

// Id 0 stands for an empty slot, which lets a table of cases say "nothing worn" with a plain
// number.
inline std::optional<EqItemSaveData> Worn(int itemId) {
    if (itemId == 0) return std::nullopt;
    EqItemSaveData item;
    item.itemId = itemId;
    item.qty = 1;
    return item;
}

// A slot holds either a spell or an item: item id 0 goes with a spell name, and a real id goes
// with no name.
inline BattleBarItem SpellSlot(std::string name, int barId = 0) { return {0, std::move(name), barId}; }
inline BattleBarItem ItemSlot(int itemId, int barId = 0) { return {itemId, std::nullopt, barId}; }

// Another player's level-12 Knight "Sentinel" with a sword, as the server sends it.
inline CharacterEntity Sentinel() {
    CharacterEntity entity;
    entity.id = "c-sentinel";
    entity.characterName = "Sentinel";
    entity.prof = CharacterProf::Knight;
    entity.exp = 18000;
    entity.hairIndex = 3;
    entity.hairColorIndex = 2;
    InventoryGetEntity inventory;
    inventory.weapon = Worn(items::kSword);
    entity.playerInventory = inventory;
    // The five values all differ, so a skill read from the wrong field shows up as a wrong number.
    PlayerSkills skills;
    skills.magic = 4;
    skills.sword = 31;
    skills.axe = 22;
    skills.club = 17;
    skills.distance = 26;
    entity.skills = skills;
    return entity;
}

}  // namespace game::testing::ai_content
