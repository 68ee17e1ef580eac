#include "app/account_login_manager.h"
#include "app/account_manager.h"
#include "app/character_create_controller.h"
#include "app/connection_check_pane.h"
#include "app/game_controller_prefab.h"
#include "app/game_loader_controller.h"
#include "app/popup_controller_prefab.h"
#include "app/ui_controller_prefab.h"
#include "engine/platform/resources.h"
#include "model/editor_content.h"
#include "engine/testing/test_engine.h"
#include "tests/support/shipped_resources.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/translate_component.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <string>

namespace {

// Every text the shell and the account screens show through a translated label, read before
// any of them starts (starting translates them in place), and the content texts those screens
// translate: class descriptions, guild descriptions. Class names show by their own names.
std::set<std::string> ScreenTexts() {
    auto* root = engine::GameObject::Create("root", nullptr, false);
    game::NotificationsWithConnectionCheckPrefab(root);
    game::UiControllerPrefab(root);
    game::PopupControllerPrefab(root);
    game::GameControllerPrefab(root);
    game::GameLoaderControllerPrefab(root);
    game::AccountLoginManagerPrefab(root);
    game::AccountManagerPrefab(root);
    const auto content = game::EditorContent::Current();
    game::CharacterCreateControllerPrefab(root, nullptr, content->classPreviewGear);
    std::set<std::string> texts;
    for (auto* t : root->GetComponentsInChildren<game::TranslateComponent>(true))
        if (t->label) texts.insert(t->label->text());
    texts.insert(game::UiController::LevelCapText);
    for (const auto& c : content->characterClasses) texts.insert(c->description);
    for (const auto& guild : content->assets.guildAssets) texts.insert(guild.guildDesc);
    return texts;
}

// The placeholders of a text: a translation must fill the same ones its English text does.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[^{}]*\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(ShippedTranslations, BothDictionariesTranslateEveryTextTheScreensShowWithTheSamePlaceholders) {
    engine::testing::TestEngine te;
    engine::Resources::SetRoot(testsupport::ShippedResources());
    const auto texts = ScreenTexts();
    ASSERT_GE(texts.size(), 30u);
    for (const char* path : {"Translations/pl", "Translations/br"}) {
        SCOPED_TRACE(path);
        auto text = engine::Resources::LoadText(path);
        ASSERT_TRUE(text);
        auto dictionary = nlohmann::json::parse(*text);
        ASSERT_TRUE(dictionary.is_object());
        for (auto& [key, value] : dictionary.items()) {
            ASSERT_TRUE(value.is_string()) << key;
            EXPECT_FALSE(value.get<std::string>().empty()) << key;
            EXPECT_EQ(Placeholders(value.get<std::string>()), Placeholders(key)) << key;
        }
        for (const auto& t : texts) EXPECT_TRUE(dictionary.contains(t)) << t;
    }
}

}  // namespace
