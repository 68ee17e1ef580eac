#pragma once
#include "model/character_prof.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// A spell or rune template: one entry of the spells content file.
struct GameSpell {
    // "healing" makes its hits heal.
    std::string group;
    std::string name;
    std::string description;
    // For runes: "healing" or the rune's kind.
    std::string runeType;
    // The spell words; also the icon name.
    std::string words;
    int cost = 0;
    int lvl = 0;
    int maglv = 0;
    int mana = 0;
    // "SELF" casts on the caster.
    std::string type;
    // The area pattern on the battle grid.
    std::vector<std::vector<int>> range;
    bool needTarget = false;
    bool blockWalls = false;
    bool needWeapon = false;
    bool selfTarget = false;
    std::vector<CharacterProf> vocation;
    std::string shootEffect;
    std::string missileEffect;
    std::string onHitEffect;
    float minMultiplier = 0;
    float maxMultiplier = 0;
    std::string element;
    int reagentId = 0;
    int conjureId = 0;
    int conjureCount = 0;
    bool breakMagicFormulaAndIncludeMinMaxDamage = false;
    int fieldCount = 0;
    int fieldDmg = 0;
    std::string specialEffect;
    bool fieldMoveable = false;
    bool levelFormula = false;
    // The key by which runes and battle statuses find the spell.
    std::string spellName;
    int repeat = 0;
    int repeatDelay = 0;
    std::string battleStatus;

    bool IsRune() const { return runeType.size() >= 2; }
    // The icon: the resource "Spells/" + the words with every blank as "_", as a sprite name;
    // empty, with an error line, when the resource is missing.
    std::string GetSpellSprite() const;
};
BOOST_DESCRIBE_STRUCT(GameSpell, (),
    (group, name, description, runeType, words, cost, lvl, maglv, mana, type, range, needTarget,
     blockWalls, needWeapon, selfTarget, vocation, shootEffect, missileEffect, onHitEffect, minMultiplier,
     maxMultiplier, element, reagentId, conjureId, conjureCount, breakMagicFormulaAndIncludeMinMaxDamage,
     fieldCount, fieldDmg, specialEffect, fieldMoveable, levelFormula, spellName, repeat, repeatDelay,
     battleStatus))

}  // namespace game
