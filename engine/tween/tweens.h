#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

// The tweening library: each call starts a tween towards an end value from wherever the value
// stands when the tween begins playing (after its delay), on the engine clock (scaled time
// unless told otherwise). A tween's target is the object it drives; destroying the target
// kills the tween. A null target gives an inert handle and a warning.
// The default ease is OutQuad; shakes and punches run linearly.
namespace engine::tween {

Tween Fade(CanvasGroup* group, float to, float duration);

Tween Scale(GameObject* object, Vector3 to, float duration);
Tween Scale(GameObject* object, float to, float duration);

Tween AnchorPos(GameObject* object, Vector2 to, float duration);
Tween AnchorPosX(GameObject* object, float to, float duration);
Tween AnchorPosY(GameObject* object, float to, float duration);
Tween LocalMove(GameObject* object, Vector3 to, float duration);
Tween LocalMoveX(GameObject* object, float to, float duration);
Tween LocalMoveY(GameObject* object, float to, float duration);
Tween Move(GameObject* object, Vector3 to, float duration);  // world position
Tween MoveX(GameObject* object, float to, float duration);
Tween MoveY(GameObject* object, float to, float duration);
Tween Width(GameObject* object, float to, float duration);  // the rectangle's width

// Shakes move the value around where it started, in the plane (z untouched): `vibrato`
// swings per second, each new direction turned up to `randomness` degrees from the reverse
// of the last; with `fadeOut` the swings shrink to nothing. They end exactly where they began.
Tween ShakePosition(GameObject* object, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(GameObject* object, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(GameObject* object, float duration, Vector3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(GameObject* object, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
// Pushes the scale by `punch` and springs back, `vibrato` times per second; `elasticity`
// (0..1) is how far each rebound goes past the start. Ends exactly at the start scale.
Tween PunchScale(GameObject* object, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

// Any float, read and written through the given functions; `link` (may be null) is the
// object whose destruction kills the tween.
Tween To(const Object* link, std::function<float()> get, std::function<void(float)> set, float to,
         float duration);

Sequence NewSequence();

// Calls `fn` after `delay` seconds; by default on unscaled time, independent of the time scale.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

// Kills the tweens whose target or link is `target`; returns how many.
int Kill(const Object* target, bool complete = false);
void KillAll();
bool IsTweening(const Object* target);
size_t ActiveCount();

}  // namespace engine::tween
