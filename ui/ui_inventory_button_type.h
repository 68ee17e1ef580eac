#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// What an item slot is for, and so what tapping it does and which buttons its popup offers.
enum class UiInventoryButtonType : int {
    PreviewOnly = 0,
    EqSlot = 1,
    Inventory = 2,
    Loot = 3,
    AddToBattleBar = 4,
    RemoveFromBattleBar = 5,
    SelectItem = 6,
    AddToDepot = 7,
    Depot = 8,
};
BOOST_DESCRIBE_ENUM(UiInventoryButtonType, PreviewOnly, EqSlot, Inventory, Loot, AddToBattleBar, RemoveFromBattleBar,
                    SelectItem, AddToDepot, Depot)

}  // namespace game
