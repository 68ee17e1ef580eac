#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "model/player_item.h"
#include "ui/game_popup.h"

namespace engine {
class GameObject;
}

namespace game {

class InventoryWidget;
class LootWidget;

// A chest that opens on a tap and shows its rewards as a loot row beside the bag.
class PopupReward : public GamePopup {
public:
    engine::Ref<engine::GameObject> treasureImageWrapper;
    engine::Ref<engine::GameObject> rewardsWrapper;
    engine::Ref<engine::Image> treasureImage;
    std::string treasureCloseSprite;
    std::string treasureOpenSprite;
    engine::Ref<InventoryWidget> inventoryWidget;
    engine::Ref<game::LootWidget> lootWidget;
    engine::Ref<engine::GameObject> openButton;
    // Replaced, never edited in place: the list given to SetInfo stays the caller's.
    std::vector<std::shared_ptr<PlayerItem>> loot;
    bool isOpening = false;

    // A closed chest holding `rewards`, opened as a popup.
    void SetInfo(std::vector<std::shared_ptr<PlayerItem>> rewards);
    // The chest's opening animation (2.3 s), then the rewards.
    void OpenChest();
    void InstantlyTakeRewards();
    void RefreshAndCleanLoot();
    void ClearEventListeners();
    void OverrideOpen() override;
    void OverrideClose() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnItemAdded(const std::shared_ptr<PlayerItem>& playerItem);

    int listener_ = 0;
};

// The chest popup named `name` (hidden) with its open button "OpenChest", the rewards view
// "rewardsWrapper" with its loot row "lootWidget" of `lootSlots` slots, and "InstantlyTakeRewards".
PopupReward* PopupRewardPrefab(engine::GameObject* parent, const std::string& name, int lootSlots = 8);

}  // namespace game
