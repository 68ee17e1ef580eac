/*
 * Shows progress through a sequence as a row of marks. SetInfo hides everything, then activates as
 * many marks as there are steps and widgets for them, picks each icon and puts the badge on the
 * current one. Because HideAll runs first, the same row can be reused for a shorter sequence.
 */
#include "ui/stepper_widget.h"

#include <string>

#include "ui/stepper_step_widget.h"

namespace game {

void StepperStepWidget::SetAsCompleted() {
    if (auto* b = activeBadge.get()) b->SetActive(false);
    if (auto* i = icon.get()) i->SetSprite(completeIcon);
}

void StepperStepWidget::SetAsNotCompleted() {
    if (auto* b = activeBadge.get()) b->SetActive(false);
    if (auto* i = icon.get()) i->SetSprite(notCompleteIcon);
}

// Leaves the icon alone, so it must run after SetAsCompleted or SetAsNotCompleted, which both
// switch the badge off.
void StepperStepWidget::SetAsCurrentActive() {
    if (auto* b = activeBadge.get()) b->SetActive(true);
}

void StepperWidget::HideAll() {
    for (auto& step : stepWidgets) {
        if (auto* s = step.get()) s->gameObject()->SetActive(false);
    }
    for (auto& separator : separators) {
        if (auto* s = separator.get()) s->SetActive(false);
    }
}

void StepperWidget::SetInfo(int steps, int completed, int currentActive, bool disableCurrentActive) {
    HideAll();
    for (int i = 0; i < static_cast<int>(stepWidgets.size()) && i < steps; ++i) {
        auto* step = stepWidgets[static_cast<size_t>(i)].get();
        // An empty reference skips its mark and its separator; later steps keep their index.
        if (!step) continue;
        step->gameObject()->SetActive(true);
        // The last step has no separator after it: 4 steps show separators 0 to 2.
        if (i < steps - 1 && static_cast<size_t>(i) < separators.size()) {
            if (auto* s = separators[static_cast<size_t>(i)].get()) s->SetActive(true);
        }
        // completed is a count and currentActive an index: with both at 2, steps 0 and 1 are
        // completed and the badge is on step 2.
        if (i < completed)
            step->SetAsCompleted();
        else
            step->SetAsNotCompleted();
        if (i == currentActive && !disableCurrentActive) step->SetAsCurrentActive();
    }
}

engine::GameObject* StepperWidgetPrefab(engine::GameObject* parent, int stepCount) {
    auto* root = engine::GameObject::Create("StepperWidget", parent);
    auto* stepper = root->AddComponent<StepperWidget>();
    for (int i = 0; i < stepCount; ++i) {
        auto* stepObject = engine::GameObject::Create("step" + std::to_string(i), root);
        auto* step = stepObject->AddComponent<StepperStepWidget>();
        step->activeBadge = engine::GameObject::Create("activeBadge", stepObject, false);
        step->icon = engine::GameObject::Create("icon", stepObject)->AddComponent<engine::Image>();
        step->completeIcon = "stepper_complete";
        step->notCompleteIcon = "stepper_not_complete";
        stepper->stepWidgets.emplace_back(step);
        // One separator fewer than marks: 3 steps create separator0 and separator1.
        if (i + 1 < stepCount)
            stepper->separators.emplace_back(engine::GameObject::Create("separator" + std::to_string(i), root));
    }
    return root;
}

}  // namespace game
