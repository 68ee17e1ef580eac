#pragma once
#include <memory>
#include <utility>

#include "ui/ui_inventory_button_type.h"
#include "model/player_item.h"
#include "ui/game_popup.h"

namespace game {

// The item popup: an item with the buttons its slot type offers.
class InventoryItemPopupWidget : public GamePopup {
public:
    // Fills the item and its buttons and opens the popup.
    void SetInfo(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) {
        currentPlayerItem = std::move(playerItem);
        currentType = type;
        OpenPopup();
    }

    std::shared_ptr<PlayerItem> currentPlayerItem;
    UiInventoryButtonType currentType = UiInventoryButtonType::PreviewOnly;
};

}  // namespace game
