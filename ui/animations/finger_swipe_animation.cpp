/*
 * Starts one endless tween that swings the finger icon's anchored x between its starting value and
 * moveDistance to the left, for example from 50 to -50 with the default 100.
 */
#include "ui/animations/finger_swipe_animation.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace game {

void FingerSwipeAnimation::OnStart() {
    auto* finger = fingerIcon.get();
    if (!finger) {
        engine::Log::Error("Finger icon not assigned!");
        return;
    }
    startPosition = finger->transform().anchoredPosition;
    finger->transform().anchoredPosition = startPosition;
    engine::tween::AnchorPosX(finger, startPosition.x - moveDistance, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
