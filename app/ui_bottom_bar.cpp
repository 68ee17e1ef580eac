#include "app/ui_bottom_bar.h"

#include "battle/skill_tree_panel.h"
#include "economy/crafting_manager.h"
#include "economy/crafting_panel.h"
#include "economy/inventory_panel.h"
#include "engine/ui/button.h"
#include "social/guild_panel.h"
#include "ui/ui_controller.h"
#include "world/idle_panel.h"
#include "world/world_map_panel.h"

namespace game {

namespace {
template <class P>
void OpenPanel(engine::Ref<P> UiController::*field) {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? (registry->*field).get() : nullptr) panel->Open();
}
}  // namespace

void UiBottomBar::OnAwake() {
    engine::Ref<UiBottomBar> self(this);
    craftingBadgeListener_ = CraftingManager::OnCraftingBadgeChanged.AddListener([self] {
        if (auto* b = self.get()) b->ManageCraftingBadge();
    });
}

void UiBottomBar::OnDestroy() { CraftingManager::OnCraftingBadgeChanged.RemoveListener(craftingBadgeListener_); }

void UiBottomBar::OnStart() { DelayedSetInfo(); }

void UiBottomBar::DelayedSetInfo() {
    engine::Ref<UiBottomBar> self(this);
    Invoke(
        [self] {
            if (auto* b = self.get()) b->SetInfo();
        },
        0.5f);
}

void UiBottomBar::SetInfo() {
    ManageTavernQuestTimer();
    ManageCraftingBadge();
}

void UiBottomBar::ManageTavernQuestTimer() {}
void UiBottomBar::ManageCraftingBadge() {
    const auto* manager = CraftingManager::Instance();
    if (auto* badge = craftingCompletedBadge.get()) badge->SetActive(manager != nullptr && manager->HasCraftsToCollect());
}
void UiBottomBar::EnableTimer() {}

void UiBottomBar::HandleOpenInventory() { OpenPanel(&UiController::inventoryPanel); }
void UiBottomBar::HandleOpenCrafting() { OpenPanel(&UiController::craftingPanel); }
void UiBottomBar::HandleOpenIdlePanel() { OpenPanel(&UiController::idlePanel); }
void UiBottomBar::HandleOpenSpellbook() { OpenPanel(&UiController::skillTreePanel); }
void UiBottomBar::HandleOpenGuild() { OpenPanel(&UiController::guildPanel); }

void UiBottomBar::HandleWorldMap() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->worldMapPanel.get() : nullptr) panel->ToggleWorldMap();
}

void UiBottomBar::HandleLeaveZanthLife() {}

engine::GameObject* UiBottomBarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("UiBottomBar", parent, false);
    auto* bar = root->AddComponent<UiBottomBar>();
    bar->tavernQuestTimeSlider =
        engine::GameObject::Create("tavernQuestTimeSlider", root, false)->AddComponent<engine::Slider>();
    bar->tavernQuestCompletedBadge = engine::GameObject::Create("tavernQuestCompletedBadge", root, false);
    bar->craftingCompletedBadge = engine::GameObject::Create("craftingCompletedBadge", root, false);
    engine::Ref<UiBottomBar> self(bar);
    auto button = [root, self](const char* name, void (UiBottomBar::*op)()) {
        engine::GameObject::Create(name, root)->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (auto* b = self.get()) (b->*op)();
        });
    };
    button("HandleOpenInventory", &UiBottomBar::HandleOpenInventory);
    button("HandleOpenCrafting", &UiBottomBar::HandleOpenCrafting);
    button("HandleOpenIdlePanel", &UiBottomBar::HandleOpenIdlePanel);
    button("HandleOpenSpellbook", &UiBottomBar::HandleOpenSpellbook);
    button("HandleOpenGuild", &UiBottomBar::HandleOpenGuild);
    button("HandleWorldMap", &UiBottomBar::HandleWorldMap);
    return root;
}

}  // namespace game
