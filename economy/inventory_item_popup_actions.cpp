// The item popup's thirteen actions.
#include <fmt/format.h>

#include <exception>

#include "battle/battle_bar_widget.h"
#include "battle/popup_add_to_battle_bar.h"
#include "economy/crafting_recipe_database.h"
#include "economy/inventory_item_popup_widget.h"
#include "economy/inventory_panel.h"
#include "economy/popup_select_item.h"
#include "economy/use_item_events.h"
#include "engine/core/log.h"
#include "model/eq_item_save_data.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "model/spell_database.h"
#include "net/character_repository.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"

namespace game {

namespace {

std::string T(std::string_view text) { return TranslationManager::Translate(text); }

// Gives null while there is no character. Callbacks that run after the player's answer call this
// again instead of capturing the pointer, since it points into the character.
PlayerInventory* Bag() {
    auto* character = PlayerCharacter::Instance();
    return character != nullptr ? &character->playerInventory : nullptr;
}

InventoryPanel* Panel() {
    auto* registry = UiController::Instance();
    return registry != nullptr ? registry->inventoryPanel.get() : nullptr;
}

// `qty` pieces of the stack, as the bag's same-item test finds them.
std::shared_ptr<PlayerItem> AmountCopy(const PlayerItem& stack, int qty) {
    // The number is set on the copy, so the count of the source stack is left alone.
    auto copy = stack.GetSinglePlayerItem();
    copy->qty = qty;
    return copy;
}

void RedrawBattleBar() {
    if (auto* bar = UiController::currentBattleBarWidget.get()) bar->SetInfo();
}

}  // namespace

// `item` is a second owner of the stack, so the stack stays alive even if the popup lets go of its
// own pointer during the close.
void InventoryItemPopupWidget::HandleEquip() {
    auto item = currentPlayerItem;
    auto* bag = Bag();
    if (item == nullptr || item->gameItem() == nullptr || bag == nullptr) return;
    bag->AddToEq(item->gameItem()->slotTypeEnum, item);
    OverrideClose();
    bag->SaveInventoryData();
}

void InventoryItemPopupWidget::HandleUnEquip() {
    auto item = currentPlayerItem;
    auto* bag = Bag();
    if (item == nullptr || item->gameItem() == nullptr || bag == nullptr) return;
    bag->RemoveFromEq(item->gameItem()->slotTypeEnum, false);
    OverrideClose();
    bag->SaveInventoryData();
}

void InventoryItemPopupWidget::HandleLoot() {
    auto item = currentPlayerItem;
    auto* bag = Bag();
    if (item == nullptr || bag == nullptr) return;
    UiInventoryItem::LootIntoBag(item);
    OverrideClose();
    bag->SaveInventoryData();
}

// Passes on a copy with `qty` 1 even for a stack, so a stack of 20 asks for one use. Nothing is
// removed or saved here.
void InventoryItemPopupWidget::HandleUseItem() {
    auto item = currentPlayerItem;
    if (item == nullptr) return;
    UseItemEvents::HandleUseItem(AmountCopy(*item, 1));
    OverrideClose();
}

// Asks before removing: a stack of several opens the amount question, a single piece a yes-or-no
// one. The popup closes while the question is still open, so the callbacks hold the item by value
// and do not touch `this`.
void InventoryItemPopupWidget::HandleDropItem() {
    auto item = currentPlayerItem;
    auto* hub = PopupController::Instance();
    if (item == nullptr || item->gameItem() == nullptr || hub == nullptr) return;
    const std::string& name = item->gameItem()->name;
    if (item->qty > 1) {
        hub->SelectAmount(
            1, item->qty,
            [item](int amount) {
                if (auto* bag = Bag()) {
                    // The copy carries the chosen number: with 5 in the stack and 2 chosen, the
                    // bag is asked to remove 2.
                    bag->RemoveFromInventory(AmountCopy(*item, amount));
                    bag->SaveInventoryData();
                }
            },
            T("Select amount of") + " " + name + " " + T("to drop") + ":");
    } else {
        hub->Confirm(TranslatedText{T("Are you sure to drop") + " " + name + "?"}, [item] {
            if (auto* bag = Bag()) {
                bag->RemoveFromInventory(item);
                bag->SaveInventoryData();
            }
        });
    }
    OverrideClose();
}

void InventoryItemPopupWidget::HandleRemoveFromBattleBar() {
    auto* character = PlayerCharacter::Instance();
    auto* panel = Panel();
    if (character != nullptr && panel != nullptr) character->RemoveFromBattleBar(panel->tappedBattleBarIndex);
    RedrawBattleBar();
    OverrideClose();
}

// Puts the item's id, not the stack, on the tapped place of the battle bar. A rune must first pass
// the magic level test.
void InventoryItemPopupWidget::HandleAddToBattleBar() {
    auto item = currentPlayerItem;
    auto* character = PlayerCharacter::Instance();
    if (item == nullptr || item->gameItem() == nullptr || character == nullptr) return;
    const GameItem& g = *item->gameItem();
    if (!g.runeSpellName.empty()) {
        auto* spells = SpellDatabase::Instance();
        auto spell = spells != nullptr ? spells->GetBySpellName(g.runeSpellName) : nullptr;
        // Equal levels pass: a spell with `maglv` 5 stops a character with magic 4 but not one
        // with 5. A refusal leaves the popup open. A spell that was not found skips the test.
        if (spell != nullptr && spell->maglv > character->skills.magic) {
            player_feedback::Toast(fmt::format("{0} {1} {2}", T("You need"), spell->maglv,
                                               T("Magic Level to use this rune.")),
                                   NotificationType::Error);
            return;
        }
    }
    auto* panel = Panel();
    character->AddToBattleBar(panel != nullptr ? panel->tappedBattleBarIndex : 0, g.id, std::nullopt);
    RedrawBattleBar();
    if (panel != nullptr)
        if (auto* picker = panel->popupAddToBattleBar.get()) picker->OverrideClose();
    OverrideClose();
}

void InventoryItemPopupWidget::HandlePreviewCraftingRecipe() {
    auto item = currentPlayerItem;
    if (item == nullptr || item->gameItem() == nullptr) return;
    auto* recipes = CraftingRecipeDatabase::Instance();
    auto recipe = recipes != nullptr ? recipes->GetTemplate(item->gameItem()->id) : nullptr;
    if (auto* hub = PopupController::Instance()) hub->ShowCraftingRecipePopup(recipe, item, currentType);
    OverrideClose();
}

void InventoryItemPopupWidget::HandleQuickSell() {
    auto item = currentPlayerItem;
    auto* hub = PopupController::Instance();
    if (item == nullptr || item->gameItem() == nullptr || hub == nullptr) return;
    const GameItem& g = *item->gameItem();
    // Half the server price per piece, rounded down: 25 gives 12.
    const int sellPrice = g.serverPrice / 2;
    // Templates without charges skip this test. With 10 charges on the template, an item with 9
    // left is refused and the popup stays open.
    if (g.charges > 0 && item->charges < g.charges) {
        player_feedback::Toast("You can quick sell only brand new items. Charges in this item are already in use.",
                               NotificationType::Error);
        return;
    }
    // All or nothing: when the coins cannot be carried the pieces go back and nothing is sold.
    auto sell = [sellPrice](const std::shared_ptr<PlayerItem>& pieces) {
        auto* bag = Bag();
        if (bag == nullptr) return;
        // The pieces leave first, so AddGold works on a bag without them. For 3 pieces at 12 each
        // it is asked to add 36.
        bag->RemoveFromInventory(pieces);
        if (!bag->AddGold(pieces->qty * sellPrice, false)) {
            // This path returns before the save, so a sale that failed writes nothing here.
            bag->AddToInventory(AmountCopy(*pieces, pieces->qty), true);
            return;
        }
        bag->SaveInventoryData();
    };
    // Both callbacks copy `sell`, which in turn holds the price by value, because they can run
    // after this method has returned.
    if (item->qty > 1) {
        hub->SelectAmount(
            1, item->qty, [item, sell](int amount) { sell(AmountCopy(*item, amount)); },
            T("Select amount of") + " " + g.name + " " + T("for sell") + ":");
        hub->EnableGoldBadge(sellPrice);
    } else {
        hub->Confirm(TranslatedText{fmt::format("{0} {1} gold?", T("Are you sure to sell this item for"), sellPrice)},
                     [item, sell] { sell(item); });
    }
    OverrideClose();
}

void InventoryItemPopupWidget::HandleOpenBattleBar() {
    if (auto* panel = Panel()) panel->OpenThenShowBattleTab();
    OverrideClose();
}

// Takes the item before closing, hides the select popup and tells the picker last, so whatever
// HandleSelect does comes after both.
void InventoryItemPopupWidget::HandleSelectItem() {
    auto item = currentPlayerItem;
    OverrideClose();
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    hub->HideSelectItemPopup();
    if (auto* picker = hub->PopupSelectItem()) picker->HandleSelect(item);
}

// Gold is turned away with the popup left open. A single piece is sent to the server at once; a
// larger stack asks for an amount and sends a copy with that number.
void InventoryItemPopupWidget::HandleAddToDepot() {
    auto item = currentPlayerItem;
    if (item == nullptr || item->gameItem() == nullptr) return;
    if (item->gameItem()->IsGold()) {
        player_feedback::Toast("You cannot add gold to depot.", NotificationType::Warning);
        return;
    }
    OverrideClose();
    if (item->qty < 2) {
        engine::Detach(_HandleAddToDepot(item));
        return;
    }
    if (auto* hub = PopupController::Instance())
        hub->SelectAmount(
            1, item->qty, [item](int amount) { engine::Detach(_HandleAddToDepot(AmountCopy(*item, amount))); }, "");
}

// Checks that the bag can carry the weight before the server is asked. When it cannot, nothing is
// sent.
void InventoryItemPopupWidget::HandleGetFromDepot() {
    auto item = currentPlayerItem;
    OverrideClose();
    auto* bag = Bag();
    if (item == nullptr || item->gameItem() == nullptr || bag == nullptr) return;
    // Weight of one piece; the tests multiply it by the number wanted, so 3 pieces of weight 50
    // need room for 150.
    const int weight = item->gameItem()->GetWeight();
    if (item->qty > 1) {
        if (auto* hub = PopupController::Instance())
            hub->SelectAmount(
                1, item->qty,
                [item, weight](int amount) {
                    auto* bag = Bag();
                    if (bag == nullptr || !bag->HasCap(amount * weight)) return;
                    // The stack's full count goes along with the part wanted, for example 2 out of
                    // 5.
                    engine::Detach(_HandleGetFromDepot(AmountCopy(*item, amount), item->qty));
                },
                "");
        return;
    }
    if (bag->HasCap(weight * item->qty)) engine::Detach(_HandleGetFromDepot(item, item->qty));
}

// Takes the item out of the bag only after the server reports success, so a refused or failed
// request leaves the bag as it was. The argument is passed by value because the coroutine can
// outlive the caller's pointer, and no popup state is used, since the popup has been closed by
// then.
engine::Task<> InventoryItemPopupWidget::_HandleAddToDepot(std::shared_ptr<PlayerItem> playerItem) {
    player_feedback::ShowGlobalLoader();
    try {
        auto* character = PlayerCharacter::Instance();
        if (character != nullptr) {
            auto reply = co_await CharacterRepository().AddToDepot(character->characterId, playerItem->ToEqItemSaveData());
            if (reply.success)
                if (auto* bag = Bag()) {
                    bag->RemoveFromInventory(playerItem);
                    bag->SaveInventoryData();
                }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot add to depot ") + e.what());
    }
    // Stands after the try block so the loader also goes away when a std::exception was caught.
    player_feedback::HideGlobalLoader();
}

// The reverse of the deposit: the bag gains the item only once the server has agreed. `playerItem`
// carries the amount wanted and `totalItemQty` the count of the stack it comes from.
engine::Task<> InventoryItemPopupWidget::_HandleGetFromDepot(std::shared_ptr<PlayerItem> playerItem, int totalItemQty) {
    player_feedback::ShowGlobalLoader();
    try {
        auto* character = PlayerCharacter::Instance();
        if (character != nullptr) {
            auto reply = co_await CharacterRepository().GetFromDepot(character->characterId,
                                                                     playerItem->ToEqItemSaveData(), totalItemQty);
            // The capacity was tested before asking; once the server has handed the item out, a
            // second test could only lose it.
            if (reply.success)
                if (auto* bag = Bag()) {
                    bag->AddToInventory(playerItem, true);
                    bag->SaveInventoryData();
                }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot get from depot ") + e.what());
    }
    player_feedback::HideGlobalLoader();
}

}  // namespace game
