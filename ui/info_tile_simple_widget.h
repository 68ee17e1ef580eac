#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// A plain tile of a title and a description, both written in the scene.
class InfoTileSimpleWidget : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;
};

engine::GameObject* InfoTileSimpleWidgetPrefab(engine::GameObject* parent);

}  // namespace game
