/*
 * Draws the current daily task's progress until the day's chain is completed, and opens the daily
 * tasks panel on a tap. The tap goes through the panel's SetInfo, which fills the cards before
 * opening.
 */
#include "world/daily_task_icon_widget.h"

#include "engine/ui/button.h"
#include "model/player_character.h"
#include "ui/ui_controller.h"
#include "world/daily_tasks_panel.h"
#include "world/task_icon_prefab.h"

#include <algorithm>

namespace game {

void DailyTaskIconWidget::SetInfo() {
    if (!gameObject()->activeInHierarchy()) return;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const bool shown = character != nullptr && !character->dailyTask.isDailyCompleted;
    if (auto* wrapper = iconWrapper.get()) wrapper->SetActive(shown);
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(shown);
    if (!shown) return;
    const PlayerDailyTask& task = character->dailyTask;
    // Multiplying before dividing keeps the integer share: 2 of 3 gives 200 / 3 = 66, where
    // dividing first would give 0. Progress of 5 of 3 is capped at 100, and a maximum of zero or
    // less gives 0 instead of a division by zero.
    const int percent = task.progressMax <= 0 ? 0 : std::min(100, task.progressCurrent * 100 / task.progressMax);
    if (auto* text = progressText.get()) text->SetText(std::to_string(percent) + "%");
    if (auto* mark = completeIcon.get()) mark->SetActive(percent >= 100);
}

void DailyTaskIconWidget::OnTap() {
    auto* registry = UiController::Instance();
    if (auto* panel = registry ? registry->dailyTasksPanel.get() : nullptr) panel->SetInfo();
}

DailyTaskIconWidget* DailyTaskIconWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    return TaskIconPrefab<DailyTaskIconWidget>(parent, name);
}

}  // namespace game
