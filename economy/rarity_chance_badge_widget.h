#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "model/rarity.h"

namespace engine {
class GameObject;
}

namespace game {

// A rarity's name and chance; its tap lists what the rarity grants.
class RarityChanceBadgeWidget : public engine::Component {
public:
    engine::Ref<engine::Text> rarityLabelText;
    engine::Ref<engine::Text> chanceLabelText;
    engine::Ref<engine::Image> icon;
    Rarity currentRarity = Rarity::Common;

    void SetInfo(int rarity, float chance);
    void OnTap();
    // The lines the tap shows, joined by line breaks.
    std::string BonusesText() const;
};

engine::GameObject* RarityChanceBadgeWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
