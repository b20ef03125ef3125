#pragma once
// Wall-clock cooldown arithmetic over stored time stamps. A stamp is a file time: signed
// 100-nanosecond units since 1601-01-01 UTC, taken from the current local time. Cooldowns
// are whole seconds. Each check has a form with an explicit "now" for callers that already
// hold one.

#include <chrono>
#include <cstdint>

namespace game {

class TimeManager {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // The engine's wall clock as a file time (the stamp that users store).
    static int64_t Now();
    static int64_t ToFileTime(std::chrono::system_clock::time_point time);

    // now < cdStartTime + cooldown seconds.
    static bool OnCoolDown(int64_t cdStartTime, int64_t cooldown);
    static bool OnCoolDown(int64_t cdStartTime, int64_t cooldown, int64_t now);

    // Whole seconds left, truncated toward zero (negative once the cooldown is over).
    static int32_t RemainingCooldawn(int64_t cdStartTime, int64_t cooldown);
    static int32_t RemainingCooldawn(int64_t cdStartTime, int64_t cooldown, int64_t now);

    // The file time of local midnight that begins the stamp's day, and of today.
    static int64_t LocalMidnight(int64_t fileTime);
    static int64_t Today() { return LocalMidnight(Now()); }

    // Whether today's local date is later than the local date of the stamp.
    static bool AnotherDay(int64_t cdStartTime);
    static bool AnotherDay(int64_t cdStartTime, int64_t now);
};

}  // namespace game
