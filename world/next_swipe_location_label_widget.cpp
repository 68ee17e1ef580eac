/*
 * Shows the name of a neighbouring location, or nothing when there is none. The prefab function
 * builds the object with a child text, and SetInfo can be called repeatedly as the neighbour
 * changes.
 */
#include "world/next_swipe_location_label_widget.h"

#include "engine/core/game_object.h"
#include "world/swipe_world_location_template.h"

namespace game {

void NextSwipeLocationLabelWidget::SetInfo(
    const std::shared_ptr<const SwipeWorldLocationTemplate>& swipeWorldLocationTemplate) {
    if (!swipeWorldLocationTemplate) {
        gameObject()->SetActive(false);
        return;
    }
    if (auto* text = label.get()) text->SetText(swipeWorldLocationTemplate->locationName);
    // Needed on reuse: an earlier call without a neighbour may have switched the object off.
    gameObject()->SetActive(true);
}

NextSwipeLocationLabelWidget* NextSwipeLocationLabelWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* widget = root->AddComponent<NextSwipeLocationLabelWidget>();
    widget->rectTransform = root;
    widget->label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    return widget;
}

}  // namespace game
