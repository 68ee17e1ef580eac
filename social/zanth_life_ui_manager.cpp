/*
 * Holds one pending action for the map's action button: a callback is registered, the button is
 * shown for it, and hiding the button drops it. A tap runs the action without clearing it, so it
 * stays until hidden or replaced.
 */
#include "social/zanth_life_ui_manager.h"

#include "ui/ui_controller.h"
#include "world/hunting_tasks_panel.h"

namespace game {

void ZanthLifeUiManager::TryToShowActionButton() {
    if (!onActionButtonTap) return;
    if (auto* button = actionButton.get()) button->SetActive(true);
}

void ZanthLifeUiManager::HideActionButton() {
    if (auto* button = actionButton.get()) button->SetActive(false);
    onActionButtonTap = nullptr;
}

void ZanthLifeUiManager::HandleActionButtonTap() {
    if (!onActionButtonTap) return;
    // The action may register another one; it runs as it was when tapped.
    auto action = onActionButtonTap;
    action();
}

void ZanthLifeUiManager::OpenHuntingTask() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->huntingTasksPanel.get() : nullptr) panel->SetInfo();
}

}  // namespace game
