/*
 * Checks how App records and opens links and how it holds a quit request. Tests that open a link
 * call OpenUrl, then WaitForOpeners, and only then read the file the scripted opener leaves in the
 * scratch folder. App keeps its state in statics, so it is reset around each test to keep recorded
 * links and modes from leaking into the next.
 */
#include "engine/platform/app.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/data_folder.h"
#include "tests/engine/platform/environment_variable.h"
#include "tests/engine/platform/log_capture.h"
#include "tests/engine/platform/scratch_folder.h"

namespace {

using engine::App;
using engine::LogType;

// Puts a stand-in `xdg-open` first on PATH that writes its argument count and arguments to a
// file, so a test sees exactly what would have reached the browser.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::Reset();
        auto bin = scratch.Path() / "bin";
        std::filesystem::create_directories(bin);
        auto script = bin / "xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. For one argument u it writes 1|u.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << Marker().string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* old = std::getenv("PATH");
        // The old PATH stays behind the script's folder, so other programs are still found.
        path.emplace("PATH", (bin.string() + ":" + (old ? old : "/usr/bin:/bin")).c_str());
    }
    // Waits first, because an opener still running could write into the scratch folder while it is
    // being removed.
    void TearDown() override {
        App::WaitForOpeners();
        App::Reset();
    }
    std::filesystem::path Marker() const { return scratch.Path() / "opened"; }
    // Gives nullopt when the script never ran.
    std::optional<std::string> Opened() const { return engine::DataFolder(scratch.Path()).ReadText("opened"); }

    ScratchFolder scratch;
    std::optional<EnvironmentVariable> path;
};

TEST_F(AppTest, RecordOnlyByDefaultRecordsInOrderAndStartsNothing) {
    EXPECT_TRUE(App::IsRecordOnly());
    App::OpenUrl("http://127.0.0.1:2567/store");
    App::OpenUrl("http://127.0.0.1:2567/invite");
    App::WaitForOpeners();
    EXPECT_EQ(App::OpenedUrls(), (std::vector<std::string>{"http://127.0.0.1:2567/store", "http://127.0.0.1:2567/invite"}));
    EXPECT_EQ(Opened(), std::nullopt);
}

TEST_F(AppTest, AnEmptyLinkWarnsAndIsNeitherRecordedNorOpened) {
    App::SetRecordOnly(false);
    LogCapture log;
    App::OpenUrl("");
    App::WaitForOpeners();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(App::OpenedUrls().empty());
    EXPECT_EQ(Opened(), std::nullopt);
}

TEST_F(AppTest, OutsideRecordOnlyTheLinkReachesTheOpenerAsOneArgument) {
    App::SetRecordOnly(false);
    // A shell would split this at the space and act on the semicolon, pipe and substitutions; the
    // expected 1| prefix proves it arrived as one argument.
    const std::string url = "http://127.0.0.1:9/a b;touch x$(id)`id`|'q'";
    App::OpenUrl(url);
    App::WaitForOpeners();
    EXPECT_EQ(Opened(), "1|" + url);
    EXPECT_EQ(App::OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(AppTest, AMissingOpenerIsAWarning) {
    App::SetRecordOnly(false);
    // Names a folder that is never created, so no xdg-open can be found.
    EnvironmentVariable emptyPath("PATH", (scratch.Path() / "empty").c_str());
    LogCapture log;
    App::OpenUrl("http://127.0.0.1:9/");
    App::WaitForOpeners();
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    // The link is recorded even though opening it failed.
    EXPECT_EQ(App::OpenedUrls().size(), 1u);
}

TEST(AppQuitTest, QuitIsARequestThatResetClears) {
    App::Reset();
    EXPECT_FALSE(App::IsQuitRequested());
    App::Quit();
    EXPECT_TRUE(App::IsQuitRequested());
    App::Reset();
    EXPECT_FALSE(App::IsQuitRequested());
}

}  // namespace
