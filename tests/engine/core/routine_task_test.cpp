/*
 * Drives coroutines through a test engine whose time moves only when a test calls Step or RunFor,
 * and checks when they resume, stop or fail. Routines belong to a component and end when its
 * object is deactivated, while tasks carry a result or an exception to whoever awaits them. Small
 * components count ticks or append to a trace, so the order of events can be compared exactly.
 * Where errors are expected, a log capture is set up before the code that raises them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_engine.h"

namespace {

using engine::GameObject;
using engine::Resolver;
using engine::Task;

using engine::testing::LogCapture;

// A hand-driven operation: the test resolves it when it likes.
struct Pending {
    // One resolver is kept for each Wait that was started, in the order of the awaits.
    std::vector<Resolver<int>> waiting;
    // The callback captures this, so the Pending object must stay in place until the await has
    // begun.
    auto Wait() {
        return engine::AwaitCallback<int>([this](Resolver<int> r) { waiting.push_back(r); });
    }
};

class Ticker : public engine::Component {
public:
    int ticks = 0;
    // Each wait starts when the one before has ended, so ticks counts the full seconds the routine
    // has lived through.
    engine::Routine Tick() {
        while (true) {
            co_await engine::WaitSeconds(1.0f);
            ++ticks;
        }
    }
    // The wait comes first so that the exception is raised from the engine's loop and not inside
    // StartRoutine.
    engine::Routine Throw() {
        co_await engine::NextFrame();
        throw std::runtime_error("boom in routine");
    }
    // The coroutine keeps references to p and trace across its suspension, so both must outlive
    // the task. As a member of the component it is also tied to that component's lifetime.
    Task<int> AwaitPending(Pending& p, std::vector<std::string>& trace) {
        trace.push_back("before");
        int v = co_await p.Wait();
        trace.push_back("after " + std::to_string(v));
        co_return v;
    }
};

class RoutineTaskTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so objects, routines and time do not carry
    // over through this member.
    engine::testing::TestEngine test;
};

TEST_F(RoutineTaskTest, RoutineStopsOnDeactivationButNotOnDisable) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartRoutine(t->Tick());
    // Two waits of 1 s fit into 2.05 s; the extra 0.05 s leaves room for waits that end on a frame
    // slightly past the full second.
    test.RunFor(2.05f);
    EXPECT_EQ(t->ticks, 2);
    t->SetEnabled(false);
    test.RunFor(1.0f);
    EXPECT_EQ(t->ticks, 3);
    t->gameObject()->SetActive(false);
    test.RunFor(3.0f);
    EXPECT_EQ(t->ticks, 3);
    t->gameObject()->SetActive(true);
    test.RunFor(3.0f);
    EXPECT_EQ(t->ticks, 3);  // a stopped routine does not come back
}

TEST_F(RoutineTaskTest, RoutineThatDeactivatesItsOwnObjectFinishesTheCallAndStopsAtItsNextWait) {
    struct SelfHider : engine::Component {
        std::vector<std::string> trace;
        engine::Routine HideSoon() {
            co_await engine::WaitSeconds(0.5f);
            trace.push_back("hiding");
            gameObject()->SetActive(false);
            trace.push_back("after hide");  // the body goes on until it waits again
            co_await engine::NextFrame();
            trace.push_back("never");
        }
        // The handle comes in by pointer because it is assigned only after StartRoutine returns.
        // Waiting a frame first makes sure it is filled in before *self is read.
        engine::Routine StopsItself(engine::RoutineHandle* self) {
            co_await engine::NextFrame();
            StopRoutine(*self);
            trace.push_back("stopped myself");
            co_await engine::NextFrame();
            trace.push_back("never either");
        }
    };
    auto* h = GameObject::Create("h")->AddComponent<SelfHider>();
    h->StartRoutine(h->HideSoon());
    test.RunFor(1.0f);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"hiding", "after hide"}));

    h->trace.clear();
    // The first routine left the object inactive, and a routine cannot start on an inactive
    // object.
    h->gameObject()->SetActive(true);
    engine::RoutineHandle self;
    self = h->StartRoutine(h->StopsItself(&self));
    test.RunFor(0.5f);
    EXPECT_EQ(h->trace, (std::vector<std::string>{"stopped myself"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTaskTest, InvokeSurvivesDeactivationNotDestruction) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    int calls = 0;
    t->Invoke([&] { ++calls; }, 0.5f);
    t->gameObject()->SetActive(false);
    test.RunFor(1.0f);
    EXPECT_EQ(calls, 1);
    // This call is queued on an object that is still inactive and would be due after 0.5 s. The
    // destruction comes first, so the count stays at 1.
    t->Invoke([&] { ++calls; }, 0.5f);
    engine::Destroy(t->gameObject());
    test.RunFor(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTaskTest, RoutineOnInactiveObjectWarnsAndDoesNotRun) {
    LogCapture log;
    // The third argument creates the object inactive. StartRoutine then still returns a handle,
    // one that reports it is not running, and logs a warning instead of an error.
    auto* t = GameObject::Create("t", nullptr, false)->AddComponent<Ticker>();
    auto handle = t->StartRoutine(t->Tick());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(RoutineTaskTest, RoutineStopsByHandle) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    auto handle = t->StartRoutine(t->Tick());
    test.RunFor(1.05f);
    t->StopRoutine(handle);
    test.RunFor(2.0f);
    EXPECT_EQ(t->ticks, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTaskTest, ExceptionInRoutineIsLoggedAndTheLoopGoesOn) {
    LogCapture log;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartRoutine(t->Throw());
    // Both routines belong to the same component, so this also shows that one failing routine does
    // not stop its siblings.
    t->StartRoutine(t->Tick());
    test.RunFor(1.1f);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_EQ(log.entries[0].message, "boom in routine");
    EXPECT_EQ(t->ticks, 1);
}

TEST_F(RoutineTaskTest, TaskResumesFromTheNextCompletionPhaseNeverInline) {
    Pending p;
    std::vector<std::string> trace;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    Task<int> task = t->AwaitPending(p, trace);
    EXPECT_EQ(trace, std::vector<std::string>{"before"});  // eager
    ASSERT_EQ(p.waiting.size(), 1u);
    // Resolving only records the 7; the coroutine goes on during the next Step. Code that resolves
    // an operation can therefore rely on no awaiting code running in the middle of its call.
    p.waiting[0](7);
    EXPECT_EQ(trace.size(), 1u);  // not inline
    EXPECT_FALSE(task.IsDone());
    test.Step();
    EXPECT_EQ(trace.back(), "after 7");
    EXPECT_TRUE(task.IsDone());
}

TEST_F(RoutineTaskTest, TaskOfDestroyedOwnerIsNeverResumedNorIsItsAwaiter) {
    Pending p;
    std::vector<std::string> trace;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    bool outerResumed = false;
    struct Outer {
        // The inner task is taken by value, so the outer frame owns what it awaits.
        static Task<> Run(Task<int> inner, bool* resumed) {
            co_await std::move(inner);
            *resumed = true;
        }
    };
    Task<> outer = Outer::Run(t->AwaitPending(p, trace), &outerResumed);
    engine::Destroy(t->gameObject());
    // The destruction is given a step to take effect before the late result arrives. The resolver
    // copy in p is still callable after the coroutine it would have resumed is gone.
    test.Step();
    p.waiting[0](1);  // the frame is gone: this must do nothing
    test.RunFor(0.5f);
    EXPECT_EQ(trace, std::vector<std::string>{"before"});
    EXPECT_FALSE(outerResumed);
}

// Suspends before throwing, so the failure happens after the caller has begun to await the task or
// has detached it.
Task<int> Fails() {
    co_await engine::NextFrame();
    throw std::runtime_error("task failed");
}

Task<std::string> CatchesFailure() {
    try {
        // The stored exception is thrown again at this co_await, which is why an ordinary try
        // block can catch it.
        co_await Fails();
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "not caught";
}

TEST_F(RoutineTaskTest, TaskExceptionReachesTheAwaiterAndOnlyUnawaitedOnesAreLogged) {
    LogCapture log;
    auto caught = CatchesFailure();
    // The same failure happens twice in this test, but the log must hold one entry: the awaited
    // one was caught above, and this detached one has no awaiter to receive it.
    engine::Detach(Fails());
    test.RunFor(0.1f);
    EXPECT_TRUE(caught.IsDone());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_EQ(log.entries.at(0).message, "task failed");
}

// The flag is written through a pointer after the wait, so it must outlive the task.
Task<> WaitsThenSets(float seconds, bool* flag) {
    co_await engine::WaitSeconds(seconds);
    *flag = true;
}

TEST_F(RoutineTaskTest, UnawaitedTaskRunsToItsEnd) {
    bool done = false;
    engine::Detach(WaitsThenSets(1.0f, &done));
    // 0.9 s and then 1.1 s in total bracket the 1 s wait, so finishing too early fails as well as
    // not finishing.
    test.RunFor(0.9f);
    EXPECT_FALSE(done);
    test.RunFor(0.2f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTaskTest, TimeScaleSlowsScaledWaitsButNotRealtime) {
    struct R : engine::Component {
        int scaled = 0, real = 0;
        engine::Routine Scaled() { co_await engine::WaitSeconds(1); ++scaled; }
        engine::Routine Real() { co_await engine::WaitSecondsRealtime(1); ++real; }
    };
    auto* r = GameObject::Create("r")->AddComponent<R>();
    engine::Time::SetTimeScale(0.5f);
    r->StartRoutine(r->Scaled());
    r->StartRoutine(r->Real());
    // At half speed 1.05 s of real time is only 0.525 s of scaled time, so just the realtime wait
    // is over. After another second the scaled clock stands at 1.025 s and the other wait ends
    // too.
    test.RunFor(1.05f);
    EXPECT_EQ(r->real, 1);
    EXPECT_EQ(r->scaled, 0);
    test.RunFor(1.0f);
    EXPECT_EQ(r->scaled, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(RoutineTaskTest, HookExceptionIsLoggedAndOtherComponentsStillUpdate) {
    LogCapture log;
    struct Bad : engine::Component { void OnUpdate() override { throw std::logic_error("bad update"); } };
    struct Good : engine::Component { int n = 0; void OnUpdate() override { ++n; } };
    GameObject::Create("bad")->AddComponent<Bad>();
    auto* good = GameObject::Create("good")->AddComponent<Good>();
    test.Step();
    test.Step();
    EXPECT_EQ(good->n, 2);
    // One exception for each of the two steps: a component that throws stays in the loop and is
    // called again on the next frame.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2);
}

}  // namespace
