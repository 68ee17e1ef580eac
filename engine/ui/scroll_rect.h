#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A scroll view. The normalized position runs 0..1 on each axis: (0, 1) is the top left,
// (0, 0) the bottom; listeners hear real changes.
class ScrollRect : public Component {
public:
    UiEvent<Vector2> onValueChanged;

    Ref<GameObject> content;

    Vector2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

private:
    Vector2 position_{0, 1};
};

inline void ScrollRect::SetNormalizedPosition(Vector2 p) {
    auto clamp = [](float v) { return v < 0 ? 0.f : (v > 1 ? 1.f : v); };
    Vector2 next{clamp(p.x), clamp(p.y)};
    if (next == position_) return;
    position_ = next;
    onValueChanged.Invoke(position_);
}

}  // namespace engine
