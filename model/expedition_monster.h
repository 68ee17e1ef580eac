#pragma once
#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A monster entry of an editor-made expedition.
struct ExpeditionMonster {
    std::string monsterName;
    // Percent.
    float encounterChance = 0;
    // The character level from which it can appear.
    int fromLevel = 0;
};
BOOST_DESCRIBE_STRUCT(ExpeditionMonster, (), (monsterName, encounterChance, fromLevel))

}  // namespace game
