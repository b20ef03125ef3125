#pragma once
// The calendar clock: the current date and time, for stamps that outlive the process
// (cooldowns counted across restarts, daily bonuses). Tests and tools can stop it at a chosen
// instant and move it by hand, so ten-minute waits take no time; `UseSystemClock` puts the
// device's clock back. Main thread only.

#include <chrono>

namespace engine {

class WallClock {
public:
    using time_point = std::chrono::system_clock::time_point;
    using duration = std::chrono::system_clock::duration;

    // The set instant while the clock is held, else the device's clock.
    static time_point Now();

    // Holds the clock at `instant`.
    static void Set(time_point instant);
    // Moves the held clock on; a running clock is first held at its current reading.
    static void Advance(duration by);
    // Back to the device's clock.
    static void UseSystemClock();
    static bool IsHeld();
};

}  // namespace engine
