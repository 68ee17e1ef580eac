#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// One opponent of a recorded guild war: a player ("Name [Lv. 12]") or a monster.
class GuildWarVersusWidget : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> label;
    std::string iconPve;
    std::string iconPvp;

    void SetInfo(const std::string& text);
};

engine::GameObject* GuildWarVersusWidgetPrefab(engine::GameObject* parent);

}  // namespace game
