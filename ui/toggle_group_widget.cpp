/*
 * Keeps one list of boxes that act as a radio group and fills it in either of two ways: with boxes
 * wired in the scene, taken over at start, or with boxes instantiated from entities. Unchecking,
 * clearing and looking up the selection walk that same list. The selection is not stored here but
 * read from each box's own flag.
 */
#include "ui/toggle_group_widget.h"

#include "ui/toggle_box_widget.h"

namespace game {

void ToggleGroupWidget::OnStart() {
    // With nothing predefined the list is left alone, so boxes that SetInfo made before start
    // survive.
    if (!predefinedToggleBoxWidgets.empty()) renderedWidgets = predefinedToggleBoxWidgets;
}

void ToggleGroupWidget::SetInfo(const std::vector<ToggleBoxEntity>& toggleBoxEntities) {
    Clear();
    if (auto* label = noItemsLabel.get()) label->SetActive(toggleBoxEntities.empty());
    engine::GameObject* parent = container ? container.get() : gameObject();
    for (const auto& entity : toggleBoxEntities) {
        if (!toggleBoxWidget) break;
        engine::GameObject* made = engine::Instantiate(toggleBoxWidget, parent);
        auto* box = made ? made->GetComponent<ToggleBoxWidget>() : nullptr;
        if (!box) continue;
        box->SetInfo(entity, this);
        made->SetActive(true);
        renderedWidgets.emplace_back(box);
    }
    if (!renderedWidgets.empty()) {
        if (auto* first = renderedWidgets.front().get()) first->Check();
    }
}

void ToggleGroupWidget::Clear() {
    for (auto& box : renderedWidgets) {
        // Boxes taken over from the scene sit in the same list, so they are destroyed as well.
        if (auto* b = box.get()) engine::Destroy(b->gameObject());
    }
    renderedWidgets.clear();
}

void ToggleGroupWidget::UncheckAll() {
    // A copy: a box's state change must not disturb the walk.
    auto boxes = renderedWidgets;
    for (auto& box : boxes) {
        if (auto* b = box.get()) b->Uncheck();
    }
}

std::optional<ToggleBoxEntity> ToggleGroupWidget::GetSelectedEntity() const {
    for (auto& box : renderedWidgets) {
        if (auto* b = box.get(); b && b->isSelected) return b->GetEntity();
    }
    return std::nullopt;
}

engine::GameObject* ToggleGroupWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("ToggleGroupWidget", parent);
    auto* group = root->AddComponent<ToggleGroupWidget>();
    group->toggleBoxWidget = ToggleBoxWidgetPrefab;
    group->container = engine::GameObject::Create("container", root);
    group->noItemsLabel = engine::GameObject::Create("noItemsLabel", root, false);
    return root;
}

}  // namespace game
