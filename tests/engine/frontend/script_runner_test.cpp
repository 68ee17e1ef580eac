/*
 * Runs scripts and typed lines against the Login and Main scenes and checks the exit code, both
 * output streams and the engine time at which the run ended. RunScript and RunTyped load Login and
 * step one frame before they build a runner, and return what it produced as a Run. The pacer
 * sleeps on a FakeClock, so a thirty-second limit passes in engine time without a real wait.
 * Later, BusyIo and TypedThenIdle tie an event to engine time, so that a test can change the
 * scene, the load or the input in the middle of a run. The time checks count from near zero, which
 * is why each run gets a TestEngine of its own.
 */
#include "engine/frontend/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/io_source.h"
#include "engine/core/time.h"
#include "engine/frontend/command.h"
#include "engine/frontend/ui_driver.h"
#include "engine/input/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/input_blocker.h"
#include "tests/engine/frontend/frontend_fixtures.h"

namespace {

using engine::frontend::FramePacer;
using engine::frontend::ScriptFeed;
using engine::frontend::ScriptRunner;
using frontend_test::FakeClock;

struct Run {
    // Stays -1 until the runner returns, so it cannot be mistaken for the 0 or 1 the tests expect.
    int code = -1;
    std::string out;
    std::string err;
};

// Loads Login, then runs `script` as game-client --script does.
Run RunScript(engine::testing::TestEngine& te, const std::string& script, bool realtime = false,
              FakeClock* clock = nullptr, const std::function<void()>& afterLoad = {}) {
    FakeClock own;
    // Callers that do not measure wall time pass no clock. The local one outlives the pacer, which
    // is declared after it.
    if (!clock) clock = &own;
    frontend_test::RegisterLoginScenes(te.engine());
    te.engine().LoadScene("Login");
    te.Step();
    // Runs after the step, when the objects of Login can be found, and before the runner exists,
    // so whatever it creates or hides is already part of the first screen printed.
    if (afterLoad) afterLoad();
    auto parsed = engine::frontend::ParseScript(script);
    // An EXPECT, because the fatal ASSERT form returns without a value and does not compile in a
    // function that returns a Run.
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
    // The whole transcript is compared, so order counts too. The toast is printed in one block and
    // is gone from the next, and Main first appears as a bare heading, because its label is listed
    // only once it has its text. The tap after quit is neither echoed nor run; it would have
    // failed the script.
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
    // The upper bound shows that the wait ends soon after the text appears instead of using up its
    // thirty seconds.
    EXPECT_LT(engine::Time::unscaledTime(), 3.0);
}

TEST(ScriptRunner, AFailingExpectTextWaitsThirtySecondsThenExitsWithOne) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "wait 1\nexpect-text Goodbye\ntap HandleLogin\n");
    EXPECT_EQ(r.code, 1);
    // The first line of the error output is the failure itself; the object tree follows it. When
    // there is no line break, find gives npos and substr returns the whole string, so an empty
    // output compares as "".
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "failed at line 2: expect-text Goodbye: no shown text contains \"Goodbye\" after 30 s");
    EXPECT_NE(r.err.find("object tree:\ncanvas\n"), std::string::npos) << r.err;
    // Commands are echoed as they run, so a missing echo shows that the script stopped at the
    // failure.
    EXPECT_EQ(r.out.find("> tap HandleLogin"), std::string::npos);
    // The limit counts from the start of the failing command: 1 s of wait plus 30 s gives 31. The
    // small slack allows for rounding in the summed frame times.
    EXPECT_GE(engine::Time::unscaledTime(), 31.0 - 1e-3);
    EXPECT_LT(engine::Time::unscaledTime(), 31.1);
}

TEST(ScriptRunner, ATapUnderAnOverlayThatStaysFailsTheRunAfterThirtySeconds) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "tap HandleLogin\nexpect-toast Enter your name\n", false, nullptr, [] {
        engine::GameObject::Create("globalLoader")->AddComponent<engine::InputBlocker>();
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "failed at line 1: tap HandleLogin: HandleLogin lies under the blocking overlay globalLoader");
    EXPECT_EQ(r.out, "== Login\noverlay globalLoader \"\"\n> tap HandleLogin\n") << "covered elements are not listed";
    // The fixture keeps the toast hidden until it is used, so its active flag tells whether the
    // click got through to the login handler.
    EXPECT_FALSE(te.engine().Find("toast")->activeSelf()) << "the covered button was not clicked";
    EXPECT_GE(engine::Time::unscaledTime(), 30.0 - 1e-3);
    EXPECT_LT(engine::Time::unscaledTime(), 30.1);
}

// Runs `then` once, `seconds` of engine time after the scene starts.
class Later : public engine::Component {
public:
    Later(float seconds, std::function<void()> then) : seconds_(seconds), then_(std::move(then)) {}

protected:
    // The delay is counted from OnStart, not from the moment the component is created.
    void OnStart() override { Invoke(then_, seconds_); }

private:
    float seconds_;
    std::function<void()> then_;
};

// Called from an afterLoad function, when engine time is still close to zero, so `seconds` is also
// roughly the engine time at which `then` runs.
void AtSecond(float seconds, std::function<void()> then) {
    engine::GameObject::Create("later")->AddComponent<Later>(seconds, std::move(then));
}

// One row is one run: afterLoad prepares the scene, then the script must end with `code` inside
// the given span of engine time.
struct WaitCase {
    const char* what;
    std::function<void()> afterLoad;
    const char* script;
    int code;
    double from, to;       // the engine time the run ends at lies in [from, to)
    const char* failure;   // the first line on standard error, when it fails
};

TEST(ScriptRunner, TapAndTypeWaitUntilTheirElementCanBeUsed) {
    using engine::GameObject;
    const std::vector<WaitCase> cases = {
        {"a tap while the loader is still up",
         [] {
             auto* loader = GameObject::Create("globalLoader");
             loader->AddComponent<engine::InputBlocker>();
             // The pointer is captured by value, because this runs seconds after the enclosing
             // function and its locals are gone.
             AtSecond(3, [loader] { loader->SetActive(false); });
         },
         "tap HandleLogin\nexpect-toast Enter your name\n", 0, 3, 3.2, ""},
        {"a button that becomes interactable",
         [] {
             auto* button = engine::UiDriver().Find("HandleLogin")->GetComponent<engine::Button>();
             button->SetInteractable(false);
             AtSecond(1, [button] { button->SetInteractable(true); });
         },
         "tap HandleLogin\nexpect-toast Enter your name\n", 0, 1, 1.2, ""},
        {"the failure gives the last reason seen",
         [] {
             auto* button = engine::UiDriver().Find("HandleLogin");
             button->SetActive(false);
             // The reason changes in mid-wait: for the first second the button is hidden, then it
             // is shown but covered. The run still ends at 30 s and not 31, since a new reason
             // does not restart the limit, and the message names the pane.
             AtSecond(1, [button] {
                 button->SetActive(true);
                 GameObject::Create("maintenancePane")->AddComponent<engine::InputBlocker>();
             });
         },
         "tap HandleLogin\n", 1, 30, 30.1,
         "failed at line 1: tap HandleLogin: HandleLogin lies under the blocking overlay maintenancePane"},
        {"an element of the wrong kind fails at once", {}, "tap loginInput\n", 1, 0, 0.1,
         "failed at line 1: tap loginInput: loginInput is neither a button nor a toggle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TestEngine te;
        auto r = RunScript(te, c.script, false, nullptr, c.afterLoad);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_GE(engine::Time::unscaledTime(), c.from - 1e-3);
        // For an element of the wrong kind the range is 0 to 0.1 s: waiting could not turn an
        // input field into a button, so the command must not use its thirty seconds.
        EXPECT_LT(engine::Time::unscaledTime(), c.to);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.failure);
    }
}

TEST(ScriptRunner, TapWorldWaitsForAMainCameraAndAClearScreenAsTapDoes) {
    using engine::GameObject;
    struct Case {
        const char* what;
        std::function<void()> afterLoad;  // the recorder and the camera come before
        // Whether a camera exists from the start. The rows without one either add it later or
        // expect the tap to fail for lack of it.
        bool camera;
        int code;
        double from, to;
        const char* failure;
    };
    const std::vector<Case> cases = {
        {"a clear screen taps at once", {}, true, 0, 0, 0.1, ""},
        {"the loader is up for 3 s",
         [] {
             auto* loader = GameObject::Create("globalLoader");
             loader->AddComponent<engine::InputBlocker>();
             AtSecond(3, [loader] { loader->SetActive(false); });
         },
         true, 0, 3, 3.2, ""},
        {"the camera comes at second 2",
         [] { AtSecond(2, [] { GameObject::Create("Main Camera")->AddComponent<engine::Camera>(); }); }, false, 0,
         2, 2.2, ""},
        {"a pane that stays",
         [] { GameObject::Create("maintenancePane")->AddComponent<engine::InputBlocker>(); }, true, 1, 30, 30.1,
         "failed at line 1: tap-world 4 7: the blocking overlay maintenancePane lies over the screen"},
        {"no camera ever", {}, false, 1, 30, 30.1, "failed at line 1: tap-world 4 7: there is no main camera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TestEngine te;
        frontend_test::WorldTouchRecorder* recorder = nullptr;
        // The extra wait keeps the engine running after the tap, so that the recorder's update
        // gets to see the press before the script ends.
        auto r = RunScript(te, "tap-world 4 7\nwait 0.1\n", false, nullptr, [&] {
            recorder = GameObject::Create("recorder")->AddComponent<frontend_test::WorldTouchRecorder>();
            if (c.camera) GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            if (c.afterLoad) c.afterLoad();
        });
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.failure);
        // Takes the trailing wait off again, so the range describes the tap alone: with the loader
        // up for 3 s the run ends near 3.1 and the tap near 3.0. A failed run never reaches that
        // wait, so nothing is subtracted.
        const double endsAt = engine::Time::unscaledTime() - (c.code == 0 ? 0.1 : 0);
        EXPECT_GE(endsAt, c.from - 1e-3);
        EXPECT_LT(endsAt, c.to);
        // Fatal on a wrong count, because the checks below index the first point.
        ASSERT_EQ(recorder->worldPoints.size(), c.code == 0 ? 1u : 0u);
        if (c.code == 0) {
            // The recorder turns the touch position back into world units through the main camera,
            // so 4 and 7 have made a round trip through screen coordinates and come back only
            // approximately.
            EXPECT_NEAR(recorder->worldPoints[0].x, 4, 1e-3);
            EXPECT_NEAR(recorder->worldPoints[0].y, 7, 1e-3);
        }
        EXPECT_EQ(recorder->overUi, 0);
    }
}

TEST(ScriptRunner, ATypeWaitsForItsFieldToBeShown) {
    engine::testing::TestEngine te;
    engine::InputField* field = nullptr;
    auto r = RunScript(te, "type emailInput bob@example.test\n", false, nullptr, [&field] {
        // Created inactive, so the field exists from the start but is not shown until second 2.
        // The type command has to wait for it to be shown, not merely to exist.
        auto* object = engine::GameObject::Create("emailInput", nullptr, false);
        field = object->AddComponent<engine::InputField>();
        AtSecond(2, [object] { object->SetActive(true); });
    });
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(field->text(), "bob@example.test");
    EXPECT_NEAR(engine::Time::unscaledTime(), 2.0, 0.1);
}

TEST(ScriptRunner, DumpShowsTheShownObjectsAndDumpAllTheWholeTree) {
    engine::testing::TestEngine te;
    auto r = RunScript(te, "dump\nhelp\ndump --all\n");
    EXPECT_EQ(r.code, 0) << r.err;
    const auto all = r.out.find("> dump --all\n");
    ASSERT_NE(all, std::string::npos) << r.out;
    // Cuts the output at the echo of the last command: the plain dump and the help text lie before
    // it, the full tree after it.
    const std::string shown = r.out.substr(0, all), whole = r.out.substr(all);
    EXPECT_NE(shown.find("  HandleLogin | Button\n"), std::string::npos) << shown;
    // The two leading spaces are the indent of a child of the canvas, so this matches a line of
    // the tree and not the word inside other text.
    EXPECT_EQ(shown.find("  toast"), std::string::npos) << "the hidden toast is left out: " << shown;
    EXPECT_NE(whole.find("  toast (inactive)\n"), std::string::npos) << whole;
    EXPECT_NE(shown.find(engine::frontend::CommandHelp()), std::string::npos) << shown;
}

// The lines typed at the terminal, then the end of input.
Run RunTyped(engine::testing::TestEngine& te, const std::string& typed, bool echo = true) {
    frontend_test::RegisterLoginScenes(te.engine());
    te.engine().LoadScene("Login");
    te.Step();
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    // All input is written before anything reads it, so it must fit into the pipe's buffer or this
    // call would block for good. Closing the write end afterwards is what lets the feed see the
    // end of input.
    EXPECT_EQ(::write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ::close(fds[1]);
    FakeClock clock;
    // Realtime pacing as in a played session, yet the fake clock jumps to each wake-up time, so
    // the test does not take that long.
    FramePacer pacer(clock, true);
    std::ostringstream out, err;
    ScriptRunner::Options options;
    options.interactive = true;
    options.echo = echo;
    ScriptRunner runner(te.engine(), pacer, out, err, options);
    engine::frontend::FdLineFeed feed(fds[0]);
    Run r;
    r.code = runner.Run(feed);
    ::close(fds[0]);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(ScriptRunner, ATypedCommandThatFailsSaysWhyAndTheSessionGoesOn) {
    engine::testing::TestEngine te;
    auto r = RunTyped(te,
                      "tap HandleLgin\n"
                      "expect-scene Main\n"
                      "tap loginInput\n"
                      "\n"
                      "type loginInput bob\n"
                      "tap HandleLogin\n"
                      "expect-text Welcome, bob\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(te.engine().ActiveSceneName(), "Main");
    EXPECT_TRUE(engine::UiDriver().AnyShownTextContains("Welcome, bob"));
    // Three commands fail, but there are four lines: the tap on a missing object also announces
    // that it is waiting. The wrong kind of element fails without such a notice. None of them
    // changes the exit code, which stays 0 in an interactive session.
    EXPECT_EQ(r.err,
              "tap HandleLgin: waiting up to 30 s: no object HandleLgin\n"
              "failed: tap HandleLgin: no object HandleLgin\n"
              "failed: expect-scene Main: the scene is \"Login\" after 30 s\n"
              "failed: tap loginInput: loginInput is neither a button nor a toggle\n");

    // The prompt stands alone or before the echoed command, never before a screen line.
    std::istringstream lines(r.out);
    int prompts = 0, headings = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("== ", 0) == 0) ++headings;
        if (line.rfind("> ", 0) != 0) continue;
        ++prompts;
        const std::string typed = line.substr(2);
        // What follows a prompt must be empty or parse as a command; a screen line printed behind
        // an open prompt would fail here.
        EXPECT_TRUE(typed.empty() || engine::frontend::ParseCommand(typed).command) << line;
    }
    // Four blocks: Login at the start, Login with "bob" typed in, Main while still empty, and Main
    // with its label. The failed commands change nothing on the screen and add none.
    EXPECT_EQ(headings, 4) << r.out;
    // Six of the seven typed lines hold a command; the other one is blank.
    EXPECT_GE(prompts, 6) << r.out;
    EXPECT_NE(r.out.find("> tap HandleLgin\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.back(), '\n') << "the last prompt is closed at the end of input";
}

// Typed lines that come at once, then nothing more until the player leaves at `endAt`.
class TypedThenIdle : public engine::frontend::CommandFeed {
public:
    TypedThenIdle(std::vector<std::string> lines, double endAt) : lines_(std::move(lines)), endAt_(endAt) {}
    Item Poll() override {
        Item item;
        if (next_ < lines_.size()) {
            item.kind = Item::Kind::Command;
            // The parse result is dereferenced unchecked, so the lines given must be valid
            // commands.
            item.command = *engine::frontend::ParseCommand(lines_[next_++]).command;
        } else {
            // Once the lines are used up, Nothing keeps the session open with its prompt waiting,
            // and End closes it when engine time reaches endAt_.
            item.kind = engine::Time::unscaledTime() >= endAt_ ? Item::Kind::End : Item::Kind::Nothing;
        }
        return item;
    }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
    double endAt_;
};

TEST(ScriptRunner, AScreenThatChangesWhileThePromptWaitsStartsOnALineOfItsOwn) {
    engine::testing::TestEngine te;
    frontend_test::RegisterLoginScenes(te.engine());
    te.engine().LoadScene("Login");
    te.Step();
    FakeClock clock;
    FramePacer pacer(clock, true);
    std::ostringstream out, err;
    ScriptRunner::Options options;
    options.interactive = true;
    options.echo = true;
    ScriptRunner runner(te.engine(), pacer, out, err, options);
    // The welcome text comes two seconds after Main starts, while the player types nothing.
    TypedThenIdle feed({"type loginInput bob", "tap HandleLogin"}, 3.0);
    EXPECT_EQ(runner.Run(feed), 0) << err.str();
    // The feed ends at second 3, after the label's text has come, so Main changes while a prompt
    // is open. That prompt is closed with a line break, the new block follows, and a fresh prompt
    // is written, which the end of input closes in turn.
    EXPECT_EQ(out.str(),
              "== Login\n"
              "input loginInput \"\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> type loginInput bob\n"
              "== Login\n"
              "input loginInput \"bob\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> tap HandleLogin\n"
              "== Main\n"
              "> \n"
              "== Main\n"
              "text welcomeLabel \"Welcome, bob\"\n"
              "> \n");
}

TEST(ScriptRunner, AtATerminalThePromptLeavesTheEchoToTheTerminal) {
    engine::testing::TestEngine te;
    auto r = RunTyped(te, "type loginInput bob\n", false);
    EXPECT_EQ(r.code, 0) << r.err;
    // No echo: the terminal showed "bob" and the line break after "> " itself. The block
    // after it begins on a line of its own, the one the player's Enter opened.
    EXPECT_EQ(r.out,
              "== Login\n"
              "input loginInput \"\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> == Login\n"
              "input loginInput \"bob\"\n"
              "button HandleLogin \"Log in\"\n"
              "button HandleQuit \"\"\n"
              "> \n");
}

TEST(ScriptRunner, ExpectToastUsesUpTheToastItMatched) {
    engine::testing::TestEngine te;
    // One tap raises one toast. The first expectation takes it, so the second finds none and runs
    // into its limit, although the text matches.
    auto r = RunScript(te, "tap HandleLogin\nexpect-toast Enter your\nexpect-toast Enter your\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("failed at line 3: expect-toast Enter your: no new toast contains \"Enter your\" after 30 s"),
              std::string::npos)
        << r.err;

    engine::testing::TestEngine te2;
    // Both toasts are raised before the first expectation looks. Each expectation takes one of
    // them, so equal texts are not merged and earlier toasts can still be matched.
    auto twice = RunScript(te2, "tap HandleLogin\ntap HandleLogin\nexpect-toast name\nexpect-toast name\n");
    EXPECT_EQ(twice.code, 0) << twice.err;
}

TEST(ScriptRunner, TheAppQuittingEndsTheRunButFulfilsNoExpectation) {
    engine::testing::TestEngine te;
    // The app quits about a second after the tap, which cuts the five-second wait short. The run
    // counts as a success and the last tap is never tried.
    auto r = RunScript(te, "tap HandleQuit\nwait 5\ntap NeverReached\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_LT(engine::Time::unscaledTime(), 1.5);

    engine::testing::TestEngine te2;
    // An expectation still open when the app quits can no longer be met, so the run fails at once
    // with a reason of its own instead of the timeout message.
    auto waiting = RunScript(te2, "tap HandleQuit\nexpect-scene Main\n");
    EXPECT_EQ(waiting.code, 1);
    EXPECT_EQ(waiting.err.substr(0, waiting.err.find('\n')), "failed at line 2: expect-scene Main: the app quit first");
}

// Reports work in flight until the engine's clock reaches `busyUntil`.
class BusyIo : public engine::IoSource {
public:
    // Registers itself for exactly its own lifetime, so the engine never keeps a pointer to a
    // destroyed source.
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
    // Wall time passes only while something is in flight or realtime is asked for. With a request
    // up to 0.5 s, the first half second of `wait 2` is paced and the other 1.5 s run without
    // sleeping, so the clock moves by 0.5.
    const std::vector<PaceCase> cases = {
        {"nothing in flight", false, 0, 0},
        {"a request for the first half second", false, 0.5, 0.5},
        {"--realtime", true, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TestEngine te;
        // Declared after the engine, so it is destroyed, and unregistered, before the engine goes.
        BusyIo io(c.busyUntil);
        FakeClock clock;
        double start = clock.now;
        auto r = RunScript(te, "wait 2\n", c.realtime, &clock);
        EXPECT_EQ(r.code, 0);
        EXPECT_NEAR(clock.now - start, c.wallSeconds, 0.05);
        // Engine time is the same in all rows, however fast the wall clock ran: about 2.017 s, the
        // two seconds plus one sixtieth.
        EXPECT_NEAR(engine::Time::unscaledTime(), 2.0 + 1.0 / 60, 0.02);
    }
}

}  // namespace
