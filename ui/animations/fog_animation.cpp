/*
 * Runs an endless sideways tween from the world x held at enabling, so x 3 with distance 1 swings
 * to 4, or to 2 in reverse, until disabling kills it.
 */
#include "ui/animations/fog_animation.h"

#include "engine/tween/tweens.h"

namespace game {

void FogAnimation::OnEnable() {
    const float x = transform().position().x;
    const float to = reverse ? x - moveDistance : x + moveDistance;
    tween = engine::tween::MoveX(gameObject(), to, moveDuration)
                .SetDelay(delay)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void FogAnimation::OnDisable() { tween.Kill(); }

}  // namespace game
