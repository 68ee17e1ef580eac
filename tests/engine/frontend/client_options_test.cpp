/*
 * Checks how command-line arguments become client options, or an error text when they cannot.
 * Every call to the parser stands alone and returns both an options value and an error, where an
 * empty error means success. The tests cover a full argument list, an empty one, the limits of the
 * seed and the exact wording of each refusal.
 */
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
    // Options that were not given stay unset, so callers can tell a missing value from one given
    // on the command line.
    EXPECT_FALSE(none.options.scriptFile || none.options.serverUrl || none.options.roomsUrl || none.options.dataDir);
    EXPECT_FALSE(none.options.realtime || none.options.dev);

    EXPECT_TRUE(ParseClientOptions({"--help"}).options.help);
    // When an option is repeated, the last value wins and no error is raised.
    EXPECT_EQ(ParseClientOptions({"--server", "http://127.0.0.1:1", "--server", "http://127.0.0.1:2"}).options.serverUrl,
              "http://127.0.0.1:2");
}

TEST(ClientOptions, SeedIsAWholeNumberUpToTheLargest64BitOne) {
    // The last case is 2^64 - 1, the largest value a uint64_t holds. Leading zeros are accepted,
    // so 007 reads as 7.
    const std::vector<std::pair<std::string, uint64_t>> cases = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"18446744073709551615", 18446744073709551615ull},
    };
    for (const auto& [text, seed] : cases) {
        SCOPED_TRACE(text);
        auto parsed = ParseClientOptions({"--seed", text});
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.seed, seed);
    }
    // A missing seed is distinct from seed 0, which is a valid choice.
    EXPECT_FALSE(ParseClientOptions(std::vector<std::string>{}).options.seed.has_value());
}

TEST(ClientOptions, RefusesWhatItDoesNotKnow) {
    // A valid option in front does not hide a later mistake, as the --dev cases show. The text
    // after --seed is always taken as its value, so -1 is reported as a bad number and not as an
    // unknown option. The last case is one above the 64-bit maximum and must be refused, not
    // wrapped round to 0.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--verbose"}, "unknown option --verbose"},
        {{"--dev", "-x"}, "unknown option -x"},
        {{"play.txt"}, "unexpected argument play.txt"},
        {{"--script"}, "--script needs a FILE"},
        {{"--dev", "--server"}, "--server needs a URL"},
        {{"--rooms"}, "--rooms needs a URL"},
        {{"--data-dir"}, "--data-dir needs a DIR"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "abc"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"abc\""},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--seed", "12x"}, "--seed needs a whole number from 0 to 18446744073709551615, got \"12x\""},
        {{"--seed", ""}, "--seed needs a whole number from 0 to 18446744073709551615, got \"\""},
        {{"--seed", "18446744073709551616"},
         "--seed needs a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(error);
        EXPECT_EQ(ParseClientOptions(args).error, error);
    }
}

}  // namespace
