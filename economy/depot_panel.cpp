/*
 * Pairs the depot grid with a bag grid in one panel; BuildDepotPanelGrids creates both, and
 * SetInfo refills them on each opening.
 */
#include "economy/depot_panel.h"

#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"

namespace game {

// Both grids are filled before Open, so the panel does not appear with old contents. A missing
// grid is skipped and the panel still opens.
void DepotPanel::SetInfo() {
    if (auto* grid = depotInventoryWidget.get()) grid->SetInfo();
    if (auto* grid = inventoryWidget.get()) grid->SetInfo();
    Open();
}

void BuildDepotPanelGrids(DepotPanel* panel) {
    auto* root = panel->gameObject();
    panel->depotInventoryWidget =
        InventoryWidgetPrefab(root, "depotInventoryWidget", InventoryWidgetType::Depot)->GetComponent<InventoryWidget>();
    panel->inventoryWidget =
        InventoryWidgetPrefab(root, "inventoryWidget", InventoryWidgetType::AddToDepot)->GetComponent<InventoryWidget>();
}

}  // namespace game
