/*
 * Fills a row of slots from a list of loot and moves the whole list into the bag on request. The
 * slots are redrawn from that list, so entries beyond the last slot are still weighed and taken. A
 * take-all runs from the capacity check through one bag attempt per entry to the refresh of the
 * popups that own the loot, and ends with the refused entries as the new list. A flag turns away
 * new lists while entries are being moved.
 */
#include "economy/loot_widget.h"

#include <algorithm>

#include "battle/battle_controller.h"
#include "battle/battle_ui_controller.h"
#include "battle/popup_battle_result.h"
#include "economy/popup_reward.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/global_variables.h"
#include "model/player_character.h"
#include "model/player_feedback.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

namespace game {

namespace {

PopupBattleResult* BattleResult() {
    auto* battle = BattleController::Instance();
    auto* ui = battle != nullptr ? battle->battleUiController.get() : nullptr;
    return ui != nullptr ? ui->popupBattleResult.get() : nullptr;
}

}  // namespace

void LootWidget::SetInfo(std::vector<std::shared_ptr<PlayerItem>> items, bool previewOnly) {
    // Replacing items_ now would pull the vector out from under the loop in HandleTakeAll. A call
    // that arrives during the loop is dropped, not queued.
    if (isHandlingTakeAll) return;
    items_ = std::move(items);
    previewOnly_ = previewOnly;
    Draw();
}

void LootWidget::Draw() {
    const auto type = previewOnly_ ? UiInventoryButtonType::PreviewOnly : UiInventoryButtonType::Loot;
    for (size_t i = 0; i < lootSlots.size(); ++i) {
        auto* slot = lootSlots[i].get();
        if (slot == nullptr) continue;
        slot->Clear();
        if (i < items_.size()) slot->SetInfo(items_[i], type);
    }
}

void LootWidget::TryToTakeAll() {
    engine::Log::Info("LootWidget TryToTakeAll");
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    long long weight = 0;
    for (const auto& entry : items_)
        if (entry != nullptr && entry->gameItem() != nullptr)
            weight += static_cast<long long>(entry->qty) * entry->gameItem()->GetWeight();
    // Equal is enough: three items of weight 2 and one of weight 40 make 46, which a free capacity
    // of 46 accepts and one of 45 refuses as a whole, before anything has moved.
    if (character->GetCap() < weight) {
        player_feedback::Toast("You don't have enough capacity to carry it all at once.", NotificationType::Error);
        return;
    }
    HandleTakeAll();
}

void LootWidget::HandleTakeAll() {
    auto* character = PlayerCharacter::Instance();
    if (character == nullptr) return;
    isHandlingTakeAll = true;
    std::vector<std::shared_ptr<PlayerItem>> left;
    for (const auto& entry : items_)
        if (!UiInventoryItem::LootIntoBag(entry)) left.push_back(entry);
    isHandlingTakeAll = false;
    const bool allTaken = left.empty();
    // The owners forget what was taken (each through its bag listener); they empty their list
    // only when nothing was refused.
    if (GlobalVariables::isInBattle && allTaken)
        if (auto* result = BattleResult()) result->RefreshAndCleanLoot();
    auto* hub = PopupController::Instance();
    if (hub != nullptr && hub->IsPopupRewardActive())
        if (auto* reward = hub->PopupReward()) {
            if (allTaken) reward->RefreshAndCleanLoot();
            reward->ClearEventListeners();
        }
    if (auto* result = BattleResult(); result != nullptr && result->gameObject()->activeSelf())
        result->ClearEventListeners();
    // Assigned after the owners' refreshes: the flag is already down by then, so a list they set
    // meanwhile still gives way to the refused entries.
    items_ = std::move(left);
    Draw();
    character->playerInventory.SaveInventoryData();
}

// Empty references are skipped, so an index in the result can differ from the index in lootSlots.
std::vector<UiInventoryItem*> LootWidget::GetUiInventoryItems() const {
    std::vector<UiInventoryItem*> slots;
    for (const auto& slot : lootSlots)
        if (auto* s = slot.get()) slots.push_back(s);
    return slots;
}

engine::GameObject* LootWidgetPrefab(engine::GameObject* parent, const std::string& name, int slots) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* row = root->AddComponent<LootWidget>();
    for (int i = 0; i < slots; ++i)
        row->lootSlots.emplace_back(
            UiInventoryItemPrefab(root, "lootSlots" + std::to_string(i))->GetComponent<UiInventoryItem>());
    // The listener holds a Ref and checks it at each click instead of trusting the raw pointer to
    // outlive the button.
    engine::Ref<LootWidget> self(row);
    engine::GameObject::Create("TryToTakeAll", root)->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* r = self.get()) r->TryToTakeAll();
    });
    return root;
}

}  // namespace game
