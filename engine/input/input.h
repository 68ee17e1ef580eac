#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Touch input as the game reads it during a frame. The frontend and tests feed it: what they
// feed between frames takes effect in the Input phase of the next frame, so a press is seen as
// Began in exactly one frame, then Stationary or Moved, and a release as Ended in one frame.
class Input {
public:
    // Whether the device has a touch screen (the game ignores taps without one).
    static bool touchSupported() { return touchSupported_; }
    static void SetTouchSupported(bool v) { touchSupported_ = v; }

    static int touchCount();
    static Touch GetTouch(int index);
    // The first touch exists and was pressed in this frame.
    static bool FirstTouchPressedThisFrame();

    // Feeding. `uiUnder` is the interface element the touch lands on, if any: the engine
    // draws nothing, so whoever feeds the touch says what lies beneath it.
    static void PressTouch(Vector2 position, int fingerId = 0, GameObject* uiUnder = nullptr);
    static void MoveTouch(Vector2 position, int fingerId = 0);
    static void ReleaseTouch(int fingerId = 0);
    // Press now, release a frame later.
    static void Tap(Vector2 position, GameObject* uiUnder = nullptr);

    // The interface element fed with the touch, while it is alive and active.
    static GameObject* UiUnderTouch(int fingerId);

private:
    static void Attach();
    static inline bool touchSupported_ = true;
};

}  // namespace engine
