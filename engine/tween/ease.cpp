/*
 * Maps linear progress to an eased fraction, with a closed formula per curve and exact 0 and 1 at
 * the ends.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The customary overshoot of the Back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            return -1 + (4 - 2 * t) * t;
        case Ease::InOutSine: return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        // Dips below 0 first: t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    }
    return t;
}

}  // namespace engine
