/*
 * Runs an endless vertical tween from the world y held at enabling, so y 2 with the default
 * distance swings to 2.1, until disabling kills it.
 */
#include "ui/animations/rock_shelf_levitate_animation.h"

#include "engine/tween/tweens.h"

namespace game {

void RockShelfLevitateAnimation::OnEnable() {
    const float y = transform().position().y;
    tween = engine::tween::MoveY(gameObject(), y + hoverDistance, hoverDuration)
                .SetDelay(delay)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void RockShelfLevitateAnimation::OnDisable() { tween.Kill(); }

}  // namespace game
