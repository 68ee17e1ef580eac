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
    s.USE_PROD_API = true;
    EXPECT_EQ(s.ApiBaseUrl(), "");
    EXPECT_EQ(s.RoomsEndpoint(), "");
    EXPECT_EQ(&game::GameController::Settings(), &GameSettings::Current());
}

TEST(GameSettings, CommandLineSetsTheDevelopmentAddressesAndFlag) {
    GameSettings s;
    std::vector<std::string> args = {"--script", "a.txt", "--server", "http://127.0.0.1:9000/",
                                     "--dev", "--rooms", "ws://127.0.0.1:9001", "--data-dir", "d"};
    EXPECT_EQ(s.ApplyCommandLine(args), "");
    EXPECT_EQ(s.devApiBaseUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(s.devRoomsEndpoint, "ws://127.0.0.1:9001");
    EXPECT_TRUE(s.IS_DEV);
    EXPECT_EQ(s.InternetProbeUrl(), "http://127.0.0.1:9000");
    // What the holder does not own is left for the others.
    EXPECT_EQ(args, (std::vector<std::string>{"--script", "a.txt", "--data-dir", "d"}));

    std::vector<std::string> missing = {"--server"};
    EXPECT_NE(s.ApplyCommandLine(missing), "");
}

}  // namespace
