#pragma once
#include "model/eq_item_save_data.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The inventory as posted: the slot keys end in "EqItem"; an empty slot is null.
struct InventoryEntity {
    std::optional<std::string> characterId;
    std::optional<EqItemSaveData> helmetEqItem;
    std::optional<EqItemSaveData> armorEqItem;
    std::optional<EqItemSaveData> legsEqItem;
    std::optional<EqItemSaveData> bootsEqItem;
    std::optional<EqItemSaveData> ringEqItem;
    std::optional<EqItemSaveData> amuletEqItem;
    std::optional<EqItemSaveData> weaponEqItem;
    std::optional<EqItemSaveData> shieldEqItem;
    std::optional<EqItemSaveData> ammoEqItem;
    // The bag, in bag order.
    std::vector<EqItemSaveData> items;

    friend bool operator==(const InventoryEntity&, const InventoryEntity&) = default;
};
BOOST_DESCRIBE_STRUCT(InventoryEntity, (),
    (characterId, helmetEqItem, armorEqItem, legsEqItem, bootsEqItem, ringEqItem, amuletEqItem, weaponEqItem,
     shieldEqItem, ammoEqItem, items))

}  // namespace game
