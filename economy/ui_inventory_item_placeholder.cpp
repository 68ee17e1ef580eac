#include "economy/ui_inventory_item_placeholder.h"

#include <memory>

#include "engine/core/log.h"
#include "model/item_database.h"

namespace game {

void UiInventoryItemPlaceholder::OnStart() {
    auto* slot = uiInventoryItem.get();
    if (slot == nullptr) return;
    auto* database = ItemDatabase::Instance();
    auto gameItem = database != nullptr ? database->GetItemByName(itemNameToPlaceholder) : nullptr;
    if (gameItem == nullptr) {
        // A name the items file lacks leaves the slot empty rather than drawing nothing as something.
        engine::Log::Warning("Placeholder item \"" + itemNameToPlaceholder + "\" is not in the item database");
        slot->Clear();
        return;
    }
    auto playerItem = std::make_shared<PlayerItem>();
    playerItem->SetGameItem(gameItem);
    playerItem->qty = itemQtyToPlaceholder;
    slot->SetInfo(std::move(playerItem), UiInventoryButtonType::PreviewOnly);
}

}  // namespace game
