#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// One line of the monster panel's list of locations where the monster is met.
class MonsterEncounterLocationWidget : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> label;

    // The translated name, the icon red while the location is locked and green when open.
    void SetInfo(const std::string& locationName, bool isLocked);
};

// A row object `name` with its "icon" and "label".
MonsterEncounterLocationWidget* MonsterEncounterLocationWidgetPrefab(engine::GameObject* parent,
                                                                     const std::string& name);

}  // namespace game
