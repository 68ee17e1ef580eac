#include "app/ui_top_bar.h"

#include "economy/store_panel.h"
#include "model/helper.h"
#include "ui/popup_controller.h"
#include "ui/shell_context.h"
#include "ui/translation_manager.h"
#include "ui/ui_controller.h"
#include "ui/ui_panel.h"
#include "ui/ui_sound_manager.h"
#include "world/collect_items_task_icon.h"
#include "world/daily_task_icon_widget.h"
#include "world/hunting_task_icon_widget.h"
#include "world/map_change_badge_widget.h"
#include "world/swipe_world_database.h"

#include <string>

namespace game {

namespace {
// How long the badge of a new location stays.
constexpr int kMapChangeBadgeSeconds = 3;

void RefreshOpenPanels() {
    if (auto* registry = UiController::Instance()) registry->UpdateActivePanelsBottomLabels();
}
}  // namespace

void UiTopBar::OnStart() { SetInfo(); }

void UiTopBar::SetInfo() {
    UpdateExpSlider();
    RefreshBaseInfo();
    RefreshMapNameText();
}

void UiTopBar::UpdateExpSlider() { RefreshBaseInfo(); }

void UiTopBar::RefreshBaseInfo() {
    UpdateSoulPointsLabel();
    UpdateGoldLabel();
    UpdateCapLabel();
}

void UiTopBar::UpdateSoulPointsLabel() {
    if (auto* t = soulPointsText.get()) t->SetText(std::to_string(ShellContext::Current().SoulPoints()));
    RefreshOpenPanels();
}

void UiTopBar::UpdateGoldLabel() {
    if (auto* t = totalGoldText.get()) t->SetText(Helper::FormatPrice(ShellContext::Current().TotalGold()));
    RefreshOpenPanels();
}

void UiTopBar::UpdateCapLabel() {
    if (auto* t = capText.get()) t->SetText(UiPanel::CapacityText(ShellContext::Current().FreeCapacity()));
    RefreshOpenPanels();
}

void UiTopBar::RefreshMapNameText() {
    auto* label = mapNameText.get();
    if (!label) return;
    auto location = SwipeWorldDatabase::GetCurrentTemplate();
    label->SetText(location ? TranslationManager::Translate(location->locationName) : std::string());
}

void UiTopBar::RefreshHuntingTaskIcon() {
    if (auto* icon = huntingTaskIconWidget.get()) icon->SetInfo();
}

void UiTopBar::RefreshDailyTaskIcon() {
    if (auto* icon = dailyTaskIconWidget.get()) icon->SetInfo();
}

void UiTopBar::RefreshCollectItemsTaskIcon() {
    if (auto* icon = collectItemsTaskIcon.get()) icon->SetInfo();
}

void UiTopBar::ToggleSound() {
    if (auto* sound = UiSoundManager::Instance()) sound->isSoundEnabled = !sound->isSoundEnabled;
}

void UiTopBar::HandleOpenStore() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->storePanel.get() : nullptr) panel->Open();
}

void UiTopBar::HandleOpenParty() {}

void UiTopBar::HandleOpenTutorial() {
    if (auto* hub = PopupController::Instance()) hub->ShowTutorialPopup();
}

engine::GameObject* UiTopBarPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("UiTopBar", parent, false);
    auto* bar = root->AddComponent<UiTopBar>();
    auto text = [root](const char* name) {
        return engine::GameObject::Create(name, root)->AddComponent<engine::Text>();
    };
    bar->characterNameText = text("characterNameText");
    bar->professionAndLevelText = text("professionAndLevelText");
    bar->expSlider = engine::GameObject::Create("expSlider", root)->AddComponent<engine::Slider>();
    bar->soulPointsText = text("soulPointsText");
    bar->totalGoldText = text("totalGoldText");
    bar->capText = text("capText");
    bar->mapNameText = text("mapNameText");
    bar->huntingTaskIconWidget = HuntingTaskIconWidgetPrefab(root, "huntingTaskIconWidget");
    bar->dailyTaskIconWidget = DailyTaskIconWidgetPrefab(root, "dailyTaskIconWidget");
    bar->collectItemsTaskIcon = CollectItemsTaskIconPrefab(root, "collectItemsTaskIcon");
    bar->mapChangeBadgeWidget = MapChangeBadgeWidgetPrefab(root, kMapChangeBadgeSeconds);
    engine::Ref<UiTopBar> self(bar);
    auto button = [root, self](const char* name, void (UiTopBar::*op)()) {
        engine::GameObject::Create(name, root)->AddComponent<engine::Button>()->onClick.AddListener([self, op] {
            if (auto* b = self.get()) (b->*op)();
        });
    };
    button("ToggleSound", &UiTopBar::ToggleSound);
    button("HandleOpenStore", &UiTopBar::HandleOpenStore);
    button("HandleOpenParty", &UiTopBar::HandleOpenParty);
    button("HandleOpenTutorial", &UiTopBar::HandleOpenTutorial);
    return root;
}

}  // namespace game
