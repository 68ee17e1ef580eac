#pragma once
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

// Drifting fog: sideways and back from wherever it stands, without end while enabled.
class FogAnimation : public engine::Component {
public:
    float moveDistance = 1;
    float moveDuration = 8;
    float delay = 0;
    bool reverse = false;
    engine::Tween tween;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
