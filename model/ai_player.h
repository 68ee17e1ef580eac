#pragma once
#include "model/character_prof.h"
#include "model/monster_data.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

struct CharacterEntity;

// Another player's character played by the computer, as a companion or an opponent.
struct AiPlayer {
    std::string characterName;
    // "{0} [Lv. {1}]" with the name and the level.
    std::string battleDisplayName;
    int level = 0;
    int hairIndex = 0;
    int hairColorIndex = 0;
    CharacterProf prof = CharacterProf::None;
    int additionalArmor = 0;
    // The skill of the weapon's type; 10 for other weapon types.
    int skill = 0;
    std::vector<MonsterDefense> defenses;
    std::vector<MonsterAttack> attacks;
    // Item names of the equipment; none for an empty slot.
    std::optional<std::string> helmet;
    std::optional<std::string> armor;
    std::optional<std::string> legs;
    std::optional<std::string> boots;
    std::optional<std::string> weapon;
    std::optional<std::string> shield;
    std::optional<std::string> ammo;

    // The record of another player's character: level, looks, equipment names, weapon skill,
    // and the heals and attacks its battle bars give. Items and spells the content does not know
    // are left out. Defined with the battle's hit formulas, which give the spells their damage.
    static AiPlayer FromCharacterEntity(const CharacterEntity& entity);
};
BOOST_DESCRIBE_STRUCT(AiPlayer, (),
                      (characterName, battleDisplayName, level, hairIndex, hairColorIndex, prof, additionalArmor, skill,
                       defenses, attacks, helmet, armor, legs, boots, weapon, shield, ammo))

}  // namespace game
