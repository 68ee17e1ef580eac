#include "ui/translation_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "ui/shell_context.h"
#include "ui/toggle_box_widget.h"
#include "ui/toggle_group_widget.h"

namespace game {

namespace {
// Start-up translates with the manager it initialised before that manager registers.
engine::Ref<TranslationManager> initialized;

TranslationManager* Current() {
    if (auto* m = TranslationManager::Instance()) return m;
    return initialized.get();
}

struct LanguageListener {
    engine::Ref<engine::Component> owner;
    std::function<void()> onChange;
};

// Outlives scenes and managers: labels subscribe when they start, whether or not a manager
// exists yet, and leave the list when they are gone.
std::vector<LanguageListener>& LanguageListeners() {
    static std::vector<LanguageListener> listeners;
    return listeners;
}
}  // namespace

void TranslationManager::SubscribeLanguageChange(engine::Component* owner, std::function<void()> onChange) {
    if (!owner || !onChange) return;
    auto& listeners = LanguageListeners();
    // Owners die with their scenes. A long run without a language change would otherwise keep
    // an entry for every label of every screen it ever showed, so the dead ones go whenever
    // the list has doubled since they last went.
    static size_t pruneAt = 64;
    if (listeners.size() >= pruneAt) {
        std::erase_if(listeners, [](const LanguageListener& l) { return !l.owner; });
        pruneAt = std::max<size_t>(64, listeners.size() * 2);
    }
    listeners.push_back({engine::Ref<engine::Component>(owner), std::move(onChange)});
}

size_t TranslationManager::LanguageListenerCount() { return LanguageListeners().size(); }

void TranslationManager::NotifyLanguageChange() {
    auto& listeners = LanguageListeners();
    std::erase_if(listeners, [](const LanguageListener& l) { return !l.owner; });
    // A listener may subscribe another (a label made while the screen refills).
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) {
        if (!listener.owner) continue;
        engine::Engine::Guard("a language change listener", listener.onChange);
    }
}

std::string TranslationManager::Translate(std::string_view input) {
    if (auto* m = Current()) return m->TranslateText(input);
    return std::string(input);
}

std::string TranslationManager::Translate(const char* input) {
    if (!input) return {};
    return Translate(std::string_view(input));
}

std::string TranslationManager::TranslateText(std::string_view input) {
    std::string text(input);
    if (gameLanguage == GameLanguage::English) return text;
    if (auto it = translations.find(text); it != translations.end()) return it->second;
    if (ShellContext::Current().IsDevelopmentBuild()) SaveMissingTranslation(text);
    return text;
}

void TranslationManager::WarnUnusableTranslation(std::string_view pattern, const std::string& translated) {
    engine::Log::Warning("The translation \"" + translated + "\" of \"" + std::string(pattern) +
                         "\" does not fit its placeholders; showing the English text");
}

const char* TranslationManager::CodeOf(GameLanguage language) {
    switch (language) {
        case GameLanguage::Polish: return "pl";
        case GameLanguage::Portuguese: return "br";
        default: return "en";
    }
}

void TranslationManager::Init(GameLanguage language) {
    gameLanguage = language;
    LoadTranslations();
    if (!Instance()) initialized = this;
}

void TranslationManager::LoadTranslations() {
    if (gameLanguage == GameLanguage::English) {
        translations = {};
        return;
    }
    const char* path = gameLanguage == GameLanguage::Polish ? "Translations/pl" : "Translations/br";
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Cannot load translations file.");
        return;
    }
    // Read in full before anything changes. A file that is not one object of texts is shipped
    // content gone wrong, not a reason to stop the start-up: its language shows in English.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    std::unordered_map<std::string, std::string> loaded;
    bool readable = parsed.is_object();
    if (readable) {
        for (auto& [key, value] : parsed.items()) {
            if (!value.is_string()) {
                readable = false;
                break;
            }
            loaded.emplace(key, value.get<std::string>());
        }
    }
    if (!readable) {
        engine::Log::Warning(std::string("Translations file ") + path + " is not a JSON object of texts; using English");
        gameLanguage = GameLanguage::English;
        translations = {};
        return;
    }
    translations = std::move(loaded);
}

void TranslationManager::HandleChangeLanguage(const std::string& lang) {
    engine::Settings::SetString(LanguageSettingKey, lang);
    if (lang == "en") {
        gameLanguage = GameLanguage::English;
        LoadTranslations();
    } else if (lang == "pl") {
        gameLanguage = GameLanguage::Polish;
        LoadTranslations();
    } else if (lang == "br") {
        gameLanguage = GameLanguage::Portuguese;
        LoadTranslations();
    } else {
        return;
    }
    NotifyLanguageChange();
}

void TranslationManager::SaveMissingTranslation(const std::string& input) {
    auto& folder = engine::DataFolder::Current();
    nlohmann::ordered_json missing = nlohmann::ordered_json::object();
    if (auto content = folder.ReadText(MissingTranslationsFile)) {
        const bool blank = content->find_first_not_of(" \t\r\n") == std::string::npos;
        auto parsed = nlohmann::ordered_json::parse(*content, nullptr, false);
        if (parsed.is_object()) {
            missing = std::move(parsed);
        } else if (!blank && !parsed.is_null()) {
            // Someone's list we cannot read: leave it for them rather than write over it.
            engine::Log::Warning("missingTranslations.json is not a JSON object; not updated");
            return;
        }
    }
    if (missing.contains(input)) return;
    missing[input] = "";
    folder.WriteText(MissingTranslationsFile, missing.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void TranslationManager::CheckLanguageBox(size_t index) {
    auto* group = selectLanguageToggleGroup.get();
    if (!group) return;
    group->UncheckAll();
    const auto& boxes = group->Widgets();
    if (index < boxes.size()) {
        if (auto* box = boxes[index].get()) box->Check();
    }
}

void TranslationManager::SetDefaultLangOnStart() {
    gameLanguage = GameLanguage::English;
    const std::string stored = engine::Settings::GetString(LanguageSettingKey, "");
    if (stored.size() >= 2 && stored == "pl") {
        gameLanguage = GameLanguage::Polish;
        CheckLanguageBox(1);
        LoadTranslations();
    } else if (stored.size() >= 2 && stored == "br") {
        gameLanguage = GameLanguage::Portuguese;
        CheckLanguageBox(2);
        LoadTranslations();
    } else {
        // English never reads a dictionary, so the one loaded by Init stays unused.
        CheckLanguageBox(0);
    }
}

void TranslationManager::OnStart() {
    SetDefaultLangOnStart();
    if (!Instance()) {
        ClaimInstance(this);
        engine::DontDestroyOnLoad(gameObject());
    }
    // Labels that started before the manager kept their English text until now.
    if (Instance() == this) NotifyLanguageChange();
}

engine::GameObject* TranslationManagerPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("TranslationManager", parent);
    auto* manager = root->AddComponent<TranslationManager>();
    auto* groupObject = engine::GameObject::Create("selectLanguageToggleGroup", root);
    auto* group = groupObject->AddComponent<ToggleGroupWidget>();
    manager->selectLanguageToggleGroup = group;
    engine::Ref<TranslationManager> self(manager);
    const std::pair<const char*, const char*> languages[] = {{"en", "English"}, {"pl", "Polski"}, {"br", "Português"}};
    for (const auto& [code, label] : languages) {
        auto* boxObject = ToggleBoxWidgetPrefab(groupObject);
        boxObject->SetName("HandleChangeLanguage");
        auto* box = boxObject->GetComponent<ToggleBoxWidget>();
        box->predefinedController = group;
        box->textUpper->SetText(label);
        std::string language = code;
        boxObject->GetComponent<engine::Button>()->onClick.AddListener([self, language] {
            if (auto* m = self.get()) m->HandleChangeLanguage(language);
        });
        group->predefinedToggleBoxWidgets.emplace_back(box);
    }
    return root;
}

}  // namespace game
