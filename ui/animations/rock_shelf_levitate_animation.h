#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

// A hovering rock shelf: up and back from wherever it stands, without end while enabled.
class RockShelfLevitateAnimation : public engine::Component {
public:
    float hoverDistance = 0.1f;
    float delay = 2;
    float hoverDuration = 5;
    engine::Tween tween;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
