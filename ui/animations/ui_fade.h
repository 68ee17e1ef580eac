#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace game {

// Fades a group in (or out) each time it is enabled, stepped with the engine's fixed step.
class UiFade : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> uiElement;
    // The fade itself lasts half of it.
    float fadeDuration = 0.5f;
    // Deactivates the object once the fade is done.
    bool deactiveFade = false;
    bool useFadeOut = false;
    float delay = 0;

protected:
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnDisable() override;

private:
    // Stepped from the fixed step rather than a routine: the end may deactivate this object.
    bool fading_ = false;
    float from_ = 0, to_ = 1;
    float waited_ = 0, elapsed_ = 0;
};

}  // namespace game
