/*
 * Shows items in a fixed set of slots, one page at a time. Bag grids filter the local inventory by
 * tab and page through the result; the depot grid hands its pager two coroutines that ask the
 * server for a page and for the total. Both routes make a new pager per redraw, whose display
 * callback ends in Fill. The battle-bar picker calls Fill directly. Bag events lead back to
 * _SetInfo, so the grid follows the inventory without being told by its owner.
 */
#include "economy/inventory_widget.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "model/eq_item_save_data.h"
#include "model/player_character.h"
#include "model/player_events.h"
#include "net/character_repository.h"
#include "ui/pagination_widget.h"
#include "ui/tab_menu_widget.h"
#include "ui/ui_inventory_item.h"

namespace game {

namespace {

using Items = std::vector<std::shared_ptr<PlayerItem>>;

// A depot page as the grid can show it: entries the content lacks or with no pieces are left out.
Items ReadDepotPage(const std::vector<EqItemSaveData>& entries) {
    // Left-out entries are not replaced: a reply of 20 entries with one unknown item gives 19
    // filled slots.
    Items items;
    for (const auto& entry : entries) {
        auto item = entry.ToPlayerItem();
        if (item == nullptr || item->gameItem() == nullptr) {
            engine::Log::Warning("Depot entry of item " + std::to_string(entry.itemId) + " is not in the item database");
            continue;
        }
        if (item->qty < 1) {
            engine::Log::Warning("Depot entry of item " + std::to_string(entry.itemId) + " has no pieces");
            continue;
        }
        items.push_back(std::move(item));
    }
    return items;
}

engine::Task<Items> LoadDepotPage(int page) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) co_return Items{};
    // The character is read only before the wait. The temporary repository lives until the end of
    // the full expression, so it outlasts the request.
    auto reply = co_await CharacterRepository().GetDepot(character->characterId, page);
    // A failed request and a reply without data both become an empty page, which looks the same as
    // an empty depot.
    if (!reply.success || !reply.data) co_return Items{};
    co_return ReadDepotPage(reply.data->items);
}

// Asks for page 1 just to read totalCount and ignores its items, so the count costs a request of
// its own. Without a character or a good reply it is 0.
engine::Task<int> LoadDepotCount() {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) co_return 0;
    auto reply = co_await CharacterRepository().GetDepot(character->characterId, 1);
    co_return reply.success && reply.data ? reply.data->totalCount : 0;
}

}  // namespace

// Tells a slot's popup which buttons to offer. Inventory and Loot grids share the default.
UiInventoryButtonType InventoryWidget::GetInventoryButtonType() const {
    switch (inventoryWidgetType) {
        case InventoryWidgetType::AddToBattleBarPopup: return UiInventoryButtonType::AddToBattleBar;
        case InventoryWidgetType::SelectItem: return UiInventoryButtonType::SelectItem;
        case InventoryWidgetType::Depot: return UiInventoryButtonType::Depot;
        case InventoryWidgetType::AddToDepot: return UiInventoryButtonType::AddToDepot;
        default: return UiInventoryButtonType::Inventory;
    }
}

// The returned vector is new, but its pointers are the inventory's own, so what a slot shows is
// the bag's stack itself. Tab 0 returns the bag unfiltered, null entries included; the other tabs
// skip entries without an item template.
Items InventoryWidget::TabItems(int tab) {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return {};
    const Items& bag = character->playerInventory.inventory;
    if (tab == 0) return bag;
    Items items;
    for (const auto& stack : bag) {
        // The two branches differ in type, so the result is a temporary; binding it to a const
        // reference keeps it alive for this pass of the loop.
        const auto& g = stack != nullptr ? stack->gameItem() : nullptr;
        if (g == nullptr) continue;
        bool take = false;
        switch (tab) {
            case 1: take = g->IsWeapon(); break;
            case 2: take = g->IsArmor() || g->IsShield() || g->IsAmulet() || g->IsRing(); break;
            case 3: take = g->IsRune() || g->IsPotion(); break;
            // The rest: whatever is not equipment, rune or potion. A tab number without a case
            // leaves `take` false and gives an empty list.
            case 4: take = !g->IsEqItem() && !g->IsRune() && !g->IsPotion(); break;
            default: break;
        }
        if (take) items.push_back(stack);
    }
    return items;
}

void InventoryWidget::SetInfo() {
    // The reset comes first because the redraw reads the enabled tab from this row.
    if (auto* tabs = tabMenuWidget.get()) tabs->Reset();
    _SetInfo();
}

// Only the Depot kind asks the server. AddToDepot lists the bag, since its items are still there.
void InventoryWidget::_SetInfo() {
    if (inventoryWidgetType == InventoryWidgetType::Depot)
        SetDepotGrid();
    else
        SetBagGrid();
}

// Clears each slot before filling it, so a short page leaves no old items behind: with 20 slots
// and 7 items, slots 0 to 6 are filled and 7 to 19 end up empty. Items past the last slot are not
// drawn.
void InventoryWidget::Fill(const Items& items, UiInventoryButtonType type) {
    for (size_t i = 0; i < inventorySlots.size(); ++i) {
        auto* slot = inventorySlots[i].get();
        if (slot == nullptr) continue;
        slot->Clear();
        if (i < items.size()) slot->SetInfo(items[i], type);
    }
}

void InventoryWidget::SetBagGrid() {
    auto* tabs = tabMenuWidget.get();
    // A grid built without a tab row falls back to tab 0, the whole bag.
    const int tab = tabs != nullptr ? tabs->GetEnabledTabIndex() : 0;
    pagination = std::make_unique<Pagination<std::shared_ptr<PlayerItem>>>(TabItems(tab), kItemsPerPage,
                                                                           paginationWidget.get());
    auto* pager = pagination.get();
    engine::Ref<InventoryWidget> self(this);
    // The callback is stored in the pager it points to, which is why a raw pointer is enough here,
    // while the widget is held by Ref.
    pager->OnPaginationPageDisplay = [self, pager] {
        if (auto* w = self.get()) w->Fill(pager->GetCurrentPageItems(), w->GetInventoryButtonType());
    };
    pager->OnPaginationPageDisplay();
}

void InventoryWidget::SetDepotGrid() {
    // No list is given: the items come later through the two loaders passed below.
    pagination = std::make_unique<Pagination<std::shared_ptr<PlayerItem>>>(nullptr, kItemsPerPage,
                                                                           paginationWidget.get());
    auto* pager = pagination.get();
    engine::Ref<InventoryWidget> self(this);
    // Bound to this pager: once a redraw has replaced it, its answers find it gone.
    pager->OnPaginationPageDisplay = [self, pager] {
        auto* w = self.get();
        // Only the address is compared before the pager is used, because it may already have been
        // deleted.
        if (w == nullptr || w->pagination.get() != pager) return;
        w->Fill(pager->GetCurrentPageItems(), UiInventoryButtonType::Depot);
    };
    pager->OnPaginationPageDisplay();
    engine::Detach(pager->UseAsyncPagination(LoadDepotPage, LoadDepotCount));
}

// Filled without a pager, so the slot count is the limit. Null stacks are tested here because tab
// 0 does not filter them.
void InventoryWidget::SetInfoBattleBar() {
    Items items;
    for (const auto& stack : TabItems(0))
        if (stack != nullptr && stack->gameItem() != nullptr &&
            (stack->gameItem()->IsRune() || stack->gameItem()->IsPotion()))
            items.push_back(stack);
    Fill(items, GetInventoryButtonType());
}

void InventoryWidget::OnEnable() {
    engine::Ref<InventoryWidget> self(this);
    auto redraw = [self](const std::shared_ptr<PlayerItem>& item) {
        if (auto* w = self.get()) w->RefreshAfterItemWillBeAddedToInventoryOrEq(item);
    };
    // Zero stands for "no listener", which keeps repeated enabling to one subscription. A depot
    // grid subscribes too, so a bag change makes it query the server again.
    if (addListener_ == 0) addListener_ = PlayerEvents::AddToInventory.Subscribe(redraw);
    if (removeListener_ == 0) removeListener_ = PlayerEvents::RemoveFromInventory.Subscribe(redraw);
}

void InventoryWidget::OnDisable() {
    if (addListener_ != 0) PlayerEvents::AddToInventory.Unsubscribe(addListener_);
    if (removeListener_ != 0) PlayerEvents::RemoveFromInventory.Unsubscribe(removeListener_);
    addListener_ = removeListener_ = 0;
}

engine::GameObject* InventoryWidgetPrefab(engine::GameObject* parent, const std::string& name, InventoryWidgetType type,
                                          int slots) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* grid = root->AddComponent<InventoryWidget>();
    grid->inventoryWidgetType = type;
    // The page size stays kItemsPerPage whatever `slots` says; with fewer slots, the end of a full
    // page would not be drawn.
    for (int i = 0; i < slots; ++i)
        grid->inventorySlots.emplace_back(
            UiInventoryItemPrefab(root, "inventorySlots" + std::to_string(i))->GetComponent<UiInventoryItem>());
    auto* pager = PaginationWidgetPrefab(root);
    pager->SetName("paginationWidget");
    grid->paginationWidget = pager->GetComponent<PaginationWidget>();
    if (type != InventoryWidgetType::Depot && type != InventoryWidgetType::AddToBattleBarPopup) {
        auto* tabs = TabMenuWidgetPrefab(root, 5, false, true);
        tabs->SetName("tabMenuWidget");
        auto* strip = tabs->GetComponent<TabMenuWidget>();
        grid->tabMenuWidget = strip;
        engine::Ref<InventoryWidget> self(grid);
        // One listener fits all tabs, because the redraw reads the enabled tab from the row
        // instead of being told which was tapped.
        for (auto& callback : strip->callbacks)
            callback.AddListener([self] {
                if (auto* w = self.get()) w->OnTabChange();
            });
    }
    return root;
}

}  // namespace game
