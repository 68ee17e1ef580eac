#pragma once
#include <memory>

#include "model/player_item.h"

namespace game {

// The bag item picker's answer.
struct PopupSelectItemSelectedItem {
    // The picked bag stack itself, not a copy.
    std::shared_ptr<PlayerItem> playerItem;
    int qty = 0;
};

}  // namespace game
