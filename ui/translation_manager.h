#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "ui/game_language.h"

namespace game {

class ToggleGroupWidget;

// English source text to the chosen language, by exact lookup in a flat dictionary shipped as a
// resource. The choice is the stored setting "game_lang"; texts are translated when shown.
class TranslationManager : public engine::Component, public engine::FirstLivingInstanceWins<TranslationManager> {
public:
    static constexpr const char* LanguageSettingKey = "game_lang";
    static constexpr const char* MissingTranslationsFile = "missingTranslations.json";

    // The language boxes in the order English, Polish, Portuguese.
    engine::Ref<ToggleGroupWidget> selectLanguageToggleGroup;
    std::unordered_map<std::string, std::string> translations;
    GameLanguage gameLanguage = GameLanguage::English;

    // The text in the language in use: unchanged for English and for texts the dictionary
    // lacks (which a development build lists in "missingTranslations.json"); a null text gives
    // the empty text. Reads the living manager, or before one registers the one last given
    // `Init`; with neither, the text is returned unchanged.
    static std::string Translate(std::string_view input);
    static std::string Translate(const char* input);
    // A text with variable parts: `pattern` ("{0} level {1}") is the fixed piece that is
    // translated, then its placeholders are filled, so the dictionaries hold patterns, not every
    // number. A translation whose placeholders do not fit is logged and the English pattern used.
    template <class... Args>
    static std::string TranslateFormat(std::string_view pattern, const Args&... args) {
        const std::string translated = Translate(pattern);
        try {
            return fmt::format(fmt::runtime(translated), args...);
        } catch (const fmt::format_error&) {
            WarnUnusableTranslation(pattern, translated);
            return fmt::format(fmt::runtime(pattern), args...);
        }
    }

    void Init(GameLanguage language);
    void LoadTranslations();
    // The language boxes' binding: "en", "pl" or "br"; the value is stored whatever it is.
    void HandleChangeLanguage(const std::string& lang);
    void SaveMissingTranslation(const std::string& input);

    static const char* CodeOf(GameLanguage language);

    // Runs `onChange` each time a language is applied (a box chosen, the stored choice taken at
    // start), for as long as `owner` lives, so what is on screen is shown in it at once.
    static void SubscribeLanguageChange(engine::Component* owner, std::function<void()> onChange);
    // The listeners kept at the moment, living or not yet dropped.
    static size_t LanguageListenerCount();

protected:
    void OnStart() override;

private:
    std::string TranslateText(std::string_view input);
    void SetDefaultLangOnStart();
    void CheckLanguageBox(size_t index);
    static void NotifyLanguageChange();
    static void WarnUnusableTranslation(std::string_view pattern, const std::string& translated);
};

// The manager with the language choice: a toggle group of three boxes, each named after the
// operation its button runs ("HandleChangeLanguage") and labelled with its language.
engine::GameObject* TranslationManagerPrefab(engine::GameObject* parent);

}  // namespace game
