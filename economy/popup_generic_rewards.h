#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/player_item.h"
#include "ui/game_popup.h"

namespace game {

// A list of items with a continue button.
class PopupGenericRewards : public GamePopup {
public:
    using GamePopup::OverrideOpen;
    void OverrideOpen(std::vector<std::shared_ptr<PlayerItem>> items, std::function<void()> onContinue) {
        currentItems = std::move(items);
        onContinueAction = std::move(onContinue);
        OpenPopup();
    }

    std::vector<std::shared_ptr<PlayerItem>> currentItems;
    std::function<void()> onContinueAction;
};

}  // namespace game
