#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// The UI kit's scene change: a full-screen overlay of `fadeColor` fades in over
// `fadeDuration`, the scene `sceneName` loads, and the overlay fades out and goes. The fades
// run on unscaled time and do not depend on this component living on. With a fade of 0 the scene loads at the end of the frame, without an
// overlay. `onOverlayCreated` lets a frontend mark the overlay as taking touches.
class SceneTransition : public Component {
public:
    static inline std::function<void(GameObject* overlay)> onOverlayCreated;

    std::string sceneName;
    float fadeDuration = 0.5f;
    Color fadeColor = Color::Black();

    void PerformTransition();
    // Whether an overlay of this transition is still on screen.
    bool inProgress() const { return static_cast<bool>(overlay_); }

private:
    Ref<GameObject> overlay_;
};

}  // namespace engine
