#pragma once
#include "engine/core/object.h"
#include "ui/ui_panel.h"

namespace engine {
class GameObject;
}

namespace game {

class InventoryWidget;

// The depot the server keeps for the character, beside the bag.
class DepotPanel : public UiPanel {
public:
    engine::Ref<InventoryWidget> depotInventoryWidget;
    engine::Ref<InventoryWidget> inventoryWidget;

    // The depot from its first page and the bag with to-depot buttons, then open.
    virtual void SetInfo();
};

// Adds the depot's two grids ("depotInventoryWidget", "inventoryWidget") under the panel object.
void BuildDepotPanelGrids(DepotPanel* panel);

}  // namespace game
