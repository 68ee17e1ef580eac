/*
 * Exercises the Settings store against a scratch folder, reading the file it leaves behind as well
 * as the values it returns. Settings is used through static calls, so its state is shared by the
 * whole process: each fixture test points it at a fresh folder first and resets it afterwards.
 * Pointing it at the same folder again plays the part of an app restart, which separates what was
 * written from what was only held in memory. Write failures are injected through DataFolder and
 * have to be switched off again.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/scratch_folder.h"

namespace {

using engine::DataFolder;
using engine::LogType;
using engine::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::UseFolder(scratch.Path()); }
    void TearDown() override {
        // The injected failure is process-wide too; a test that stops at a failed assertion would
        // otherwise leave later tests unable to write.
        DataFolder::FailWritesAtForTesting(std::nullopt);
        Settings::Reset();
    }
    // A new app start: nothing of the values in memory survives.
    void Restart() { Settings::UseFolder(scratch.Path()); }
    // Goes through a DataFolder of its own, so it sees what is on disk and not what Settings holds
    // in memory; nullopt means no file.
    std::optional<std::string> File() { return DataFolder(scratch.Path()).ReadText(Settings::FileName); }

    ScratchFolder scratch;
};

TEST_F(SettingsTest, AbsentKeysGiveTheDefaultsAndReadingWritesNothing) {
    EXPECT_EQ(Settings::GetString("curr_login"), "");
    EXPECT_EQ(Settings::GetInt("ver_items"), 0);
    EXPECT_EQ(Settings::GetString("game_lang", "en"), "en");
    EXPECT_EQ(Settings::GetInt("ver_spells", -4), -4);
    EXPECT_FALSE(Settings::HasKey("ver_items"));
    // Deleting an absent key is no change, so even this must not create the file.
    Settings::DeleteKey("ver_items");
    EXPECT_EQ(File(), std::nullopt);
}

TEST_F(SettingsTest, ValuesSurviveARestartWithoutAnExplicitSave) {
    Settings::SetString("curr_login", "w\xC3\xB3jt \"quoted\"");
    Settings::SetInt("ver_items", 12);
    Settings::SetInt("ver_monsters", INT_MIN);
    Settings::SetInt("ver_spells", INT_MAX);
    Settings::SetString("game_lang", "pl");
    Settings::DeleteKey("game_lang");

    Restart();
    EXPECT_EQ(Settings::GetString("curr_login"), "w\xC3\xB3jt \"quoted\"");
    EXPECT_EQ(Settings::GetInt("ver_items"), 12);
    EXPECT_EQ(Settings::GetInt("ver_monsters"), INT_MIN);
    EXPECT_EQ(Settings::GetInt("ver_spells"), INT_MAX);
    EXPECT_FALSE(Settings::HasKey("game_lang"));

    auto stored = nlohmann::json::parse(File().value());
    // Comparing parsed values leaves key order and spacing free, yet still fails if the deleted
    // game_lang is in the file.
    EXPECT_EQ(stored, nlohmann::json::parse(
                          R"({"curr_login":"wójt \"quoted\"","ver_items":12,"ver_monsters":-2147483648,"ver_spells":2147483647})"));
}

TEST_F(SettingsTest, AValueOfTheOtherKindReadsAsTheDefault) {
    Settings::SetString("ver_items", "5");
    Settings::SetInt("game_lang", 1);
    EXPECT_EQ(Settings::GetInt("ver_items", 9), 9);
    EXPECT_EQ(Settings::GetString("game_lang", "en"), "en");
    EXPECT_TRUE(Settings::HasKey("ver_items"));
    EXPECT_TRUE(Settings::HasKey("game_lang"));

    // Setting again replaces the kind.
    Settings::SetInt("ver_items", 5);
    EXPECT_EQ(Settings::GetInt("ver_items"), 5);
}

TEST_F(SettingsTest, NumbersOutsideTheIntegerRangeReadAsTheDefault) {
    ASSERT_TRUE(DataFolder(scratch.Path())
                    .WriteText(Settings::FileName,
                               R"({"neg":-3,"big":4294967296,"low":-2147483649,"frac":1.5,"flag":true,"none":null})"));
    struct Case {
        const char* key;
        // The fallback 7 differs from what a careless conversion would give: 4294967296 is 2^32
        // and would wrap to 0, and 1.5 would be cut to 1.
        int expected;
    } cases[] = {{"neg", -3}, {"big", 7}, {"low", 7}, {"frac", 7}, {"flag", 7}, {"none", 7}};
    for (auto c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Settings::GetInt(c.key, 7), c.expected);
        EXPECT_EQ(Settings::GetString(c.key, "d"), "d");
    }
}

TEST_F(SettingsTest, AnUnreadableFileWarnsStartsEmptyAndIsReplacedByTheNextChange) {
    // The last entry has the shape of a JSON object, but the byte 0xFF can never occur in UTF-8.
    const char* contents[] = {"", "not json", "[1, 2]", "\"text\"", "{\"ver_items\": 3", "{\"a\":\"\xFF\"}"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(DataFolder(scratch.Path()).WriteText(Settings::FileName, content));
        Restart();
        // Created after the restart, so the warning has to come from the first read; the HasKey
        // that follows must not add a second one.
        LogCapture log;
        EXPECT_EQ(Settings::GetInt("ver_items"), 0);
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_EQ(log.Count(LogType::Warning), 1);

        Settings::SetString("curr_login", "hero");
        Restart();
        EXPECT_EQ(Settings::GetString("curr_login"), "hero");
        EXPECT_FALSE(Settings::HasKey("ver_items"));
    }
}

TEST_F(SettingsTest, AChangeWhoseWriteFailedIsWrittenBySave) {
    Settings::SetInt("ver_items", 1);
    // With the rename failing, the settings file keeps its earlier content: 1 on disk while memory
    // already holds 2.
    DataFolder::FailWritesAtForTesting(DataFolder::WriteStep::Rename);
    Settings::SetInt("ver_items", 2);
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(nlohmann::json::parse(File().value())["ver_items"], 1);

    DataFolder::FailWritesAtForTesting(std::nullopt);
    EXPECT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetInt("ver_items"), 2);
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit after it, and c and d are
    // hex digits.
    Settings::SetString("curr_login", "ab\xFF" "cd");
    Restart();
    // EF BF BD is U+FFFD in UTF-8: one replacement for the one bad byte, with the text around it
    // kept.
    EXPECT_EQ(Settings::GetString("curr_login"), "ab\xEF\xBF\xBD" "cd");
}

TEST(SettingsFolderTest, UsesTheCurrentDataFolderByDefault) {
    ScratchFolder scratch;
    DataFolder::SetCurrentPath(scratch.Path());
    Settings::Reset();
    Settings::SetString("game_lang", "br");
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "settings.json"));
    // Both globals are put back, since this test has no fixture to do it.
    Settings::Reset();
    DataFolder::SetCurrentPath(DataFolder::DefaultPath());
}

}  // namespace
