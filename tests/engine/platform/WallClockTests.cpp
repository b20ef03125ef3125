/*
 * Checks a global clock that either follows the system or is held at an instant and moved by hand.
 * Set and Advance both hold it, and UseSystemClock releases it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

struct WallClockTest : ::testing::Test {
    // The clock is shared by the whole process, so a held time would leak into later tests.
    void TearDown() override { WallClock::UseSystemClock(); }
};

TEST_F(WallClockTest, HeldClockStandsStillUntilMovedByHand) {
    const auto instant = std::chrono::system_clock::from_time_t(1'700'000'000);
    WallClock::Set(instant);
    EXPECT_TRUE(WallClock::IsHeld());
    EXPECT_EQ(WallClock::Now(), instant);
    EXPECT_EQ(WallClock::Now(), instant);
    WallClock::Advance(600s);
    EXPECT_EQ(WallClock::Now(), instant + 600s);
}

TEST_F(WallClockTest, AdvancingARunningClockHoldsItFromItsReading) {
    // Read before the clock is held, so it is a lower bound; the extra minute below allows for a
    // slow run.
    const auto before = std::chrono::system_clock::now();
    WallClock::Advance(1h);
    EXPECT_TRUE(WallClock::IsHeld());
    EXPECT_GE(WallClock::Now(), before + 1h);
    EXPECT_LT(WallClock::Now(), before + 1h + 1min);
}

TEST_F(WallClockTest, TheDeviceClockComesBack) {
    WallClock::Set(std::chrono::system_clock::from_time_t(0));
    WallClock::UseSystemClock();
    EXPECT_FALSE(WallClock::IsHeld());
    const auto now = WallClock::Now();
    EXPECT_LT(now - std::chrono::system_clock::now(), 1min);
    // Far past the held epoch, so the reading can't come from the earlier Set.
    EXPECT_GT(now, std::chrono::system_clock::from_time_t(0) + 24h);
}

}  // namespace
}  // namespace engine
