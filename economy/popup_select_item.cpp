#include "economy/popup_select_item.h"

#include "ui/popup_controller.h"

namespace game {

void PopupSelectItem::HandleSelect(std::shared_ptr<PlayerItem> playerItem) {
    if (playerItem == nullptr) return;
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
