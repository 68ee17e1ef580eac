#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/player_item.h"
#include "model/rarity_bonus.h"

namespace engine {
class GameObject;
}

namespace game {

// The rarity effect line of the item popup: the effect with its icon and value, and what the
// rarity adds to the item's own stats.
class RarityBonusWidget : public engine::Component {
public:
    std::string iconStaticBonus;
    std::string iconExpBonus;
    std::string critBonus;
    std::string lifestealBonus;
    std::string chainDamageBonus;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> staticValueText;

    void SetInfo(const RarityBonus& bonus, const PlayerItem& playerItem);
};

engine::GameObject* RarityBonusWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
