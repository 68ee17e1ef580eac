/*
 * Runs one goods row of a merchant. SetInfo stores and shows the item and its price; the buttons
 * open the amount picker, whose answer goes to Buy or Sell in this file, and these change the
 * player's bag and save it. The picker callbacks carry copies of the item and price, so refilling
 * the row while the picker is open does not alter the pending trade. Because time passes before
 * the answer, Buy and Sell test the bag again instead of relying on what the row showed.
 */
#include "economy/npc_item_widget.h"

#include "battle/spell_item_widget.h"
#include "economy/daily_merchant_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "model/game_item.h"
#include "model/helper.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/player_item.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

#include <fmt/format.h>

#include <climits>
#include <cstdint>

namespace game {

namespace {

constexpr int kMaxBuyAmount = 100;
constexpr const char* kNotHeld = "Ops, you don't have this item in your inventory!";

// Points into the current character, so each action asks for it anew instead of keeping it. Null
// when there is no character.
PlayerInventory* Bag() {
    auto* character = PlayerCharacter::Instance();
    return character != nullptr ? &character->playerInventory : nullptr;
}

// A stack without socket, charges, used-up mark or rarity: what merchants sell and buy.
std::shared_ptr<PlayerItem> Plain(const std::shared_ptr<const GameItem>& gameItem, int qty) {
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(gameItem);
    stack->qty = qty;
    return stack;
}

// Every test runs before the first change to the bag, so a refused purchase costs nothing. `price`
// is for one piece.
void Buy(std::shared_ptr<const GameItem> gameItem, int price, bool isDailyMerchantItem, int amount) {
    auto* bag = Bag();
    if (bag == nullptr || gameItem == nullptr || amount <= 0) return;
    // In 64 bits: an int product could wrap to a negative total that any purse covers.
    const int64_t total = static_cast<int64_t>(amount) * price;
    // With 100 pieces at 30,000,000 each the total is 3,000,000,000, above the int limit of
    // 2,147,483,647, and the purchase ends here. Totals that pass can be narrowed to int
    // unchanged.
    if (total > INT_MAX || total < 0) {
        player_feedback::Toast("Not enough gold.", NotificationType::Warning);
        return;
    }
    if (!bag->HasGold(static_cast<int>(total))) return;
    const int64_t weight = static_cast<int64_t>(amount) * gameItem->GetWeight();
    if (weight > INT_MAX) {
        player_feedback::Toast("This item is too heavy.", NotificationType::Error);
        return;
    }
    if (!bag->HasCap(static_cast<int>(weight))) return;
    // The last gate: if the payment fails, nothing has been added yet.
    if (!bag->RemoveGold(static_cast<int>(total))) return;
    // Capacity was tested above. The change of the payment comes back as coins whatever their
    // weight, so a second test here could refuse a stack that is already paid for.
    bag->AddToInventory(Plain(gameItem, amount), true);
    bag->SaveInventoryData();
    // Runs after the bag is saved and is not awaited; the daily offer is identified by the item's
    // name.
    if (isDailyMerchantItem) engine::Detach(DailyMerchantManager::HandleBuyDailyItem(gameItem->name));
}

// Trades `amount` plain pieces for gold at `salePrice` each. The bag is saved only once both the
// gold and the pieces have changed hands.
void Sell(std::shared_ptr<const GameItem> gameItem, int salePrice, int amount) {
    auto* bag = Bag();
    if (bag == nullptr || gameItem == nullptr || amount <= 0) return;
    // Counted again: the pieces may have left the bag while the picker was open.
    const int held = bag->GetItemQty(*Plain(gameItem, 1));
    const int64_t total = static_cast<int64_t>(amount) * salePrice;
    if (amount > held || total > INT_MAX) {
        player_feedback::Toast(kNotHeld, NotificationType::Warning);
        return;
    }
    // All or nothing: coins that do not fit leave the pieces where they are.
    if (!bag->AddGold(static_cast<int>(total))) return;
    bag->RemoveFromInventory(Plain(gameItem, amount));
    bag->SaveInventoryData();
}

}  // namespace

// Puts the row into its item look and remembers what the button handlers will trade.
void NpcItemWidget::SetInfo(std::shared_ptr<const GameItem> gameItem, int price, bool isDailyMerchant,
                            bool isOnlySeller) {
    currentGameItem = std::move(gameItem);
    currentPrice = price;
    isDailyMerchantItem = isDailyMerchant;
    currentGameSpell = nullptr;
    if (auto* w = spellItemWidget.get()) w->gameObject()->SetActive(false);
    if (auto* pane = learnedSpellPane.get()) pane->SetActive(false);
    // Without an item the texts and buttons keep their state, and both handlers do nothing because
    // they test currentGameItem.
    if (currentGameItem == nullptr) return;
    if (auto* slot = uiInventoryItem.get()) {
        slot->gameObject()->SetActive(true);
        slot->SetInfo(Plain(currentGameItem, 1), UiInventoryButtonType::PreviewOnly);
    }
    auto* bag = Bag();
    // A snapshot for the button's visibility only; HandleSell counts the pieces again at the tap.
    const bool held = bag != nullptr && bag->HasItem(*Plain(currentGameItem, 1), 1);
    if (auto* b = sellButton.get()) b->SetActive(!isOnlySeller && held);
    if (auto* b = buyButton.get()) b->SetActive(true);
    if (auto* t = typeText.get()) t->SetText(currentGameItem->GetItemType());
    if (auto* t = itemNameText.get()) t->SetText(currentGameItem->name);
    if (auto* t = costText.get()) t->SetText(Helper::NumberWithComma(std::to_string(price)) + "g");
}

void NpcItemWidget::HandleBuy() { HandleBuyItem(); }

void NpcItemWidget::HandleBuyItem() {
    auto* hub = PopupController::Instance();
    if (hub == nullptr || currentGameItem == nullptr) return;
    // Local copies for the callback, which may run after the row shows something else.
    auto gameItem = currentGameItem;
    const int price = currentPrice;
    const bool daily = isDailyMerchantItem;
    // The upper limit is fixed and ignores the player's purse; Buy decides whether gold and
    // capacity suffice.
    hub->SelectAmount(
        1, kMaxBuyAmount, [gameItem, price, daily](int amount) { Buy(gameItem, price, daily, amount); }, "");
    hub->EnableGoldBadge(price);
}

void NpcItemWidget::HandleSell() {
    auto* bag = Bag();
    auto* hub = PopupController::Instance();
    if (bag == nullptr || hub == nullptr || currentGameItem == nullptr) return;
    // Counts plain pieces only, and the count becomes the picker's upper limit.
    const int count = bag->GetItemQty(*Plain(currentGameItem, 1));
    if (count <= 0) {
        player_feedback::Toast(kNotHeld, NotificationType::Warning);
        return;
    }
    auto gameItem = currentGameItem;
    // Half the price rounded down, but at least 1: a price of 25 pays 12, and a price of 1 still
    // pays 1.
    const int salePrice = SalePrice(currentPrice);
    hub->SelectAmount(
        1, count, [gameItem, salePrice](int amount) { Sell(gameItem, salePrice, amount); }, "");
    hub->EnableGoldBadge(salePrice);
}

engine::GameObject* NpcItemWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* row = root->AddComponent<NpcItemWidget>();
    row->uiInventoryItem = UiInventoryItemPrefab(root, "uiInventoryItem")->GetComponent<UiInventoryItem>();
    row->spellItemWidget = engine::GameObject::Create("spellItemWidget", root, false)->AddComponent<SpellItemWidget>();
    auto text = [root](const char* field) {
        return engine::GameObject::Create(field, root)->AddComponent<engine::Text>();
    };
    row->typeText = text("typeText");
    row->itemNameText = text("itemNameText");
    row->costText = text("costText");
    engine::Ref<NpcItemWidget> self(row);
    // Makes a child object with a button that calls the given member function. The row is looked
    // up through the Ref at each click, and a click does nothing once the Ref yields no row.
    auto button = [root, self](const char* field, void (NpcItemWidget::*handler)()) {
        auto* object = engine::GameObject::Create(field, root);
        object->AddComponent<engine::Button>()->onClick.AddListener([self, handler] {
            if (auto* r = self.get()) (r->*handler)();
        });
        return object;
    };
    row->sellButton = button("sellButton", &NpcItemWidget::HandleSell);
    row->buyButton = button("buyButton", &NpcItemWidget::HandleBuy);
    row->learnedSpellPane = engine::GameObject::Create("learnedSpellPane", root, false);
    return row->gameObject();
}

}  // namespace game
