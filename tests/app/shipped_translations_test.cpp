#include "app/popup_controller_prefab.h"
#include "app/ui_controller_prefab.h"
#include "engine/platform/resources.h"
#include "engine/testing/test_engine.h"
#include "tests/support/shipped_resources.h"
#include "ui/notifications_controller.h"
#include "ui/popup_controller.h"
#include "ui/translate_component.h"
#include "ui/ui_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

// Every text the shell's own prefabs show through a translated label, read before any of them
// starts (starting translates them in place).
std::set<std::string> ShellTexts() {
    auto* root = engine::GameObject::Create("root", nullptr, false);
    game::NotificationsControllerPrefab(root);
    game::UiControllerPrefab(root);
    game::PopupControllerPrefab(root);
    std::set<std::string> texts;
    for (auto* t : root->GetComponentsInChildren<game::TranslateComponent>(true))
        if (t->label) texts.insert(t->label->text());
    texts.insert(game::UiController::LevelCapText);
    return texts;
}

TEST(ShippedTranslations, BothDictionariesTranslateEveryTextTheShellShows) {
    engine::testing::TestEngine te;
    engine::Resources::SetRoot(testsupport::ShippedResources());
    const auto texts = ShellTexts();
    ASSERT_GE(texts.size(), 10u);
    for (const char* path : {"Translations/pl", "Translations/br"}) {
        SCOPED_TRACE(path);
        auto text = engine::Resources::LoadText(path);
        ASSERT_TRUE(text);
        auto dictionary = nlohmann::json::parse(*text);
        ASSERT_TRUE(dictionary.is_object());
        for (auto& [key, value] : dictionary.items()) {
            EXPECT_TRUE(value.is_string()) << key;
            EXPECT_FALSE(value.get<std::string>().empty()) << key;
        }
        for (const auto& t : texts) EXPECT_TRUE(dictionary.contains(t)) << t;
    }
}

}  // namespace
