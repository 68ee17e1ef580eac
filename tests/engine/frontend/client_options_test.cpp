#include "engine/frontend/client_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::frontend::ParseClientOptions;

TEST(ClientOptions, ReadsEveryOption) {
    auto parsed = ParseClientOptions({"--script", "play.txt", "--realtime", "--server", "http://127.0.0.1:3000",
                                      "--rooms", "ws://127.0.0.1:3000", "--data-dir", "/tmp/d", "--dev"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ(o.scriptFile, "play.txt");
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.serverUrl, "http://127.0.0.1:3000");
    EXPECT_EQ(o.roomsUrl, "ws://127.0.0.1:3000");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.dev);
    EXPECT_FALSE(o.help);

    auto none = ParseClientOptions(std::vector<std::string>{});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.options.scriptFile || none.options.serverUrl || none.options.roomsUrl || none.options.dataDir);
    EXPECT_FALSE(none.options.realtime || none.options.dev);

    EXPECT_TRUE(ParseClientOptions({"--help"}).options.help);
    EXPECT_EQ(ParseClientOptions({"--server", "http://127.0.0.1:1", "--server", "http://127.0.0.1:2"}).options.serverUrl,
              "http://127.0.0.1:2");
}

TEST(ClientOptions, RefusesWhatItDoesNotKnow) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--verbose"}, "unknown option --verbose"},
        {{"--dev", "-x"}, "unknown option -x"},
        {{"play.txt"}, "unexpected argument play.txt"},
        {{"--script"}, "--script needs a FILE"},
        {{"--dev", "--server"}, "--server needs a URL"},
        {{"--rooms"}, "--rooms needs a URL"},
        {{"--data-dir"}, "--data-dir needs a DIR"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(error);
        EXPECT_EQ(ParseClientOptions(args).error, error);
    }
}

}  // namespace
