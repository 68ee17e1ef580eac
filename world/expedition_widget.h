#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"

#include <memory>
#include <vector>

namespace game {

class LockedByLevelWidget;
class LockedTimerWidget;
class MonsterLabelWidget;
class UiInventoryItem;
struct ExpeditionGroupTemplate;

// The expedition card: everything about a group before it is run (location, level, monsters
// with their chances, boss, tools, cooldown, quest) and the button that starts or reopens its
// dungeon exploration. Labels and tool slots are made anew on every fill.
class ExpeditionWidget : public engine::Component {
public:
    static constexpr const char* LevelTooLowText = "You level is too low.";
    static constexpr const char* NotEnoughItemsText = "Not enough items to start the expedition.";
    static constexpr const char* CraftingOfferText =
        "Not enough items to start the expedition. You need to craft required tools. Do you want to open crafting "
        "window now?";
    // Below this level a missing tool comes with the offer to open crafting.
    static constexpr int CraftingOfferBelowLevel = 5;

    engine::Ref<engine::Text> locationNameText;
    engine::Ref<engine::Text> fromLevelText;
    engine::Ref<engine::GameObject> possibleMonstersContainer;
    engine::Ref<engine::ProgressBar> progressSlider;
    engine::Ref<engine::GameObject> requiredItemsContainer;
    engine::Ref<engine::GameObject> expeditionRequiresWrapper;
    engine::Ref<LockedByLevelWidget> lockedByLevelWidget;
    engine::Ref<LockedTimerWidget> lockedTimerWidget;
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<engine::GameObject> startButton;
    engine::Ref<engine::GameObject> openButton;
    engine::Ref<engine::GameObject> questChestButton;
    engine::Ref<engine::GameObject> bossStageWrapper;
    engine::Ref<engine::GameObject> completedQuestWidget;
    engine::Ref<engine::GameObject> anotherExpeditionAlreadyActiveWarn;
    std::shared_ptr<const ExpeditionGroupTemplate> currentExpeditionGroupTemplate;
    std::vector<engine::Ref<MonsterLabelWidget>> monsterLabelWidgets;
    std::vector<engine::Ref<UiInventoryItem>> requiredItems;
    bool isDisabled = false;

    void SetInfo(std::shared_ptr<const ExpeditionGroupTemplate> expeditionGroupTemplate);
    // The start and open buttons: start an exploration of the group, or reopen the running one.
    void OnExpeditionButtonClicked();
    // Whether the bag holds every tool of the group in its quantity.
    static bool CanStart(const ExpeditionGroupTemplate& groupTemplate);
    void OpenQuestChestPanel();
};

// The card "expeditionWidget" with its labels, containers, countdown, lock and buttons.
ExpeditionWidget* ExpeditionWidgetPrefab(engine::GameObject* parent);

}  // namespace game
