/*
 * Drives the engine's simulated touch input, its UI event system and the camera through a
 * TestEngine. Each test creates its own TestEngine before touching Input, EventSystem, Screen or
 * GameObject, whose static functions act on shared state. Fed touches are queued and become
 * visible through Input when Step runs a frame, so the tests alternate feeding, stepping and
 * checking. The drag and camera tests need no Step, because those calls give their results at
 * once.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/input/camera.h"
#include "engine/input/event_system.h"
#include "engine/input/screen.h"
#include "engine/testing/test_engine.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

TEST(Input, FedTouchesTakeEffectFrameByFrame) {
    engine::testing::TestEngine te;
    te.Step();
    Input::PressTouch({100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // nothing before the next frame's input phase
    struct Frame {
        const char* what;
        void (*feed)();
        int count;
        TouchPhase phase;
        Vector2 position, delta;
        bool pressedThisFrame;
    };
    // Each row feeds its input and then runs one frame, and carries on from the touch the row
    // above left behind. The delta is measured against the previous frame: moving from (100, 200)
    // to (130, 190) gives (30, -10), and the next frame without input drops back to Stationary
    // with a zero delta.
    const std::vector<Frame> frames = {
        {"pressed", [] {}, 1, TouchPhase::Began, {100, 200}, {}, true},
        {"held", [] {}, 1, TouchPhase::Stationary, {100, 200}, {}, false},
        {"moved", [] { Input::MoveTouch({130, 190}); }, 1, TouchPhase::Moved, {130, 190}, {30, -10}, false},
        {"held again", [] {}, 1, TouchPhase::Stationary, {130, 190}, {}, false},
        {"released", [] { Input::ReleaseTouch(); }, 1, TouchPhase::Ended, {130, 190}, {}, false},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        f.feed();
        te.Step();
        ASSERT_EQ(Input::touchCount(), f.count);
        auto t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, f.phase);
        EXPECT_EQ(t.position, f.position);
        EXPECT_EQ(t.deltaPosition, f.delta);
        EXPECT_EQ(Input::FirstTouchPressedThisFrame(), f.pressedThisFrame);
    }
    // The Ended touch is still counted in its own frame and goes away one Step later.
    te.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, ATapIsPressedInOneFrameAndReleasedInTheNext) {
    engine::testing::TestEngine te;
    int pressedFrames = 0;
    Input::Tap({5, 5});
    // One Tap plays out over the first two frames: pressed at i = 0, Ended at i = 1. The two
    // further frames show that it neither repeats nor lingers.
    for (int i = 0; i < 4; ++i) {
        te.Step();
        if (Input::FirstTouchPressedThisFrame()) ++pressedFrames;
        if (i == 1) EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    EXPECT_EQ(pressedFrames, 1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(EventSystem, PointerOverInterfaceOnlyWhileAnActiveElementIsUnderTheTouch) {
    engine::testing::TestEngine te;
    auto* panel = GameObject::Create("panel");
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUiObject());  // no touch
    Input::PressTouch({1, 1}, 0, panel);
    te.Step();
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUiObject());
    // Activity is looked up at the time of the query, so hiding the panel changes the answer
    // without another Step.
    panel->SetActive(false);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUiObject());
    panel->SetActive(true);
    Input::SetTouchSupported(false);
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUiObject());
    Input::SetTouchSupported(true);
    Input::ReleaseTouch();
    te.Step();
    Input::PressTouch({1, 1});  // on the world
    te.Step();
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUiObject());
}

class Pager : public engine::Component, public engine::DragHandler {
public:
    // Records the horizontal part of each step, which lets the test check both the number of drag
    // events and their sizes.
    void OnDrag(const engine::PointerEventData& d) override { deltas.push_back(d.delta.x); }
    void OnEndDrag(const engine::PointerEventData& d) override {
        endPress = d.pressPosition;
        endPosition = d.position;
    }
    std::vector<float> deltas;
    Vector2 endPress, endPosition;
};

TEST(EventSystem, DragReachesTheNearestHandlerWithDeltasAndEnd) {
    engine::testing::TestEngine te;
    auto* pager = GameObject::Create("swipeWorld")->AddComponent<Pager>();
    auto* child = GameObject::Create("screen", pager->gameObject());
    // The drag starts on the child, which has no handler, and climbs to the parent's Pager. Three
    // steps from x = 800 to x = 200 give (200 - 800) / 3 = -200 each.
    EXPECT_TRUE(engine::EventSystem::Drag(child, {800, 500}, {200, 500}, 3));
    EXPECT_EQ(pager->deltas, (std::vector<float>{-200, -200, -200}));
    EXPECT_EQ(pager->endPress, Vector2(800, 500));
    EXPECT_EQ(pager->endPosition, Vector2(200, 500));
    EXPECT_FALSE(engine::EventSystem::Drag(GameObject::Create("plain"), {0, 0}, {1, 1}));
}

TEST(Camera, ScreenToWorldAtDepthZeroFollowsTheCameraPosition) {
    engine::testing::TestEngine te;
    engine::Screen::SetResolution(1000, 2000);
    auto* go = GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = 10;
    ASSERT_EQ(engine::Camera::main(), cam);
    go->transform().SetPosition({3, 4, -10});
    struct Case {
        Vector3 screen, world;
    };
    // Half the view height is 10 units, so 2000 pixels span 20 units, or 0.01 per pixel, and 1000
    // pixels of width span 10. Pixel (0, 0) therefore lies 5 left and 10 below the camera at (3,
    // 4), giving (-2, -6). Depth 0 stays on the camera's own plane, z = -10.
    for (auto c : std::vector<Case>{{{500, 1000, 0}, {3, 4, -10}}, {{0, 0, 0}, {-2, -6, -10}}, {{1000, 2000, 0}, {8, 14, -10}}}) {
        EXPECT_EQ(cam->ScreenToWorldPoint(c.screen), c.world);
        EXPECT_EQ(cam->WorldToScreenPoint(c.world), c.screen);
    }
    go->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Screen::SetResolution(1080, 1920);
}

}  // namespace
