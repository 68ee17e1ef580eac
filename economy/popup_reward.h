#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "model/player_item.h"
#include "ui/game_popup.h"

namespace game {

// A chest whose rewards are looted into the bag.
class PopupReward : public GamePopup {
public:
    // Fills the chest and opens the popup.
    void SetInfo(std::vector<std::shared_ptr<PlayerItem>> rewards) {
        currentRewards = std::move(rewards);
        OpenPopup();
    }

    std::vector<std::shared_ptr<PlayerItem>> currentRewards;
};

}  // namespace game
