#pragma once
#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"

namespace game {

// The main interface's bottom bar: the buttons of the main panels, the tavern quest's progress
// and the badge of finished crafting.
class UiBottomBar : public engine::Component {
public:
    engine::Ref<engine::Slider> tavernQuestTimeSlider;
    engine::Ref<engine::GameObject> tavernQuestCompletedBadge;
    engine::Ref<engine::GameObject> craftingCompletedBadge;
    engine::DateTime tavernQuestStartTime;
    bool tavernQuestInProgress = false;

    // SetInfo once, half a second from now.
    void DelayedSetInfo();
    void SetInfo();
    void ManageTavernQuestTimer();
    void ManageCraftingBadge();
    void EnableTimer();

    void HandleOpenInventory();
    void HandleOpenCrafting();
    void HandleOpenIdlePanel();
    void HandleOpenSpellbook();
    void HandleOpenGuild();
    void HandleWorldMap();
    void HandleLeaveZanthLife();

protected:
    // The crafting jobs' changes reach the badge through the manager's event.
    void OnAwake() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    engine::Routine TrackTavernQuestProgress();

    int craftingBadgeListener_ = 0;
    engine::RoutineHandle tavernRoutine_;
};

engine::GameObject* UiBottomBarPrefab(engine::GameObject* parent);

}  // namespace game
