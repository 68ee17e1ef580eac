/*
 * Drives the small UI animations on a test engine and checks where each one stands at chosen
 * moments. Most tests build an object inactive, add the animation and set its fields, then
 * activate it, because activation is what sets the animation going. They move time on with RunFor
 * and compare scale, alpha or position with the values due at that moment. Disabling matters as
 * much as enabling: depending on the animation it resets the element or leaves it where it stands,
 * and enabling again must start it over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/shell_fixture.h"
#include "ui/animations/finger_swipe_animation.h"
#include "ui/animations/fog_animation.h"
#include "ui/animations/rock_shelf_levitate_animation.h"
#include "ui/animations/rock_shelf_slide_animation.h"
#include "ui/animations/ui_fade.h"
#include "ui/animations/ui_fade_out.h"

namespace {

using shell_test::ShellTest;

class AnimationsTest : public ShellTest {};

TEST_F(AnimationsTest, TheFadeOutPopsShrinksFadesAndHidesOneAndAHalfDurationsLater) {
    // Created inactive, so the component and its canvas group are in place before the first
    // activation plays the animation.
    auto* object = engine::GameObject::Create("levelUpBurst", nullptr, false);
    auto* fade = object->AddComponent<game::UiFadeOut>();
    fade->canvasGroup = object->AddComponent<engine::CanvasGroup>();
    // An alpha that is neither end of the fade, so the 1 expected after activation can only come
    // from the component setting it.
    fade->canvasGroup->SetAlpha(0.3f);
    object->SetActive(true);
    EXPECT_EQ(fade->canvasGroup->alpha(), 1);
    te.RunFor(0.5f);
    EXPECT_NEAR(object->transform().localScale.x, 1.2f, 1e-4f);
    EXPECT_NEAR(fade->canvasGroup->alpha(), 1, 1e-4f);  // the fade joins the shrink
    // This brings the clock to 1.4 s with the object still active; the next 0.2 s reaches 1.6 s,
    // so hiding has to fall between the two.
    te.RunFor(0.9f);
    EXPECT_TRUE(object->activeSelf());
    te.RunFor(0.2f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_NEAR(object->transform().localScale.x, 0.8f, 1e-4f);
    EXPECT_NEAR(object->transform().localScale.y, 0.8f, 1e-4f);
    EXPECT_EQ(fade->canvasGroup->alpha(), 0);
    // The test never sets rectTransform, so the component must have filled it in with its own
    // object.
    EXPECT_EQ(fade->rectTransform.get(), object);
}

TEST_F(AnimationsTest, TheFadeReachesFullAlphaAfterHalfItsDurationOnFixedSteps) {
    auto* object = engine::GameObject::Create("hint", nullptr, false);
    auto* fade = object->AddComponent<game::UiFade>();
    fade->uiElement = object->AddComponent<engine::CanvasGroup>();
    object->SetActive(true);
    EXPECT_EQ(fade->uiElement->alpha(), 0);
    // The first check lands mid-fade at 0.12 s, with a wide band because alpha moves in steps. By
    // 0.28 s alpha must be exactly 1, so the fade has to finish on the end value and not just
    // close to it.
    te.RunFor(0.12f);
    EXPECT_GT(fade->uiElement->alpha(), 0.3f);
    EXPECT_LT(fade->uiElement->alpha(), 0.7f);
    te.RunFor(0.16f);
    EXPECT_EQ(fade->uiElement->alpha(), 1);
    // Disabling clears alpha at once, which lets the next activation fade in from nothing.
    object->SetActive(false);
    EXPECT_EQ(fade->uiElement->alpha(), 0);
}

TEST_F(AnimationsTest, AFadeOutAfterItsDelayCanHideItsObject) {
    auto* object = engine::GameObject::Create("banner", nullptr, false);
    auto* fade = object->AddComponent<game::UiFade>();
    fade->uiElement = object->AddComponent<engine::CanvasGroup>();
    fade->useFadeOut = true;
    fade->deactiveFade = true;
    fade->delay = 1;
    object->SetActive(true);
    // With a delay of 1 the element is still fully visible at 0.9 s. At 1.3 s it has faded to 0
    // and, because of deactiveFade, its object is inactive too.
    te.RunFor(0.9f);
    EXPECT_EQ(fade->uiElement->alpha(), 1);
    te.RunFor(0.4f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(fade->uiElement->alpha(), 0);
}

TEST_F(AnimationsTest, RockShelvesSlideFourHundredUnitsIntoPlaceFromTheSameStartEachTime) {
    auto* left = engine::GameObject::Create("leftShelf", nullptr, false);
    left->transform().localPosition = {50, 7, 0};
    auto* anim = left->AddComponent<game::RockShelfLeftAnimation>();
    auto* right = engine::GameObject::Create("rightShelf", nullptr, false);
    right->transform().localPosition = {50, 7, 0};
    right->AddComponent<game::RockShelfRightAnimation>();

    left->SetActive(true);
    right->SetActive(true);
    // Activation moves each shelf 400 units off its place at once: 50 - 400 = -350 for the left
    // one and 50 + 400 = 450 for the right one. Both then travel back to 50.
    EXPECT_EQ(left->transform().localPosition.x, -350);
    EXPECT_EQ(right->transform().localPosition.x, 450);
    te.RunFor(0.3f + 1.5f + 0.05f);
    EXPECT_NEAR(left->transform().localPosition.x, 50, 1e-3f);
    EXPECT_NEAR(right->transform().localPosition.x, 50, 1e-3f);
    EXPECT_EQ(anim->startLocalPosition, (engine::Vector3{-350, 7, 0}));

    left->SetActive(false);
    left->SetActive(true);  // from its resting place it starts over at the same start
    EXPECT_EQ(left->transform().localPosition.x, -350);
    te.RunFor(0.3f + 0.5f);
    left->SetActive(false);  // half-way
    const float stoppedAt = left->transform().localPosition.x;
    te.RunFor(2.0f);
    EXPECT_EQ(left->transform().localPosition.x, stoppedAt);  // the tween died with the disable
    // The shelf now stands somewhere between -350 and 50. A start worked out from the current
    // position would land further left than -350, so this shows that the first start is kept and
    // reused.
    left->SetActive(true);
    EXPECT_EQ(left->transform().localPosition.x, -350);
}

TEST_F(AnimationsTest, FogAndHoverSwingWithoutEndAndStopWhereTheyStandWhenDisabled) {
    auto* fog = engine::GameObject::Create("fog", nullptr, false);
    auto* drift = fog->AddComponent<game::FogAnimation>();
    drift->reverse = true;
    auto* shelf = engine::GameObject::Create("shelf", nullptr, false);
    shelf->AddComponent<game::RockShelfLevitateAnimation>();
    fog->SetActive(true);
    shelf->SetActive(true);
    // One swing out takes 8 s and the way back another 8 s, so x is -1 at 8 s and 0 again at 16 s.
    // The sign comes from reverse being set.
    te.RunFor(8.0f);
    EXPECT_NEAR(fog->transform().position().x, -1, 1e-3f);
    te.RunFor(8.0f);
    EXPECT_NEAR(fog->transform().position().x, 0, 1e-3f);  // and back
    te.RunFor(3.0f);
    fog->SetActive(false);
    const float x = fog->transform().position().x;
    te.RunFor(1.0f);
    EXPECT_EQ(fog->transform().position().x, x);
    // The shelf was never disabled and has been hovering for 20 s in all. Only its range is
    // checked: above 0 and at most 0.1, with a little room for rounding.
    const float y = shelf->transform().position().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LE(y, 0.1f + 1e-4f);
}

TEST_F(AnimationsTest, TheSwipeHintMovesItsFingerLeftAndBackOrLogsWithoutOne) {
    auto* hint = engine::GameObject::Create("swipeHint");
    auto* finger = engine::GameObject::Create("fingerIcon", hint);
    finger->transform().anchoredPosition = {30, 5};
    hint->AddComponent<game::FingerSwipeAnimation>()->fingerIcon = finger;
    te.Step();
    te.RunFor(0.8f);
    // The finger goes 100 units left of where it was placed, 30 - 100 = -70, and is back at 30
    // after another 0.8 s.
    EXPECT_NEAR(finger->transform().anchoredPosition.x, -70, 1e-3f);
    te.RunFor(0.8f);
    EXPECT_NEAR(finger->transform().anchoredPosition.x, 30, 1e-3f);

    std::vector<std::string> errors;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    engine::GameObject::Create("lonelyHint")->AddComponent<game::FingerSwipeAnimation>();
    te.Step();
    // The callback holds a reference to the local errors vector, so it has to be removed before
    // the test returns.
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(errors, std::vector<std::string>{"Finger icon not assigned!"});
}

}  // namespace
