#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// The strip at the foot of every panel: the character's gold, free capacity and soul points.
class PanelBottomNavigationBar : public engine::Component {
public:
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> capText;
    engine::Ref<engine::Text> soulPointsText;
};

engine::GameObject* PanelBottomNavigationBarPrefab(engine::GameObject* parent);

}  // namespace game
