#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// An orthographic camera: it sees `orthographicSize` world units above and below its
// position, and as far sideways as the screen's aspect gives. Move it through its transform.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;
    bool isMainCamera = true;

    // The first living, active and enabled main camera; null when there is none.
    static Camera* main();

    // Screen pixels (z: depth in front of the camera) to world units, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine
