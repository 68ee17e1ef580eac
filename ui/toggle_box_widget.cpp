/*
 * Acts as one box of a single-choice group. SetInfo fills the texts and keeps the entity; a tap
 * runs Check, which has the group uncheck its boxes, shows this box's mark and calls the entity's
 * onSelect. The group comes from SetInfo or from predefinedController, and without either the box
 * works alone.
 */
#include "ui/toggle_box_widget.h"

#include "engine/ui/button.h"
#include "engine/ui/selection_mark.h"
#include "ui/toggle_group_widget.h"

namespace game {

void ToggleBoxWidget::OnStart() {
    // A predefined controller replaces one that an earlier SetInfo has set.
    if (predefinedController) currnetController = predefinedController;
}

void ToggleBoxWidget::SetInfo(ToggleBoxEntity entity, ToggleGroupWidget* controller) {
    currnetController = controller;
    if (auto* t = textUpper.get()) t->SetText(entity.textUpper);
    if (auto* t = textBottom.get()) t->SetText(entity.textBottom);
    // Moved last, since the texts above are still read from the entity.
    currentToggleBoxEntity = std::move(entity);
}

void ToggleBoxWidget::OnTap() { Check(); }

void ToggleBoxWidget::Check() {
    // Covers a Check that comes before OnStart.
    if (!currnetController && predefinedController) currnetController = predefinedController;
    // Runs before the marks below are switched, so that clearing the group cannot undo this box's
    // selection.
    if (auto* group = currnetController.get()) group->UncheckAll();
    if (auto* o = checkImage.get()) o->SetActive(true);
    if (auto* o = unCheckImage.get()) o->SetActive(false);
    if (currentToggleBoxEntity && currentToggleBoxEntity->onSelect) {
        // A copy: onSelect may rebuild the group and with it this box.
        auto onSelect = currentToggleBoxEntity->onSelect;
        onSelect();
    }
    isSelected = true;
}

// Runs no callback, so clearing a box never counts as a choice.
void ToggleBoxWidget::Uncheck() {
    isSelected = false;
    if (auto* o = checkImage.get()) o->SetActive(false);
    if (auto* o = unCheckImage.get()) o->SetActive(true);
}

engine::GameObject* ToggleBoxWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("ToggleBoxWidget", parent);
    auto* box = root->AddComponent<ToggleBoxWidget>();
    box->checkImage = engine::GameObject::Create("checkImage", root, false);
    // Shown on the chosen box only: how a frontend tells which one is selected.
    box->checkImage->AddComponent<engine::SelectionMark>();
    box->unCheckImage = engine::GameObject::Create("unCheckImage", root);
    box->textUpper = engine::GameObject::Create("textUpper", root)->AddComponent<engine::Text>();
    box->textBottom = engine::GameObject::Create("textBottom", root)->AddComponent<engine::Text>();
    engine::Ref<ToggleBoxWidget> self(box);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* b = self.get()) b->OnTap();
    });
    return root;
}

}  // namespace game
