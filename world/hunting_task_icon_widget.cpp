/*
 * Shows the character's hunting task as a percentage with a completion mark and opens its popup on
 * a tap. SetInfo reads the task once, so it has to be called again after the task changes.
 */
#include "world/hunting_task_icon_widget.h"

#include "engine/ui/button.h"
#include "model/player_character.h"
#include "ui/popup_controller.h"
#include "world/task_icon_prefab.h"

#include <algorithm>
#include <string>

namespace game {

void HuntingTaskIconWidget::SetInfo() {
    if (!gameObject()->activeInHierarchy()) return;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const bool running = character != nullptr && character->huntingTask.IsTaskInProgress();
    if (auto* wrapper = iconWrapper.get()) wrapper->SetActive(running);
    // With the wrapper hidden there is nothing to tap.
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(running);
    if (!running) return;
    const PlayerHuntingTask& task = character->huntingTask;
    // Multiplying before the integer division keeps the fraction: 199 of 200 gives 19900 / 200 =
    // 99. Extra kills stay at 100, and a target of 0 avoids the division.
    const int percent = task.targetCount == 0 ? 0 : std::min(100, task.currentCount * 100 / task.targetCount);
    if (auto* text = progressText.get()) text->SetText(std::to_string(percent) + "%");
    if (auto* mark = completeIcon.get()) mark->SetActive(task.currentCount >= task.targetCount);
}

void HuntingTaskIconWidget::OnTap() {
    if (auto* hub = PopupController::Instance()) hub->ShowHuntingTaskPopup();
}

HuntingTaskIconWidget* HuntingTaskIconWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    return TaskIconPrefab<HuntingTaskIconWidget>(parent, name);
}

}  // namespace game
