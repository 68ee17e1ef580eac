#pragma once
#include "model/character_prof.h"
#include "model/monster_race_config.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {

struct AiPlayer;
struct CharacterEntity;

struct MonsterLook {
    int type = 0;
};
BOOST_DESCRIBE_STRUCT(MonsterLook, (), (type))

struct MonsterAttribute {
    std::string key;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(MonsterAttribute, (), (key, value))

struct MonsterDefense {
    // "healing" marks a healing defense.
    std::string name;
    int min = 0;
    int max = 0;
    // Percent.
    int chance = 0;
    std::vector<MonsterAttribute> attribute;
};
BOOST_DESCRIBE_STRUCT(MonsterDefense, (), (name, min, max, chance, attribute))

struct MonsterAttack {
    std::string name;
    std::string type;
    // Milliseconds between uses.
    int interval = 0;
    int min = 0;
    int max = 0;
    int skill = 0;
    int attack = 0;
    // Percent per turn; 100 for the always-used attacks.
    int chance = 0;
    int range = 0;
    int radius = 0;
    int length = 0;
    int spread = 0;
    std::vector<MonsterAttribute> attribute;
    bool isBaseAttack = false;
};
BOOST_DESCRIBE_STRUCT(MonsterAttack, (),
    (name, type, interval, min, max, skill, attack, chance, range, radius, length, spread, attribute,
     isBaseAttack))

struct MonsterSummon {
    std::string name;
    int chance = 0;
    int max = 0;
};
BOOST_DESCRIBE_STRUCT(MonsterSummon, (), (name, chance, max))

struct MonsterLoot {
    int id = 0;
    // A drop has 1 to countMax items.
    int countMax = 0;
    // Thousandths of a percent: 100,000 always drops, 1,000 drops in 1 % of the rolls.
    int chance = 0;
};
BOOST_DESCRIBE_STRUCT(MonsterLoot, (), (id, countMax, chance))

// A monster template from the monsters content file. Battle also builds these at run time for
// combatants that are characters (companions, PvP enemies, party members), hence the run-time fields.
struct MonsterData {
    std::string name;
    std::string displayName;
    std::string multiplayerName;
    int exp = 0;
    int hp = 0;
    int armor = 0;
    int defense = 0;
    MonsterLook look;
    int corpse = 0;
    int attackType = 0;
    int attackRange = 0;
    std::vector<MonsterDefense> defenses;
    std::vector<MonsterAttack> attacks;
    std::vector<MonsterSummon> summons;
    std::vector<std::string> immunities;
    std::vector<std::string> voices;
    std::vector<MonsterLoot> loot;
    bool isFakeMonster = false;
    bool isAlly = false;
    bool isPvpEnemy = false;
    bool isMultiplayerPlayer = false;
    CharacterProf characterProf = CharacterProf::None;
    std::string race;
    // The references below are set by the loader or by battle and never travel in a file or a
    // message, so they are left out of the description.
    std::shared_ptr<const MonsterRaceConfig> raceConfig;
    int targetRange = 0;
    std::shared_ptr<const AiPlayer> aiPlayer;
    std::shared_ptr<const CharacterEntity> multiplayerCharacterEntity;

    // Sizes the rarity of this monster's loot.
    float GetMonsterPowerScore() const;
};
BOOST_DESCRIBE_STRUCT(MonsterData, (),
    (name, displayName, multiplayerName, exp, hp, armor, defense, look, corpse, attackType, attackRange,
     defenses, attacks, summons, immunities, voices, loot, isFakeMonster, isAlly, isPvpEnemy,
     isMultiplayerPlayer, characterProf, race, targetRange))

}  // namespace game
