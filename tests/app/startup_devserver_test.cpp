// The start-up against the stand-in game server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "ui/game_controller.h"
#include "tests/app/startup_test_support.h"
#include "tests/support/devserver_fixture.h"

namespace {

using startuptest::StartupHarness;
using testsupport::DevServer;

// Posts the body to the server's own test route and needs a 200 back. An ASSERT inside a helper
// leaves just the helper, so the calling test records the failure but runs on.
void SetSystem(const DevServer& server, const std::string& body) {
    httplib::Client client("127.0.0.1", server.Port());
    auto reply = client.Post("/test/system", body, "application/json");
    ASSERT_TRUE(reply && reply->status == 200);
}

TEST(StartupDevServer, DownloadsTheContentLoadsTheDatabasesAndShowsPlay) {
    DevServer server;
    StartupHarness h(server.BaseUrl());
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());

    EXPECT_TRUE(h.Shown("playBtn"));
    EXPECT_FALSE(h.Shown("maintenancePane"));
    for (const char* file : {"items.json", "server-item-prices.json", "monsters.json", "spells.json"})
        EXPECT_TRUE(std::filesystem::exists(h.test.dataFolder() / file)) << file;
    // Each database reports ready a moment after it has loaded.
    EXPECT_TRUE(h.test.RunUntil([&] { return h.Controller()->CanLoadGame(); }, 1));
}

TEST(StartupDevServer, HealthLoopNoticesTheServerGoneAndRetrySucceedsOnceItIsBack) {
    DevServer server;
    StartupHarness h(server.BaseUrl());
    h.Start();
    ASSERT_TRUE(h.RunUntilChecked());
    ASSERT_TRUE(h.Shown("playBtn"));

    server.Stop();
    h.test.RunFor(21);
    // The lost connection shows itself through a real socket, so the pane is polled for in real
    // time after the engine has been run on.
    ASSERT_TRUE(h.RunUntilReal([&] { return h.Shown("internetConnectionPane"); }));

    server.Restart();
    // The cursor is taken before the tap, so toasts raised during the outage are left out and the
    // exact comparison with a single "Connected!" covers the retry alone.
    const uint64_t cursor = engine::ToastFeed::NextSeq();
    ASSERT_TRUE(h.ui.Tap("RetryConnection")) << h.ui.Dump();
    ASSERT_TRUE(h.RunUntilReal([&] { return !h.ToastsSince(cursor).empty(); }));
    EXPECT_EQ(h.ToastsSince(cursor), std::vector<std::string>{"Connected!"});
    EXPECT_FALSE(h.Shown("internetConnectionPane"));
    EXPECT_TRUE(h.Shown("playBtn"));
}

TEST(StartupDevServer, ServerInMaintenanceOpensTheMaintenancePane) {
    DevServer server;
    // Maintenance is switched on before the harness starts, so the very first check already meets
    // it.
    SetSystem(server, R"({"isMaintenance":true})");
    StartupHarness h(server.BaseUrl());
    h.Start();
    // Both objects are awaited in one condition: maintenance opens its pane but does not take the
    // play button away.
    ASSERT_TRUE(h.RunUntilReal([&] { return h.Shown("maintenancePane") && h.Shown("playBtn"); }));
}

}  // namespace
