#include "ui/animations/ui_fade.h"

#include "engine/core/time.h"

namespace game {

void UiFade::OnEnable() {
    auto* group = uiElement.get();
    if (!group) return;
    const float from = useFadeOut ? 1.0f : 0.0f;
    const float to = useFadeOut ? 0.0f : 1.0f;
    group->SetAlpha(from);
    StartRoutine(Fade(from, to, fadeDuration * 0.5f));
}

engine::Routine UiFade::Fade(float from, float to, float length) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    float elapsed = 0;
    while (true) {
        co_await engine::WaitFixedStep{};
        elapsed += engine::Time::fixedDeltaTime();
        float fraction = length > 0 ? elapsed / length : 1.0f;
        fraction = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
        if (auto* group = uiElement.get()) group->SetAlpha(from + fraction * (to - from));
        if (fraction >= 1) break;
    }
    if (deactiveFade) gameObject()->SetActive(false);
}

void UiFade::OnDisable() {
    if (auto* group = uiElement.get()) group->SetAlpha(0);
}

}  // namespace game
