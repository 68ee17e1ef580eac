#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/frontend/frame_pacer.h"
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

// Scenes "Login" and "Main":
//   Login: canvas/loginInput, canvas/HandleLogin "Log in" (empty name: error toast, else loads
//          Main), canvas/HandleQuit (quits the app a second later), canvas/toast (a FakeToast,
//          hidden until used).
//   Main:  canvas/welcomeLabel, which reads "Welcome, NAME" two seconds after the scene starts.
void RegisterLoginScenes(engine::Engine& engine);

}  // namespace frontend_test
