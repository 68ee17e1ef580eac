/*
 * Lets the player pick a bag item and hands it with an amount to the caller's callback. SetInfo
 * stores the callback and the amount rule before it opens the popup; HandleSelect answers at once
 * or through the amount popup.
 */
#include "economy/popup_select_item.h"

#include "economy/inventory_widget.h"
#include "ui/popup_controller.h"

namespace game {

void PopupSelectItem::SetInfo(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty) {
    callback = std::move(onSelect);
    useOnlySingleQty = onlySingleQty;
    if (auto* grid = inventoryWidget.get()) grid->SetInfo();
    OpenPopup();
}

PopupSelectItem* PopupSelectItemPrefab(engine::GameObject* parent, const std::string& name) {
    auto* popup = BuildPopup<PopupSelectItem>(parent, name);
    popup->inventoryWidget = InventoryWidgetPrefab(popup->gameObject(), "inventoryWidget", InventoryWidgetType::SelectItem)
                                 ->GetComponent<InventoryWidget>();
    return popup;
}

void PopupSelectItem::HandleSelect(std::shared_ptr<PlayerItem> playerItem) {
    if (playerItem == nullptr) return;
    // Copied, so that the amount popup answers the caller of this pick even if SetInfo has
    // replaced the callback meanwhile. A stack of 5 asks for 1 to 5; a stack of 1 is answered with
    // 1 directly.
    auto answer = callback;
    if (useOnlySingleQty || playerItem->qty <= 1) {
        if (answer) answer({playerItem, 1});
        return;
    }
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    hub->SelectAmount(
        1, playerItem->qty,
        [answer, playerItem](int amount) {
            if (answer) answer({playerItem, amount});
        },
        "");
}

}  // namespace game
