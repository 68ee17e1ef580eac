#pragma once
#include "model/expedition_monster.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// One expedition of a group: the monsters it may meet.
struct ExpeditionTemplate {
    std::vector<ExpeditionMonster> possibleMonsters;
    // The character level it needs.
    int fromLevel = 0;
};
BOOST_DESCRIBE_STRUCT(ExpeditionTemplate, (), (possibleMonsters, fromLevel))

}  // namespace game
