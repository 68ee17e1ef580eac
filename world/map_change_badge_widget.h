#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class SelfDestroy;

// The top bar's badge announcing a change of location; it hides itself a while after showing.
class MapChangeBadgeWidget : public engine::Component {
public:
    engine::Ref<engine::Text> mapText;
    engine::Ref<SelfDestroy> selfDestroy;

    // Shows the translated name; a badge already shown starts its hide timer again.
    void SetInfo(const std::string& mapName);
};

// A hidden badge `mapChangeBadgeWidget` with its "mapText", hiding itself after `hideDelay` s.
MapChangeBadgeWidget* MapChangeBadgeWidgetPrefab(engine::GameObject* parent, int hideDelay);

}  // namespace game
