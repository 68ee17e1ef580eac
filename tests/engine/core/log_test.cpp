#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Standard output is the terminal frontend's screen; nothing the game writes may land there.
TEST(Log, ConsoleOutputAndEchoedEntriesGoToStandardErrorOnly) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    engine::Log::Print("Couldn't connect to server");
    engine::Log::Warning("Cannot read database versions");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("Couldn't connect to server\n"), std::string::npos) << err;
    EXPECT_NE(err.find("[Warning] Cannot read database versions\n"), std::string::npos) << err;
}

}  // namespace
