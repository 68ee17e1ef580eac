#pragma once
#include "world/player_collect_item.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// The collect-items task; an inactive record may still hold the last offer.
struct PlayerCollectTask {
    bool isActive = false;
    // The items to hand in: crafted items first, then loot items.
    std::vector<PlayerCollectItem> items;
    int goldReward = 0;
    int expReward = 0;
    std::vector<PlayerCollectItem> itemsRewards;
};
BOOST_DESCRIBE_STRUCT(PlayerCollectTask, (), (isActive, items, goldReward, expReward, itemsRewards))

}  // namespace game
