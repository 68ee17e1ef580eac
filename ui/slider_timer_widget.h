#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"

namespace game {

// A slider that runs down a number of seconds and then calls back once (turn timer, automatic
// exploration). Runs only while its object is active.
class SliderTimerWidget : public engine::Component {
public:
    engine::Ref<engine::Slider> timerSlider;
    float timeRemaining = 0;
    bool isRunning = false;
    std::function<void()> onTimeEnd;

    // Restarts with the new duration and callback when already running.
    void StartTimer(float duration, std::function<void()> onTimeEnd);
    // Stops without calling back; the slider is full again and hidden.
    void CancelTimer();

protected:
    void OnUpdate() override;
};

engine::GameObject* SliderTimerWidgetPrefab(engine::GameObject* parent);

}  // namespace game
