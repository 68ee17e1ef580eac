#pragma once
#include "engine/core/object.h"
#include "model/random_source.h"
#include "ui/game_popup.h"

namespace game {

class HuntingTaskWidget;

// The running hunting task: its progress, and its finish and cancel.
class PopupHuntingTask : public GamePopup {
public:
    engine::Ref<HuntingTaskWidget> huntingTaskWidget;

    // Fills the card with the character's task and opens the popup.
    void SetInfo();
    void OverrideOpen() override;
    void OverrideClose() override;
    // Pays a task whose kills reached the target, puts it on its cooldown and ends it.
    void HandleFinish(RandomSource& random = EngineRandom());
    // Asks, then ends the task without pay or cooldown.
    void HandleCancel();
};

// The popup `name` with its card "huntingTaskWidget" (no start button) and the buttons
// "HandleFinish", "HandleCancel" and "OverrideClose".
PopupHuntingTask* PopupHuntingTaskPrefab(engine::GameObject* parent, const std::string& name, int rewardSlots = 4);

}  // namespace game
