#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, scale and rotation about the depth axis, relative to the parent; UI objects also
// carry an anchored position and a size. World values are derived from the parent chain.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition;
    Vector3 localScale = Vector3::One();
    float localRotationZ = 0;  // degrees
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotationZ() const;

    GameObject* gameObject() const { return owner_; }

private:
    GameObject* owner_;
};

}  // namespace engine
