#pragma once
#include "economy/alchemy_manager.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "ui/ui_panel.h"

#include <memory>
#include <optional>

namespace game {

class EmbedItemWidget;
class PlayerItem;
class StepperWidget;

// The cauldron: a bag stack dropped in shows what dissolving it pays; the dissolve button
// takes the stack and pays gold, experience and skill-book uses.
class AlchemyPanel : public UiPanel {
public:
    engine::Ref<EmbedItemWidget> embedItemWidget;
    engine::Ref<engine::Text> expRewardText;
    engine::Ref<engine::Text> goldRewardText;
    engine::Ref<engine::Text> scrollsRewardText;
    engine::Ref<StepperWidget> stepperWidget;
    engine::Ref<engine::GameObject> effectObject;
    std::optional<AlchemyManager> alchemyManager;
    AlchemyManager::DissolveResult currentResult;

    void Open() override;
    void SetInfo();
    void OnEmbedItem(std::shared_ptr<PlayerItem> playerItem);
    void ResetRewards();
    void SetRewardInfo(AlchemyManager::DissolveResult result);
    void RunAlchemy();

private:
    engine::Routine ShowEffect();
};

// The cauldron "embedItemWidget", the three labels, the stepper, the hidden "effectObject" and
// the dissolve button "RunAlchemy", under the panel's object.
void BuildAlchemyPanelParts(AlchemyPanel* panel);

}  // namespace game
