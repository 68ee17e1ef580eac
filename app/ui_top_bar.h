#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/color_swapper.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <vector>

namespace game {

class HuntingTaskIconWidget;
class DailyTaskIconWidget;
class CollectItemsTaskIcon;
class MapChangeBadgeWidget;

// The main interface's top bar: who the character is and what it has, the sound switch, the
// running tasks' icons and the store, party and tutorial buttons. The character's parts call
// its refreshers whenever the numbers it shows change; each refresher does nothing for an
// element that is gone, so the calls are safe from any scene.
class UiTopBar : public engine::Component {
public:
    engine::Ref<engine::Text> characterNameText;
    engine::Ref<engine::Text> professionAndLevelText;
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Text> soulPointsText;
    engine::Ref<engine::Text> totalGoldText;
    engine::Ref<engine::Text> capText;
    // The sound icon's on and off colours.
    std::vector<engine::Ref<engine::ColorSwapper>> soundIconColorSwapper;
    engine::Ref<engine::Text> mapNameText;
    engine::Ref<HuntingTaskIconWidget> huntingTaskIconWidget;
    engine::Ref<DailyTaskIconWidget> dailyTaskIconWidget;
    engine::Ref<CollectItemsTaskIcon> collectItemsTaskIcon;
    engine::Ref<game::MapChangeBadgeWidget> mapChangeBadgeWidget;

    game::MapChangeBadgeWidget* MapChangeBadgeWidget() const { return mapChangeBadgeWidget.get(); }

    void SetInfo();
    void UpdateExpSlider();
    void RefreshBaseInfo();
    // Each of the three ends by refreshing the open panels' bottom numbers.
    void UpdateSoulPointsLabel();
    void UpdateGoldLabel();
    void UpdateCapLabel();
    void RefreshMapNameText();
    void RefreshHuntingTaskIcon();
    void RefreshDailyTaskIcon();
    void RefreshCollectItemsTaskIcon();

    void ToggleSound();
    void HandleOpenStore();
    void HandleOpenParty();
    void HandleOpenTutorial();

protected:
    void OnStart() override;
};

engine::GameObject* UiTopBarPrefab(engine::GameObject* parent);

}  // namespace game
