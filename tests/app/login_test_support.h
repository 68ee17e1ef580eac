#pragma once
// What the account, character and main-interface screen tests share: a test engine talking to
// the in-process stand-in server, a bare start-up object (scene changes, ban check), and the
// toasts and the global loader as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/game_controller.h"
#include "net/game_settings.h"
#include "engine/core/engine.h"
#include "engine/core/io_source.h"
#include "engine/frontend/ui_driver.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/testing/test_engine.h"
#include "engine/json/json.h"
#include "engine/ui/toast_feed.h"
#include "model/player_account.h"
#include "model/player_character.h"
#include "tests/app/login_fake_server.h"
#include "tests/support/shipped_resources.h"
#include "ui/notifications_controller.h"
#include "ui/translation_manager.h"

namespace logintest {

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() : savedSettings(game::GameSettings::Current()) {
        auto& settings = game::GameSettings::Current();
        settings.USE_PROD_API = false;
        settings.devApiBaseUrl = server.BaseUrl();
        game::PlayerAccount::SetInstance(nullptr);
        game::PlayerCharacter::SetInstance(nullptr);
        toastCursor = engine::ToastFeed::NextSeq();
        for (const char* scene : {"AccountLoginScene", "AccountManagerScene", "CreateCharacterScene",
                                  "MainInterfaceScene"}) {
            te.engine().RegisterScene(scene, [] {});
        }
        server.Ok("POST /account/has-ban", R"({"hasBan":false})");
        server.Ok("POST /system/error", "null");
        controller = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
    }
    ~ScreenTest() override {
        // Requests still in flight (error reports, saves nobody awaits) end against this test's
        // server, not the next test's.
        te.RunUntilReal([] { return engine::IoInFlight() == 0; }, 10.0);
        game::GameSettings::Current() = savedSettings;
        game::PlayerAccount::SetInstance(nullptr);
        game::PlayerCharacter::SetInstance(nullptr);
        engine::Resources::SetRoot(testsupport::ShippedResources());
    }

    // A started translation manager in the stored language `code`, with the small dictionaries
    // of tests/app/resources, in a development build (which lists what they lack).
    game::TranslationManager* UseLanguage(const std::string& code) {
        engine::Resources::SetRoot(std::string(TEST_SOURCE_DIR) + "/app/resources");
        game::GameSettings::Current().IS_DEV = true;
        engine::Settings::SetString(game::TranslationManager::LanguageSettingKey, code);
        auto* manager = engine::Instantiate(game::TranslationManagerPrefab)->GetComponent<game::TranslationManager>();
        te.Step();
        return manager;
    }
    // The texts a development build listed as missing from the dictionary.
    static std::vector<std::string> MissingTranslations() {
        std::vector<std::string> texts;
        auto file = engine::DataFolder::Current().ReadText(game::TranslationManager::MissingTranslationsFile);
        if (!file) return texts;
        const auto listed = engine::json::Json::parse(*file);
        for (auto& [text, value] : listed.items()) texts.push_back(text);
        return texts;
    }

    // A signed-in account, as a login leaves it.
    void SignIn(const std::string& accountId) {
        auto account = std::make_shared<game::PlayerAccount>();
        account->id = accountId;
        account->login = "player";
        game::PlayerAccount::SetInstance(account);
    }

    // Steps until `done`, giving the in-process server time to answer.
    bool RunUntil(const std::function<bool()>& done) { return te.RunUntilReal(done, 15.0); }
    // Steps until no request is in flight and nothing is left to resume.
    void Settle() {
        ASSERT_TRUE(te.RunUntilReal([] { return engine::IoInFlight() == 0 && engine::MainThreadQueueEmpty(); }, 15.0));
        te.Step();
    }

    std::vector<engine::Toast> Toasts() const { return engine::ToastFeed::Since(toastCursor); }
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        for (const auto& t : Toasts()) texts.push_back(t.text);
        return texts;
    }
    bool LoaderShown() const {
        auto* notifications = game::NotificationsController::Instance();
        auto* loader = notifications ? notifications->globalLoader.get() : nullptr;
        return loader && loader->activeSelf();
    }
    std::string Scene() { return te.engine().ActiveSceneName(); }

    game::GameSettings savedSettings;
    FakeServer server;
    engine::testing::TestEngine te;
    engine::UiDriver ui{te.engine()};
    game::GameController* controller = nullptr;
    uint64_t toastCursor = 0;
};

}  // namespace logintest
