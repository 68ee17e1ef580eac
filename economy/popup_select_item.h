#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "economy/popup_select_item_selected_item.h"
#include "model/player_item.h"
#include "ui/game_popup.h"

namespace game {

// The bag item picker.
class PopupSelectItem : public GamePopup {
public:
    // Fills the bag grid and opens the picker; the pick goes to `onSelect`.
    void SetInfo(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty) {
        callback = std::move(onSelect);
        useOnlySingleQty = onlySingleQty;
        OpenPopup();
    }

    // The picked bag stack: with an amount asked first unless one piece is all there can be.
    void HandleSelect(std::shared_ptr<PlayerItem> playerItem);

    std::function<void(PopupSelectItemSelectedItem)> callback;
    bool useOnlySingleQty = false;
};

}  // namespace game
