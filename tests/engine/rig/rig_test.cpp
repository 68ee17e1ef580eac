/*
 * Plays animations on a SkeletalAnimation component inside a test engine and checks when
 * completion callbacks fire and which animation is current. Time moves only through the engine's
 * Step and RunFor, so each callback can be pinned to a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rig/skeletal_animation.h"
#include "engine/testing/test_engine.h"

namespace {

using engine::GameObject;
using engine::SkeletalAnimation;

// An eighth of a second is exact in binary, so four steps add up to exactly 0.5 with no rounding
// drift.
constexpr float kDt = 0.125f;

TEST(SkeletalAnimation, SinglePlayCompletesOnceThenTheCallbackCanLoopIdle) {
    engine::testing::TestEngine te;
    auto* skel = GameObject::Create("model")->AddComponent<SkeletalAnimation>();
    skel->SetDuration("Attack", 0.5f);
    te.Step();
    std::vector<std::string> events;
    auto attack = skel->SetAnimation(0, "Attack", false);
    attack->onComplete = [&] {
        events.push_back("attack done");
        // Starts the next animation from inside the completion callback, so the component must
        // cope with its entry being replaced there.
        skel->SetAnimation(0, "Idle", true)->onComplete = [&] { events.push_back("idle loop"); };
    };
    EXPECT_EQ(skel->CurrentName(), "Attack");
    // Three steps reach 0.375 s, one short of the end; the next step completes it.
    te.RunFor(0.5f - kDt, kDt);
    EXPECT_TRUE(events.empty());
    te.RunFor(kDt, kDt);
    EXPECT_EQ(events, std::vector<std::string>{"attack done"});
    EXPECT_EQ(skel->CurrentName(), "Idle");
    te.RunFor(2, kDt);  // Idle lasts the default second: two loops
    EXPECT_EQ(events, (std::vector<std::string>{"attack done", "idle loop", "idle loop"}));
}

TEST(SkeletalAnimation, AReplacedEntryGetsNoCallbackAndInactiveModelsDoNotAdvance) {
    engine::testing::TestEngine te;
    auto* skel = GameObject::Create("model")->AddComponent<SkeletalAnimation>();
    te.Step();
    bool oldDone = false, newDone = false;
    skel->SetAnimation(0, "Walk", false)->onComplete = [&] { oldDone = true; };
    te.RunFor(0.5f, kDt);
    skel->SetAnimation(0, "Dead", false)->onComplete = [&] { newDone = true; };
    skel->gameObject()->SetActive(false);
    // Two seconds would be ample to finish "Dead" if inactive objects advanced.
    te.RunFor(2, kDt);
    EXPECT_FALSE(newDone);
    skel->gameObject()->SetActive(true);
    te.RunFor(1, kDt);
    EXPECT_FALSE(oldDone);
    EXPECT_TRUE(newDone);
    EXPECT_EQ(skel->CurrentName(), "Dead");  // a finished single play stays current
}

}  // namespace
