#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace game {

// A rock shelf sliding 400 units into its resting place each time it is enabled. The resting
// place is remembered on the first enable; every enable starts from the same spot.
class RockShelfSlideAnimation : public engine::Component {
public:
    static constexpr float kSlideDistance = 400;

    float animationDuration = 1.5f;
    float delay = 0.3f;
    // Zero until first used.
    engine::Vector3 startLocalPosition;
    engine::Tween moveTween;

protected:
    // +1 slides to the right (it starts on the left), -1 to the left.
    explicit RockShelfSlideAnimation(float direction) : direction_(direction) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    float direction_;
};

// Slides in from the left.
class RockShelfLeftAnimation : public RockShelfSlideAnimation {
public:
    RockShelfLeftAnimation() : RockShelfSlideAnimation(1) {}
};

// Slides in from the right.
class RockShelfRightAnimation : public RockShelfSlideAnimation {
public:
    RockShelfRightAnimation() : RockShelfSlideAnimation(-1) {}
};

}  // namespace game
