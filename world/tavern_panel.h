#pragma once
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/ui_panel.h"
#include "world/tavern_quest.h"

#include <vector>

namespace game {

class TavernQuestWidget;

// The tavern: three quests on offer for 10 tavern points, or the running quest's ten minutes
// and its claim.
class TavernPanel : public UiPanel {
public:
    engine::Ref<engine::Slider> pointsSlider;
    engine::Ref<engine::Text> tavernPointsText;
    std::vector<engine::Ref<TavernQuestWidget>> questWidgets;
    engine::Ref<engine::Slider> timeSlider;
    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::GameObject> inProgressWrapper;
    engine::Ref<engine::GameObject> selectQuestWrapper;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> rapidFinishButton;
    engine::DateTime questStartTime;
    bool questInProgress = false;

    static constexpr int kQuestCost = 10;
    static constexpr int kRapidFinishTokens = 5;

    void Open() override;
    // The points, the running quest or three fresh offers, and the bottom bar's tavern timer.
    void SetInfo();
    void StartQuest(TavernQuest tavernQuest);
    // Gives the quest's skill progress, soul points and experience and ends the quest.
    void HandleClaim();
    // Claims at once for tokens.
    void HandleRapidFinish();
    // Starts the progress routine of a running quest.
    void EnableTimer();
    void SetValidUi();
    void UpdateTavernPointsUI();

private:
    engine::Routine TrackQuestProgress();
};

// The panel's points, progress, wrappers, the three cards "questWidgets0".."questWidgets2"
// under "selectQuestWrapper" and the buttons "claimButton" and "rapidFinishButton" under
// "inProgressWrapper".
void BuildTavernPanelParts(TavernPanel* panel);

}  // namespace game
