#pragma once
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/frontend/ui_driver.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/toast_feed.h"
#include "model/global_variables.h"
#include "ui/shell_context.h"
#include "ui/translation_manager.h"
#include "ui/ui_sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace shell_test {

// The game around the shell, as the tests set it.
struct FakeShell : game::ShellContext {
    bool dev = false;
    std::string name;
    int level = 1;
    int exp = 0;
    game::CharacterProf prof = game::CharacterProf::None;
    int gold = 0;
    int freeCapacity = 0;
    int soulPoints = 0;
    game::TutorialStep step = game::TutorialStep::FirstScreen;
    bool levelGap = false;
    int discordOpened = 0;

    bool IsDevelopmentBuild() const override { return dev; }
    void OpenDiscord() override { ++discordOpened; }
    std::string CharacterName() const override { return name; }
    int CharacterLevel() const override { return level; }
    int Experience() const override { return exp; }
    game::CharacterProf CharacterClass() const override { return prof; }
    int TotalGold() const override { return gold; }
    int FreeCapacity() const override { return freeCapacity; }
    int SoulPoints() const override { return soulPoints; }
    game::TutorialStep CharacterTutorialStep() const override { return step; }
    bool IsLevelGap() const override { return levelGap; }
};

// A test engine with the fake shell installed, the small dictionaries of tests/ui/resources,
// and empty sound and toast records.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        game::ShellContext::Set(&shell);
        engine::Resources::SetRoot(std::string(TEST_SOURCE_DIR) + "/ui/resources");
        engine::Audio::ClearPlayed();
        engine::ToastFeed::Clear();
        toastCursor = engine::ToastFeed::NextSeq();
        game::GlobalVariables::shouldShowLevelUpPopupAfterMainInterfaceStart = false;
    }
    ~ShellTest() override {
        game::ShellContext::Set(nullptr);
        engine::Resources::SetRoot(previousResourcesRoot);
    }

    // A living sound manager with every clip set and sound on.
    game::UiSoundManager* AddSoundManager() {
        return engine::Instantiate(game::UiSoundManagerPrefab)->GetComponent<game::UiSoundManager>();
    }
    // A started translation manager in `language`, through the stored setting it reads.
    game::TranslationManager* AddTranslationManager(const std::string& storedLanguage) {
        if (!storedLanguage.empty()) engine::Settings::SetString("game_lang", storedLanguage);
        auto* manager = engine::Instantiate(game::TranslationManagerPrefab)->GetComponent<game::TranslationManager>();
        te.Step();
        return manager;
    }

    static std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const auto& s : engine::Audio::Played()) clips.push_back(s.clip);
        return clips;
    }
    std::vector<engine::Toast> Toasts() const { return engine::ToastFeed::Since(toastCursor); }

    engine::testing::TestEngine te;
    FakeShell shell;
    engine::UiDriver ui{te.engine()};
    uint64_t toastCursor = 0;
    // Put back when the test ends: the program's root, the shipped resources.
    std::filesystem::path previousResourcesRoot = engine::Resources::Root();
};

}  // namespace shell_test
