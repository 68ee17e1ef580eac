#pragma once
#include "economy/crafting_template_type.h"
#include "model/character_prof.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// A craftable item. Its item id is its stable key: expeditions name their tools by it.
struct CraftingTemplate {
    CraftingTemplateType type = CraftingTemplateType::Everything;
    // The classes that may craft it; empty for every class.
    std::vector<CharacterProf> profs;
    int itemId = 0;
    // Pieces one craft gives.
    int craftingQty = 0;
    float craftingTimeInSeconds = 0;
    // Most crafts of one job.
    int maxCraftQty = 0;
    // Paid once when a job starts.
    int soulPointsCost = 0;
    int fromLevel = 0;
    // The collect-items task never asks for this item.
    bool excludedFromCollectItemsTask = false;
};
BOOST_DESCRIBE_STRUCT(CraftingTemplate, (),
    (type, profs, itemId, craftingQty, craftingTimeInSeconds, maxCraftQty, soulPointsCost, fromLevel,
     excludedFromCollectItemsTask))

}  // namespace game
