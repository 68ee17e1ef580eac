#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

// The swipe hint: the finger slides left and back without end.
class FingerSwipeAnimation : public engine::Component {
public:
    engine::Ref<engine::GameObject> fingerIcon;
    float moveDistance = 100;
    float duration = 0.8f;
    engine::Vector2 startPosition;

protected:
    void OnStart() override;
};

}  // namespace game
