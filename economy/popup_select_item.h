#pragma once
#include <functional>
#include <utility>

#include "economy/popup_select_item_selected_item.h"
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

    std::function<void(PopupSelectItemSelectedItem)> callback;
    bool useOnlySingleQty = false;
};

}  // namespace game
