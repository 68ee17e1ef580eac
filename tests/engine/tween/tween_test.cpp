/*
 * Plays tweens on game objects in a test engine and checks where values stand, and which callbacks
 * have fired, at chosen moments. Tests on the shared fixture advance simulated time in frames of
 * kDt, so a check can land on the very frame where a tween ends. The factories in engine::tween
 * start the animations and return Tween or Sequence handles, whose state is then compared with the
 * object's transform or canvas group. The easing curves are tested apart from this, as plain
 * functions without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/testing/test_engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
namespace tw = engine::tween;

// Frames of an exact binary fraction, so durations add up without rounding.
constexpr float kDt = 0.125f;

// Builds a new engine for each test, and the tweens move forward only while Run steps it. Between
// calls to Run the simulated time stands still, so several checks in a row all see the same frame.
class TweenTest : public ::testing::Test {
protected:
    // Pass multiples of kDt, so that the run ends on a whole frame: Run(0.25f) is two frames and
    // Run(1) is eight.
    void Run(float seconds) { te.RunFor(seconds, kDt); }
    engine::testing::TestEngine te;
};

// The ends are compared exactly because a finished tween must land on its target, while the middle
// of a curve gets a small tolerance. OutBack passes 1 before it settles, and InBack is its mirror
// image: 1 - 1.0876975 = -0.0876975.
TEST(EaseValue, EndsAreExactAndCurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float mid;  // value at 0.5
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InOutSine, 0.5f}, {Ease::OutBack, 1.0876975f},
        {Ease::InBack, -0.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(engine::EaseValue(c.ease, 0), 0);
        EXPECT_EQ(engine::EaseValue(c.ease, 1), 1);
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.mid, 1e-5);
    }
    // InOutQuad has the same middle value as Linear, so these two points tell them apart: 2 * 0.25
    // * 0.25 = 0.125 lies below the straight line, and 0.875 at 0.75 lies above it.
    EXPECT_LT(engine::EaseValue(Ease::InOutQuad, 0.25f), 0.25f);
    EXPECT_GT(engine::EaseValue(Ease::InOutQuad, 0.75f), 0.75f);
}

// One kind of tween: start creates it on a fresh object and its canvas group, and atEnd compares
// the animated value exactly once the tween has run for one second.
struct EndCase {
    const char* what;
    std::function<Tween(GameObject*, engine::CanvasGroup*)> start;
    std::function<bool(GameObject*, engine::CanvasGroup*)> atEnd;
};

// Besides the end value, the axis cases compare the whole vector where they can, which shows that
// moving one axis leaves the others alone. The shakes and the punch have no target of their own,
// so they must come back to the value they started from.
TEST_F(TweenTest, EachKindReachesItsEndValueExactlyAtItsDuration) {
    const Vector3 home{3, 4, 5};
    const std::vector<EndCase> cases = {
        {"fade", [](GameObject*, engine::CanvasGroup* g) { return tw::Fade(g, 0.25f, 1); },
         [](GameObject*, engine::CanvasGroup* g) { return g->alpha() == 0.25f; }},
        {"scale", [](GameObject* o, auto*) { return tw::Scale(o, 2, 1).SetEase(Ease::OutBack); },
         [](GameObject* o, auto*) { return o->transform().localScale == Vector3(2, 2, 2); }},
        {"anchored x", [](GameObject* o, auto*) { return tw::AnchorPosX(o, -400, 1); },
         [](GameObject* o, auto*) { return o->transform().anchoredPosition == Vector2(-400, 7); }},
        {"anchored y", [](GameObject* o, auto*) { return tw::AnchorPosY(o, 9, 1); },
         [](GameObject* o, auto*) { return o->transform().anchoredPosition == Vector2(0, 9); }},
        {"local x", [](GameObject* o, auto*) { return tw::LocalMoveX(o, 10, 1).SetEase(Ease::InOutSine); },
         [&](GameObject* o, auto*) { return o->transform().localPosition == Vector3(10, home.y, home.z); }},
        {"local y", [](GameObject* o, auto*) { return tw::LocalMoveY(o, -1, 1).SetEase(Ease::InBack); },
         [&](GameObject* o, auto*) { return o->transform().localPosition == Vector3(home.x, -1, home.z); }},
        {"world x", [](GameObject* o, auto*) { return tw::MoveX(o, 100, 1); },
         [](GameObject* o, auto*) { return o->transform().position().x == 100; }},
        {"world y", [](GameObject* o, auto*) { return tw::MoveY(o, 50, 1).SetEase(Ease::Linear); },
         [](GameObject* o, auto*) { return o->transform().position().y == 50; }},
        {"width", [](GameObject* o, auto*) { return tw::Width(o, 250, 1).SetEase(Ease::InQuad); },
         [](GameObject* o, auto*) { return o->transform().sizeDelta.x == 250; }},
        {"position shake", [](GameObject* o, auto*) { return tw::ShakePosition(o, 1, 0.5f, 10, 90, true); },
         [&](GameObject* o, auto*) { return o->transform().localPosition == home; }},
        {"scale shake", [](GameObject* o, auto*) { return tw::ShakeScale(o, 1, Vector3{0.1f, 0.1f, 0}, 5, 45, false); },
         [](GameObject* o, auto*) { return o->transform().localScale == Vector3::One(); }},
        {"scale punch", [](GameObject* o, auto*) { return tw::PunchScale(o, Vector3{0.2f, 0.2f, 0}, 1); },
         [](GameObject* o, auto*) { return o->transform().localScale == Vector3::One(); }},
    };
    auto* parent = GameObject::Create("parent");
    // The offset makes local and world positions differ, so a world move that wrote local
    // coordinates would miss its mark: world x 100 is local x 80 under this parent.
    parent->transform().localPosition = {20, 30, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* o = GameObject::Create(c.what, parent);
        o->transform().localPosition = home;
        // The 7 must survive the anchored x case, which ends at (-400, 7), and be replaced in the
        // anchored y case, which ends at (0, 9).
        o->transform().anchoredPosition = {0, 7};
        auto* group = o->AddComponent<engine::CanvasGroup>();
        int completions = 0;
        Tween t = c.start(o, group).OnComplete([&] { ++completions; });
        // Seven of the eight frames take the tween to 0.875 s, where it must still be running. The
        // eighth brings it to exactly 1 s.
        Run(1 - kDt);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completions, 0);
        Run(kDt);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(c.atEnd(o, group));
        // Another second of frames shows that completion is reported once and not again on later
        // frames.
        Run(1);
        EXPECT_EQ(completions, 1);
    }
    // Finished tweens must also leave the active list, or it would grow with each animation
    // played.
    EXPECT_EQ(tw::ActiveCount(), 0u);
}

// The start value is read when the delay ends, not when the tween is created. After the move to 6,
// the remaining 0.25 s of delay and half the duration give 6 + (10 - 6) * 0.5 = 8; a start value
// taken at creation would give 5.
TEST_F(TweenTest, StartsFromTheValueWhenItBeginsAfterItsDelay) {
    auto* o = GameObject::Create("fog");
    Tween t = tw::LocalMoveX(o, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(o->transform().localPosition.x, 0);
    o->transform().localPosition.x = 6;  // moved during the delay: the tween starts from here
    Run(0.25f + 0.5f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 8);
    Run(0.5f);
    EXPECT_EQ(o->transform().localPosition.x, 10);
    EXPECT_TRUE(t.IsComplete());
}

// With -1 loops the total duration is infinite, so completion can't be reached. Each one-second
// leg reverses the one before, which puts x at 10, 0, 10 and 0. Half a leg later the symmetric
// sine curve stands at its middle, 5.
TEST_F(TweenTest, EndlessYoyoSwingsBackAndForthAndNeverCompletes) {
    auto* o = GameObject::Create("finger");
    bool completed = false;
    Tween t = tw::LocalMoveX(o, 10, 1).SetEase(Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    EXPECT_TRUE(std::isinf(t.Duration()));
    const std::vector<std::pair<float, float>> expected = {{1, 10}, {1, 0}, {1, 10}, {1, 0}};
    for (auto [step, x] : expected) {
        Run(step);
        EXPECT_EQ(o->transform().localPosition.x, x);
    }
    Run(0.5f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
}

// Three restart loops of 0.5 s last 1.5 s in all and end at the target, 4. Two yoyo loops last 1 s
// and end back at the start, 0, because the second one runs backwards.
TEST_F(TweenTest, FiniteRestartAndYoyoLoopsEndWhereTheirLastLoopEnds) {
    auto* a = GameObject::Create("restart");
    auto* b = GameObject::Create("yoyo");
    Tween ta = tw::LocalMoveX(a, 4, 0.5f).SetLoops(3, engine::LoopType::Restart);
    Tween tb = tw::LocalMoveX(b, 4, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
    EXPECT_EQ(ta.Duration(), 1.5f);
    // Passing false leaves the loops out and gives the length of a single pass.
    EXPECT_EQ(ta.Duration(false), 0.5f);
    Run(1);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(b->transform().localPosition.x, 0);
    EXPECT_TRUE(ta.IsActive());
    Run(0.5f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(a->transform().localPosition.x, 4);
}

// A plain Kill freezes the value: half of a linear move to 400 is 200, and the second that follows
// adds nothing. Kill(true) jumps to the end value and fires the completion callback, but only on a
// tween that is still active.
TEST_F(TweenTest, KillLeavesTheValueWhereItStandsWithoutCompletion) {
    auto* o = GameObject::Create("shelf");
    int completions = 0;
    Tween t = tw::LocalMoveX(o, 400, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    t.Kill();
    Run(1);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 200);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsComplete());
    EXPECT_EQ(completions, 0);
    t.Kill(true);  // already dead: nothing
    EXPECT_EQ(completions, 0);

    // This tween starts from the 200 left by the killed one and is cut short after a quarter of
    // its time, so -50 can only come from the jump made by Kill(true).
    Tween u = tw::LocalMoveX(o, -50, 1).OnComplete([&] { ++completions; });
    Run(0.25f);
    u.Kill(true);
    EXPECT_EQ(o->transform().localPosition.x, -50);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(u.IsComplete());
}

// Targets are matched by the object the tween was started on. Killing by game object therefore
// stops the move of that object and returns 1, but leaves the fade of a canvas group attached to
// it.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* group = a->AddComponent<engine::CanvasGroup>();
    Tween moveA = tw::LocalMoveX(a, 1, 1);
    Tween fadeA = tw::Fade(group, 0, 1);
    Tween moveB = tw::LocalMoveX(b, 1, 1);
    EXPECT_TRUE(tw::IsTweening(a));
    EXPECT_EQ(tw::Kill(a), 1);
    EXPECT_FALSE(tw::IsTweening(a));
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_TRUE(fadeA.IsActive());  // the group is its own target
    EXPECT_TRUE(moveB.IsActive());
}

// All the callbacks set the same flag, so a single one firing after the targets are gone fails the
// test. The sequence must die with the tween inside it, and the callback appended behind that
// tween must not run either.
TEST_F(TweenTest, DestroyedTargetKillsItsTweenAndTheSequenceHoldingIt) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    bool completed = false;
    Tween t = tw::LocalMoveX(a, 1, 1).OnComplete([&] { completed = true; });
    engine::Sequence seq = tw::NewSequence();
    seq.Append(tw::Scale(b, 2, 0.5f)).AppendCallback([&] { completed = true; });
    seq.OnComplete([&] { completed = true; });
    Run(0.25f);
    engine::Destroy(a);
    engine::Destroy(b);
    Run(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tw::ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensAndDelayedCallsIgnoreTheTimeScale) {
    auto* o = GameObject::Create("chest");
    Tween scaled = tw::LocalMoveX(o, 1, 1);
    Tween unscaled = tw::LocalMoveY(o, 1, 1).SetUnscaledTime();
    int calls = 0, scaledCalls = 0;
    tw::DelayedCall(0.5f, [&] { ++calls; });
    // The last argument puts this call on scaled time. The call above leaves it out and runs on
    // unscaled time.
    tw::DelayedCall(0.5f, [&] { ++scaledCalls; }, false);
    engine::Time::SetTimeScale(0);
    Run(1);
    // The scale must go back to 1 before the last run, or the scaled call would never get its 0.5
    // s.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(o->transform().localPosition.x, 0);
    EXPECT_EQ(o->transform().localPosition.y, 1);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaledCalls, 0);
    Run(0.5f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, FadeOutSequenceTiming) {
    // Scale to 1.2 over d/2, then to 0.8 over d/2 with a fade over the whole d joined to it.
    const float d = 1;
    auto* o = GameObject::Create("fadeOut");
    auto* group = o->AddComponent<engine::CanvasGroup>();
    int completions = 0;
    engine::Sequence seq = tw::NewSequence();
    // Join starts the fade together with the scale appended last, at d/2 and not at 0. The fade
    // therefore runs from 0.5 to 1.5 and outlasts both scales, which is why the whole sequence
    // takes 1.5 * d.
    seq.Append(tw::Scale(o, 1.2f, d / 2))
        .Append(tw::Scale(o, 0.8f, d / 2))
        .Join(tw::Fade(group, 0, d))
        .OnComplete([&] {
            ++completions;
            o->SetActive(false);
        });
    EXPECT_EQ(seq.Duration(), 1.5f * d);

    Run(d / 2);
    EXPECT_EQ(o->transform().localScale, Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(group->alpha(), 1);  // the fade has only just begun
    Run(d / 2);
    EXPECT_EQ(o->transform().localScale, Vector3(0.8f, 0.8f, 0.8f));
    // At time 1 the second scale has finished but the fade is only half done, so alpha must lie
    // strictly between its ends.
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    Run(d / 2 - kDt);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(o->activeSelf());
    Run(kDt);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(o->transform().localScale, Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(TweenTest, SequenceIntervalsCallbacksAndInsertsRunAtTheirTimes) {
    auto* o = GameObject::Create("tile");
    std::vector<std::string> events;
    // The returned callback reads the clock when it fires, not when it is built, so each entry
    // records the moment the sequence ran it.
    auto at = [&](const char* what) { return [&events, what] { events.push_back(std::string(what) + "@" + std::to_string(engine::Time::time())); }; };
    engine::Sequence seq = tw::NewSequence();
    // Before the prepend, "a" stands at 0.5, the move ends at 1.0 and the last interval ends at
    // 1.25. PrependInterval then shifts everything by 0.25, the inserted callback included, which
    // goes from 0.25 to 0.5. InsertCallback takes an absolute time and doesn't move the point
    // where the next Append goes.
    seq.AppendInterval(0.5f)
        .AppendCallback(at("a"))
        .Append(tw::LocalMoveX(o, 1, 0.5f).OnComplete(at("move")))
        .InsertCallback(0.25f, at("inserted"))
        .AppendInterval(0.25f)
        .PrependInterval(0.25f);
    seq.OnComplete(at("end"));
    EXPECT_EQ(seq.Duration(), 1.5f);
    Run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@0.500000", "a@0.750000", "move@1.250000", "end@1.500000"}));
}

// An exception from a completion callback must not escape into the frame loop. It becomes one log
// entry of type Exception that carries its message, and the tween still counts as complete.
TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheTweenStillEnds) {
    auto* o = GameObject::Create("o");
    std::vector<engine::LogEntry> logs;
    int sub = engine::Log::Subscribe([&](const engine::LogEntry& e) { logs.push_back(e); });
    Tween t = tw::LocalMoveX(o, 1, 0.5f).OnComplete([] { throw std::runtime_error("tween boom"); });
    Run(1);
    // The subscriber refers to the local list, so it has to be removed before the test returns.
    engine::Log::Unsubscribe(sub);
    EXPECT_TRUE(t.IsComplete());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, engine::LogType::Exception);
    EXPECT_EQ(logs[0].message, "tween boom");
}

// The setters stay callable on the inert handle, so call sites can chain them without a check for
// null. The bad target shows up as a single warning.
TEST_F(TweenTest, ANullTargetGivesAnInertHandleAndAWarning) {
    std::vector<engine::LogEntry> logs;
    int sub = engine::Log::Subscribe([&](const engine::LogEntry& e) { logs.push_back(e); });
    Tween t = tw::Fade(nullptr, 0, 1).SetEase(Ease::Linear).OnComplete([] {});
    engine::Log::Unsubscribe(sub);
    EXPECT_FALSE(t.IsActive());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, engine::LogType::Warning);
}

}  // namespace
