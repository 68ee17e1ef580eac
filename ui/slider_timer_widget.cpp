/*
 * Runs a slider down from a duration to zero. StartTimer fills and shows the slider and sets
 * isRunning, OnUpdate takes off the frame time until nothing is left, and CancelTimer ends the run
 * early. isRunning gates the update, so frames outside a run change nothing.
 */
#include "ui/slider_timer_widget.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void SliderTimerWidget::StartTimer(float duration, std::function<void()> onEnd) {
    auto* slider = timerSlider.get();
    if (!slider) {
        engine::Log::Info("Slider not assigned to SliderTimer!");
        return;
    }
    slider->gameObject()->SetActive(true);
    onTimeEnd = std::move(onEnd);
    timeRemaining = duration;
    slider->SetMaxValue(duration);
    slider->SetValue(duration);
    isRunning = true;
}

void SliderTimerWidget::CancelTimer() {
    isRunning = false;
    if (auto* slider = timerSlider.get()) {
        slider->SetValue(slider->maxValue());
        slider->gameObject()->SetActive(false);
    }
}

void SliderTimerWidget::OnUpdate() {
    if (!isRunning) return;
    timeRemaining -= engine::Time::deltaTime();
    auto* slider = timerSlider.get();
    if (slider) slider->SetValue(timeRemaining);
    if (timeRemaining > 0) return;
    // Cleared before the callback, so that a StartTimer called from it stays in force.
    isRunning = false;
    // The last frame usually overshoots, for example 0.010 left minus 0.016 gives -0.006, so the
    // slider is set to exactly 0.
    if (slider) slider->SetValue(0);
    if (onTimeEnd) {
        // A copy: the callback may start the next timer with a new one.
        auto action = onTimeEnd;
        action();
    }
}

engine::GameObject* SliderTimerWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("SliderTimerWidget", parent);
    auto* widget = root->AddComponent<SliderTimerWidget>();
    widget->timerSlider = engine::GameObject::Create("timerSlider", root, false)->AddComponent<engine::Slider>();
    return root;
}

}  // namespace game
