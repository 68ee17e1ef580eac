/*
 * Works out world scale, rotation and position by recursing up the parent chain on every call,
 * caching nothing, and inverts those steps to store a world position as a local one.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#include <cmath>

namespace engine {

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    if (auto* p = owner_->parent()) {
        Vector3 ps = p->transform().lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

float Transform::rotationZ() const {
    float r = localRotationZ;
    if (auto* p = owner_->parent()) r += p->transform().rotationZ();
    return r;
}

Vector3 Transform::position() const {
    auto* p = owner_->parent();
    if (!p) return localPosition;
    const Transform& pt = p->transform();
    Vector3 ps = pt.lossyScale();
    Vector3 scaled{localPosition.x * ps.x, localPosition.y * ps.y, localPosition.z * ps.z};
    // Scale comes before rotation: under a root parent at (10, 0) with scale 2 and rotation 90,
    // local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
    return pt.position() + Rotate(scaled, pt.rotationZ());
}

void Transform::SetPosition(Vector3 world) {
    auto* p = owner_->parent();
    if (!p) {
        localPosition = world;
        return;
    }
    const Transform& pt = p->transform();
    Vector3 d = Rotate(world - pt.position(), -pt.rotationZ());
    Vector3 ps = pt.lossyScale();
    // Scaling is undone last; an axis flattened by scale 0 has no inverse, so it gets 0.
    localPosition = {ps.x != 0 ? d.x / ps.x : 0, ps.y != 0 ? d.y / ps.y : 0, ps.z != 0 ? d.z / ps.z : 0};
}

}  // namespace engine
