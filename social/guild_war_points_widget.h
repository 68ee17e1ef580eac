#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// The war-points label of guild cards and member rows.
class GuildWarPointsWidget : public engine::Component {
public:
    engine::Ref<engine::Text> textLabel;

    // The number in plain digits.
    void SetInfo(int points);
    void SetInfo(const std::string& text);
    void SetColor(engine::Color color);
};

engine::GameObject* GuildWarPointsWidgetPrefab(engine::GameObject* parent);

}  // namespace game
