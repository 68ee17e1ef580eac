#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "economy/popup_select_item_selected_item.h"
#include "engine/core/object.h"
#include "model/player_item.h"
#include "ui/game_popup.h"

namespace engine {
class GameObject;
}

namespace game {

class InventoryWidget;

// The bag item picker.
class PopupSelectItem : public GamePopup {
public:
    // Fills the bag grid and opens the picker; the pick goes to `onSelect`.
    void SetInfo(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty);

    // The picked bag stack: with an amount asked first unless one piece is all there can be.
    void HandleSelect(std::shared_ptr<PlayerItem> playerItem);

    engine::Ref<InventoryWidget> inventoryWidget;
    std::function<void(PopupSelectItemSelectedItem)> callback;
    bool useOnlySingleQty = false;
};

// The picker named `name` (hidden) with its bag grid "inventoryWidget" of kind SelectItem.
PopupSelectItem* PopupSelectItemPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
