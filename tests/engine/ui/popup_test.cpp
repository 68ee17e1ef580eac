/*
 * Tests two pieces of UI that play out over several frames: a popup that opens and closes over a
 * dim background, and a scene change that fades an overlay in and out. Each has a fixture that
 * builds the needed objects or scenes, and the tests step simulated time to look at the states in
 * between. Both components offer a static hook that is called with the object they create; it
 * outlives a single test, so the fixtures clear it afterwards.
 */
#include "engine/ui/popup_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/test_engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/scene_transition.h"

namespace {

using engine::GameObject;
using engine::PopupBase;
using State = PopupBase::State;

// Two of these frames make up the popup's 0.25 s animation, and four make up the 0.5 s fade of the
// scene transition.
constexpr float kDt = 0.125f;

// Holds a canvas with a panel and a closed popup, and collects each log entry above the plain Log
// type as a problem.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribing before the objects are created means that problems logged during the setup
        // are collected too.
        logSub = engine::Log::Subscribe([this](const engine::LogEntry& e) {
            if (e.type != engine::LogType::Log) problems.push_back(e.message);
        });
        canvas = GameObject::Create("canvas");
        // The panel comes before the popup among the canvas's children, so the dim has to be
        // slotted in between them and not just put first or last.
        GameObject::Create("panel", canvas);
        auto* go = GameObject::Create("popupConfirm", canvas);
        popup = go->AddComponent<PopupBase>();
        popup->animationDuration = 0.25f;
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logSub);
        // The hook may still hold a lambda that refers to a local of the finished test, so it must
        // not stay set for the next one.
        PopupBase::onDimCreated = nullptr;
    }
    void Run(float s) { te.RunFor(s, kDt); }

    engine::testing::TestEngine te;
    std::vector<std::string> problems;
    int logSub = 0;
    GameObject* canvas = nullptr;
    PopupBase* popup = nullptr;
};

// The state is Open as soon as the call returns, while the scale reaches full size only after the
// animation. The hook runs once for the one background, even though Open is called twice.
TEST_F(PopupTest, OpenPutsTheDimJustBehindThePopupAndAnimatesToFullSize) {
    std::vector<GameObject*> hooked;
    PopupBase::onDimCreated = [&](GameObject* dim) { hooked.push_back(dim); };
    popup->Open();
    GameObject* dim = popup->DimBackground();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(hooked, std::vector<GameObject*>{dim});
    EXPECT_EQ(dim->parent(), canvas);
    EXPECT_EQ(dim->GetSiblingIndex() + 1, popup->gameObject()->GetSiblingIndex());
    ASSERT_NE(dim->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(dim->GetComponent<engine::Image>()->color(), popup->dimColor);
    EXPECT_EQ(popup->state(), State::Open);

    popup->Open();  // opening again keeps the one background
    EXPECT_EQ(popup->DimBackground(), dim);
    EXPECT_EQ(hooked.size(), 1u);
    Run(0.25f);
    EXPECT_EQ(popup->transform().localScale, engine::Vector3::One());
    EXPECT_EQ(popup->state(), State::Open);
}

// Closing an open popup passes through Closing for 0.25 s, even if its object was deactivated
// first, while one that was never opened goes straight to Closed without a tween. In each case the
// popup object survives at full scale, ready for the next row.
TEST_F(PopupTest, CloseAnimatesOnlyWhenOpenAndKeepsTheObject) {
    struct Case {
        const char* what;
        bool openFirst;
        bool deactivateFirst;
        State right;  // state right after the close call
    };
    const std::vector<Case> cases = {
        {"open popup", true, false, State::Closing},
        {"open popup deactivated first", true, true, State::Closing},
        {"never opened", false, false, State::Closed},
        {"never opened and inactive", false, true, State::Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have left the object inactive.
        popup->gameObject()->SetActive(true);
        if (c.openFirst) {
            popup->Open();
            Run(0.25f);
        }
        // Taken before the close, since the popup forgets its background at that point. It is null
        // in the rows that never open the popup.
        GameObject* dim = popup->DimBackground();
        if (c.deactivateFirst) popup->gameObject()->SetActive(false);
        // The opening animation must be over here, so that a tween found after the close can only
        // belong to the closing.
        bool wasTweening = engine::tween::IsTweening(popup->gameObject());
        EXPECT_FALSE(wasTweening);
        popup->CloseWithoutDestroy();
        EXPECT_EQ(popup->state(), c.right);
        EXPECT_EQ(popup->DimBackground(), nullptr);
        if (dim) EXPECT_FALSE(dim->activeSelf());  // hidden at once, destroyed at frame end
        EXPECT_EQ(engine::tween::IsTweening(popup->gameObject()), c.openFirst);
        Run(0.25f);
        EXPECT_EQ(popup->state(), State::Closed);
        EXPECT_EQ(popup->transform().localScale, engine::Vector3::One());
        EXPECT_EQ(canvas->Find("dimBackground"), nullptr);
        EXPECT_NE(canvas->Find("popupConfirm"), nullptr);
    }
    // The message is evaluated only if the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The second close comes one frame into the two-frame animation. It must neither cut the animation
// short nor keep the popup from reaching Closed.
TEST_F(PopupTest, ClosingWhileTheCloseAnimationRunsChangesNothing) {
    popup->Open();
    Run(0.25f);
    popup->CloseWithoutDestroy();
    Run(kDt);
    popup->CloseWithoutDestroy();
    EXPECT_EQ(popup->state(), State::Closing);
    Run(0.25f);
    EXPECT_EQ(popup->state(), State::Closed);
}

TEST_F(PopupTest, CloseDestroysTheObjectAfterTheAnimation) {
    popup->Open();
    Run(0.25f);
    // A Ref turns false once its object is destroyed, which a raw pointer couldn't show. The
    // object must outlive the first frame of the animation and be gone after it.
    engine::Ref<GameObject> go(popup->gameObject());
    popup->Close();
    Run(kDt);
    EXPECT_TRUE(go);
    Run(0.25f);
    EXPECT_FALSE(go);
}

// Starts in a small scene whose controller is kept across loads, so the transition pointer stays
// usable after the next scene has replaced the first.
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        te.engine().RegisterScene("Start", [] {
            auto* holder = GameObject::Create("gameController");
            engine::DontDestroyOnLoad(holder);
            holder->AddComponent<engine::SceneTransition>();
        });
        te.engine().RegisterScene("MainInterfaceScene", [] { GameObject::Create("uiController"); });
        te.engine().LoadScene("Start");
        // The requested scene loads during this step, so the controller can be looked up only
        // afterwards.
        te.Step();
        transition = te.engine().Find("gameController")->GetComponent<engine::SceneTransition>();
        transition->sceneName = "MainInterfaceScene";
    }
    void TearDown() override { engine::SceneTransition::onOverlayCreated = nullptr; }
    engine::testing::TestEngine te;
    engine::SceneTransition* transition = nullptr;
};

// With no fade there is nothing to wait for: the transition isn't in progress even right after the
// call, yet the scene changes only with the next step.
TEST_F(SceneTransitionTest, ZeroFadeLoadsAtTheEndOfTheFrameWithoutAnOverlay) {
    transition->fadeDuration = 0;
    transition->PerformTransition();
    EXPECT_FALSE(transition->inProgress());
    te.Step();
    EXPECT_EQ(te.engine().ActiveSceneName(), "MainInterfaceScene");
    EXPECT_EQ(te.engine().Find("sceneTransitionOverlay"), nullptr);
}

// The old scene stays active for the first 0.375 s and is replaced when the fade-in reaches 0.5 s.
// The transition is still in progress then, because the overlay has to fade out over the new scene
// before it is removed.
TEST_F(SceneTransitionTest, FadesInThenLoadsThenFadesOut) {
    transition->fadeDuration = 0.5f;
    transition->fadeColor = engine::Color::Red();
    std::vector<GameObject*> hooked;
    engine::SceneTransition::onOverlayCreated = [&](GameObject* o) { hooked.push_back(o); };
    transition->PerformTransition();
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0]->GetComponent<engine::Image>()->color(), engine::Color::Red());
    te.RunFor(0.5f - kDt, kDt);
    EXPECT_EQ(te.engine().ActiveSceneName(), "Start");
    te.RunFor(kDt, kDt);
    EXPECT_EQ(te.engine().ActiveSceneName(), "MainInterfaceScene");
    EXPECT_TRUE(transition->inProgress());
    // The extra frame leaves room for the overlay to be gone once the fade-out has ended.
    te.RunFor(0.5f + kDt, kDt);
    EXPECT_FALSE(transition->inProgress());
    EXPECT_EQ(te.engine().Find("sceneTransitionOverlay"), nullptr);
}

}  // namespace
