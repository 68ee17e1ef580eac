#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "model/random_source.h"
#include "world/hunting_task_template.h"

#include <memory>
#include <string>

namespace game {

class LootWidget;
class LockedTimerWidget;
class MonsterAvatar;
struct PlayerHuntingTask;

// One hunting task's card: the target, the kill range, the pay and the item rewards with their
// chances. The list's cards carry an in-progress pane and the task's cooldown, which cover the
// start button while shown; the popup's card has neither.
class HuntingTaskWidget : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<LootWidget> lootWidget;
    engine::Ref<engine::GameObject> inProgressPane;
    engine::Ref<LockedTimerWidget> lockedTimerWidget;
    engine::Ref<MonsterAvatar> monsterAvatar;
    std::shared_ptr<const HuntingTaskTemplate> currentHuntingTaskTemplate;
    // The start button; under the pane and the countdown it cannot be reached.
    engine::Ref<engine::Button> startButton;

    void SetInfo(std::shared_ptr<const HuntingTaskTemplate> huntingTaskTemplate);
    // The running task's card: its template's, with the kills so far against the target.
    void SetInfo(const PlayerHuntingTask& playerHuntingTask);
    // Asks, then starts this card's task in place of any running one.
    void HandleStart(RandomSource& random = EngineRandom());
    void HandleCancel() {}
    void HandleFinish() {}

protected:
    void OnUpdate() override;

private:
    void RefreshStartButton();
};

// A card `name` with its labels, a loot row of `rewardSlots` slots, the monster's avatar and,
// when `withStart`, the pane "inProgressPane", the countdown "lockedTimerWidget" and the button
// "HandleStart".
HuntingTaskWidget* HuntingTaskWidgetPrefab(engine::GameObject* parent, const std::string& name, int rewardSlots,
                                           bool withStart);

}  // namespace game
