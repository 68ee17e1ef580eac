/*
 * Sells one item for tokens from a store card, up to a daily limit. HandleBuy makes the quick
 * checks and asks for confirmation, then _HandleBuy checks the connection, the bag and the tokens,
 * changes the character and records the purchase. The cards of a panel share its isPurchaseRunning
 * flag, so one purchase runs at a time. The flag is set before the coroutine starts and released
 * by PurchaseGuard, unless the purchase gets as far as the panel's CheckLimits.
 */
#include "economy/store_item_widget.h"

#include "economy/store_panel.h"
#include "economy/token_store_entry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/game_item.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/character_repository.h"
#include "ui/game_controller.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

namespace game {

namespace {

constexpr const char* kNotEnoughTokens = "Not enough Tokens!";

// Makes a new stack of one piece on each call, so the preview and every purchase have their own
// object. Null means that there is no item database or that it does not know the id.
std::shared_ptr<PlayerItem> OneOf(int itemId) {
    auto* items = ItemDatabase::Instance();
    auto gameItem = items != nullptr ? items->GetItemById(itemId) : nullptr;
    if (gameItem == nullptr) return nullptr;
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(gameItem);
    stack->qty = 1;
    return stack;
}

// Ends the store's purchase when the purchase stops before asking for the counts again.
struct PurchaseGuard {
    engine::Ref<StorePanel> panel;
    bool handedOver = false;
    // Runs on every way out of the coroutine, early returns and exceptions included. Once
    // handedOver is set it leaves the flag alone.
    ~PurchaseGuard() {
        if (auto* p = panel.get(); p != nullptr && !handedOver) p->isPurchaseRunning = false;
    }
};

}  // namespace

void StoreItemWidget::OnStart() { SetInfo(); }

void StoreItemWidget::SetInfo() {
    // The card is filled once; a later call would put the limit label back to 0 after
    // SetLimitLabel had shown the real count.
    if (isRendered) return;
    isRendered = true;
    auto stack = OneOf(gameItemId);
    if (stack != nullptr) {
        if (auto* slot = uiInventoryItem.get()) slot->SetInfo(stack, UiInventoryButtonType::PreviewOnly);
        if (auto* t = typeText.get()) t->SetText(stack->gameItem()->GetItemType());
        if (auto* t = itemNameText.get()) t->SetText(stack->gameItem()->name);
    } else {
        engine::Log::Warning(fmt::format("The token store sells item {0}, which is no known item", gameItemId));
    }
    // Price and limit come from the card's own fields, so they are shown even if the item is
    // unknown.
    if (auto* t = costText.get()) t->SetText(fmt::format("{0} T", price));
    if (auto* t = dailyLimitText.get()) t->SetText(fmt::format("0/{0}", dailyLimit));
}

void StoreItemWidget::SetLimitLabel(int bought) {
    // Kept as well as shown, because HandleBuy compares this count with dailyLimit.
    totalBoughts = bought;
    if (auto* t = dailyLimitText.get()) t->SetText(fmt::format("{0}/{1}", bought, dailyLimit));
}

void StoreItemWidget::HandleBuy() {
    auto* panel = storePanel.get();
    if (panel != nullptr && panel->isPurchaseRunning) return;
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    // Tokens equal to the price are enough: 50 tokens buy an item for 50, 49 do not.
    if (character->tokens < price) {
        player_feedback::Toast(kNotEnoughTokens, NotificationType::Error);
        return;
    }
    // With a limit of 3 the third purchase still passes at a count of 2, and the next tap stops at
    // 3.
    if (totalBoughts >= dailyLimit) {
        player_feedback::Toast(
            "You have reached the daily purchase limit for this item. The limit resets 24 hours after the purchase.",
            NotificationType::Error);
        return;
    }
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    engine::Ref<StoreItemWidget> self(this);
    hub->Confirm("Are you sure to buy this item?", [self] {
        auto* card = self.get();
        if (card == nullptr) return;
        auto* store = card->storePanel.get();
        if (store != nullptr) {
            // Tested again, since another card may have started a purchase while the question was
            // open. The flag is set here, before Detach, so that no second confirmation can slip
            // in before the coroutine runs.
            if (store->isPurchaseRunning) return;
            store->isPurchaseRunning = true;
        }
        engine::Detach(card->_HandleBuy());
    });
}

engine::Task<> StoreItemWidget::_HandleBuy() {
    // Created first, so that each co_return below releases the flag.
    PurchaseGuard guard{storePanel};
    auto* controller = GameController::Instance();
    if (controller == nullptr) co_return;
    const bool connected = co_await controller->CheckInternetConnectionBeforeAction();
    if (!connected) co_return;
    // Fetched after the wait and not before it, as the character may have changed in the meantime.
    auto* character = PlayerCharacter::Instance();
    auto stack = OneOf(gameItemId);
    if (character == nullptr || stack == nullptr) co_return;
    // Before anything is spent: the bag may not carry the item.
    if (!character->playerInventory.HasCap(stack->gameItem()->GetWeight())) co_return;
    // Tested again now: the tokens may have been spent since the tap.
    if (character->tokens < price) {
        player_feedback::Toast(kNotEnoughTokens, NotificationType::Error);
        co_return;
    }
    // No co_await lies between the token test and this line, so the coroutine is not suspended
    // between testing the tokens and spending them.
    character->tokens -= price;
    character->playerInventory.AddToInventory(stack, true);
    if (auto* panel = storePanel.get()) panel->UpdateTokensText();
    character->playerInventory.SaveInventoryData();
    // A failure is logged and not passed on, so the counts are still asked for below. If the first
    // call throws, the second is not made.
    try {
        co_await CharacterRepository().UpdateCharacterBaseData();
        co_await CharacterRepository().CreateStoreBought(gameItemId);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Cannot record a token store purchase ") + e.what());
    }
    if (auto* panel = storePanel.get()) {
        // Set before the wait, so the guard no longer clears the flag itself, even if CheckLimits
        // throws.
        guard.handedOver = true;
        co_await panel->CheckLimits();
    }
}

engine::GameObject* StoreItemWidgetPrefab(engine::GameObject* parent, const std::string& name,
                                          const TokenStoreEntry& entry, StorePanel* panel) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* card = root->AddComponent<StoreItemWidget>();
    // The entry's values have to be in place before the first SetInfo, which reads them and does
    // not render twice.
    card->gameItemId = entry.gameItemId;
    card->price = entry.price;
    card->dailyLimit = entry.dailyLimit;
    card->storePanel = panel;
    card->uiInventoryItem = UiInventoryItemPrefab(root, "uiInventoryItem")->GetComponent<UiInventoryItem>();
    auto text = [root](const char* field) {
        return engine::GameObject::Create(field, root)->AddComponent<engine::Text>();
    };
    card->typeText = text("typeText");
    card->itemNameText = text("itemNameText");
    card->costText = text("costText");
    card->dailyLimitText = text("dailyLimitText");
    engine::Ref<StoreItemWidget> self(card);
    engine::GameObject::Create("HandleBuy", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* c = self.get()) c->HandleBuy();
    });
    return root;
}

}  // namespace game
