#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <algorithm>

namespace game {

// Keeps the camera on the followed avatar, easing toward it after every frame's updates so the
// view trails the walk instead of jumping with it.
class CharacterCameraFollow : public engine::Component {
public:
    // The followed scene object.
    engine::Ref<engine::GameObject> player;
    // The fraction of the remaining distance covered per frame, 0 to 1.
    float smoothSpeed = 0.125f;
    engine::Vector3 offset;

protected:
    void OnLateUpdate() override {
        engine::GameObject* followed = player.get();
        if (!followed) return;
        engine::Vector3 at = transform().position();
        engine::Vector3 goal = followed->transform().position();
        engine::Vector3 desired(goal.x + offset.x, goal.y + offset.y, at.z);
        float t = std::clamp(smoothSpeed, 0.0f, 1.0f);
        transform().SetPosition(at + (desired - at) * t);
    }
};

}  // namespace game
