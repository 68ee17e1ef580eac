#pragma once
#include "world/player_collect_item.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// What finishing a crafting recipe item turns into what.
struct CraftingRecipeTemplate {
    // The recipe item.
    int itemId = 0;
    // The ingredients, by item name.
    std::vector<PlayerCollectItem> collectItems;
    std::vector<PlayerCollectItem> rewards;
};
BOOST_DESCRIBE_STRUCT(CraftingRecipeTemplate, (), (itemId, collectItems, rewards))

}  // namespace game
