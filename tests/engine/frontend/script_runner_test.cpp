#include "engine/frontend/script_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/io_source.h"
#include "engine/core/time.h"
#include "engine/frontend/command.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/input_blocker.h"
#include "frontend_fixtures.h"

namespace {

using engine::frontend::FramePacer;
using engine::frontend::ScriptFeed;
using engine::frontend::ScriptRunner;
using frontend_test::FakeClock;

struct Run {
    int code = -1;
    std::string out;
    std::string err;
};

// Loads Login, then runs `script` as game-client --script does.
Run RunScript(engine::testing::TestEngine& te, const std::string& script, bool realtime = false,
              FakeClock* clock = nullptr, const std::function<void()>& afterLoad = {}) {
    FakeClock own;
    if (!clock) clock = &own;
    frontend_test::RegisterLoginScenes(te.engine());
    te.engine().LoadScene("Login");
    te.Step();
    if (afterLoad) afterLoad();
    auto parsed = engine::frontend::ParseScript(script);
    EXPECT_EQ(parsed.error, "");
    FramePacer pacer(*clock, realtime);
    std::ostringstream out, err;
    ScriptRunner::Options options;
    options.echo = true;
    ScriptRunner runner(te.engine(), pacer, out, err, options);
    ScriptFeed feed(parsed.commands);
    Run r;
    r.code = runner.Run(feed);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(ScriptRunner, RunsATinyScriptAgainstATinyScene) {
    engine::testing::TestEngine te;
    auto r = RunScript(te,
                       "# an empty name is refused, then bob signs in\n"
                       "tap HandleLogin\n"
                       "expect-toast Enter your name\n"
                       "type loginInput bob\n"
                       "tap HandleLogin\n"
                       "expect-scene Main\n"
                       "expect-text Welcome, bob\n"
                       "quit\n"
                       "tap NeverReached\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "== Login\n"
              "input loginInput \"\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> tap HandleLogin\n"
              "== Login\n"
              "toast Error: Enter your name\n"
              "input loginInput \"\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> expect-toast Enter your name\n"
              "> type loginInput bob\n"
              "== Login\n"
              "input loginInput \"bob\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> tap HandleLogin\n"
              "== Main\n"
              "> expect-scene Main\n"
              "> expect-text Welcome, bob\n"
              "== Main\n"
              "text welcomeLabel \"Welcome, bob\"\n"
              "> quit\n");
    // expect-text waited for the label the scene fills in two seconds after it starts.
    EXPECT_GE(engine::Time::unscaledTime(), 2.0);
    EXPECT_LT(engine::Time::unscaledTime(), 3.0);
}

TEST(ScriptRunner, AFailingExpectTextWaitsThirtySecondsThenExitsWithOne) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "wait 1\nexpect-text Goodbye\ntap HandleLogin\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "failed at line 2: expect-text Goodbye: no shown text contains \"Goodbye\" after 30 s");
    EXPECT_NE(r.err.find("object tree:\ncanvas\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("> tap HandleLogin"), std::string::npos);
    EXPECT_GE(engine::Time::unscaledTime(), 31.0 - 1e-3);
    EXPECT_LT(engine::Time::unscaledTime(), 31.1);
}

TEST(ScriptRunner, ATapUnderAnOverlayFailsTheRun) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "tap HandleLogin\nexpect-toast Enter your name\n", false, nullptr, [] {
        engine::GameObject::Create("globalLoader")->AddComponent<engine::InputBlocker>();
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "failed at line 1: tap HandleLogin: HandleLogin lies under the blocking overlay globalLoader");
    EXPECT_EQ(r.out, "== Login\noverlay globalLoader \"\"\n> tap HandleLogin\n") << "covered elements are not listed";
    EXPECT_FALSE(te.engine().Find("toast")->activeSelf()) << "the covered button was not clicked";
}

TEST(ScriptRunner, ExpectToastUsesUpTheToastItMatched) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "tap HandleLogin\nexpect-toast Enter your\nexpect-toast Enter your\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("failed at line 3: expect-toast Enter your: no new toast contains \"Enter your\" after 30 s"),
              std::string::npos)
        << r.err;

    engine::testing::TestEngine te2;
    auto twice = RunScript(te2, "tap HandleLogin\ntap HandleLogin\nexpect-toast name\nexpect-toast name\n");
    EXPECT_EQ(twice.code, 0) << twice.err;
}

TEST(ScriptRunner, TheAppQuittingEndsTheRunButFulfilsNoExpectation) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "tap HandleQuit\nwait 5\ntap NeverReached\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_LT(engine::Time::unscaledTime(), 1.5);

    engine::testing::TestEngine te2;
    auto waiting = RunScript(te2, "tap HandleQuit\nexpect-scene Main\n");
    EXPECT_EQ(waiting.code, 1);
    EXPECT_EQ(waiting.err.substr(0, waiting.err.find('\n')), "failed at line 2: expect-scene Main: the app quit first");
}

// Reports work in flight until the engine's clock reaches `busyUntil`.
class BusyIo : public engine::IoSource {
public:
    explicit BusyIo(double busyUntil) : busyUntil_(busyUntil) { engine::RegisterIoSource(this); }
    ~BusyIo() override { engine::UnregisterIoSource(this); }
    void Poll() override {}
    int InFlight() const override { return engine::Time::unscaledTime() < busyUntil_ ? 1 : 0; }

private:
    double busyUntil_;
};

struct PaceCase {
    const char* what;
    bool realtime;
    double busyUntil;
    double wallSeconds;  // what `wait 2` takes on the wall clock
};

TEST(ScriptRunner, ScriptTimeRunsFastUnlessSomethingIsInFlightOrRealtimeIsAsked) {
    const std::vector<PaceCase> cases = {
        {"nothing in flight", false, 0, 0},
        {"a request for the first half second", false, 0.5, 0.5},
        {"--realtime", true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TestEngine te;
        BusyIo io(c.busyUntil);
        FakeClock clock;
        double start = clock.now;
        auto r = RunScript(te, "wait 2\n", c.realtime, &clock);
        EXPECT_EQ(r.code, 0);
        EXPECT_NEAR(clock.now - start, c.wallSeconds, 0.05);
        EXPECT_NEAR(engine::Time::unscaledTime(), 2.0 + 1.0 / 60, 0.02);
    }
}

}  // namespace
