#pragma once
#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

// The countdown of a cooldown kept in the character's timers. At zero it hides itself and
// removes the timer entry.
class LockedTimerWidget : public engine::Component {
public:
    engine::Ref<engine::Text> timerText;
    engine::DateTime endTime;
    bool isRunning = false;
    std::string currentKey;

    // Shown and counting while the timers hold `key`; hidden otherwise.
    void SetInfo(const std::string& key);

protected:
    void OnUpdate() override;
};

// A hidden countdown `name` with its "timerText".
LockedTimerWidget* LockedTimerWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
