#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// An overlay over an element that the character's level has not unlocked yet.
class LockedByLevelWidget : public engine::Component {
public:
    engine::Ref<engine::Text> levelText;
    bool autoInit = false;
    int autoInitLevel = 0;

    // Shown while the character's level is below `fromLevel`, hidden from that level on.
    void Initialize(int fromLevel);

protected:
    void OnEnable() override;
};

engine::GameObject* LockedByLevelWidgetPrefab(engine::GameObject* parent);

}  // namespace game
