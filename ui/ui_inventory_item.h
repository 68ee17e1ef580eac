#pragma once
#include "engine/core/component.h"
#include "model/player_item.h"
#include "ui/ui_inventory_button_type.h"

#include <memory>
#include <utility>

namespace game {

// The item slot every screen uses to show an item.
class UiInventoryItem : public engine::Component {
public:
    void SetInfo(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) {
        currentPlayerItem = std::move(playerItem);
        currentType = type;
    }

    std::shared_ptr<PlayerItem> currentPlayerItem;
    UiInventoryButtonType currentType = UiInventoryButtonType::PreviewOnly;
};

}  // namespace game
