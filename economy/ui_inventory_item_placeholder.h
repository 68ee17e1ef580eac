#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui/ui_inventory_item.h"

namespace game {

// A fixed preview slot: the item and quantity are chosen with the scene and shown once it starts.
class UiInventoryItemPlaceholder : public engine::Component {
public:
    engine::Ref<UiInventoryItem> uiInventoryItem;
    std::string itemNameToPlaceholder;
    int itemQtyToPlaceholder = 0;

protected:
    void OnStart() override;
};

}  // namespace game
