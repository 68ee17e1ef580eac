#pragma once
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "ui/ui_panel.h"

#include <memory>
#include <vector>

namespace game {

class LockedByLevelWidget;
class MonsterLabelWidget;
class StepperWidget;
struct ExpeditionQuestTemplate;

// The stages of an expedition quest, fought one at a time in order, and its chest.
class ExpeditionQuestPanel : public UiPanel {
public:
    static constexpr const char* AlreadyCompletedText = "This quest is already completed.";
    static constexpr const char* ClaimNowText = "You have completed all stages. You can claim quest chest now!";
    static constexpr const char* StageDoneText = "This location is already completed.";
    static constexpr const char* CompleteAllStagesText = "Complete all stages first.";

    engine::Ref<engine::Text> questTitleText;
    engine::Ref<engine::Text> questFromLevelText;
    engine::Ref<engine::Text> soulPointsCostText;
    std::vector<engine::Ref<MonsterLabelWidget>> monsterLabelWidgets;
    engine::Ref<LockedByLevelWidget> lockedByLevelWidget;
    engine::Ref<engine::ProgressBar> progressSlider;
    engine::Ref<StepperWidget> stepperWidget;
    engine::Ref<engine::GameObject> completedBadge;
    std::shared_ptr<const ExpeditionQuestTemplate> currentExpeditionQuestTemplate;

    // Shows the stage to fight next, or the completed quest, and opens the panel.
    void SetInfo(std::shared_ptr<const ExpeditionQuestTemplate> expeditionQuestTemplate);
    // The fight button: the encounter popup for the next stage.
    void HandlePlayBattle();
    // The chest button: the rewards, then the chest once every stage is won.
    void HandleClaimChest();
};

// The hidden panel "expeditionQuestPanel" with `labels` monster labels and `steps` step marks.
ExpeditionQuestPanel* ExpeditionQuestPanelPrefab(engine::GameObject* parent, int labels, int steps);

}  // namespace game
