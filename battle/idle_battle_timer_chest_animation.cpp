#include "battle/idle_battle_timer_chest_animation.h"

#include "battle/popup_idle_battle_timer.h"
#include "engine/tween/tweens.h"
#include "ui/popup_controller.h"

namespace game {

namespace {
constexpr float kIdleShakeSeconds = 0.3f;
constexpr float kPopupDelaySeconds = 0.2f;
}  // namespace

void IdleBattleTimerChestAnimation::StartIdleShake() {
    // One chain at a time: a reset while a shake is still pending must not start a second.
    nextIdleShake_.Kill();
    engine::Ref<IdleBattleTimerChestAnimation> self(this);
    nextIdleShake_ = engine::tween::DelayedCall(idleShakeInterval, [self] {
                         if (auto* chest = self.get()) chest->IdleShake();
                     }).SetLink(gameObject());
}

void IdleBattleTimerChestAnimation::IdleShake() {
    // An opened chest stops the chain; its reset starts a new one.
    if (isOpened) return;
    idleShake_ = engine::tween::ShakePosition(gameObject(), kIdleShakeSeconds, idleShakeStrength, 5, 90, true);
    StartIdleShake();
}

void IdleBattleTimerChestAnimation::OpenChest() {
    if (isOpened) return;
    isOpened = true;
    if (auto* closed = closedSprite.get()) closed->SetActive(false);
    if (auto* opened = openedSprite.get()) opened->SetActive(true);
    // An idle shake under way ends where it began, so the tap's shake starts from the rest.
    idleShake_.Complete();
    engine::Ref<IdleBattleTimerChestAnimation> self(this);
    engine::tween::ShakePosition(gameObject(), clickShakeDuration, clickShakeStrength, 10, 90, true).OnComplete([self] {
        auto* chest = self.get();
        if (chest == nullptr) return;
        engine::tween::DelayedCall(kPopupDelaySeconds, [self] {
            if (auto* opened = self.get()) opened->OnOpened();
        }).SetLink(chest->gameObject());
    });
}

void IdleBattleTimerChestAnimation::OnOpened() {
    if (auto* hub = PopupController::Instance())
        if (auto* popup = hub->popupIdleBattleTimer.get()) popup->OverrideOpen();
    ResetChest();
}

void IdleBattleTimerChestAnimation::ResetChest() {
    if (auto* closed = closedSprite.get()) closed->SetActive(true);
    if (auto* opened = openedSprite.get()) opened->SetActive(false);
    isOpened = false;
    StartIdleShake();
}

}  // namespace game
