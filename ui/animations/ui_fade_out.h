#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace game {

// A pop and fade: scales up to 1.2 and down to 0.8 while fading out, then deactivates; the
// whole runs one and a half times `duration`.
class UiFadeOut : public engine::Component {
public:
    float duration = 1;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> rectTransform;

protected:
    void OnEnable() override;

private:
    engine::Sequence sequence_;
};

}  // namespace game
