#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class SliderTimerWidget;

// The automatic exploration switch of the exploration panel, with the countdown of one step.
class BattleButtonAutoDungeonExploration : public engine::Component {
public:
    // Seconds of the countdown before the board acts.
    static constexpr float StepSeconds = 3;

    engine::Ref<engine::GameObject> activeIcon;
    engine::Ref<SliderTimerWidget> sliderTimerWidget;

    void ToggleAutoAttack();
    // Starts the countdown of one automatic step while the setting is on.
    void Run();
    void SetUi();
    void EnableAutoAttack();
    void DisableAutoAttack();

protected:
    void OnEnable() override { SetUi(); }
};

// The button "autoButton" (tapped as "ToggleAutoAttack") with its "activeIcon" and its
// "sliderTimerWidget".
BattleButtonAutoDungeonExploration* BattleButtonAutoDungeonExplorationPrefab(engine::GameObject* parent);

}  // namespace game
