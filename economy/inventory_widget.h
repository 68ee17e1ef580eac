#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/inventory_widget_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "model/player_item.h"
#include "ui/pagination.h"
#include "ui/ui_inventory_button_type.h"

namespace engine {
class GameObject;
}

namespace game {

class UiInventoryItem;
class PaginationWidget;
class TabMenuWidget;

// A paged grid of item slots: the bag by tab, or the depot paged by the server. While enabled
// it redraws itself whenever the bag changes.
class InventoryWidget : public engine::Component {
public:
    static constexpr int kItemsPerPage = 20;

    InventoryWidgetType inventoryWidgetType = InventoryWidgetType::Inventory;
    std::vector<engine::Ref<UiInventoryItem>> inventorySlots;
    engine::Ref<PaginationWidget> paginationWidget;
    engine::Ref<TabMenuWidget> tabMenuWidget;
    // Remade at every redraw; a replaced pager's late answers draw nothing.
    std::unique_ptr<Pagination<std::shared_ptr<PlayerItem>>> pagination;

    // Back to the first tab, then a redraw.
    void SetInfo();
    // A redraw with the enabled tab, from page 1.
    void _SetInfo();
    void OnTabChange() { _SetInfo(); }
    // Every rune and potion of the bag, for the add-to-battle-bar picker.
    void SetInfoBattleBar();
    UiInventoryButtonType GetInventoryButtonType() const;
    void RefreshAfterItemWillBeAddedToInventoryOrEq(const std::shared_ptr<PlayerItem>&) { _SetInfo(); }

    // The bag's items of tab `tab`, in bag order.
    static std::vector<std::shared_ptr<PlayerItem>> TabItems(int tab);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void SetBagGrid();
    void SetDepotGrid();
    void Fill(const std::vector<std::shared_ptr<PlayerItem>>& items, UiInventoryButtonType type);

    int addListener_ = 0;
    int removeListener_ = 0;
};

// A grid object named `name` of kind `type` with `slots` slots ("inventorySlots0", ...) as direct
// children, a pager "paginationWidget" and, for the bag kinds, a tab row "tabMenuWidget" of five tabs.
engine::GameObject* InventoryWidgetPrefab(engine::GameObject* parent, const std::string& name, InventoryWidgetType type,
                                          int slots = InventoryWidget::kItemsPerPage);

}  // namespace game
