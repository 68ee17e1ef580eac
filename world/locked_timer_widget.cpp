/*
 * Counts down to a time stored under a key in the character's timers. SetInfo reads the time once
 * and each update compares the kept copy with the clock, so a changed timer needs another SetInfo.
 */
#include "world/locked_timer_widget.h"

#include <fmt/format.h>

#include "model/player_character.h"

namespace game {

void LockedTimerWidget::SetInfo(const std::string& key) {
    currentKey = key;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const engine::DateTime time = character ? character->timer.GetTime(key) : engine::DateTime();
    // Zero ticks stand for no stored time, as does a missing character.
    isRunning = time.Ticks() != 0;
    // Converted to local time because OnUpdate subtracts the local clock from it.
    if (isRunning) endTime = time.ToLocalTime();
    gameObject()->SetActive(isRunning);
}

void LockedTimerWidget::OnUpdate() {
    if (!isRunning) return;
    const engine::TimeSpan remaining = endTime - engine::DateTime::Now();
    if (remaining.TotalSeconds() <= 0) {
        if (auto* text = timerText.get()) text->SetText("0h:0m:0s");
        isRunning = false;
        gameObject()->SetActive(false);
        if (auto* character = PlayerCharacter::Instance()) character->timer.RemoveTime(currentKey);
        return;
    }
    // With 3725 seconds left this reads 01h:02m:05s.
    if (auto* text = timerText.get())
        text->SetText(fmt::format("{0:02}h:{1:02}m:{2:02}s", remaining.Hours(), remaining.Minutes(), remaining.Seconds()));
}

engine::GameObject* LockedTimerWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("LockedTimerWidget", parent, false);
    auto* widget = root->AddComponent<LockedTimerWidget>();
    widget->timerText = engine::GameObject::Create("timerText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
