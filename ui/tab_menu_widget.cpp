/*
 * Runs a tab strip whose selection lives in the tabs' own enabled flags, from which the strip
 * works out the index. A tap clears the flags, sets the tapped tab's and calls TryToEnableView,
 * which switches the view and invokes the callback as the two options allow. The tabs, views and
 * callbacks vectors are parallel: one index stands for the same tab in each, so their order must
 * match.
 */
#include "ui/tab_menu_widget.h"

#include <string>

#include "engine/ui/button.h"
#include "ui/tab_menu_element_widget.h"
#include "ui/ui_sound_manager.h"

namespace game {

void TabMenuElementWidget::SetVisibility(bool enable) {
    if (auto* group = canvasGroup.get()) group->SetAlpha(enable ? 1.0f : 0.6f);
    enabled = enable;
}

void TabMenuElementWidget::OnTap() {
    if (auto* sound = UiSoundManager::Instance()) sound->PlayButtonClick();
    auto* strip = tabMenuWidget.get();
    // The order matters: clearing would undo a selection made before it, and TryToEnableView reads
    // the flags, so it comes last. Without a strip the tab only marks itself.
    if (strip) strip->DisableAllTabs();
    SetVisibility(true);
    if (strip) strip->TryToEnableView();
}

void TabMenuWidget::OnEnable() {
    // With views off, enabling keeps the earlier selection and runs no callback. With views on,
    // each enabling goes back to the first tab.
    if (!enableViews) return;
    DisableAllTabs();
    if (!tabs.empty()) {
        if (auto* first = tabs.front().get()) first->SetVisibility(true);
    }
    TryToEnableView();
}

void TabMenuWidget::DisableAllTabs() {
    for (auto& tab : tabs) {
        if (auto* t = tab.get()) t->SetVisibility(false);
    }
}

void TabMenuWidget::TryToEnableView() {
    // The index is 0 also when no tab is selected, so the first view and callback are used then.
    const int i = GetEnabledTabIndex();
    const auto index = static_cast<size_t>(i);
    if (enableViews) {
        for (auto& view : views) {
            if (auto* v = view.get()) v->SetActive(false);
        }
        // There may be fewer views than tabs; an index past the end leaves all views hidden.
        if (index < views.size()) {
            if (auto* v = views[index].get()) v->SetActive(true);
        }
    }
    // Comes last, so a callback finds the views already switched.
    if (callCallbacks && index < callbacks.size()) callbacks[index].Invoke();
}

void TabMenuWidget::Reset() {
    DisableAllTabs();
    if (!tabs.empty()) {
        if (auto* first = tabs.front().get()) first->SetVisibility(true);
    }
}

void TabMenuWidget::SetTabActive(int index) {
    DisableAllTabs();
    // An index outside the tabs leaves all of them dimmed.
    if (index >= 0 && static_cast<size_t>(index) < tabs.size()) {
        if (auto* t = tabs[static_cast<size_t>(index)].get()) t->SetVisibility(true);
    }
    TryToEnableView();
}

int TabMenuWidget::GetEnabledTabIndex() const {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (auto* t = tabs[i].get(); t && t->enabled) return static_cast<int>(i);
    }
    return 0;
}

engine::GameObject* TabMenuWidgetPrefab(engine::GameObject* parent, int tabCount, bool enableViews,
                                        bool callCallbacks) {
    auto* root = engine::GameObject::Create("TabMenuWidget", parent);
    auto* strip = root->AddComponent<TabMenuWidget>();
    strip->enableViews = enableViews;
    strip->callCallbacks = callCallbacks;
    auto* tabsRow = engine::GameObject::Create("tabs", root);
    auto* viewsRoot = engine::GameObject::Create("views", root);
    for (int i = 0; i < tabCount; ++i) {
        auto* tabObject = engine::GameObject::Create("tab" + std::to_string(i), tabsRow);
        auto* tab = tabObject->AddComponent<TabMenuElementWidget>();
        tab->tabMenuWidget = strip;
        tab->canvasGroup = tabObject->AddComponent<engine::CanvasGroup>();
        engine::Ref<TabMenuElementWidget> self(tab);
        tabObject->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* t = self.get()) t->OnTap();
        });
        strip->tabs.emplace_back(tab);
        strip->views.emplace_back(engine::GameObject::Create("view" + std::to_string(i), viewsRoot));
        // An empty event keeps this vector as long as tabs, so an owner can add a listener at the
        // tab's index.
        strip->callbacks.emplace_back();
    }
    return root;
}

}  // namespace game
