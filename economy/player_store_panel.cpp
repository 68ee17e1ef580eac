/*
 * Shows a store in a fixed set of slot widgets. SetInfo chooses between three layouts: no store,
 * with empty slots throughout; the player's own store, with its listings followed by empty slots;
 * and another player's store, with only the listings still on sale. Loading, claiming and closing
 * a store are passed to the market panel found through UiController. A slot that finishes a trade
 * calls Refresh, which asks the market panel to open the same owner's store again.
 */
#include "economy/player_store_panel.h"

#include "economy/market_panel.h"
#include "economy/player_store_item_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/player_feedback.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {

// Null when there is no registry or no market panel; callers then skip the market step.
MarketPanel* Market() {
    auto* registry = UiController::Instance();
    return registry != nullptr ? registry->marketPanel.get() : nullptr;
}

// A listing the item database cannot name cannot be shown or bought; the server keeps it.
bool IsKnown(const PlayerStoreItemEntity& listing) {
    auto* items = ItemDatabase::Instance();
    if (items != nullptr && items->GetItemById(listing.itemId) != nullptr) return true;
    engine::Log::Warning("Store listing of item " + std::to_string(listing.itemId) + " is not in the item database");
    return false;
}

}  // namespace

// Takes over the store and lays it out. The slots are reset before any are filled, so nothing from
// the previous store remains in them.
void PlayerStorePanel::SetInfo(std::optional<PlayerStoreEntity> playerStoreEntity) {
    currentPlayerStoreEntity = std::move(playerStoreEntity);
    if (!currentPlayerStoreEntity) {
        if (auto* o = actionsWrapper.get()) o->SetActive(false);
        if (auto* o = earningsWrapper.get()) o->SetActive(true);
        if (auto* t = earningsText.get()) t->SetText("0g");
        if (auto* t = playerNameText.get()) t->SetText("Empty");
        for (auto& slot : storeItemWidgets)
            if (auto* w = slot.get()) {
                w->SetAsEmpty();
                w->gameObject()->SetActive(true);
            }
        Open();
        return;
    }
    const PlayerStoreEntity& store = *currentPlayerStoreEntity;
    const bool own = store.IsPlayerStore();
    if (auto* t = playerNameText.get()) t->SetText(store.playerName);
    if (auto* o = actionsWrapper.get()) o->SetActive(own);
    if (auto* t = textBadge.get()) t->SetText(TranslationManager::Translate(own ? "Your store" : "Player store"));
    if (own) {
        if (auto* o = earningsWrapper.get()) o->SetActive(true);
        if (auto* t = earningsText.get()) t->SetText(MarketPanel::EarningsText(store));
        // All slots start as add forms; those past the last listing stay that way and let the
        // owner add more.
        for (auto& slot : storeItemWidgets)
            if (auto* w = slot.get()) {
                w->SetAsEmpty();
                w->gameObject()->SetActive(true);
            }
        size_t next = 0;
        // Sold-out listings stay visible to the owner, with their sold counter.
        for (const auto& listing : store.items) {
            if (next >= storeItemWidgets.size()) break;
            if (!IsKnown(listing)) continue;
            if (auto* w = storeItemWidgets[next].get()) w->SetInfo(listing, true, store.characterId);
            // Advances only for a known item, so listings known, unknown, known fill slots 0 and 1
            // without a gap.
            ++next;
        }
        Open();
        return;
    }
    if (auto* o = earningsWrapper.get()) o->SetActive(false);
    // A visitor cannot add items, so unused slots are hidden instead of shown empty.
    for (auto& slot : storeItemWidgets)
        if (auto* w = slot.get()) w->gameObject()->SetActive(false);
    size_t shown = 0;
    for (const auto& listing : store.items) {
        if (shown >= storeItemWidgets.size()) break;
        // The quantity is tested first, so a sold-out listing of an unknown item logs no warning.
        if (listing.qty <= 0 || !IsKnown(listing)) continue;
        if (auto* w = storeItemWidgets[shown].get()) {
            w->SetInfo(listing, false, store.characterId);
            w->gameObject()->SetActive(true);
        }
        ++shown;
    }
    // With nothing to buy, the visitor gets a message and the panel is not opened.
    if (shown == 0) {
        player_feedback::Toast("This shop is now empty and will soon be vacated.", NotificationType::Warning);
        return;
    }
    Open();
}

// Awaitable so that a slot can keep the global loader up until the market panel is done. Without a
// current store there is no owner id to ask for, and it does nothing.
engine::Task<> PlayerStorePanel::Refresh() {
    if (!currentPlayerStoreEntity) co_return;
    auto* market = Market();
    if (market == nullptr) co_return;
    co_await market->OpenPlayerStore(currentPlayerStoreEntity->characterId);
}

// Starts a market refresh without waiting for it, so the panel closes at once.
void PlayerStorePanel::Close() {
    if (auto* market = Market()) engine::Detach(market->Refresh());
    UiPanel::Close();
}

// Skips the market refresh that Close would start.
void PlayerStorePanel::CloseWithoutRefresh() { UiPanel::Close(); }

engine::Task<> PlayerStorePanel::HandleClaimStore() {
    if (auto* market = Market()) co_await market->HandleClaimStore();
}

engine::Task<> PlayerStorePanel::HandleCloseStore() {
    if (auto* market = Market()) co_await market->HandleCloseStore();
}

// Creates the texts, the owner's buttons and the slots. It expects the scroll view to be assigned
// already if the slots are to go inside it.
void BuildPlayerStorePanelParts(PlayerStorePanel* panel) {
    auto* root = panel->gameObject();
    panel->playerNameText = engine::GameObject::Create("playerNameText", root)->AddComponent<engine::Text>();
    panel->textBadge = engine::GameObject::Create("textBadge", root)->AddComponent<engine::Text>();
    auto* earnings = engine::GameObject::Create("earningsWrapper", root);
    panel->earningsWrapper = earnings;
    panel->earningsText = engine::GameObject::Create("earningsText", earnings)->AddComponent<engine::Text>();
    auto* actions = engine::GameObject::Create("actionsWrapper", root, false);
    panel->actionsWrapper = actions;
    engine::Ref<PlayerStorePanel> self(panel);
    // Both buttons sit under actionsWrapper, which SetInfo shows only for the player's own store.
    engine::GameObject::Create("HandleClaimStore", actions)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) engine::Detach(p->HandleClaimStore());
    });
    engine::GameObject::Create("HandleCloseStore", actions)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) engine::Detach(p->HandleCloseStore());
    });
    auto* scroll = panel->scrollRect.get();
    // Without a scroll view or its content, the slots go directly under the panel.
    auto* list = scroll != nullptr && scroll->content.get() != nullptr ? scroll->content.get() : root;
    // The number of slots is settled here; SetInfo adds none and leaves out listings that do not
    // fit.
    for (int i = 0; i < PlayerStorePanel::kSlots; ++i)
        panel->storeItemWidgets.emplace_back(
            PlayerStoreItemWidgetPrefab(list, "storeItemWidgets" + std::to_string(i))->GetComponent<PlayerStoreItemWidget>());
}

}  // namespace game
