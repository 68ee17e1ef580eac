// The road from the loader scene to Play against a stand-in server whose answers each test sets.
#include <gtest/gtest.h>

#include "ui/game_controller.h"
#include "app/game_loader_controller.h"
#include "app/loader_scene.h"
#include "engine/platform/app.h"
#include "engine/ui/scene_transition.h"
#include "engine/ui/slider.h"
#include "tests/app/startup_fake_server.h"
#include "tests/app/startup_test_support.h"

namespace {

using game::LoaderLabelType;
using startuptest::FakeGameServer;
using startuptest::StartupHarness;

// Follows the start-up controller from the loader's first step to the login scene, with the
// server's answers held, failed or changed along the way. A test starts the harness, waits until
// the version check is over and then looks at the label, the slider, the panes and the play
// button. A compatible version starts two loops, one for health and one for the version, and later
// tests move time past their periods to see further passes. Game time is advanced with RunFor,
// while requests need real time, so most time jumps are followed by a wait on the server's request
// count.
constexpr const char* kUpToDate = "Your game is up to date!";
constexpr const char* kUpdateRequired = "Game update is required!";

engine::Color LabelColor(StartupHarness& h) { return h.Loader()->label->color(); }
std::string LabelText(StartupHarness& h) { return h.Loader()->label->text(); }

TEST(StartupController, LoaderShowsEachStepInOrder) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    game::GameSettings::Current().apiVersion = 1;
    // Holding both answers stops the loader at each step, so its label and slider can be read
    // without a race.
    server.Hold("/database/versions");
    server.Hold("/system/version");

    // The loader scene as registered, with a listener on the progress slider before it wakes.
    std::vector<float> progress;
    game::RegisterScenes(h.test.engine());
    // Registered again under the same name after RegisterScenes, so this builder with the listener
    // is the one the engine uses.
    h.test.engine().RegisterScene(game::GameController::LoaderSceneName, [&] {
        game::BuildLoaderScene();
        // Attached right after the build and before the first frame, so the very first progress
        // value is caught too.
        h.test.engine().Find("sliderObj")->GetComponent<engine::Slider>()->onValueChanged.AddListener(
            [&](float v) { progress.push_back(v); });
    });
    h.test.Step();

    // The request has arrived but its answer is held, so the loader stays at this step during the
    // checks below.
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/database/versions") == 1; }));
    EXPECT_EQ(LabelText(h), "Loading items...");
    EXPECT_EQ(LabelColor(h), h.Loader()->colorNormal);
    EXPECT_EQ(h.Loader()->slider->value(), 20);
    EXPECT_TRUE(h.Shown("sliderObj"));
    EXPECT_FALSE(h.Shown("playBtn"));
    // The first number is the local version and the second the server's, which is still 0 here;
    // after the check the text becomes v1-1.
    EXPECT_EQ(h.Text("apiVersionText"), "v1-0");

    server.Release("/database/versions");
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/system/version") == 1; }));
    EXPECT_EQ(LabelText(h), "Checking version...");
    EXPECT_EQ(h.Loader()->slider->value(), 50);
    EXPECT_FALSE(h.Shown("playBtn"));
    // The content came before the version check.
    EXPECT_EQ(server.Count("/static/spells.json"), 1);

    server.Release("/system/version");
    ASSERT_TRUE(h.RunUntilChecked());
    EXPECT_TRUE(h.Shown("playBtn"));
    EXPECT_FALSE(h.Shown("sliderObj"));
    EXPECT_FALSE(h.Shown("maintenancePane"));
    EXPECT_EQ(LabelText(h), kUpToDate);
    EXPECT_EQ(LabelColor(h), h.Loader()->colorPositive);
    EXPECT_EQ(h.Text("apiVersionText"), "v1-1");
    // The value 5 passes before the first held request, so only the listener can show it. The
    // exact list also proves that no step sets the slider twice to a new value.
    EXPECT_EQ(progress, (std::vector<float>{5, 20, 50}));
    EXPECT_FALSE(h.Controller()->isChecking);
}

TEST(StartupController, CompatibleWithTheServersVersionOrItsNext) {
    struct Case {
        int local, api, next;
        bool compatible;
        const char* versionText;
    };
    // The local version must equal either the server's current or its next one. 7 against 8 and 7
    // passes through the next, 7 against 7 and 3 through the current; 7 against 8 and 9, or 6 and
    // 6, matches neither.
    const std::vector<Case> cases = {
        {7, 8, 7, true, "v7-8"},
        {7, 7, 3, true, "v7-7"},
        {7, 8, 9, false, "v7-8"},
        {7, 6, 6, false, "v7-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.versionText + std::string(c.compatible ? " compatible" : " incompatible"));
        FakeGameServer server;
        StartupHarness h(server.BaseUrl());
        game::GameSettings::Current().apiVersion = c.local;
        server.SetSystemVersion(c.api, c.next, false);
        h.Start();
        ASSERT_TRUE(h.RunUntilChecked());

        // The button appears in both outcomes; with an update required, Play leads to the store
        // question instead of the login.
        EXPECT_TRUE(h.Shown("playBtn"));
        EXPECT_EQ(h.Text("apiVersionText"), c.versionText);
        EXPECT_EQ(LabelText(h), c.compatible ? kUpToDate : kUpdateRequired);
        EXPECT_EQ(LabelColor(h), c.compatible ? h.Loader()->colorPositive : h.Loader()->colorNegative);
        EXPECT_EQ(h.Controller()->updateIsRequired, !c.compatible);
        EXPECT_EQ(h.Controller()->checkVersionCoroutine.IsRunning(), c.compatible);

        if (c.compatible) {
            // Both loops take their first pass at once, then every 20 s and 60 s.
            EXPECT_TRUE(h.RunUntilReal([&] {
                // Two version requests are expected: the start-up check itself and the loop's
                // immediate first pass.
                return server.Count("/system/healthcheck") == 1 && server.Count("/system/version") == 2;
            }));
            // Just past the 20 s health period. The 40 s below bring the total to 60.5 s, just
            // past the version loop's 60 s.
            h.test.RunFor(20.5f);
            EXPECT_TRUE(h.RunUntilReal([&] { return server.Count("/system/healthcheck") == 2; }));
            h.test.RunFor(40);
            EXPECT_TRUE(h.RunUntilReal([&] { return server.Count("/system/version") == 3; }));
        } else {
            // Longer than both periods, so a loop started by mistake would have sent a request by
            // now.
            h.test.RunFor(61);
            // The condition is never true, so this simply spends 0.2 s and lets a stray request
            // reach the server before the counts are read.
            h.RunUntilReal([] { return false; }, 0.2);
            EXPECT_EQ(server.Count("/system/healthcheck"), 0);
            EXPECT_EQ(server.Count("/system/version"), 1);
        }
    }
}

TEST(StartupController, PlayOnAnUpToDateClientLoadsTheLoginScene) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());

    ASSERT_TRUE(h.ui.Tap("playBtn")) << h.ui.Dump();
    ASSERT_TRUE(h.test.RunUntil([&] { return h.Scene() == "AccountLoginScene"; }, 5));
    // The start-up object and its loops stay.
    ASSERT_NE(h.Controller(), nullptr);
    // The controller outlives the loader scene, so the version is still being checked after the
    // login scene has opened.
    EXPECT_TRUE(h.Controller()->checkVersionCoroutine.IsRunning());
}

TEST(StartupController, PlayWithAnUpdateRequiredOffersTheStorePage) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    game::GameSettings::Current().apiVersion = 1;
    game::GameSettings::Current().storePageUrl = "http://127.0.0.1:9/store";
    // Local version 1 matches neither 2 nor 3, so an update is required.
    server.SetSystemVersion(2, 3, false);
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());

    ASSERT_TRUE(h.ui.Tap("playBtn"));
    h.test.RunFor(0.5f);
    EXPECT_EQ(h.Text("confirmText"), "Game update is required. Redirect to Google Play now?");
    // Showing the question must not open the page yet; only the confirm tap does.
    EXPECT_TRUE(engine::App::OpenedUrls().empty());
    ASSERT_TRUE(h.ui.Tap("HandleConfirm")) << h.ui.Dump();
    h.test.RunFor(1);

    EXPECT_EQ(engine::App::OpenedUrls(), std::vector<std::string>{"http://127.0.0.1:9/store"});
    // Going to the store does not leave the loader scene.
    EXPECT_EQ(h.Scene(), "LoaderScene");
}

TEST(StartupController, PlayBeforeTheCheckHasAnsweredDoesNothing) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    server.Hold("/system/version");
    h.Start();
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/system/version") == 1; }));

    // Called directly because the button is still hidden while the check is open; the controller
    // itself must refuse.
    h.Controller()->HandlePlay();
    h.test.RunFor(2);
    EXPECT_EQ(h.Scene(), "LoaderScene");
    // Checked besides the scene name, because a transition under way would not have changed the
    // scene yet.
    EXPECT_FALSE(h.Controller()->sceneTransition->inProgress());

    server.Release("/system/version");
    ASSERT_TRUE(h.RunUntilChecked());
    // The same call works once the check has finished, so the early one left nothing blocked.
    h.Controller()->HandlePlay();
    EXPECT_TRUE(h.test.RunUntil([&] { return h.Scene() == "AccountLoginScene"; }, 5));
}

TEST(StartupController, MaintenanceFlagOpensThePaneAndStillFinishesTheCheck) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    server.SetSystemVersion(1, 1, true);
    h.Start();
    // Waits for both: the maintenance flag opens the pane, but the check still goes on to show the
    // play button.
    ASSERT_TRUE(h.test.RunUntilReal([&] { return h.Shown("maintenancePane") && h.Shown("playBtn"); }));

    EXPECT_EQ(LabelText(h), kUpToDate);
    EXPECT_FALSE(h.Controller()->isChecking);
    EXPECT_TRUE(h.Controller()->checkVersionCoroutine.IsRunning());
    EXPECT_TRUE(h.RunUntilReal([&] { return server.Count("/system/healthcheck") == 1; }));
}

TEST(StartupController, AFailedVersionCheckOpensTheMaintenancePaneAndLeavesPlayHidden) {
    struct Case {
        const char* name;
        bool reachable;
    };
    for (const Case& c : {Case{"server error", true}, Case{"nothing listening", false}}) {
        SCOPED_TRACE(c.name);
        FakeGameServer server;
        // The second case uses a closed port, so the connection itself fails; the first gets an
        // error answer from a running server.
        const std::string base =
            c.reachable ? server.BaseUrl() : "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
        StartupHarness h(base);
        server.Fail("/system/version");
        h.Start();
        ASSERT_TRUE(h.RunUntilChecked());

        EXPECT_TRUE(h.Shown("maintenancePane"));
        EXPECT_FALSE(h.Shown("playBtn"));
        EXPECT_TRUE(h.Shown("sliderObj"));
        // The slider and the label stay at the version step, since a failed check does not move
        // the loader on.
        EXPECT_EQ(h.Loader()->slider->value(), 50);
        EXPECT_EQ(LabelText(h), "Checking version...");
        // The check counts as unfinished after a failure, and the Play call below changes nothing.
        EXPECT_TRUE(h.Controller()->isChecking);

        h.Controller()->HandlePlay();
        // Longer than the health period: after a failed check no loop may be running.
        h.test.RunFor(21);
        h.RunUntilReal([] { return false; }, 0.2);
        EXPECT_EQ(h.Scene(), "LoaderScene");
        EXPECT_FALSE(h.Controller()->checkVersionCoroutine.IsRunning());
        EXPECT_EQ(server.Count("/system/healthcheck"), 0);
    }
}

TEST(StartupController, VersionLoopStopsAtAnIncompatibleVersionAndOpensTheUpdatePane) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    game::GameSettings::Current().apiVersion = 1;
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());
    // The start-up check and the loop's first pass are both done, so the next version request is
    // the one due after 60 s.
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/system/version") == 2; }));

    // A failed pass changes nothing.
    server.Fail("/system/version");
    h.test.RunFor(60.5f);
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/system/version") == 3; }));
    // Gives the failed answer time to be handled, so that the closed pane below is a result and
    // not merely early.
    h.RunUntilReal([] { return false; }, 0.2);
    EXPECT_FALSE(h.Shown("apiVersionUpdatePane"));
    EXPECT_TRUE(h.Controller()->checkVersionCoroutine.IsRunning());

    // The next pass sees 2 and 3 against the local 1, which ends the loop and opens the update
    // pane.
    server.SetSystemVersion(2, 3, false);
    h.test.RunFor(60);
    ASSERT_TRUE(h.RunUntilReal([&] { return h.Shown("apiVersionUpdatePane"); }));
    EXPECT_FALSE(h.Controller()->checkVersionCoroutine.IsRunning());
    const int passes = server.Count("/system/version");
    // More than two version periods, so a loop still alive would have raised the count.
    h.test.RunFor(130);
    h.RunUntilReal([] { return false; }, 0.2);
    EXPECT_EQ(server.Count("/system/version"), passes);
    // The health loop goes on.
    EXPECT_GE(server.Count("/system/healthcheck"), 8);
}

TEST(StartupController, HealthLoopOpensTheConnectionPaneAndRetryClosesIt) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    startuptest::LogCapture log;
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());
    ASSERT_TRUE(h.RunUntilReal([&] { return server.Count("/system/healthcheck") == 1; }));
    // Lets the good first answer be handled before the pane is checked; otherwise a pane opened by
    // mistake could be missed.
    h.RunUntilReal([] { return false; }, 0.2);
    EXPECT_FALSE(h.Shown("internetConnectionPane"));

    server.Fail("/system/healthcheck");
    h.test.RunFor(20.5f);
    ASSERT_TRUE(h.RunUntilReal([&] { return h.Shown("internetConnectionPane"); }));
    EXPECT_TRUE(log.Has("No server connection"));

    // Retry while the server still fails: the pane stays, with an error toast.
    uint64_t cursor = engine::ToastFeed::NextSeq();
    ASSERT_TRUE(h.ui.Tap("RetryConnection")) << h.ui.Dump();
    // The loader must be up straight after the tap, before the answer, and gone again once the
    // toast has come.
    EXPECT_TRUE(h.Shown("globalLoader"));
    ASSERT_TRUE(h.RunUntilReal([&] { return !h.ToastsSince(cursor).empty(); }));
    EXPECT_EQ(h.ToastsSince(cursor), std::vector<std::string>{"No server or internet connection!"});
    EXPECT_FALSE(h.Shown("globalLoader"));
    EXPECT_TRUE(h.Shown("internetConnectionPane"));

    // Replaces the failure with a healthy answer without maintenance, so the next retry closes the
    // pane.
    server.SetHealth(false);
    cursor = engine::ToastFeed::NextSeq();
    ASSERT_TRUE(h.ui.Tap("RetryConnection"));
    ASSERT_TRUE(h.RunUntilReal([&] { return !h.ToastsSince(cursor).empty(); }));
    EXPECT_EQ(h.ToastsSince(cursor), std::vector<std::string>{"Connected!"});
    EXPECT_FALSE(h.Shown("globalLoader"));
    EXPECT_FALSE(h.Shown("internetConnectionPane"));
}

TEST(StartupController, HealthCheckReportingMaintenanceOpensTheMaintenancePane) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());
    EXPECT_FALSE(h.Shown("maintenancePane"));

    // The server answers but reports maintenance, so the next pass must open the maintenance pane
    // and not the connection pane.
    server.SetHealth(true);
    h.test.RunFor(20.5f);
    EXPECT_TRUE(h.RunUntilReal([&] { return h.Shown("maintenancePane"); }));
    EXPECT_FALSE(h.Shown("internetConnectionPane"));
}

TEST(StartupController, AnErrorLoggedAnywherePostsOneReport) {
    FakeGameServer server;
    StartupHarness h(server.BaseUrl());
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());
    // Start-up itself must not have reported anything, or the count of one below would be
    // meaningless.
    ASSERT_TRUE(server.ErrorBodies().empty());

    // Logged before the error: if warnings were reported too, a second body would arrive and the
    // count would fail.
    engine::Log::Warning("only a warning");
    engine::Log::Error("Something broke");
    ASSERT_TRUE(h.RunUntilReal([&] { return !server.ErrorBodies().empty(); }));
    // The first report has arrived; this extra time lets a duplicate or the warning's report show
    // up before counting.
    h.test.RunFor(1);
    h.RunUntilReal([] { return false; }, 0.3);

    const auto bodies = server.ErrorBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("\"error\":\"Something broke\""), std::string::npos) << bodies[0];
}

}  // namespace
