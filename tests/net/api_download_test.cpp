/*
 * Checks that a download either stores the whole body under the given name in the data folder or
 * leaves the earlier file as it was. The fixture's server answers one path from the status and
 * content members, which tests change between downloads, and another with a body that breaks off.
 * Write failures are switched on through a static setting of the data folder, so they have to be
 * switched off again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/data_folder.h"
#include "net/api_client.h"
#include "tests/support/api_test_support.h"
#include "tests/support/loopback_server.h"

namespace {

using game::ApiClient;

// A file that cannot be opened gives no value, which keeps a missing file apart from an empty one.
// Binary mode returns the bytes as stored, without converting line endings.
std::optional<std::string> FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler reads both members anew at each request, so a test picks the reply by
        // assigning them before it starts the download.
        server.Http().Get("/static/items.json", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(content, "application/json");
        });
        server.Http().Get("/static/cut.json", [](const httplib::Request&, httplib::Response& res) {
            // Sends part of the body, then drops the connection.
            res.set_content_provider(100000, "application/json",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call starts at offset 0 and delivers 1000 of
                                         // the 100000 announced bytes. The next one starts at 1000
                                         // and returns false, which makes the library give up on
                                         // the response.
                                         if (offset > 0) return false;
                                         std::string part(1000, 'z');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        server.Start();
        game::GameSettings::Current().devApiBaseUrl = server.BaseUrl();
    }
    // Runs even when an assertion ends the test early, so a failure setting cannot carry over into
    // the next test.
    void TearDown() override { engine::DataFolder::FailWritesAtForTesting(std::nullopt); }

    bool Download(const std::string& endpoint, const std::string& name) {
        return nettest::RunTask(test, ApiClient().DownloadAndSaveFile(endpoint, name));
    }
    std::filesystem::path PathOf(const std::string& name) { return test.dataFolder() / name; }

    nettest::ScopedSettings settings;
    engine::testing::TestEngine test;  // gives the run a fresh data folder
    testsupport::LoopbackServer server;
    nettest::LogCapture log;
    int status = 200;
    std::string content;
};

TEST_F(DownloadTest, SavesAndReplacesTheFile) {
    content = R"({"items":[1]})";
    ASSERT_TRUE(Download("static/items.json", "items.json"));
    EXPECT_EQ(FileText(PathOf("items.json")), content);
    auto infos = log.Of(engine::LogType::Log);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back().message, "File downloaded and saved: items.json to " +
                                        engine::DataFolder::Current().PathOf("items.json").string());

    // A second download under the same name has to replace the content, neither refusing nor
    // appending.
    content = R"({"items":[1,2]})";
    ASSERT_TRUE(Download("static/items.json", "items.json"));
    EXPECT_EQ(FileText(PathOf("items.json")), content);

    content = "";  // an empty 2xx body is an empty file, not a failure
    ASSERT_TRUE(Download("static/items.json", "items.json"));
    EXPECT_EQ(FileText(PathOf("items.json")), "");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DownloadTest, FailedDownloadKeepsTheEarlierFile) {
    content = "old";
    ASSERT_TRUE(Download("static/items.json", "items.json"));
    int closed = testsupport::ClosedPort();

    struct Case {
        const char* name;
        int status;
        std::string endpoint;
        std::optional<engine::DataFolder::WriteStep> failWrite;
        std::string line;  // expected start of the error line
    } cases[] = {
        {"refused status", 500, "static/items.json", std::nullopt,
         "Failed to download " + server.Url("/static/items.json") + ": 500 - new"},
        {"cut off mid-body", 200, "static/cut.json", std::nullopt,
         "Connection error while downloading " + server.Url("/static/cut.json") + ": "},
        {"write fails", 200, "static/items.json", engine::DataFolder::WriteStep::Write,
         "Connection error while downloading " + server.Url("/static/items.json") + ": "},
        {"rename fails", 200, "static/items.json", engine::DataFolder::WriteStep::Rename,
         "Connection error while downloading " + server.Url("/static/items.json") + ": "},
        {"server down", 200, "static/items.json", std::nullopt,
         "Connection error while downloading http://127.0.0.1:" + std::to_string(closed) +
             "/static/items.json: "},
    };
    // Differs from the stored text, so a replacement that should not have happened would show. It
    // is also the body quoted at the end of the line for the refused status.
    content = "new";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        status = c.status;
        // Write and Rename have separate rows because the earlier file must survive a failure at
        // either step.
        engine::DataFolder::FailWritesAtForTesting(c.failWrite);
        game::GameSettings::Current().devApiBaseUrl =
            std::string(c.name) == "server down" ? "http://127.0.0.1:" + std::to_string(closed)
                                                 : server.BaseUrl();
        log.Clear();
        EXPECT_FALSE(Download(c.endpoint, "items.json"));
        engine::DataFolder::FailWritesAtForTesting(std::nullopt);
        EXPECT_EQ(FileText(PathOf("items.json")), "old");
        auto errors = log.Errors();
        ASSERT_FALSE(errors.empty());
        // Only the start is compared, since the reason at the end depends on what failed.
        EXPECT_EQ(errors.back().rfind(c.line, 0), 0u) << errors.back();
    }
}

TEST_F(DownloadTest, NamesThatLeaveTheFolderAreRefusedBeforeAnyRequest) {
    content = "x";
    // The list covers empty and dot names, steps to the parent with either kind of slash, and an
    // absolute path. A name with a subfolder is refused as well, although it would stay inside the
    // data folder.
    for (const char* name : {"", ".", "..", "../escape.json", "sub/items.json", "..\\items.json",
                             "/tmp/abs.json"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_FALSE(Download("static/items.json", name));
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Connection error while downloading " + server.Url("/static/items.json"), 0), 0u)
            << errors[0];
    }
    // An empty record over all the names shows that the name is judged first. A check made after
    // the transfer would have left requests here.
    EXPECT_TRUE(server.Received().empty());
    // This is where ../escape.json would have landed, one level above the data folder.
    EXPECT_FALSE(std::filesystem::exists(test.dataFolder().parent_path() / "escape.json"));
}

}  // namespace
