#pragma once
#include "engine/core/math.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// A summon made in a party battle.
struct SummonMessage {
    std::string monsterName;
    // The summon's cell position in the scene.
    engine::Vector3 position;
    // The new summon's id.
    std::string multiplayerId;
};
BOOST_DESCRIBE_STRUCT(SummonMessage, (), (monsterName, position, multiplayerId))

}  // namespace game
