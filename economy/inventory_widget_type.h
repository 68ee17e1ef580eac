#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The kind of an item grid, which fixes what its slots are for.
enum class InventoryWidgetType : int {
    Inventory = 0,
    Loot = 1,
    AddToBattleBarPopup = 2,
    SelectItem = 3,
    Depot = 4,
    AddToDepot = 5,
};
BOOST_DESCRIBE_ENUM(InventoryWidgetType, Inventory, Loot, AddToBattleBarPopup, SelectItem, Depot, AddToDepot)

}  // namespace game
