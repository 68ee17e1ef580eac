/*
 * Gives panels a shared way to open, close, scroll and show their numbers. Opening makes the panel
 * visible, refreshes the gold, capacity and soul point labels from the current shell context, then
 * registers the panel with the controller; closing hides it and takes it off that list. The labels
 * are written once per call, so a value that changes while the panel is open needs its update
 * method called again. Sound player, controller, scroll area and labels may each be missing, and
 * that step is then skipped.
 */
#include "ui/ui_panel.h"

#include <algorithm>

#include "model/helper.h"
#include "ui/panel_bottom_navigation_bar.h"
#include "ui/shell_context.h"
#include "ui/ui_controller.h"
#include "ui/ui_sound_manager.h"

namespace game {

void UiPanel::Open() {
    if (auto* sound = UiSoundManager::Instance()) sound->PlayPopup();
    gameObject()->SetActive(true);
    ScrollToTop();
    UpdateGoldText();
    UpdateCapText();
    UpdateSoulPointsText();
    if (auto* registry = UiController::Instance()) registry->activePanels.emplace_back(this);
}

void UiPanel::Close() {
    if (auto* sound = UiSoundManager::Instance()) sound->PlayClose();
    gameObject()->SetActive(false);
    if (auto* registry = UiController::Instance()) {
        auto& list = registry->activePanels;
        // Entries are compared by the object they refer to. The end check matters because a panel
        // that is not listed can be closed too, and erasing the end iterator is undefined.
        auto it = std::find_if(list.begin(), list.end(), [this](const engine::Ref<UiPanel>& p) { return p.get() == this; });
        if (it != list.end()) list.erase(it);
    }
}

void UiPanel::ScrollToTop() {
    // The second value is the vertical position: 1 is the top and 0 the bottom.
    if (auto* scroll = scrollRect.get()) scroll->SetNormalizedPosition({0, 1});
}

void UiPanel::ScrollToBottom() {
    if (auto* scroll = scrollRect.get()) scroll->SetNormalizedPosition({0, 0});
}

void UiPanel::UpdateGoldText() {
    auto* bar = bottomNavigationBar.get();
    if (auto* t = bar ? bar->goldText.get() : nullptr) t->SetText(Helper::FormatPrice(ShellContext::Current().TotalGold()));
}

// Integer division drops the remainder before formatting: 12399 becomes 123 and shows as "123oz",
// and 99 shows zero ounces.
std::string UiPanel::CapacityText(int freeCapacity) { return Helper::FormatPrice(freeCapacity / 100) + "oz"; }

void UiPanel::UpdateCapText() {
    auto* bar = bottomNavigationBar.get();
    if (auto* t = bar ? bar->capText.get() : nullptr) t->SetText(CapacityText(ShellContext::Current().FreeCapacity()));
}

void UiPanel::UpdateSoulPointsText() {
    auto* bar = bottomNavigationBar.get();
    if (auto* t = bar ? bar->soulPointsText.get() : nullptr) t->SetText(std::to_string(ShellContext::Current().SoulPoints()));
}

engine::GameObject* PanelBottomNavigationBarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("PanelBottomNavigationBar", parent);
    auto* bar = root->AddComponent<PanelBottomNavigationBar>();
    bar->goldText = engine::GameObject::Create("goldText", root)->AddComponent<engine::Text>();
    bar->capText = engine::GameObject::Create("capText", root)->AddComponent<engine::Text>();
    bar->soulPointsText = engine::GameObject::Create("soulPointsText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
