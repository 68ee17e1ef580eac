#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class SelfDestroy;

// A missile flying in the grid's plane towards a point; within 0.1 of it the missile returns to
// its pool, and one that steps past or aims at another depth is hidden by its self-destroy.
class Projectile : public engine::Component {
public:
    static constexpr float ArrivalRadius = 0.1f;

    engine::Ref<SelfDestroy> selfDestroy;
    // World units per second.
    float speed = 8;
    engine::Vector2 direction;
    engine::Vector3 targetPos;

    void Init(engine::Vector3 start, engine::Vector3 target);
    // The rotation about depth follows the direction.
    void RotateTowardsTarget();

protected:
    void OnUpdate() override;
};

}  // namespace game
