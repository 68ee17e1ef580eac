#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/frontend/frame_pacer.h"
#include "engine/input/camera.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/toast_feed.h"

namespace frontend_test {

// Wall time that passes only when the pacer sleeps.
class FakeClock : public engine::frontend::RealClock {
public:
    double Now() override { return now; }
    void SleepUntil(double t) override {
        if (t > now) now = t;
    }
    double now = 1000;
};

// A toast as the game's notifications show one: announces itself to the feed when shown.
class FakeToast : public engine::Component {
public:
    std::string text;
    engine::ToastType type = engine::ToastType::Normal;

protected:
    void OnEnable() override { engine::ToastFeed::Post(text, type); }
};

// Reads touches as game code on the world does: each press in a frame, seen through the main
// camera, unless it lands on an interface element.
class WorldTouchRecorder : public engine::Component {
public:
    std::vector<engine::Vector3> worldPoints;
    int overUi = 0;  // presses that landed on an interface element

protected:
    void OnUpdate() override {
        if (!engine::Input::FirstTouchPressedThisFrame()) return;
        if (engine::EventSystem::IsPointerOverUiObject(0)) {
            ++overUi;
            return;
        }
        if (auto* camera = engine::Camera::main()) {
            auto touch = engine::Input::GetTouch(0);
            worldPoints.push_back(camera->ScreenToWorldPoint(engine::Vector3(touch.position.x, touch.position.y, 0)));
        }
    }
};

// Scenes "Login" and "Main":
//   Login: canvas/loginInput, canvas/HandleLogin "Log in" (empty name: error toast, else loads
//          Main), canvas/HandleQuit (quits the app a second later), canvas/toast (a FakeToast,
//          hidden until used).
//   Main:  canvas/welcomeLabel, which reads "Welcome, NAME" two seconds after the scene starts.
void RegisterLoginScenes(engine::Engine& engine);

}  // namespace frontend_test
