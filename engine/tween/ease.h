#pragma once

namespace engine {

// Easing curves: map linear progress 0..1 to eased progress (the Back curves leave 0..1
// briefly, which is their overshoot).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, InBack };

float EaseValue(Ease ease, float t);

}  // namespace engine
