/*
 * Implements a slot that the player fills by tapping it and choosing an item. HandleOnTap opens
 * the picker, HandleSelected copies the answer, and SetInfo stores the copy, switches between the
 * empty and filled looks and tells the owner. Clear goes through SetInfo as well, so each change
 * of content reaches the embed callback.
 */
#include "economy/embed_item_widget.h"

#include "economy/popup_select_item_selected_item.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/popup_controller.h"

namespace game {

void EmbedItemWidget::SetInfo(std::shared_ptr<PlayerItem> playerItem) {
    currentPlayerItem = std::move(playerItem);
    if (auto* empty = itemEmpty.get()) empty->SetActive(currentPlayerItem == nullptr);
    if (auto* slot = uiInventoryItem.get()) {
        slot->gameObject()->SetActive(currentPlayerItem != nullptr);
        if (currentPlayerItem != nullptr) slot->SetInfo(currentPlayerItem, UiInventoryButtonType::PreviewOnly);
    }
    // Called last, so the owner finds the new item already stored and displayed. The argument is
    // null when the slot was emptied, and the callback must accept that.
    if (onEmbedCallback) onEmbedCallback(currentPlayerItem);
}

// The owner hears two calls in this order: the embed callback with null, then the clear callback.
void EmbedItemWidget::Clear() {
    SetInfo(nullptr);
    if (onClearCallback) onClearCallback();
}

// The tap callback runs whether or not the picker is blocked, and it does not wait for a choice.
// Blocking the picker thus lets an owner supply its own tap behaviour.
void EmbedItemWidget::HandleOnTap() {
    if (!isBlockToOpenPopup) {
        if (auto* hub = PopupController::Instance()) {
            engine::Ref<EmbedItemWidget> self(this);
            hub->ShowSelectItemPopup(
                [self](PopupSelectItemSelectedItem selected) {
                    // The answer comes through a callback, so the widget is looked up again in
                    // case it no longer exists.
                    if (auto* w = self.get()) w->HandleSelected(selected);
                },
                onlySingleItem);
        }
    }
    if (onTapCallback) onTapCallback();
}

void EmbedItemWidget::HandleSelected(const PopupSelectItemSelectedItem& selected) {
    // An answer without an item keeps the current content; emptying the slot is left to Clear.
    if (selected.playerItem == nullptr) return;
    const PlayerItem& picked = *selected.playerItem;
    // A separate object lets the amount differ from the bag's stack: choosing 5 from a stack of 20
    // gives a copy with qty 5 and leaves the original at 20. A PlayerItem field that should
    // survive embedding has to be copied here too.
    auto copy = std::make_shared<PlayerItem>();
    copy->SetGameItem(picked.gameItem());
    copy->charges = picked.charges;
    copy->isUsedByCharges = picked.isUsedByCharges;
    copy->socketId = picked.socketId;
    copy->socketCharges = picked.socketCharges;
    copy->rarity = picked.rarity;
    copy->rarityEffect = picked.rarityEffect;
    copy->qty = selected.qty;
    SetInfo(std::move(copy));
}

engine::GameObject* EmbedItemWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<EmbedItemWidget>();
    widget->itemEmpty = engine::GameObject::Create("itemEmpty", root);
    // The widget's own tap stands in for the slot's: the slot opens no popup of its own.
    auto* slot = UiInventoryItemPrefab(root, "uiInventoryItem", false, false);
    // Starts in the empty look, matching a null currentPlayerItem, without calling SetInfo.
    slot->SetActive(false);
    widget->uiInventoryItem = slot->GetComponent<UiInventoryItem>();
    engine::Ref<EmbedItemWidget> self(widget);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleOnTap();
    });
    // Empties the slot; the owner's clear callback decides what that means.
    engine::GameObject::Create("Clear", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->Clear();
    });
    return root;
}

}  // namespace game
