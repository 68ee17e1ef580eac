#pragma once
#include "battle/battle_hit_block_type.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The result of one attack, spell hit or status tick. Its field names are also the keys of a
// hit inside a party battle's damage event.
struct BattleHit {
    // Damage or healing; 0 on a miss.
    int value = 0;
    BattleHitBlockType blockType = BattleHitBlockType::Armor;
    // False for misses and immunity.
    bool isHit = false;
    bool isImmunity = false;
    std::string shootEffect;
    bool isHeal = false;
    bool isMagic = false;
    std::string element;
    // Doubled by a rarity critical hit.
    bool isCrit = false;
    // A chain-damage hit.
    bool isKaPow = false;
};
BOOST_DESCRIBE_STRUCT(BattleHit, (),
    (value, blockType, isHit, isImmunity, shootEffect, isHeal, isMagic, element, isCrit, isKaPow))

}  // namespace game
