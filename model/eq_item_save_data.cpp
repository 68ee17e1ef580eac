/*
 * Converts between a live stack and its plain save form, where the template is reduced to an id; a
 * null stack gives no data.
 */
#include "model/eq_item_save_data.h"

#include "model/player_item.h"

namespace game {

std::optional<EqItemSaveData> EqItemSaveData::GetFromPlayerItem(const PlayerItem* playerItem) {
    if (!playerItem) return std::nullopt;
    return playerItem->ToEqItemSaveData();
}

std::shared_ptr<PlayerItem> EqItemSaveData::ToPlayerItem() const {
    auto item = std::make_shared<PlayerItem>();
    // Has to come before the assignments below, so that the stored values are the last ones
    // written.
    item->SetGameItemById(itemId);
    // The stored charges win over the template's starting charges.
    item->qty = qty;
    item->charges = charges;
    item->isUsedByCharges = isUsedByCharges;
    item->socketId = socketId;
    item->socketCharges = socketCharges;
    item->rarity = rarity;
    item->rarityEffect = rarityEffect;
    return item;
}

}  // namespace game
