/*
 * Checks which files Resources finds for a path given without its extension, and that paths
 * leading out of the folder are refused. The fixture points the static root at the test files in
 * the source tree and restores it afterwards, so the tests only read.
 */
#include "engine/platform/resources.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/log_capture.h"

namespace {

using engine::LogType;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the change; the root is static and outlives this test.
        previousRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(TEST_SOURCE_DIR) / "engine/platform/fixtures/Resources");
    }
    void TearDown() override { Resources::SetRoot(previousRoot_); }
    std::filesystem::path previousRoot_;
};

TEST_F(ResourcesTest, LoadsJsonBeforeTextAndAnswersExistsForAnyKind) {
    struct Case {
        const char* path;
        // Null with exists true means there is a file of that name but no text to load, as for
        // Sprites/7.
        std::optional<std::string> text;
        bool exists;
    } cases[] = {
        {"Translations/pl", "{\"Error\": \"B\xC5\x82\xC4\x85" "d\"}\n", true},
        {"Notes/hello", "hello\n", true},
        {"Both/x", "{\"from\": \"json\"}\n", true},
        {"Sprites/7", std::nullopt, true},
        {"Translations/br", std::nullopt, false},
        {"Translations/pl.json", std::nullopt, false},
        {"Translations", std::nullopt, false},
        {"Missing/folder/x", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(c.path), c.text);
        EXPECT_EQ(Resources::Exists(c.path), c.exists);
        // A missing resource is an ordinary answer, not a warning.
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    }
}

TEST_F(ResourcesTest, PathsLeavingTheResourcesFolderAreRefused) {
    // fixtures/outside.txt exists: only the refusal keeps it out.
    for (const char* path : {"../outside", "Translations/../../outside", "/etc/hostname", ""}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_FALSE(Resources::Exists(path));
        // LoadText and Exists each warn once about the refusal.
        EXPECT_EQ(log.Count(LogType::Warning), 2);
    }
}

}  // namespace
