/*
 * Shows a badge while the character's collect task says it should be visible, and opens the task
 * popup on a tap. Visibility is worked out again at each enable, so nothing here watches the task
 * in between.
 */
#include "world/collect_items_task_badge_widget.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "model/player_character.h"
#include "ui/popup_controller.h"
#include "world/popup_collect_items_task.h"

namespace game {

void CollectItemsTaskBadgeWidget::TryToInitialize() {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const bool visible = character != nullptr && character->playerCollectTask.ShouldBeVisible();
    if (auto* w = wrapper.get()) w->SetActive(visible);
    // A hidden badge offers nothing to tap.
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(visible);
}

// The badge hides before the popup is looked up, so it disappears even when no popup is found. It
// can return at the next TryToInitialize, if the task still asks to be visible.
void CollectItemsTaskBadgeWidget::OnTap() {
    if (auto* w = wrapper.get()) w->SetActive(false);
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
    auto* hub = PopupController::Instance();
    if (auto* popup = hub ? hub->PopupCollectItemsTask() : nullptr) popup->OverrideOpen();
}

CollectItemsTaskBadgeWidget* CollectItemsTaskBadgeWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    // Built switched off, so that the badge's first enable finds its wrapper.
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* badge = root->AddComponent<CollectItemsTaskBadgeWidget>();
    badge->wrapper = engine::GameObject::Create("wrapper", root, false);
    engine::Ref<CollectItemsTaskBadgeWidget> self(badge);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->OnTap();
    });
    // Switching on comes last because it triggers the first TryToInitialize, which also needs the
    // button added above to set whether it can be tapped.
    root->SetActive(true);
    return badge;
}

}  // namespace game
