/*
 * Hands a current and a maximum count to a progress bar held by reference.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"

namespace game {

// A circular progress bar (an expedition's progress).
class ProgressSliderCircleWidget : public engine::Component {
public:
    engine::Ref<engine::ProgressBar> expeditionProgressSlider;

    // Both counts are passed on as they come, without clamping; an empty reference makes the call
    // do nothing.
    void SetInfo(int current, int max) {
        if (auto* bar = expeditionProgressSlider.get())
            bar->SetProgress(static_cast<float>(current), static_cast<float>(max));
    }
};

engine::GameObject* ProgressSliderCircleWidgetPrefab(engine::GameObject* parent);

}  // namespace game
