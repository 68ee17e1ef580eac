/*
 * Drives one store slot and the two server trades that start from it. SetInfo and SetAsEmpty
 * switch the look by showing and hiding the same child objects; the first stores the listing and
 * the second drops it, and buying needs a stored listing. HandleAdd builds a listing from the
 * picked stack and typed price, while HandleBuy leads to Buy, directly or through the amount
 * picker. Both trades test everything they can locally, show the global loader, wait for the
 * server, and change the bag only when it agrees.
 */
#include "economy/player_store_item_widget.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cstdint>

#include "economy/embed_item_widget.h"
#include "economy/player_store_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/helper.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "net/player_store_repository.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"

namespace game {

namespace {

// Toasts of one text go out in English and the notifications translate them; a toast composed
// of pieces is translated piece by piece here.
std::string T(std::string_view text) { return TranslationManager::Translate(text); }

// Null when there is no registry or no store panel; the trades then skip the refresh.
PlayerStorePanel* StoreScreen() {
    auto* registry = UiController::Instance();
    return registry != nullptr ? registry->playerStorePanel.get() : nullptr;
}

PlayerInventory* Bag() {
    auto* character = PlayerCharacter::Instance();
    return character != nullptr ? &character->playerInventory : nullptr;
}

// Rebuilds a bag stack from a listing, with the charges, socket and rarity that tell it apart from
// a plain piece. When the id resolves to no item, gameItem() is null, which callers test before
// use.
std::shared_ptr<PlayerItem> ItemOf(const PlayerStoreItemEntity& listing) {
    auto item = std::make_shared<PlayerItem>();
    item->SetGameItemById(listing.itemId);
    item->qty = listing.qty;
    item->charges = listing.charges;
    item->socketId = listing.socketId;
    item->socketCharges = listing.socketCharges;
    item->rarity = listing.rarity;
    item->rarityEffect = listing.rarityEffect;
    return item;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace

// Digits are checked first because from_chars would accept a leading minus. So "-5" gives none,
// "007" gives 7, and "2147483648" gives none because it is one above the int limit. "0" is a valid
// number here; HandleAdd is what refuses it as a price.
std::optional<int> PlayerStoreItemWidget::ReadPrice(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Shows a listing. In the player's own store the slot has the sold counter and no buttons; in
// another player's store it has a buy button while pieces remain.
void PlayerStoreItemWidget::SetInfo(const PlayerStoreItemEntity& entity, bool isPlayerStore, std::string merchantId) {
    currentMerchantId = std::move(merchantId);
    currentPlayerStoreItemEntity = entity;
    SetShown(soldWrapper, isPlayerStore);
    if (isPlayerStore) {
        // `qty` is what is still on sale, so the amount first listed is the sum: 3 left and 2 sold
        // read "2x / 5x".
        if (auto* t = soldText.get()) t->SetText(fmt::format("{0}x / {1}x", entity.qtySold, entity.qty + entity.qtySold));
        SetShown(buyButton, false);
        SetShown(addButton, false);
    } else {
        SetShown(buyButton, entity.qty > 0);
        SetShown(addButton, false);
    }
    if (auto* embed = embedItemWidget.get()) embed->gameObject()->SetActive(false);
    if (auto* slot = uiInventoryItem.get()) slot->gameObject()->SetActive(true);
    SetShown(priceWrapper, true);
    SetShown(setPriceWrapper, false);
    if (auto* t = priceText.get()) t->SetText(Helper::FormatPrice(entity.price));
    auto item = ItemOf(entity);
    // Copied out here because the item is moved into the inventory slot at the end.
    const std::string name = item->gameItem() != nullptr ? item->gameItem()->name : std::string();
    if (auto* t = itemNameText.get()) t->SetText(fmt::format("{0}x {1}", entity.qty, name));
    if (auto* slot = uiInventoryItem.get()) slot->SetInfo(std::move(item), UiInventoryButtonType::PreviewOnly);
}

// Turns the slot into an add form and forgets the shown listing, so HandleBuy and Buy do nothing
// until SetInfo stores another.
void PlayerStoreItemWidget::SetAsEmpty() {
    SetShown(buyButton, false);
    SetShown(addButton, true);
    if (auto* embed = embedItemWidget.get()) embed->gameObject()->SetActive(true);
    if (auto* slot = uiInventoryItem.get()) slot->gameObject()->SetActive(false);
    if (auto* input = priceInput.get()) input->SetText("0");
    if (auto* t = soldText.get()) t->SetText("0x / 0x");
    currentPlayerStoreItemEntity.reset();
    if (auto* slot = uiInventoryItem.get()) slot->Clear();
    if (auto* t = itemNameText.get()) t->SetText("---");
    SetShown(priceWrapper, false);
    SetShown(setPriceWrapper, true);
    if (auto* embed = embedItemWidget.get()) {
        engine::Ref<PlayerStoreItemWidget> self(this);
        // The callbacks keep only the texts in step with the picker. The picked stack stays in the
        // embed widget, where ToPlayerStoreItemEntity reads it.
        embed->RegisterOnEmbedCallback([self](std::shared_ptr<PlayerItem> picked) {
            auto* w = self.get();
            if (w == nullptr || picked == nullptr || picked->gameItem() == nullptr) return;
            if (auto* t = w->itemNameText.get()) t->SetText(picked->gameItem()->name);
        });
        embed->RegisterOnClearCallback([self] {
            auto* w = self.get();
            if (w == nullptr) return;
            if (auto* t = w->itemNameText.get()) t->SetText("---");
            // A price typed for the removed item must not carry over to the next one.
            if (auto* input = w->priceInput.get()) input->SetText("0");
        });
        embed->AllowForMultipleItemSelect();
        embed->SetInfo(nullptr);
    }
}

// Reads the picked stack and the price field, not the stored listing, so it describes what the
// player is about to add.
std::optional<PlayerStoreItemEntity> PlayerStoreItemWidget::ToPlayerStoreItemEntity() const {
    auto* embed = embedItemWidget.get();
    const PlayerItem* picked = embed != nullptr ? embed->currentPlayerItem.get() : nullptr;
    if (picked == nullptr) return std::nullopt;
    PlayerStoreItemEntity listing;
    listing.itemId = picked->ItemId();
    listing.charges = picked->charges;
    listing.qty = picked->qty;
    listing.socketId = picked->socketId;
    listing.socketCharges = picked->socketCharges;
    listing.rarity = picked->rarity;
    listing.rarityEffect = picked->rarityEffect;
    // A text that is no whole number is no price.
    auto* input = priceInput.get();
    // A missing field or unreadable text becomes 0, which HandleAdd rejects.
    listing.price = ReadPrice(input != nullptr ? input->text() : std::string()).value_or(0);
    listing.qtySold = 0;
    return listing;
}

// The checks run in order and each failure ends the task before the loader appears or a request is
// sent. Only an accepted listing takes pieces from the bag.
engine::Task<> PlayerStoreItemWidget::HandleAdd() {
    auto listing = ToPlayerStoreItemEntity();
    if (!listing) {
        player_feedback::Toast("You need to select item first.", NotificationType::Error);
        co_return;
    }
    if (listing->price <= 0) {
        player_feedback::Toast("Price of selected item must be higher then 0.", NotificationType::Error);
        co_return;
    }
    // A listing exists, so the embed widget and its item do too. This shared pointer keeps the
    // stack alive across the server call, even if the slot is cleared meanwhile.
    const std::shared_ptr<PlayerItem> picked = embedItemWidget->currentPlayerItem;
    if (picked->isUsedByCharges) {
        player_feedback::Toast("This item is destroyed", NotificationType::Error);
        co_return;
    }
    const auto& gameItem = picked->gameItem();
    if (gameItem != nullptr && gameItem->IsGold()) {
        player_feedback::Toast("You cannot sell gold.", NotificationType::Error);
        co_return;
    }
    // The cap is twice the server price: for 150, a price of 300 passes and 301 is refused. A
    // server price below 1 sets no cap. The doubling is done in 64 bits, since 1,500,000,000 twice
    // exceeds the int range.
    if (gameItem != nullptr && gameItem->serverPrice >= 1) {
        const int64_t maximum = int64_t{2} * gameItem->serverPrice;
        if (listing->price > maximum) {
            player_feedback::Toast(T("Maximum price of this item is ") + Helper::NumberWithComma(std::to_string(maximum)),
                                   NotificationType::Normal);
            co_return;
        }
    }
    // The slot holds a copy: the bag may hold fewer by now (another slot listed the same stack),
    // and the server must not list pieces that never left the bag.
    PlayerInventory* bag = Bag();
    if (bag == nullptr || !bag->HasItem(*picked, picked->qty)) {
        player_feedback::Toast("Ops, you don't have this item in your inventory!", NotificationType::Warning);
        // The picked copy no longer matches the bag, so the player has to pick again.
        SetAsEmpty();
        co_return;
    }
    // From here on each path must reach HideGlobalLoader at the end; an early co_return would
    // leave the loader up.
    player_feedback::ShowGlobalLoader();
    auto reply = co_await PlayerStoreRepository().StoreItem(*listing);
    if (reply.success) {
        // Asked for again because the character may have changed during the wait.
        if (auto* b = Bag()) {
            b->RemoveFromInventory(picked);
            b->SaveInventoryData();
        }
        const auto* character = PlayerCharacter::Instance();
        // The listing returned by the server takes precedence; the one sent is shown only when the
        // reply carries no data.
        SetInfo(reply.data.value_or(*listing), true, character != nullptr ? character->characterId : std::string());
        if (auto* screen = StoreScreen()) co_await screen->Refresh();
        player_feedback::Toast("Your item has been added to the store.", NotificationType::Normal);
    } else {
        // A refusal clears the slot but leaves the bag untouched.
        SetAsEmpty();
        player_feedback::Toast(reply.message.value_or(""), NotificationType::Error);
    }
    player_feedback::HideGlobalLoader();
}

void PlayerStoreItemWidget::HandleBuy() {
    if (!currentPlayerStoreItemEntity) return;
    const int onSale = currentPlayerStoreItemEntity->qty;
    // SetInfo hides the buy button at zero pieces, so a tap that arrives here with less than 2 is
    // for a single piece and needs no picker.
    if (onSale < 2) {
        engine::Detach(Buy(1));
        return;
    }
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    // The picker may answer after this slot is gone, so the callback looks the slot up again.
    engine::Ref<PlayerStoreItemWidget> self(this);
    hub->SelectAmount(
        1, onSale,
        [self](int amount) {
            if (auto* w = self.get()) engine::Detach(w->Buy(amount));
        },
        "");
}

// Gold and capacity are tested before the request, and the bag is changed only after the server
// confirms the sale.
engine::Task<> PlayerStoreItemWidget::Buy(int qty) {
    if (!currentPlayerStoreItemEntity) co_return;
    // A private copy, so a slot refilled during the wait cannot change this purchase. Its `qty`
    // becomes the amount bought, which also sets the size of the stack that ItemOf builds.
    PlayerStoreItemEntity listing = *currentPlayerStoreItemEntity;
    listing.qty = qty;
    listing.qtySold = 0;
    PlayerInventory* bag = Bag();
    if (bag == nullptr) co_return;
    // Prices come from other players: the total must not wrap past the int range.
    const int64_t total = static_cast<int64_t>(qty) * listing.price;
    // For example, 50 pieces at 100,000,000 each cost 5,000,000,000, which would not fit an int.
    if (total > INT_MAX) {
        player_feedback::Toast("Not enough gold.", NotificationType::Warning);
        co_return;
    }
    if (!bag->HasGold(static_cast<int>(total))) co_return;
    // Tested before the server sells: once it has, the gold is paid and the pieces must enter.
    auto bought = ItemOf(listing);
    const int64_t weight = bought->gameItem() != nullptr ? static_cast<int64_t>(qty) * bought->gameItem()->GetWeight() : 0;
    // A weight beyond the int range is tested as INT_MAX instead of wrapping to a smaller number.
    // An item without data counts as weightless.
    if (!bag->HasCap(weight > INT_MAX ? INT_MAX : static_cast<int>(weight))) co_return;
    player_feedback::ShowGlobalLoader();
    auto reply = co_await PlayerStoreRepository().BuyStoreItem(listing, currentMerchantId);
    if (reply.success) {
        // The bag is looked up again after the wait, then charged the same total that was tested
        // before the request.
        if (auto* b = Bag()) {
            b->RemoveGold(static_cast<int>(total));
            b->AddToInventory(bought, true);
            b->SaveInventoryData();
        }
    } else {
        player_feedback::Toast(reply.message.value_or(""), NotificationType::Error);
    }
    // Requested after a refusal too, since the shown listing may then be out of date. The loader
    // stays up until the refresh ends.
    if (auto* screen = StoreScreen()) co_await screen->Refresh();
    player_feedback::HideGlobalLoader();
}

// Builds the parts for all the looks at once; later changes only toggle and refill them.
engine::GameObject* PlayerStoreItemWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<PlayerStoreItemWidget>();
    widget->uiInventoryItem = UiInventoryItemPrefab(root, "uiInventoryItem")->GetComponent<UiInventoryItem>();
    widget->embedItemWidget = EmbedItemWidgetPrefab(root, "embedItemWidget")->GetComponent<EmbedItemWidget>();
    widget->itemNameText = engine::GameObject::Create("itemNameText", root)->AddComponent<engine::Text>();
    auto* price = engine::GameObject::Create("priceWrapper", root, false);
    widget->priceWrapper = price;
    widget->priceText = engine::GameObject::Create("priceText", price)->AddComponent<engine::Text>();
    auto* setPrice = engine::GameObject::Create("setPriceWrapper", root);
    widget->setPriceWrapper = setPrice;
    auto* input = engine::GameObject::Create("priceInput", setPrice)->AddComponent<engine::InputField>();
    // This limits typing only; ReadPrice still checks the text when the listing is built.
    input->SetContentType(engine::InputField::ContentType::IntegerNumber);
    widget->priceInput = input;
    engine::Ref<PlayerStoreItemWidget> self(widget);
    auto* buy = engine::GameObject::Create("buyButton", root, false);
    buy->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) w->HandleBuy();
    });
    widget->buyButton = buy;
    auto* add = engine::GameObject::Create("addButton", root);
    // HandleAdd is a coroutine, so the click starts it detached and returns.
    add->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* w = self.get()) engine::Detach(w->HandleAdd());
    });
    widget->addButton = add;
    auto* sold = engine::GameObject::Create("soldWrapper", root, false);
    widget->soldWrapper = sold;
    widget->soldText = engine::GameObject::Create("soldText", sold)->AddComponent<engine::Text>();
    // Must come last: it sets up the parts assigned above and skips those still null, which would
    // leave the embed widget without its callbacks.
    widget->SetAsEmpty();
    return root;
}

}  // namespace game
