/*
 * Checks that DataFolder stores bytes unchanged, replaces files whole or not at all, refuses names
 * that are not plain file names, and picks its default place from the environment. The fixture
 * gives each test an empty scratch folder with the data folder two levels below it, so a test can
 * look at the disk directly for leftover temp files. The write failure switch and the current path
 * are static and have to be put back after use.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/engine/platform/environment_variable.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/scratch_folder.h"

namespace {

using engine::DataFolder;
using engine::LogType;

class DataFolderTest : public ::testing::Test {
protected:
    // The failure switch is static, so one left on would break the writes of later tests.
    void TearDown() override { DataFolder::FailWritesAtForTesting(std::nullopt); }

    // Must stay above folder, whose initializer calls scratch.Path().
    ScratchFolder scratch;
    // Not created yet: the first write makes it.
    DataFolder folder{scratch.Path() / "nested" / "data"};
};

TEST_F(DataFolderTest, WriteCreatesFolderAndRoundTripsBytesExactly) {
    // UTF-8, a CR LF and a NUL byte: stored as given, nothing converted.
    const char raw[] = "z\xC5\xBC\xC3\xB3\xC5\x82w \xE2\x9C\x93\r\n\0tail";
    // The explicit length keeps the NUL inside the text and drops only the closing one; built from
    // raw alone, the string would stop before "tail".
    const std::string content(raw, sizeof raw - 1);
    ASSERT_TRUE(folder.WriteText("items.json", content));
    EXPECT_EQ(folder.ReadText("items.json"), content);
    EXPECT_TRUE(folder.Exists("items.json"));
    EXPECT_EQ(folder.PathOf("items.json"), scratch.Path() / "nested" / "data" / "items.json");

    // The new text is shorter than the old, so any leftover bytes of the first write would show.
    ASSERT_TRUE(folder.WriteText("items.json", "second"));
    EXPECT_EQ(folder.ReadText("items.json"), "second");
    // The temp files of both writes are gone.
    EXPECT_EQ(scratch.Entries("nested/data"), (std::set<std::string>{"items.json"}));
}

TEST_F(DataFolderTest, MissingFileIsNoneWithoutWarning) {
    LogCapture log;
    EXPECT_EQ(folder.ReadText("spells.json"), std::nullopt);
    EXPECT_FALSE(folder.Exists("spells.json"));
    // False here means there was nothing to remove, which is not worth a warning.
    EXPECT_FALSE(folder.Remove("spells.json"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(DataFolderTest, FailedWriteAtAnyStepKeepsTheOldFileAndNoTempFile) {
    const DataFolder::WriteStep steps[] = {DataFolder::WriteStep::CreateTemp, DataFolder::WriteStep::Write,
                                           DataFolder::WriteStep::Sync, DataFolder::WriteStep::Rename};
    for (auto step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        // Clears the failure set in the previous round; otherwise the write that prepares the old
        // content would fail too.
        DataFolder::FailWritesAtForTesting(std::nullopt);
        ASSERT_TRUE(folder.WriteText("monsters.json", "old content"));
        DataFolder::FailWritesAtForTesting(step);
        // Starts after the preparing write, so only warnings from the failing one are counted.
        LogCapture log;
        EXPECT_FALSE(folder.WriteText("monsters.json", "new content"));
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_EQ(folder.ReadText("monsters.json"), "old content");
        EXPECT_EQ(scratch.Entries("nested/data"), (std::set<std::string>{"monsters.json"}));
    }
}

TEST_F(DataFolderTest, WriteOntoAFolderOfThatNameFailsAndLeavesItAlone) {
    auto root = scratch.Path() / "nested" / "data";
    std::filesystem::create_directories(root / "items.json");
    {
        // Rooted at the folder that stands in the file's place, to put an entry in it that must
        // survive the failed write.
        DataFolder inner(root / "items.json");
        ASSERT_TRUE(inner.WriteText("keep", "kept"));
    }
    LogCapture log;
    EXPECT_FALSE(folder.WriteText("items.json", "text"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(DataFolder(root / "items.json").ReadText("keep"), "kept");
    EXPECT_EQ(scratch.Entries("nested/data"), (std::set<std::string>{"items.json"}));

    // Neither a read nor a remove treats the folder as the file.
    EXPECT_EQ(folder.ReadText("items.json"), std::nullopt);
    EXPECT_FALSE(folder.Exists("items.json"));
    EXPECT_FALSE(folder.Remove("items.json"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "items.json"));
}

TEST_F(DataFolderTest, NamesThatAreNotPlainFileNamesAreRefusedWithAWarning) {
    // The last name needs its length given, or the string would end at the NUL and become the
    // valid name "a".
    const std::string names[] = {"", ".", "..", "../escaped", "a/b", "a\\b", "/tmp/abs", std::string("a\0b", 3)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(folder.WriteText(name, "x"));
        EXPECT_EQ(folder.ReadText(name), std::nullopt);
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_FALSE(folder.Remove(name));
        EXPECT_TRUE(folder.PathOf(name).empty());
        // One warning for each of the five calls above.
        EXPECT_EQ(log.Count(LogType::Warning), 5);
    }
    // Nothing was written anywhere, not even the folder itself.
    EXPECT_TRUE(scratch.Entries().empty());
}

TEST_F(DataFolderTest, PlainNamesWithDotsAndNonAsciiAreAccepted) {
    // Each name serves as the content too, so a mix-up between files would show in the read.
    for (const std::string name : {"a..b", ".hidden", "missingTranslations.json", "\xC5\xBC\xC3\xB3\xC5\x82w.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DataFolder::IsValidName(name));
        ASSERT_TRUE(folder.WriteText(name, name));
        EXPECT_EQ(folder.ReadText(name), name);
        EXPECT_TRUE(folder.Remove(name));
        EXPECT_FALSE(folder.Exists(name));
    }
}

// Only an absolute XDG_DATA_HOME counts; a relative, empty or unset one falls back to .local/share
// under HOME.
TEST(DataFolderDefaultTest, FollowsXdgDataHomeAndIgnoresARelativeOne) {
    struct Case {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/srv/xdg", "/srv/xdg/game-client"},
        {"relative/xdg", "/home/tester/.local/share/game-client"},
        {"", "/home/tester/.local/share/game-client"},
        {nullptr, "/home/tester/.local/share/game-client"},
    };
    // Fixed, so the fallback path does not depend on who runs the test.
    EnvironmentVariable home("HOME", "/home/tester");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // A null xdg unsets the variable, which is a separate case from setting it to an empty
        // string.
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderCurrentTest, StartUpPathReplacesTheDefault) {
    ScratchFolder scratch;
    DataFolder::SetCurrentPath(scratch.Path());
    EXPECT_EQ(DataFolder::Current().Root(), scratch.Path());
    ASSERT_TRUE(DataFolder::Current().WriteText("curr.txt", "x"));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "curr.txt"));
    // The current path is static and the scratch folder is about to be deleted, so later code must
    // not be left pointing at it.
    DataFolder::SetCurrentPath(DataFolder::DefaultPath());
}

}  // namespace
