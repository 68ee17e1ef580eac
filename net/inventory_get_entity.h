#pragma once
#include "model/eq_item_save_data.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

struct InventoryEntity;

// The inventory as the server and the rooms give it: the same content as InventoryEntity under
// the bare slot names; an empty slot is null.
struct InventoryGetEntity {
    std::optional<std::string> characterId;
    std::optional<EqItemSaveData> helmet;
    std::optional<EqItemSaveData> armor;
    std::optional<EqItemSaveData> legs;
    std::optional<EqItemSaveData> boots;
    std::optional<EqItemSaveData> ring;
    std::optional<EqItemSaveData> amulet;
    std::optional<EqItemSaveData> weapon;
    std::optional<EqItemSaveData> shield;
    std::optional<EqItemSaveData> ammo;
    // The bag.
    std::vector<EqItemSaveData> items;

    // The same content under the read keys.
    static InventoryGetEntity FromInventoryEntity(const InventoryEntity& inventoryEntity);

    friend bool operator==(const InventoryGetEntity&, const InventoryGetEntity&) = default;
};
BOOST_DESCRIBE_STRUCT(InventoryGetEntity, (),
    (characterId, helmet, armor, legs, boots, ring, amulet, weapon, shield, ammo, items))

}  // namespace game
