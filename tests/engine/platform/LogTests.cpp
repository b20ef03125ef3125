/*
 * Checks how a log line travels: the minimum level may drop it, and otherwise it is counted,
 * handed to the sinks and captures, and printed to stderr unless the log is quiet. Levels, counts
 * and the quiet switch belong to the whole process, so the fixture sets a known state before each
 * test and restores it after. Captures live for a scope and collect lines from the moment they are
 * made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "TempFolder.h"

namespace engine {
namespace {

// Restores the global switches every test may change.
class LogTest : public ::testing::Test {
protected:
    // Quiet hides the lines from stderr but not from sinks, so the tests can log freely and still
    // see each line.
    void SetUp() override {
        minimum_ = Log::MinimumLevel();
        quiet_ = Log::IsQuiet();
        Log::SetMinimumLevel(LogLevel::Info);
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetMinimumLevel(minimum_);
        Log::SetQuiet(quiet_);
    }

private:
    LogLevel minimum_ = LogLevel::Info;
    bool quiet_ = false;
};

TEST_F(LogTest, SinkReceivesLevelAndTextUntilRemoved) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    LogSinkHandle handle =
        Log::AddSink([&](LogLevel level, std::string_view text) { seen.emplace_back(level, text); });
    EXPECT_NE(handle, 0u);

    Log::Info("one");
    Log::Warning("two");
    Log::Error("три");
    Log::RemoveSink(handle);
    Log::Error("after removal");
    Log::RemoveSink(handle);  // a second removal is harmless

    // An ASSERT, because with fewer lines the indexing below would run past the end.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(LogLevel::Info, std::string("one")));
    EXPECT_EQ(seen[1], std::make_pair(LogLevel::Warning, std::string("two")));
    EXPECT_EQ(seen[2], std::make_pair(LogLevel::Error, std::string("три")));
}

TEST_F(LogTest, MinimumLevelDropsLowerLinesFromSinksAndCounts) {
    struct Case {
        LogLevel minimum;
        size_t info, warning, error;
    };
    const Case cases[] = {
        {LogLevel::Info, 1, 1, 1},
        {LogLevel::Warning, 0, 1, 1},
        {LogLevel::Error, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Log::LevelName(c.minimum)));
        Log::SetMinimumLevel(c.minimum);
        // Counts run on from case to case, so they are cleared; the capture is new each time and
        // starts empty.
        Log::ResetCounts();
        LogCapture capture;
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(capture.Count(LogLevel::Info), c.info);
        EXPECT_EQ(capture.Count(LogLevel::Warning), c.warning);
        EXPECT_EQ(capture.Count(LogLevel::Error), c.error);
        EXPECT_EQ(Log::Count(LogLevel::Info), c.info);
        EXPECT_EQ(Log::Count(LogLevel::Warning), c.warning);
        EXPECT_EQ(Log::Count(LogLevel::Error), c.error);
    }
}

TEST_F(LogTest, ResetCountsStartsFromZero) {
    Log::Error("e");
    // At least one, not exactly one: earlier tests in the same process may have logged errors too.
    EXPECT_GE(Log::Count(LogLevel::Error), 1u);
    Log::ResetCounts();
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    Log::Warning("w");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
}

TEST_F(LogTest, CaptureMatchesSubstringsByLevel) {
    LogCapture capture;
    Log::Warning("Preference store: file is damaged");
    EXPECT_TRUE(capture.Contains("damaged"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "damaged"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "damaged"));
    EXPECT_FALSE(capture.Contains("missing"));
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LogTest, NestedCapturesBothSeeLinesAndOuterOutlivesInner) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_TRUE(inner.Contains("both"));
    }
    Log::Info("outer only");
    // Two lines: "both", logged while the inner capture was open, and "outer only". The end of the
    // inner one must not detach the outer.
    EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST_F(LogTest, SinkMayLogAndRemoveItselfWithoutDeadlock) {
    LogCapture capture;
    LogSinkHandle handle = 0;
    int calls = 0;
    // The lambda takes handle by reference, because AddSink returns its value after the lambda is
    // made. If the log held a plain lock while calling sinks, the calls in here would block on it.
    handle = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("from inside a sink");  // goes to stderr only
        Log::RemoveSink(handle);
    });
    Log::Info("first");
    Log::Info("second");
    // One call proves two things: the line logged inside did not come back to the sink, and the
    // removal took effect before "second".
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(capture.Contains("from inside a sink"));
    EXPECT_TRUE(capture.Contains("second"));
}

TEST_F(LogTest, LinesFromManyThreadsAreAllDelivered) {
    LogCapture capture;
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("thread " + std::to_string(t));
        });
    }
    // Joined before counting, so all 8 * 200 = 1600 lines have been logged. A lost or doubled line
    // changes the total.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(capture.Count(LogLevel::Info), size_t(kThreads * kLines));
}

// Points stderr at a file for the scope of one check.
std::string StderrOf(const std::string& file, void (*write)()) {
    // Flushed first, so text already buffered goes to the real stderr. Descriptor 2 is then saved
    // and replaced, which catches output whether it is written through stdio or straight to the
    // descriptor.
    std::fflush(stderr);
    int saved = ::dup(2);
    FILE* out = std::fopen(file.c_str(), "w");
    ::dup2(::fileno(out), 2);
    write();
    // Has to come before the old descriptor is put back, or text still buffered would miss the
    // file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(out);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, StderrLinesCarryTheLevelAndQuietSilencesThem) {
    testing::TempFolder folder;
    // The fixture makes the log quiet, which would leave the file empty.
    Log::SetQuiet(false);
    std::string written = StderrOf(folder / "stderr.txt", [] {
        Log::Info("загрузка");
        Log::Warning("w");
        Log::Error("e");
    });
    EXPECT_EQ(written, "[info] загрузка\n[warning] w\n[error] e\n");

    Log::SetQuiet(true);
    LogCapture capture;
    // The line is kept from stderr yet still reaches the capture, so quiet is not a filter on
    // sinks.
    written = StderrOf(folder / "quiet.txt", [] { Log::Error("hidden"); });
    EXPECT_EQ(written, "");
    EXPECT_TRUE(capture.Contains("hidden"));
}

TEST_F(LogTest, DebugBuildFlagIsSettable) {
    bool before = Log::IsDebugBuild();
    Log::SetDebugBuild(!before);
    EXPECT_EQ(Log::IsDebugBuild(), !before);
    // Put back by hand, as the fixture does not save this flag.
    Log::SetDebugBuild(before);
}

}  // namespace
}  // namespace engine
