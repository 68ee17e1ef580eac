#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

struct WorldDungeonItemReward {
    std::string itemName;
    int qty = 0;
    // Percent.
    int chance = 0;
};
BOOST_DESCRIBE_STRUCT(WorldDungeonItemReward, (), (itemName, qty, chance))

// The party dungeon of a location.
struct WorldDungeonTemplate {
    std::vector<std::string> monsters;
    // How long the dungeon stays closed once a party has entered it.
    int delayInMinutes = 0;
    std::vector<WorldDungeonItemReward> rewards;
};
BOOST_DESCRIBE_STRUCT(WorldDungeonTemplate, (), (monsters, delayInMinutes, rewards))

}  // namespace game
