#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class LockedByLevelWidget;
class UiInventoryItem;
struct CraftingProgress;
struct CraftingTemplate;

// One crafting row: the item, its cost and limits, and its job's progress; its button starts
// the job or collects what it has crafted.
class CraftingWidget : public engine::Component {
public:
    engine::Ref<UiInventoryItem> uiInventoryItem;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> craftingInfoText;
    engine::Ref<engine::ProgressBar> craftingProgressSlider;
    engine::Ref<engine::Text> soulPointsCost;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::Text> reqLvlText;
    engine::Ref<engine::GameObject> reqLvlWrapper;
    engine::Ref<LockedByLevelWidget> lockedByLevelWidget;
    engine::Ref<engine::GameObject> completedBadge;
    engine::Ref<engine::GameObject> claimButton;
    // The job found at the last refresh; kept while the manager drops it.
    std::shared_ptr<CraftingProgress> currentProgress;
    std::shared_ptr<const CraftingTemplate> currentTemplate;
    bool isRendered = false;
    bool isFullyCompleted = false;

    void SetInfo(std::shared_ptr<const CraftingTemplate> ct);
    void SetBaseInfo();
    void OnStartCraftingButtonPressed();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void WriteProgress(float ahead);
};

// A row object named `name` with every part named after its field and the button
// "OnStartCraftingButtonPressed".
engine::GameObject* CraftingWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
