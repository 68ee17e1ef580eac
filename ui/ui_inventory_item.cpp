/*
 * Draws one item stack in a slot and carries out what the slot offers: opening the item's popup or
 * looting the stack into the character's bag. SetInfo is the entry point: it stores the stack and
 * its slot type, then sets the picture, rarity, amount, charges and socket, while a null or
 * unknown item goes through Clear. The label methods adjust a slot already filled, so they belong
 * after SetInfo, which resets what they show. Looting works on the stack alone and leaves the
 * slot's display as it was.
 */
#include "ui/ui_inventory_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "model/player_events.h"
#include "model/rarity_static.h"
#include "ui/popup_controller.h"

namespace game {

namespace {

// An empty reference is skipped, so slots built without some part, such as the sparkles, share the
// same fill and clear code.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

template <class C>
void ShowOwner(const engine::Ref<C>& component, bool shown) {
    if (auto* c = component.get()) c->gameObject()->SetActive(shown);
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->SetText(text);
}

// Null while no character exists; callers treat that as owning nothing or as a failed loot.
PlayerInventory* Bag() {
    auto* character = PlayerCharacter::Instance();
    return character != nullptr ? &character->playerInventory : nullptr;
}

}  // namespace

void UiInventoryItem::SetInfo(std::shared_ptr<PlayerItem> playerItem, UiInventoryButtonType type) {
    if (playerItem == nullptr) {
        Clear();
        return;
    }
    // A stack the content does not know (a newer server's item) has nothing to draw from: the
    // slot keeps it for its owner but looks empty and opens nothing.
    if (playerItem->gameItem() == nullptr) {
        engine::Log::Warning("Item " + std::to_string(playerItem->ItemId()) + " is not in the item database");
        // Clear drops the held item, so the unknown stack has to be stored after it.
        Clear();
        currentPlayerItem = std::move(playerItem);
        currentType = type;
        return;
    }
    currentPlayerItem = std::move(playerItem);
    currentType = type;
    // The parameter has been moved from by now, so everything below reads the stored stack.
    const PlayerItem& item = *currentPlayerItem;
    const GameItem& gameItem = *item.gameItem();

    if (auto* image = itemImage.get()) {
        image->SetSprite(gameItem.GetItemSprite());
        image->gameObject()->SetActive(true);
    }
    // A slot can be refilled without a Clear in between, so each part is switched both on and off
    // here, or the previous item's look would remain.
    ShowOwner(placeholderImage, false);
    Show(secondaryLabel, false);

    if (auto* background = rarityBackground.get()) {
        background->gameObject()->SetActive(item.rarity != 0);
        if (item.rarity != 0) {
            engine::Color color = RarityStatic::GetRarityColor(item.rarity);
            // The colour is a local copy, so lowering its alpha does not touch the shared rarity
            // colour.
            color.a = 0.6f;
            background->color1 = color;
        }
    }

    // A single item hides the indicator and leaves the old number in the hidden text.
    Show(amountIndicator, item.qty > 1);
    if (item.qty > 1) Write(amountText, std::to_string(item.qty));

    Show(eqItemChargesSparkles, item.charges > 0);

    if (auto* image = itemImage.get()) {
        // Red needs both an item that has charges and a stack marked as used by them; white is
        // written otherwise to remove an earlier tint.
        bool usedUp = gameItem.charges > 0 && item.isUsedByCharges;
        image->SetColor(usedUp ? engine::Color::Red() : engine::Color::White());
    }

    SetSocket(item);
}

// The type keeps its last value, which does no harm because OpenPopup returns first when there is
// no item.
void UiInventoryItem::Clear() {
    if (auto* image = itemImage.get()) {
        image->SetColor(engine::Color::White());
        image->gameObject()->SetActive(false);
    }
    currentPlayerItem = nullptr;
    Show(amountIndicator, false);
    Show(secondaryLabel, false);
    Show(socketWrapper, false);
    ShowOwner(rarityBackground, false);
    Show(eqItemChargesSparkles, false);
    ShowOwner(placeholderImage, true);
}

void UiInventoryItem::SetSocket(const PlayerItem& playerItem) {
    const auto& gameItem = playerItem.gameItem();
    if (gameItem == nullptr || gameItem->socket <= 0) {
        Show(socketWrapper, false);
        return;
    }
    Show(socketWrapper, true);
    auto* icon = socketIcon.get();
    if (icon == nullptr) return;
    // Both values must be positive: socket item 12 with 0 charges left still draws the empty
    // socket.
    if (playerItem.socketId <= 0 || playerItem.socketCharges <= 0) {
        icon->SetSprite(emptySocketSprite);
        return;
    }
    auto* database = ItemDatabase::Instance();
    auto socketItem = database != nullptr ? database->GetItemById(playerItem.socketId) : nullptr;
    // A socketed item the database cannot supply is drawn as an empty socket too.
    icon->SetSprite(socketItem != nullptr ? socketItem->GetItemSprite() : emptySocketSprite);
}

void UiInventoryItem::ForceEnableQtyLabelEvenIsOnlyOneQty() {
    if (currentPlayerItem == nullptr) return;
    Show(amountIndicator, true);
    Write(amountText, std::to_string(currentPlayerItem->qty));
}

void UiInventoryItem::EnableQtyLabelWithInventoryState() {
    if (currentPlayerItem == nullptr) return;
    auto* bag = Bag();
    int owned = bag != nullptr ? bag->GetItemQty(*currentPlayerItem) : 0;
    Show(amountIndicator, true);
    // A stack of 3 with 12 in the bag reads "3 (12)"; without a character it reads "3 (0)".
    Write(amountText, std::to_string(currentPlayerItem->qty) + " (" + std::to_string(owned) + ")");
}

void UiInventoryItem::SetSecondaryLabel(const std::string& text) {
    Show(secondaryLabel, true);
    Write(secondaryLabelText, text);
}

// Needs no item in the slot; the next SetInfo replaces the text or hides it.
void UiInventoryItem::SetCustomAmountText(const std::string& text) {
    Show(amountIndicator, true);
    Write(amountText, text);
}

void UiInventoryItem::OpenPopup() {
    // The second test covers the unknown stack that SetInfo keeps in an empty-looking slot.
    if (currentPlayerItem == nullptr || currentPlayerItem->gameItem() == nullptr) return;
    if (auto* hub = PopupController::Instance()) hub->ShowInventoryItemPopup(currentPlayerItem, currentType);
}

// The slot still holds its stack after a successful loot, so a second call would loot it again
// unless the caller clears it.
bool UiInventoryItem::HandleLootAll() {
    if (currentPlayerItem == nullptr) return false;
    return LootIntoBag(currentPlayerItem);
}

bool UiInventoryItem::LootIntoBag(const std::shared_ptr<PlayerItem>& entry) {
    auto* bag = Bag();
    if (entry == nullptr || bag == nullptr) return false;
    const auto& gameItem = entry->gameItem();
    if (gameItem == nullptr) {
        engine::Log::Warning("Item " + std::to_string(entry->ItemId()) + " is not in the item database");
        return false;
    }
    if (gameItem->IsGold()) {
        // Gold goes to the balance as the value of the whole stack and never becomes a bag entry.
        // A refusal returns before the event, so listeners hear only of gold that was added.
        if (!bag->AddGold(gameItem->GetGoldValue(entry->qty), false)) return false;
        PlayerEvents::OnAddToInventory(entry);
        return true;
    }
    return bag->AddToInventory(entry, false);
}

// Parts start in the same state Clear leaves: only the placeholder is visible, and the rest wait
// for SetInfo.
engine::GameObject* UiInventoryItemPrefab(engine::GameObject* parent, const std::string& name, bool withSparkles,
                                          bool withTap) {
    using engine::GameObject;
    auto* root = GameObject::Create(name, parent);
    auto* slot = root->AddComponent<UiInventoryItem>();
    slot->rarityBackground = GameObject::Create("rarityBackground", root, false)->AddComponent<UiGradient>();
    slot->placeholderImage = GameObject::Create("placeholderImage", root)->AddComponent<engine::Image>();
    slot->itemImage = GameObject::Create("itemImage", root, false)->AddComponent<engine::Image>();
    auto* amount = GameObject::Create("amountIndicator", root, false);
    slot->amountIndicator = amount;
    slot->amountText = GameObject::Create("amountText", amount)->AddComponent<engine::Text>();
    auto* secondary = GameObject::Create("secondaryLabel", root, false);
    slot->secondaryLabel = secondary;
    slot->secondaryLabelText = GameObject::Create("secondaryLabelText", secondary)->AddComponent<engine::Text>();
    if (withSparkles) slot->eqItemChargesSparkles = GameObject::Create("eqItemChargesSparkles", root, false);
    auto* socket = GameObject::Create("socketWrapper", root, false);
    slot->socketWrapper = socket;
    slot->socketIcon = GameObject::Create("socketIcon", socket)->AddComponent<engine::Image>();
    slot->emptySocketSprite = "Sprites/empty_socket";
    if (!withTap) return root;
    // The handler holds a reference instead of the raw pointer, so a tap after the slot is gone
    // does nothing.
    engine::Ref<UiInventoryItem> self(slot);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* s = self.get()) s->OpenPopup();
    });
    return root;
}

}  // namespace game
