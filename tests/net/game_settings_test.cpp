/*
 * Checks the server addresses held in GameSettings: their defaults, how command line options
 * replace them, and which addresses are refused. ApplyCommandLine returns empty text on success
 * and an error message otherwise, and removes the options it handles from the list it is given.
 * Most tests work on local objects, so the shared settings returned by Current stay untouched.
 */
#include "net/game_settings.h"

#include <gtest/gtest.h>

#include "ui/game_controller.h"

namespace {

using game::GameSettings;

TEST(GameSettings, DefaultsPointAtTheLocalStandInServerOnly) {
    GameSettings s;
    EXPECT_FALSE(s.IS_DEV);
    EXPECT_FALSE(s.USE_PROD_API);
    EXPECT_EQ(s.ApiBaseUrl(), "http://127.0.0.1:2567");
    EXPECT_EQ(s.RoomsEndpoint(), "ws://127.0.0.1:2567");
    EXPECT_EQ(s.InternetProbeUrl(), "http://127.0.0.1:2567");
    EXPECT_EQ(s.storePageUrl, "");
    EXPECT_EQ(s.communityInviteUrl, "");
    // Switching to the production API changes which addresses are returned. These are empty by
    // default, so the local ones must not be used as a fallback.
    s.USE_PROD_API = true;
    EXPECT_EQ(s.ApiBaseUrl(), "");
    EXPECT_EQ(s.RoomsEndpoint(), "");
    // Compares addresses, not values: the controller must hand out the one shared object, or a
    // change made through it would be missed elsewhere.
    EXPECT_EQ(&game::GameController::Settings(), &GameSettings::Current());
}

TEST(GameSettings, CommandLineSetsTheDevelopmentAddressesAndFlag) {
    GameSettings s;
    std::vector<std::string> args = {"--script", "a.txt", "--server", "http://127.0.0.1:9000/",
                                     "--dev", "--rooms", "ws://127.0.0.1:9001", "--data-dir", "d"};
    EXPECT_EQ(s.ApplyCommandLine(args), "");
    // The trailing slash of the argument is dropped, so that a path starting with a slash can be
    // appended without doubling it.
    EXPECT_EQ(s.devApiBaseUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(s.devRoomsEndpoint, "ws://127.0.0.1:9001");
    EXPECT_TRUE(s.IS_DEV);
    // The probe address was not set by an option of its own; it follows the REST address.
    EXPECT_EQ(s.InternetProbeUrl(), "http://127.0.0.1:9000");
    // What the holder does not own is left for the others.
    EXPECT_EQ(args, (std::vector<std::string>{"--script", "a.txt", "--data-dir", "d"}));

    // An option at the end of the list has no value to take. That must be reported as an error,
    // not read past the end.
    std::vector<std::string> missing = {"--server"};
    EXPECT_NE(s.ApplyCommandLine(missing), "");
}

TEST(GameSettings, AddressesOfTheWrongKindOrWithoutAHostAreRefusedByName) {
    struct Case {
        std::string option, url;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"--server", "http://127.0.0.1:2567", true},
        {"--server", "HTTPS://127.0.0.1/api/", true},
        {"--server", "http://[::1]:8080", true},
        {"--rooms", "wss://127.0.0.1:443/rooms", true},
        {"--server", "127.0.0.1:2567", false},          // no scheme
        {"--server", "ws://127.0.0.1:2567", false},     // the rooms' scheme
        {"--rooms", "http://127.0.0.1:2567", false},    // the REST scheme
        {"--server", "http://", false},                 // no host
        {"--server", "http://:2567", false},
        {"--server", "http://127.0.0.1:", false},       // an empty port
        {"--server", "http://127.0.0.1:99999", false},  // out of range
        {"--server", "http://127.0.0.1:0", false},
        {"--rooms", "ws://127.0.0.1:port", false},
        {"--server", "http://127.0.0.1 :2567", false},  // a space
        {"--server", "http://user@127.0.0.1", false},   // credentials
        {"--rooms", "ws://[::1", false},
        {"--server", "garbage", false},
        {"--server", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option + " " + c.url);
        GameSettings s;
        std::vector<std::string> args = {c.option, c.url};
        const std::string refused = s.ApplyCommandLine(args);
        if (c.ok) {
            EXPECT_EQ(refused, "");
            continue;
        }
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the message must open with the name of the option at fault.
        EXPECT_EQ(refused.rfind(c.option + " needs a", 0), 0u) << refused;
        EXPECT_NE(refused.find("\"" + c.url + "\""), std::string::npos) << refused;
        // The default stays in place.
        EXPECT_EQ(s.devApiBaseUrl, "http://127.0.0.1:2567");
        EXPECT_EQ(s.devRoomsEndpoint, "ws://127.0.0.1:2567");
    }
}

}  // namespace
