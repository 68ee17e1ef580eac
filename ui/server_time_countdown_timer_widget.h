#pragma once
#include <functional>

#include <boost/describe/enum.hpp>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

enum class ServerTimerTimeFormat : int { DHMS = 0, HMS = 1 };
BOOST_DESCRIBE_ENUM(ServerTimerTimeFormat, DHMS, HMS)

// A label counting down to a date (guild war end, PvP cooldown, dungeon reopening), every frame
// while enabled once it has been given an end time.
class ServerTimeCountdownTimerWidget : public engine::Component {
public:
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> descText;
    engine::DateTime endTime;
    engine::TimeSpan remainingTime;
    ServerTimerTimeFormat _format = ServerTimerTimeFormat::DHMS;
    std::function<void()> cb;

    // The end action runs once, in the first frame at or after the end; a new SetInfo arms it
    // again. Owners ask the server for the next state from it, so it must not repeat each frame.
    void SetInfo(engine::DateTime dateTime, ServerTimerTimeFormat timeFormat, std::function<void()> callback);

    // "01d:02h:03m:04s" (DHMS) or "26h:03m:04s" (HMS, hours in total); "00:00:00:00" at the end.
    static std::string FormatRemaining(engine::TimeSpan remaining, ServerTimerTimeFormat format);

protected:
    void OnUpdate() override;

private:
    bool hasEndTime_ = false;
    bool endActionDone_ = false;
};

engine::GameObject* ServerTimeCountdownTimerWidgetPrefab(engine::GameObject* parent);

}  // namespace game
