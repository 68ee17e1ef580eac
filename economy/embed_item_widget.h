#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/player_item.h"
#include "ui/ui_inventory_item.h"

namespace engine {
class GameObject;
}

namespace game {

struct PopupSelectItemSelectedItem;

// A socket-like slot filled through the bag item picker (soulshard sockets, alchemy, store
// listings). It holds a copy of the pick; the bag is the owner's business.
class EmbedItemWidget : public engine::Component {
public:
    engine::Ref<UiInventoryItem> uiInventoryItem;
    engine::Ref<engine::GameObject> itemEmpty;
    std::shared_ptr<PlayerItem> currentPlayerItem;
    std::function<void(std::shared_ptr<PlayerItem>)> onEmbedCallback;
    std::function<void()> onClearCallback;
    std::function<void()> onTapCallback;
    bool onlySingleItem = true;
    bool isBlockToOpenPopup = false;

    // Shows the item, or the empty look for none; the embed callback hears it either way.
    void SetInfo(std::shared_ptr<PlayerItem> playerItem);
    void Clear();
    void HandleOnTap();
    // The picker's answer: a copy of the picked stack with the chosen amount.
    void HandleSelected(const PopupSelectItemSelectedItem& selected);
    void AllowForMultipleItemSelect() { onlySingleItem = false; }
    void RegisterOnEmbedCallback(std::function<void(std::shared_ptr<PlayerItem>)> cb) { onEmbedCallback = std::move(cb); }
    void RegisterOnClearCallback(std::function<void()> cb) { onClearCallback = std::move(cb); }
    void RegisterOnTapCallback(std::function<void()> cb) { onTapCallback = std::move(cb); }
    void SetIsBlockToOpenPopup(bool value) { isBlockToOpenPopup = value; }
};

// The widget's object carries the tap, whether the slot is empty or filled.
engine::GameObject* EmbedItemWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
