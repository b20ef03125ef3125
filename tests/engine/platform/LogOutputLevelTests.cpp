// The device log's filter narrows what reaches stderr only: sinks, captures and counters keep
// every line, so a narrowed player's log hides nothing from the game's own listeners.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogOutputLevel, NarrowsTheDeviceLogButNotTheSinksOrTheCounts) {
    const LogLevel before = Log::OutputLevel();
    Log::SetOutputLevel(LogLevel::Warning);
    Log::ResetCounts();
    ::testing::internal::CaptureStderr();
    const bool quiet = Log::IsQuiet();
    Log::SetQuiet(false);
    {
        engine::LogCapture capture;
        Log::Info("an info line");
        Log::Warning("a warning line");
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "an info line"));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "a warning line"));
    }
    Log::SetQuiet(quiet);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("an info line"), std::string::npos) << printed;
    EXPECT_NE(printed.find("[warning] a warning line"), std::string::npos) << printed;
    EXPECT_EQ(Log::Count(LogLevel::Info), 1u);
    Log::SetOutputLevel(before);
    EXPECT_EQ(Log::OutputLevel(), before);
}

}  // namespace
