#include "world/locked_timer_widget.h"

#include "engine/core/game_object.h"
#include "model/player_character.h"

#include <fmt/format.h>

namespace game {

void LockedTimerWidget::SetInfo(const std::string& key) {
    currentKey = key;
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const engine::DateTime end = character ? character->timer.GetTime(key) : engine::DateTime();
    if (end == engine::DateTime()) {
        isRunning = false;
        gameObject()->SetActive(false);
        return;
    }
    endTime = end;
    isRunning = true;
    gameObject()->SetActive(true);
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
    // Days are not shown: the hours part stays within a day.
    if (auto* text = timerText.get())
        text->SetText(fmt::format("{0:02}h:{1:02}m:{2:02}s", remaining.Hours(), remaining.Minutes(), remaining.Seconds()));
}

LockedTimerWidget* LockedTimerWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent, false);
    auto* widget = root->AddComponent<LockedTimerWidget>();
    widget->timerText = engine::GameObject::Create("timerText", root)->AddComponent<engine::Text>();
    return widget;
}

}  // namespace game
