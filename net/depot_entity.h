#pragma once
#include "model/eq_item_save_data.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// One page of the character's depot.
struct DepotEntity {
    // Empty when the reply has none.
    std::vector<EqItemSaveData> items;
    // Stacks in the whole depot, for paging.
    int totalCount = 0;
};
BOOST_DESCRIBE_STRUCT(DepotEntity, (), (items, totalCount))

}  // namespace game
