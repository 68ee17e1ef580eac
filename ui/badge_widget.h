#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// A small label with an optional check mark (progress of stage points and dungeon tiles).
class BadgeWidget : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> checkIcon;

    void SetInfo(const std::string& label, bool isCheckIcon);
};

engine::GameObject* BadgeWidgetPrefab(engine::GameObject* parent);

}  // namespace game
