#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "model/player_item.h"
#include "ui/game_popup.h"

namespace engine {
class GameObject;
}

namespace game {

class UiInventoryItem;

// A read-only list of reward items with an optional continue button.
class PopupGenericRewards : public GamePopup {
public:
    std::vector<engine::Ref<UiInventoryItem>> uiInventoryItems;
    engine::Ref<engine::GameObject> continueButton;
    std::vector<std::shared_ptr<PlayerItem>> currentItems;
    std::function<void()> onContinueAction;

    using GamePopup::OverrideOpen;
    // `onContinue` may be none: then there is no continue button.
    void OverrideOpen(std::vector<std::shared_ptr<PlayerItem>> items, std::function<void()> onContinue);
    void OnContinue();

private:
    void Fill();
};

// The popup named `name` (hidden) with `slots` slots ("uiInventoryItems0", ...) and "OnContinue".
PopupGenericRewards* PopupGenericRewardsPrefab(engine::GameObject* parent, const std::string& name, int slots = 8);

}  // namespace game
