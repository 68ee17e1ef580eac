#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/tavern_quest.h"

#include <functional>
#include <string>

namespace game {

// One tavern quest's card; a tap starts it.
class TavernQuestWidget : public engine::Component {
public:
    engine::Ref<engine::Text> typeText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> soulPointsText;
    engine::Ref<engine::Image> typeIcon;
    std::string iconTypeMagic = "tavern_magic";
    std::string iconTypeFighting = "tavern_fighting";
    std::string iconTypeShielding = "tavern_shielding";
    TavernQuest currentQuest;
    std::function<void(TavernQuest)> onStart;

    void SetInfo(TavernQuest tavernQuest, std::function<void(TavernQuest)> onStartQuest);
    void OnTap();
};

// A card `name` that is its own button, with its labels and "typeIcon".
TavernQuestWidget* TavernQuestWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
