#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// The countdown of a cooldown kept in the character's timers: hidden while the key has no
// time; at zero it hides itself and removes the key.
class LockedTimerWidget : public engine::Component {
public:
    engine::Ref<engine::Text> timerText;
    // Local time.
    engine::DateTime endTime;
    bool isRunning = false;
    std::string currentKey;

    void SetInfo(const std::string& key);

protected:
    void OnUpdate() override;
};

engine::GameObject* LockedTimerWidgetPrefab(engine::GameObject* parent);

}  // namespace game
