#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class LootWidget;

// The collect-items task's view: what to bring (with what the bag holds), the rewards and the
// share collected.
class CollectItemsTaskWidget : public engine::Component {
public:
    engine::Ref<LootWidget> collectItemsLootWidget;
    engine::Ref<LootWidget> rewardItemsLootWidget;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> rewardExpText;
    engine::Ref<engine::Text> rewardGoldText;

    void SetInfo();
};

// The view `name` with rows of six required and four reward slots and its labels.
CollectItemsTaskWidget* CollectItemsTaskWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
