/*
 * Shows a list of reward items in a fixed set of slots and runs an optional action when the player
 * continues. OverrideOpen stores both, has Fill draw them and only then opens the popup; the
 * button leads to OnContinue.
 */
#include "economy/popup_generic_rewards.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_inventory_item.h"

namespace game {

void PopupGenericRewards::OverrideOpen(std::vector<std::shared_ptr<PlayerItem>> items,
                                       std::function<void()> onContinue) {
    currentItems = std::move(items);
    onContinueAction = std::move(onContinue);
    Fill();
    OpenPopup();
}

void PopupGenericRewards::Fill() {
    // Cleared first, since a shorter list would leave earlier items in the slots behind it. 3
    // items on 8 slots fill slots 0 to 2; of 10 items the last two get no slot.
    for (auto& slot : uiInventoryItems)
        if (auto* s = slot.get()) s->Clear();
    if (auto* button = continueButton.get()) button->SetActive(static_cast<bool>(onContinueAction));
    for (size_t i = 0; i < currentItems.size() && i < uiInventoryItems.size(); ++i)
        if (auto* s = uiInventoryItems[i].get()) s->SetInfo(currentItems[i], UiInventoryButtonType::PreviewOnly);
}

void PopupGenericRewards::OnContinue() {
    // The action runs before the popup is closed; without one the call just closes it.
    if (onContinueAction) onContinueAction();
    ClosePopup();
}

PopupGenericRewards* PopupGenericRewardsPrefab(engine::GameObject* parent, const std::string& name, int slots) {
    auto* popup = BuildPopup<PopupGenericRewards>(parent, name);
    auto* root = popup->gameObject();
    for (int i = 0; i < slots; ++i)
        popup->uiInventoryItems.emplace_back(
            UiInventoryItemPrefab(root, "uiInventoryItems" + std::to_string(i))->GetComponent<UiInventoryItem>());
    auto* button = engine::GameObject::Create("OnContinue", root, false);
    engine::Ref<PopupGenericRewards> self(popup);
    button->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnContinue();
    });
    popup->continueButton = button;
    return popup;
}

}  // namespace game
