#pragma once
// Runs the client's start-up on a test engine against a server chosen by the test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/game_controller.h"
#include "app/game_loader_controller.h"
#include "net/game_settings.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/frontend/ui_driver.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/toast_feed.h"
#include "engine/testing/log_capture.h"

namespace startuptest {

// The start-up settings are process-wide; each test gets them back as they were.
class ScopedSettings {
public:
    ScopedSettings() : saved_(game::GameSettings::Current()) {}
    ~ScopedSettings() { game::GameSettings::Current() = saved_; }

private:
    game::GameSettings saved_;
};

using LogCapture = engine::testing::LogCapture;

// The client against `baseUrl`: the scenes registered and the loader scene loaded.
class StartupHarness {
public:
    explicit StartupHarness(const std::string& baseUrl) {
        game::GameSettings::Current().devApiBaseUrl = baseUrl;
        game::GameSettings::Current().USE_PROD_API = false;
    }

    void Start() {
        game::RegisterScenes(test.engine());
        test.Step();
    }

    game::GameController* Controller() const { return game::GameController::Instance(); }
    game::GameLoaderController* Loader() const {
        auto* c = Controller();
        return c ? c->gameLoaderController.get() : nullptr;
    }
    std::string Scene() { return test.engine().ActiveSceneName(); }
    bool Shown(const std::string& name) const { return ui.IsShown(name); }
    std::string Text(const std::string& name) const { return ui.Text(name); }

    // Until the start-up check has shown Play or given up (the maintenance pane).
    bool RunUntilChecked() {
        return test.RunUntilReal([&] { return Shown("playBtn") || Shown("maintenancePane"); });
    }
    bool RunUntilReal(const std::function<bool()>& done, double seconds = 10) { return test.RunUntilReal(done, seconds); }

    std::vector<std::string> ToastsSince(uint64_t cursor) const {
        std::vector<std::string> out;
        for (const auto& t : engine::ToastFeed::Since(cursor)) out.push_back(t.text);
        return out;
    }

    ScopedSettings settings;
    engine::testing::TestEngine test;
    engine::UiDriver ui{test.engine()};
};

}  // namespace startuptest
