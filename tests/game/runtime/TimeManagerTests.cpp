/*
 * Checks the time stamps that cooldowns and day changes are counted in, which are 64-bit tick
 * counts made from system clock instants. Most cases pass the current time in as a second stamp,
 * so they do not depend on when they run. The others leave it out and let TimeManager read the
 * engine's wall clock, which one test sets by hand and then gives back to the system. Day checks
 * go by the local calendar, so their stamps are built from local dates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/platform/WallClock.h"
#include "game/runtime/TimeManager.h"
#include "support/LocalTime.h"

using game::TimeManager;

namespace {

constexpr int64_t kSecond = TimeManager::kTicksPerSecond;

// A file time of a local calendar time.
int64_t LocalStamp(int year, int month, int day, int hour, int minute) {
    return TimeManager::ToFileTime(testing_support::LocalInstant(year, month, day, hour, minute));
}

TEST(TimeManagerTest, FileTimesCountFrom1601) {
    // The Unix epoch lies 134774 days after the start of 1601, which is 11644473600 s, or this
    // many ticks of 100 ns.
    EXPECT_EQ(TimeManager::ToFileTime(std::chrono::system_clock::from_time_t(0)), 116444736000000000);
    const int64_t before = TimeManager::ToFileTime(std::chrono::system_clock::now());
    const int64_t now = TimeManager::Now();
    EXPECT_GE(now, before);
    // Leaves ten seconds between the two clock readings so that a slow machine does not fail the
    // test.
    EXPECT_LT(now - before, 10 * kSecond);
}

TEST(TimeManagerTest, CooldownChecksAroundTheEnd) {
    const int64_t start = LocalStamp(2024, 5, 1, 12, 0);
    const int64_t cooldown = 60;
    const int64_t end = start + cooldown * kSecond;
    struct Case {
        const char* when;
        int64_t now;
        bool onCooldown;
        int32_t remaining;
    };
    // The end itself no longer counts as cooldown. Remaining seconds are cut toward zero: 1.5 s
    // gives 1, and 2.5 s past the end gives -2, not -3. One tick before the end the remainder is
    // already 0 while the cooldown still runs, so a remainder of 0 does not mean that it is over.
    for (Case c : {Case{"at the start", start, true, 60}, Case{"1.5 s before the end", end - 15 * kSecond / 10, true, 1},
                   Case{"one tick before the end", end - 1, true, 0}, Case{"at the end", end, false, 0},
                   Case{"0.5 s after the end", end + kSecond / 2, false, 0},
                   Case{"2.5 s after the end", end + 25 * kSecond / 10, false, -2}}) {
        EXPECT_EQ(TimeManager::OnCoolDown(start, cooldown, c.now), c.onCooldown) << c.when;
        EXPECT_EQ(TimeManager::RemainingCooldawn(start, cooldown, c.now), c.remaining) << c.when;
    }
}

TEST(TimeManagerTest, CooldownFromNowIsRunning) {
    const int64_t start = TimeManager::Now();
    EXPECT_TRUE(TimeManager::OnCoolDown(start, 60));
    // The clock moves on between the calls; 58 allows for up to two seconds.
    EXPECT_GE(TimeManager::RemainingCooldawn(start, 60), 58);
    EXPECT_LE(TimeManager::RemainingCooldawn(start, 60), 60);
    EXPECT_FALSE(TimeManager::OnCoolDown(start - 61 * kSecond, 60));
}

TEST(TimeManagerTest, NowReadsTheEnginesWallClock) {
    const auto instant = std::chrono::system_clock::from_time_t(1'714'564'800);
    engine::WallClock::Set(instant);
    const int64_t start = TimeManager::Now();
    EXPECT_EQ(start, TimeManager::ToFileTime(instant));
    EXPECT_TRUE(TimeManager::OnCoolDown(start, 600));
    // Lands exactly on the end of the 600 s, the first instant that is off cooldown.
    engine::WallClock::Advance(std::chrono::seconds(600));
    EXPECT_FALSE(TimeManager::OnCoolDown(start, 600));
    EXPECT_EQ(TimeManager::RemainingCooldawn(start, 600), 0);
    // The set time is process-wide, and other tests compare Now() with the system clock. The
    // checks above are EXPECTs, so a failed one still gets here.
    engine::WallClock::UseSystemClock();
}

TEST(TimeManagerTest, AnotherDayComparesLocalDates) {
    const int64_t lateYesterday = LocalStamp(2024, 5, 14, 23, 59);
    const int64_t earlyToday = LocalStamp(2024, 5, 15, 0, 1);
    struct Case {
        const char* when;
        int64_t stamp, now;
        bool another;
    };
    // The date counts, not the time passed: one minute is enough across midnight, while 00:01 plus
    // 23 hours is 23:01 on the same day. A stamp from a later day is not "another" day, so a clock
    // set back does not trigger one.
    for (Case c : {Case{"23:59 yesterday, one minute later", lateYesterday, lateYesterday + 60 * kSecond, true},
                   Case{"00:01 today, 23 hours later", earlyToday, earlyToday + 23 * 3600 * kSecond, false},
                   Case{"same instant", earlyToday, earlyToday, false},
                   Case{"a stamp from tomorrow", earlyToday + 24 * 3600 * kSecond, earlyToday, false},
                   Case{"a year later on the same date", LocalStamp(2023, 5, 15, 9, 0), earlyToday, true}}) {
        EXPECT_EQ(TimeManager::AnotherDay(c.stamp, c.now), c.another) << c.when;
    }
    EXPECT_FALSE(TimeManager::AnotherDay(TimeManager::Now()));
}

}  // namespace

namespace {

TEST(TimeManagerTest, LocalMidnightBeginsTheStampsLocalDay) {
    const int64_t midnight = LocalStamp(2024, 5, 15, 0, 0);
    for (int64_t stamp : {midnight, LocalStamp(2024, 5, 15, 13, 30), LocalStamp(2024, 5, 15, 23, 59)})
        EXPECT_EQ(TimeManager::LocalMidnight(stamp), midnight);
    // One tick before midnight still belongs to the 14th.
    EXPECT_EQ(TimeManager::LocalMidnight(midnight - 1), LocalStamp(2024, 5, 14, 0, 0));
    EXPECT_EQ(TimeManager::Today(), TimeManager::LocalMidnight(TimeManager::Now()));
}

}  // namespace
