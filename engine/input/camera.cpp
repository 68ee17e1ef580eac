/*
 * Keeps a list of the living cameras, in which main() looks for the one to use, and converts
 * between screen pixels and world units. The two conversions are inverses, so a change to one
 * needs the matching change to the other.
 */
#include "engine/input/camera.h"

#include <algorithm>
#include <vector>

#include "engine/input/screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

// When several cameras qualify, the one constructed first wins.
Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->isMainCamera && !c->IsDestroyed() && c->gameObject() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    float halfH = orthographicSize;
    float halfW = orthographicSize * w / h;
    Vector3 p = transform().position();
    // On an 800 by 600 screen with size 5, halfW is 6.67; pixel x 600 scales to 0.5, which is 3.33
    // units right of the camera.
    return {p.x + (screen.x / w * 2 - 1) * halfW, p.y + (screen.y / h * 2 - 1) * halfH, p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    float halfH = orthographicSize;
    float halfW = orthographicSize * w / h;
    Vector3 p = transform().position();
    return {((world.x - p.x) / halfW + 1) * 0.5f * w, ((world.y - p.y) / halfH + 1) * 0.5f * h, world.z - p.z};
}

}  // namespace engine
