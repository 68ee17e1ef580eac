/*
 * Flies a projectile in a straight line from a start to a target point. Init sets position,
 * direction and rotation and activates the object; each update then moves it until it is near
 * enough to be hidden.
 */
#include "battle/projectile.h"

#include "engine/core/time.h"
#include "ui/self_destroy.h"

#include <cmath>
#include <numbers>

namespace game {

void Projectile::Init(engine::Vector3 start, engine::Vector3 target) {
    transform().SetPosition(start);
    engine::Vector3 towards = target - start;
    float length = towards.Magnitude();
    // Start and target that nearly coincide give a zero direction, avoiding a division by almost
    // nothing.
    direction = length < 0.00001f ? engine::Vector2() : engine::Vector2(towards.x / length, towards.y / length);
    targetPos = target;
    RotateTowardsTarget();
    gameObject()->SetActive(true);
}

void Projectile::RotateTowardsTarget() {
    // In degrees: a direction of (0, 1) gives 90.
    transform().localRotationZ = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
}

void Projectile::OnUpdate() {
    engine::Vector3 position = transform().position();
    // Scaled by frame time, so speed is in units per second.
    float step = speed * engine::Time::deltaTime();
    position.x += direction.x * step;
    position.y += direction.y * step;
    transform().SetPosition(position);
    if (engine::Vector3::Distance(position, targetPos) <= ArrivalRadius) {
        if (SelfDestroy* hide = selfDestroy.get()) hide->CallHide();
    }
}

}  // namespace game
