/*
 * Moves a canvas group's alpha in fixed steps: enabling sets the first alpha and restarts both
 * timers, each step uses up the delay before the fade, and disabling hides the group.
 */
#include "ui/animations/ui_fade.h"

#include "engine/core/time.h"

namespace game {

void UiFade::OnEnable() {
    auto* group = uiElement.get();
    if (!group) return;
    from_ = useFadeOut ? 1.0f : 0.0f;
    to_ = useFadeOut ? 0.0f : 1.0f;
    group->SetAlpha(from_);
    waited_ = 0;
    elapsed_ = 0;
    fading_ = true;
}

void UiFade::OnFixedUpdate() {
    if (!fading_) return;
    const float step = engine::Time::fixedDeltaTime();
    if (waited_ < delay) {
        waited_ += step;
        return;
    }
    elapsed_ += step;
    const float length = fadeDuration * 0.5f;
    // With the default duration, 0.125 seconds elapsed gives 0.5; a zero duration finishes in one
    // step.
    float fraction = length > 0 ? elapsed_ / length : 1.0f;
    fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    if (auto* group = uiElement.get()) group->SetAlpha(from_ + fraction * (to_ - from_));
    if (fraction < 1) return;
    fading_ = false;
    if (deactiveFade) gameObject()->SetActive(false);
}

void UiFade::OnDisable() {
    fading_ = false;
    if (auto* group = uiElement.get()) group->SetAlpha(0);
}

}  // namespace game
