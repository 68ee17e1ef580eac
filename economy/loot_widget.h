#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "model/player_item.h"

namespace engine {
class GameObject;
}

namespace game {

class UiInventoryItem;

// A row of loot slots with a take-all. The row shows as many entries as it has slots; the
// take-all takes the whole list it was given.
class LootWidget : public engine::Component {
public:
    std::vector<engine::Ref<UiInventoryItem>> lootSlots;
    bool isHandlingTakeAll = false;

    // Nothing while a take-all runs: the owners' refreshes must not rebuild the row under it.
    void SetInfo(std::vector<std::shared_ptr<PlayerItem>> items, bool previewOnly);
    void TryToTakeAll();
    void HandleTakeAll();
    std::vector<UiInventoryItem*> GetUiInventoryItems() const;
    const std::vector<std::shared_ptr<PlayerItem>>& Items() const { return items_; }

private:
    void Draw();

    std::vector<std::shared_ptr<PlayerItem>> items_;
    bool previewOnly_ = false;
};

// A row object named `name` with `slots` slots ("lootSlots0", ...) as direct children and a
// take-all button "TryToTakeAll".
engine::GameObject* LootWidgetPrefab(engine::GameObject* parent, const std::string& name, int slots);

}  // namespace game
