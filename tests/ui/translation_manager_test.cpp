/*
 * Exercises the path from a stored language code to a loaded dictionary, then to looked-up texts
 * and labels that follow a change of language. Lookups are static calls on TranslationManager,
 * while a change goes through HandleChangeLanguage on the live instance, so the usual pattern is
 * to start a manager with a stored code and then ask the static side. The settings, the resource
 * root, the data folder and the dev flag are shared state, and each has to be set before the call
 * that reads it. A manager takes up the stored code when it starts, which needs an engine step
 * after it is instantiated.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/testing/log_capture.h"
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
    // Reads the boxes in the order of the toggle group, which the tests expect to be English,
    // Polish, Portuguese: {false, true, false} means that Polish is checked.
    static std::vector<bool> CheckedBoxes(TranslationManager* m) {
        std::vector<bool> checked;
        for (auto& box : m->selectLanguageToggleGroup->Widgets()) checked.push_back(box->isSelected);
        return checked;
    }
    // An absent file gives nullopt, so a test can tell "nothing written" from "an empty list
    // written". Text that is not JSON makes parse throw, so tests with a damaged file read the raw
    // text instead.
    std::optional<nlohmann::json> MissingFile() const {
        auto text = engine::DataFolder::Current().ReadText(TranslationManager::MissingTranslationsFile);
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
};

// Codes must match exactly: "PL" differs in case, "p" is only a prefix and "de" is unknown, and
// all three start in English just as an empty code does. This differs from a change at run time,
// where an unknown code leaves the current language in place.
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
        // The manager of the previous case has to be gone before the next one is made, otherwise
        // the Instance check below could meet the old one. On the first pass there may be nothing
        // to destroy.
        if (auto* previous = TranslationManager::Instance()) engine::Destroy(previous->gameObject());
        te.Step();
        // The code is stored before the manager is created and stepped, because it is read at the
        // manager's start.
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
    // A text without an entry comes back unchanged, so a gap in the dictionary shows English on
    // screen and not a blank.
    EXPECT_EQ(TranslationManager::Translate("Nothing like this"), "Nothing like this");
    // Callers translate the fixed piece and put the number in afterwards ...
    EXPECT_EQ(fmt::format(fmt::runtime(TranslationManager::Translate("-{0} gold.")), 150), "-150 złota.");
    // ... a text built with its number first is looked up in that form and stays English.
    EXPECT_EQ(TranslationManager::Translate(fmt::format("-{0} gold.", 150)), "-150 gold.");
    // A null text gives an empty string, which callers can use without a check of their own.
    EXPECT_EQ(TranslationManager::Translate(static_cast<const char*>(nullptr)), "");
    // Lookups are exact.
    EXPECT_EQ(TranslationManager::Translate("are you sure?"), "are you sure?");
    // One trailing space is enough to miss the entry, since the text is not trimmed before the
    // lookup.
    EXPECT_EQ(TranslationManager::Translate("Are you sure? "), "Are you sure? ");
}

// The dictionary key is the pattern with its placeholders still in it, so "-{0} gold." is found
// first and 150 is put in afterwards. If the translated pattern cannot be filled with the given
// arguments, the English one is filled in its place, and the caller still gets a usable text.
TEST_F(TranslationTest, APatternIsTranslatedThenFilledAndAnUnfittingTranslationFallsBackToEnglish) {
    AddTranslationManager("pl");
    engine::testing::LogCapture log;
    EXPECT_EQ(TranslationManager::TranslateFormat("-{0} gold.", 150), "-150 złota.");
    EXPECT_EQ(TranslationManager::TranslateFormat("{0} of {1}", 3, "Thorn"), "3 z Thorn");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // The translation names a placeholder the caller does not fill.
    EXPECT_EQ(TranslationManager::TranslateFormat("{0} lost", 7), "7 lost");
    // The count was 0 after the two fitting patterns, so this one warning belongs to the fallback
    // alone.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

// Translate is static and must work with no instance, for example for a screen that asks for a
// text before the manager exists.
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
    // From here the stored code and the running language differ: the setting says "de" while
    // Portuguese stays in use. A manager that starts with "de" stored comes up in English.
    EXPECT_EQ(engine::Settings::GetString("game_lang"), "de");
    EXPECT_EQ(m->gameLanguage, GameLanguage::Portuguese);
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Tem certeza?");

    m->HandleChangeLanguage("en");
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
    // English works with an empty dictionary: the source texts are English already, so each lookup
    // misses and returns its argument. The Portuguese entries must be dropped for that to hold.
    EXPECT_TRUE(m->translations.empty());
}

// One tap has to do three things together: store the code, switch the language and move the check
// mark. The English box, checked at the start, must lose its mark.
TEST_F(TranslationTest, TappingALanguageBoxChecksItAndChangesTheLanguage) {
    auto* m = AddTranslationManager("");
    ASSERT_TRUE(ui.Tap("HandleChangeLanguage", 2));
    EXPECT_EQ(engine::Settings::GetString("game_lang"), "pl");
    EXPECT_EQ(m->gameLanguage, GameLanguage::Polish);
    EXPECT_EQ(CheckedBoxes(m), (std::vector<bool>{false, true, false}));
}

TEST_F(TranslationTest, InitTranslatesUntilTheManagerStartsAndAppliesTheStoredChoice) {
    auto* m = engine::Instantiate(game::TranslationManagerPrefab)->GetComponent<TranslationManager>();
    // Init takes effect at once, without a step, so texts asked for between wake and start are
    // already translated.
    m->Init(GameLanguage::Polish);  // the start-up controller's wake, before the manager starts
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Czy na pewno?");
    te.Step();
    // The start reads the stored choice again and overrides what Init was given. This test stores
    // no code, so Polish gives way to English.
    EXPECT_EQ(m->gameLanguage, GameLanguage::English);
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
}

TEST_F(TranslationTest, AMissingDictionaryIsLoggedAndTheLastOneKept) {
    auto* m = AddTranslationManager("pl");
    std::vector<std::string> errors;
    // The callback holds a reference to the local errors vector, so it has to be unsubscribed
    // before the test returns.
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error) errors.push_back(e.message);
    });
    // The root is moved only after the Polish dictionary has been loaded, so the failure hits the
    // later change and there is a dictionary to keep.
    engine::Resources::SetRoot(te.dataFolder());  // no dictionaries there
    m->HandleChangeLanguage("br");
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(errors, std::vector<std::string>{"Cannot load translations file."});
    // The language moves on although its dictionary could not be loaded, so gameLanguage says
    // Portuguese while lookups still answer in Polish. Code that reads gameLanguage cannot take it
    // as proof of which dictionary is loaded.
    EXPECT_EQ(m->gameLanguage, GameLanguage::Portuguese);
    EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Czy na pewno?");
}

// A file that is present but unusable is handled differently from an absent one: it gives a
// warning and not an error, and the language becomes English instead of keeping the old
// dictionary.
TEST_F(TranslationTest, AnUnreadableDictionaryIsLoggedAndItsLanguageFallsBackToEnglish) {
    // A good Polish dictionary beside a bad Portuguese one.
    const auto root = te.dataFolder() / "resources";
    std::filesystem::create_directories(root / "Translations");
    std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/ui/resources/Translations/pl.json",
                               root / "Translations" / "pl.json");
    engine::Resources::SetRoot(root);
    struct Case {
        const char* what;
        std::string content;
    };
    // One bad entry spoils the whole file: in "numbers" the first pair is fine, yet it is not used
    // because "Level" holds 5 and not a string. The "binary" content passes its length of 12
    // explicitly, since a string built from the bare literal would end at the first zero byte.
    for (const Case& c : {Case{"malformed", R"({"Are you sure?": "Tem cer)"},
                          Case{"numbers", R"({"Are you sure?": "Tem certeza?", "Level": 5})"},
                          Case{"not an object", R"(["Tem certeza?"])"},
                          Case{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)}}) {
        SCOPED_TRACE(c.what);
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the manager reads it. Binary mode keeps the bytes exactly as given, and opening
        // the file replaces the content of the previous case.
        std::ofstream(root / "Translations" / "br.json", std::ios::binary) << c.content;
        if (auto* previous = TranslationManager::Instance()) engine::Destroy(previous->gameObject());
        te.Step();
        // Each case starts again from a working Polish dictionary. The English text seen later
        // therefore comes from the fallback and not from a manager that had nothing loaded.
        auto* m = AddTranslationManager("pl");
        ASSERT_EQ(TranslationManager::Translate("Are you sure?"), "Czy na pewno?");
        // Dev mode is on during the lookups below, because only then could a miss be written to
        // the list. The fallback to English must not record its untranslated texts as missing.
        shell.dev = true;  // and the to-do list of translators stays as it was

        engine::testing::LogCapture log;
        EXPECT_NO_THROW(m->HandleChangeLanguage("br"));
        EXPECT_EQ(m->gameLanguage, GameLanguage::English);
        EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
        // The start-up controller's wake reads the dictionary the same way.
        EXPECT_NO_THROW(m->Init(GameLanguage::Portuguese));
        EXPECT_EQ(TranslationManager::Translate("Are you sure?"), "Are you sure?");
        // One warning comes from HandleChangeLanguage and one from Init, so each failed read is
        // reported once.
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_FALSE(MissingFile());
        // The next case sets up its manager with the flag off, as the first one did.
        shell.dev = false;
    }
}

TEST_F(TranslationTest, ADevelopmentBuildListsEachMissingTextOnceAndAReleaseBuildWritesNothing) {
    AddTranslationManager("pl");
    TranslationManager::Translate("Missing one");
    // The lookup above missed with the dev flag off, so no file may appear.
    EXPECT_FALSE(MissingFile());

    shell.dev = true;
    TranslationManager::Translate("Missing one");
    TranslationManager::Translate("Missing two");
    // The repeated text must not add a second entry or disturb the one after it. Three misses of
    // two different texts leave two entries.
    TranslationManager::Translate("Missing one");
    TranslationManager::Translate("Are you sure?");  // known: not listed
    auto file = MissingFile();
    ASSERT_TRUE(file);
    // The list is an object with the English text as key and an empty value, the same shape as a
    // dictionary, ready to be filled in.
    EXPECT_EQ(*file, (nlohmann::json{{"Missing one", ""}, {"Missing two", ""}}));
}

// A list that cannot be parsed may hold a translator's work with a slip in it, so it must not be
// overwritten. An empty file has nothing to lose and is treated as a new list.
TEST_F(TranslationTest, AnUnreadableMissingListIsLeftAlone) {
    AddTranslationManager("pl");
    shell.dev = true;
    engine::DataFolder::Current().WriteText(TranslationManager::MissingTranslationsFile, "not json {");
    TranslationManager::Translate("Missing one");
    // The raw text is compared because MissingFile would throw on it.
    EXPECT_EQ(*engine::DataFolder::Current().ReadText(TranslationManager::MissingTranslationsFile), "not json {");

    engine::DataFolder::Current().WriteText(TranslationManager::MissingTranslationsFile, "");
    // The same text is asked for again on purpose: the earlier attempt could not be recorded, and
    // that must not stop it from being listed now.
    TranslationManager::Translate("Missing one");
    EXPECT_EQ(*MissingFile(), (nlohmann::json{{"Missing one", ""}}));
}

TEST_F(TranslationTest, ASceneLabelIsTranslatedWhenItStartsAndAgainWhenALanguageIsChosen) {
    auto* m = AddTranslationManager("pl");
    auto* label = game::AddTranslatedText(engine::GameObject::Create("label"), "Tap to start");
    // A label of a pane that is hidden when the language changes shows the new one when shown.
    auto* pane = engine::GameObject::Create("pane");
    auto* hidden = game::AddTranslatedText(engine::GameObject::Create("text", pane), "Tap to start");
    // The labels translate themselves when they start, so this step has to come before the first
    // check. The pane is hidden only afterwards, so that its label has started as well.
    te.Step();
    EXPECT_EQ(label->text(), "Dotknij, aby zacząć");
    pane->SetActive(false);

    struct Step {
        const char* code;
        const char* shown;
    };
    // The steps depend on their order. "de" is unknown and must leave the Portuguese text
    // standing, and going through "en" and back to "pl" works only if labels translate from their
    // source text and not from what they currently show.
    for (const Step& step : {Step{"br", "Toque para começar"}, Step{"de", "Toque para começar"},
                             Step{"en", "Tap to start"}, Step{"pl", "Dotknij, aby zacząć"}}) {
        SCOPED_TRACE(step.code);
        m->HandleChangeLanguage(step.code);
        EXPECT_EQ(label->text(), step.shown);
        // The text is read while the pane is still inactive, so the change has to reach hidden
        // labels too and not wait for them to be shown.
        EXPECT_EQ(hidden->text(), step.shown);
    }
}

TEST_F(TranslationTest, ALabelThatStartedBeforeTheManagerShowsTheStoredLanguageOnceTheManagerStarts) {
    auto* early = game::AddTranslatedText(engine::GameObject::Create("early"), "Tap to start");
    te.Step();
    // With no manager the label falls back to its source text. It must still be listening, since
    // nothing but the manager's start updates it below.
    EXPECT_EQ(early->text(), "Tap to start");
    AddTranslationManager("br");
    EXPECT_EQ(early->text(), "Toque para começar");
}

TEST_F(TranslationTest, ATextCodePutsOnATranslatedLabelIsTheSourceTheNextLanguageTranslates) {
    auto* m = AddTranslationManager("pl");
    auto* label = game::AddTranslatedText(engine::GameObject::Create("label"), "Tap to start");
    auto* component = label->gameObject()->GetComponent<game::TranslateComponent>();
    te.Step();
    ASSERT_EQ(label->text(), "Dotknij, aby zacząć");

    // The label now shows something other than the translation it was given, and the next change
    // of language must take that as the new source. Otherwise "Tap to start" would come back in
    // Portuguese.
    label->SetText("Are you sure?");  // a refill by the screen, in English
    m->HandleChangeLanguage("br");
    EXPECT_EQ(label->text(), "Tem certeza?");
    EXPECT_EQ(component->sourceText(), "Are you sure?");
    m->HandleChangeLanguage("en");
    EXPECT_EQ(label->text(), "Are you sure?");

    // A text with no translation is a source too, and stays as it was put.
    label->SetText("Nothing like this");
    m->HandleChangeLanguage("pl");
    EXPECT_EQ(label->text(), "Nothing like this");
    label->SetText("Tap to start");
    // Polish is already the current language here. Choosing it again must still refresh the
    // labels, so a shortcut for an unchanged language would break this.
    m->HandleChangeLanguage("pl");
    EXPECT_EQ(label->text(), "Dotknij, aby zacząć");
}

// Labels come and go with their screens; a run that never changes its language must not keep
// an entry for each label it ever showed.
TEST(TranslationListeners, ListenersOfGoneLabelsDoNotPileUp) {
    engine::testing::TestEngine te;
    // The listener count is static and may include entries from elsewhere, so the test compares
    // with the count at its own start and not with zero.
    const size_t before = TranslationManager::LanguageListenerCount();
    for (int screen = 0; screen < 50; ++screen) {
        auto* root = engine::GameObject::Create("screen");
        for (int i = 0; i < 20; ++i) {
            auto* label = engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
            // Nothing unsubscribes these listeners. The label passed along is what ties an entry
            // to the life of its object.
            TranslationManager::SubscribeLanguageChange(label, [] {});
        }
        engine::Destroy(root);
        te.Step();
    }
    // The limit leaves room for clearing entries now and then instead of at once: 50 screens of 20
    // labels make 1000 listeners, and fewer than 200 may remain, which is ten screens' worth.
    EXPECT_LT(TranslationManager::LanguageListenerCount(), before + 200) << "1000 labels were made and all are gone";
}

}  // namespace
