#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"
#include "engine/ui/text.h"
#include "tests/support/shell_fixture.h"
#include "ui/toggle_box_widget.h"
#include "ui/toggle_group_widget.h"
#include "ui/translate_component.h"

namespace {

using game::GameLanguage;
using game::TranslationManager;
using shell_test::ShellTest;

class TranslationTest : public ShellTest {
protected:
    static std::vector<bool> CheckedBoxes(TranslationManager* m) {
        std::vector<bool> checked;
        for (auto& box : m->selectLanguageToggleGroup->Widgets()) checked.push_back(box->isSelected);
        return checked;
    }
    std::optional<nlohmann::json> MissingFile() const {
        auto text = engine::DataFolder::Current().ReadText(TranslationManager::MissingTranslationsFile);
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
};

TEST_F(TranslationTest, TheStoredCodeChoosesTheLanguageAndItsBoxAtStart) {
    struct Case {
        const char* stored;
        GameLanguage language;
        std::vector<bool> boxes;
        const char* areYouSure;
    };
    const std::vector<Case> cases = {
        {"", GameLanguage::English, {true, false, false}, "Are you sure?"},
        {"en", GameLanguage::English, {true, false, false}, "Are you sure?"},
        {"pl", GameLanguage::Polish, {false, true, false}, "Czy na pewno?"},
        {"br", GameLanguage::Portuguese, {false, false, true}, "Tem certeza?"},
        {"PL", GameLanguage::English, {true, false, false}, "Are you sure?"},
        {"p", GameLanguage::English, {true, false, false}, "Are you sure?"},
        {"de", GameLanguage::English, {true, false, false}, "Are you sure?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        if (auto* previous = TranslationManager::Instance()) engine::Destroy(previous->gameObject());
        te.Step();
        engine::Settings::SetString(TranslationManager::LanguageSettingKey, c.stored);
        auto* m = engine::Instantiate(game::TranslationManagerPrefab)->GetComponent<TranslationManager>();
        te.Step();
        ASSERT_EQ(TranslationManager::Instance(), m);
        EXPECT_EQ(m->gameLanguage, c.language);
        EXPECT_EQ(CheckedBoxes(m), c.boxes);
        EXPECT_EQ(TranslationManager::Translate("Are you sure?"), c.areYouSure);
    }
}

TEST_F(TranslationTest, KnownUnknownNumberBuiltAndNullTexts) {
    AddTranslationManager("pl");
    EXPECT_EQ(TranslationManager::Translate("Not enough Soul Points!"), "Za mało punktów duszy!");
    EXPECT_EQ(TranslationManager::Translate("Nothing like this"), "Nothing like this");
    // Callers translate the fixed piece and put the number in afterwards ...
    EXPECT_EQ(fmt::format(fmt::runtime(TranslationManager::Translate("-{0} gold.")), 150), "-150 złota.");
    // ... a text built with its number first is looked up in that form and stays English.
    EXPECT_EQ(TranslationManager::Translate(fmt::format("-{0} gold.", 150)), "-150 gold.");
    EXPECT_EQ(TranslationManager::Translate(static_cast<const char*>(nullptr)), "");
    // Lookups are exact.
    EXPECT_EQ(TranslationManager::Translate("are you sure?"), "are you sure?");
    EXPECT_EQ(TranslationManager::Translate("Are you sure? "), "Are you sure? ");
}

TEST_F(TranslationTest, WithoutAManagerTextsStayEnglish) {
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
    EXPECT_EQ(TranslationManager::Translate(static_cast<const char*>(nullptr)), "");
}

TEST_F(TranslationTest, ChangingTheLanguageStoresTheCodeWhateverItIsAndAppliesKnownOnes) {
    auto* m = AddTranslationManager("");
    m->HandleChangeLanguage("br");
    EXPECT_EQ(engine::Settings::GetString("game_lang"), "br");
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Tem certeza?");

    m->HandleChangeLanguage("de");
    EXPECT_EQ(engine::Settings::GetString("game_lang"), "de");
    EXPECT_EQ(m->gameLanguage, GameLanguage::Portuguese);
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Tem certeza?");

    m->HandleChangeLanguage("en");
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
    EXPECT_TRUE(m->translations.empty());
}

TEST_F(TranslationTest, TappingALanguageBoxChecksItAndChangesTheLanguage) {
    auto* m = AddTranslationManager("");
    ASSERT_TRUE(ui.Tap("HandleChangeLanguage", 2));
    EXPECT_EQ(engine::Settings::GetString("game_lang"), "pl");
    EXPECT_EQ(m->gameLanguage, GameLanguage::Polish);
    EXPECT_EQ(CheckedBoxes(m), (std::vector<bool>{false, true, false}));
}

TEST_F(TranslationTest, InitTranslatesUntilTheManagerStartsAndAppliesTheStoredChoice) {
    auto* m = engine::Instantiate(game::TranslationManagerPrefab)->GetComponent<TranslationManager>();
    m->Init(GameLanguage::Polish);  // the start-up controller's wake, before the manager starts
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Czy na pewno?");
    te.Step();
    EXPECT_EQ(m->gameLanguage, GameLanguage::English);
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
}

TEST_F(TranslationTest, AMissingDictionaryIsLoggedAndTheLastOneKept) {
    auto* m = AddTranslationManager("pl");
    std::vector<std::string> errors;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    engine::Resources::SetRoot(te.dataFolder());  // no dictionaries there
    m->HandleChangeLanguage("br");
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(errors, std::vector<std::string>{"Cannot load translations file."});
    EXPECT_EQ(m->gameLanguage, GameLanguage::Portuguese);
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Czy na pewno?");
}

TEST_F(TranslationTest, ADevelopmentBuildListsEachMissingTextOnceAndAReleaseBuildWritesNothing) {
    AddTranslationManager("pl");
    TranslationManager::Translate("Missing one");
    EXPECT_FALSE(MissingFile());

    shell.dev = true;
    TranslationManager::Translate("Missing one");
    TranslationManager::Translate("Missing two");
    TranslationManager::Translate("Missing one");
    TranslationManager::Translate("Are you sure?");  // known: not listed
    auto file = MissingFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, (nlohmann::json{{"Missing one", ""}, {"Missing two", ""}}));
}

TEST_F(TranslationTest, AnUnreadableMissingListIsLeftAlone) {
    AddTranslationManager("pl");
    shell.dev = true;
    engine::DataFolder::Current().WriteText(TranslationManager::MissingTranslationsFile, "not json {");
    TranslationManager::Translate("Missing one");
    EXPECT_EQ(*engine::DataFolder::Current().ReadText(TranslationManager::MissingTranslationsFile), "not json {");

    engine::DataFolder::Current().WriteText(TranslationManager::MissingTranslationsFile, "");
    TranslationManager::Translate("Missing one");
    EXPECT_EQ(*MissingFile(), (nlohmann::json{{"Missing one", ""}}));
}

TEST_F(TranslationTest, ASceneLabelIsTranslatedOnceWhenItStartsAndOnlyWithAManager) {
    auto* early = game::AddTranslatedText(engine::GameObject::Create("early"), "Tap to start");
    te.Step();
    EXPECT_EQ(early->text(), "Tap to start");

    auto* m = AddTranslationManager("pl");
    auto* label = game::AddTranslatedText(engine::GameObject::Create("label"), "Tap to start");
    te.Step();
    EXPECT_EQ(label->text(), "Dotknij, aby zacząć");
    m->HandleChangeLanguage("en");
    te.Step();
    EXPECT_EQ(label->text(), "Dotknij, aby zacząć");
}

}  // namespace
