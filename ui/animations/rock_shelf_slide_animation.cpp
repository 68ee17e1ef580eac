/*
 * Puts the shelf at its remembered start and tweens it to rest, overshooting slightly before it
 * settles; a left shelf resting at x 100 starts at -300.
 */
#include "ui/animations/rock_shelf_slide_animation.h"

#include "engine/tween/tweens.h"

namespace game {

void RockShelfSlideAnimation::OnEnable() {
    // The engine's vector tolerance: closer than 1e-5 counts as equal.
    const engine::Vector3 d = startLocalPosition;
    // Compares the squared length with the squared tolerance, which saves a square root.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f)
        startLocalPosition = transform().localPosition - engine::Vector3{direction_ * kSlideDistance, 0, 0};
    transform().localPosition = startLocalPosition;
    moveTween = engine::tween::LocalMoveX(gameObject(), startLocalPosition.x + direction_ * kSlideDistance,
                                          animationDuration)
                    .SetDelay(delay)
                    .SetEase(engine::Ease::OutBack);
}

void RockShelfSlideAnimation::OnDisable() { moveTween.Kill(); }

}  // namespace game
