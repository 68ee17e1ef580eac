#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

namespace game {

// One running crafting job; kept in memory only.
struct CraftingProgress {
    int itemId = 0;
    // Crafts finished and not yet collected.
    int collectedQty = 0;
    // Seconds accumulated toward the next craft.
    float currentProgressTime = 0;
    // Unix time in whole seconds (UTC) when the job was last advanced.
    int64_t lastUpdateTime = 0;
    // The job has produced all its crafts.
    bool isFullyCompleted = false;
    int claimedQty = 0;
    int totalCraftedQty = 0;
};
BOOST_DESCRIBE_STRUCT(CraftingProgress, (),
    (itemId, collectedQty, currentProgressTime, lastUpdateTime, isFullyCompleted, claimedQty, totalCraftedQty))

}  // namespace game
