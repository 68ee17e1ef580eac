/*
 * Copies an inventory from its posted form into the form used for reading, slot by slot.
 */
#include "net/inventory_get_entity.h"

#include "net/inventory_entity.h"

namespace game {

// A slot added to both structs must be copied here as well, or it silently stays empty. Empty
// slots stay empty, and the bag keeps its order.
InventoryGetEntity InventoryGetEntity::FromInventoryEntity(const InventoryEntity& inventoryEntity) {
    InventoryGetEntity out;
    out.characterId = inventoryEntity.characterId;
    out.helmet = inventoryEntity.helmetEqItem;
    out.armor = inventoryEntity.armorEqItem;
    out.legs = inventoryEntity.legsEqItem;
    out.boots = inventoryEntity.bootsEqItem;
    out.ring = inventoryEntity.ringEqItem;
    out.amulet = inventoryEntity.amuletEqItem;
    out.weapon = inventoryEntity.weaponEqItem;
    out.shield = inventoryEntity.shieldEqItem;
    out.ammo = inventoryEntity.ammoEqItem;
    out.items = inventoryEntity.items;
    return out;
}

}  // namespace game
