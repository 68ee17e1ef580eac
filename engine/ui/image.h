#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// An interface image: a sprite (by name; empty is none), a tint and a fill amount for radial
// or bar fills. `raycastTarget` says whether taps on it stop at it (dim backgrounds do).
class Image : public Component {
public:
    Image() = default;
    explicit Image(std::string sprite) : sprite_(std::move(sprite)) {}

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

private:
    std::string sprite_;
    Color color_ = Color::White();
    float fillAmount_ = 1;
    bool raycastTarget_ = true;
};

}  // namespace engine
