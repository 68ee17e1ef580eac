#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

struct WorldPvpReward {
    std::string itemName;
    int qty = 0;
    // Percent.
    int chance = 0;
};
BOOST_DESCRIBE_STRUCT(WorldPvpReward, (), (itemName, qty, chance))

// What a won attack on another player's camp may pay.
struct WorldPvpRewardsTemplate {
    std::vector<WorldPvpReward> rewards;
};
BOOST_DESCRIBE_STRUCT(WorldPvpRewardsTemplate, (), (rewards))

}  // namespace game
