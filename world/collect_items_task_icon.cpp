/*
 * Draws the progress of an active collect task and opens its popup on a tap. The icon is drawn at
 * start and by later SetInfo calls; it does not follow the task by itself.
 */
#include "world/collect_items_task_icon.h"

#include "engine/ui/button.h"
#include "model/player_character.h"
#include "ui/popup_controller.h"
#include "world/popup_collect_items_task.h"
#include "world/task_icon_prefab.h"

namespace game {

void CollectItemsTaskIcon::SetInfo() {
    // An icon hidden in the hierarchy is not redrawn, so SetInfo has to be called again once it is
    // visible.
    if (!gameObject()->activeInHierarchy()) return;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const bool active = character != nullptr && character->playerCollectTask.isActive;
    if (auto* wrapper = iconWrapper.get()) wrapper->SetActive(active);
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(active);
    // With no active task the wrapper is already hidden, and this return also keeps a null
    // character from being read below.
    if (!active) return;
    const int percent = character->playerCollectTask.GetProgressPercentage();
    if (auto* text = progressText.get()) text->SetText(std::to_string(percent) + "%");
    if (auto* mark = completeIcon.get()) mark->SetActive(percent >= 100);
}

void CollectItemsTaskIcon::OnTap() {
    auto* hub = PopupController::Instance();
    if (auto* popup = hub ? hub->PopupCollectItemsTask() : nullptr) popup->OverrideOpen();
}

CollectItemsTaskIcon* CollectItemsTaskIconPrefab(engine::GameObject* parent, const std::string& name) {
    return TaskIconPrefab<CollectItemsTaskIcon>(parent, name);
}

}  // namespace game
