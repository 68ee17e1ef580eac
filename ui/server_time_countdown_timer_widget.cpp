/*
 * Counts down to an end time. SetInfo stores the target, format and callback; from then on
 * OnUpdate rewrites the label each frame and runs the callback when the remaining time reaches
 * zero. hasEndTime_ keeps the update idle before the first SetInfo.
 */
#include "ui/server_time_countdown_timer_widget.h"

#include <fmt/format.h>

namespace game {

void ServerTimeCountdownTimerWidget::SetInfo(engine::DateTime dateTime, ServerTimerTimeFormat timeFormat,
                                             std::function<void()> callback) {
    endTime = dateTime;
    _format = timeFormat;
    cb = std::move(callback);
    hasEndTime_ = true;
    endActionDone_ = false;
}

std::string ServerTimeCountdownTimerWidget::FormatRemaining(engine::TimeSpan remaining, ServerTimerTimeFormat format) {
    if (remaining.TotalSeconds() <= 0) return "00:00:00:00";
    if (format == ServerTimerTimeFormat::HMS) {
        // The days are folded into the hours, as this format has no day field: 2 days and 5 hours
        // give 53h.
        const auto totalHours = static_cast<long long>(remaining.TotalHours());
        return fmt::format("{:02}h:{:02}m:{:02}s", totalHours, remaining.Minutes(), remaining.Seconds());
    }
    return fmt::format("{:02}d:{:02}h:{:02}m:{:02}s", remaining.Days(), remaining.Hours(), remaining.Minutes(),
                       remaining.Seconds());
}

void ServerTimeCountdownTimerWidget::OnUpdate() {
    if (!hasEndTime_) return;
    // Server ends are written in UTC, the character's timers in local time: only two instants
    // subtract correctly whatever the device's zone (a time without a zone is taken as local).
    remainingTime = endTime.ToUniversalTime() - engine::DateTime::UtcNow();
    if (auto* t = countdownText.get()) t->SetText(FormatRemaining(remainingTime, _format));
    if (remainingTime.TotalSeconds() <= 0 && !endActionDone_) {
        // Set before the call: a callback that calls SetInfo clears the flag again, and its new
        // countdown can then fire too.
        endActionDone_ = true;
        if (cb) {
            // A copy, because SetInfo inside the callback replaces cb while it would still be
            // running.
            auto action = cb;
            action();
        }
    }
}

engine::GameObject* ServerTimeCountdownTimerWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("ServerTimeCountdownTimerWidget", parent);
    auto* widget = root->AddComponent<ServerTimeCountdownTimerWidget>();
    widget->countdownText = engine::GameObject::Create("countdownText", root)->AddComponent<engine::Text>();
    widget->descText = engine::GameObject::Create("descText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
