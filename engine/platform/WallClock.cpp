/*
 * Keeps one optional instant: while it is set, Now returns it unchanged, and otherwise Now reads
 * the system clock.
 */
#include "engine/platform/WallClock.h"

#include <optional>

namespace engine {

namespace {

std::optional<WallClock::time_point>& Held() {
    static std::optional<WallClock::time_point> held;
    return held;
}

}  // namespace

WallClock::time_point WallClock::Now() { return Held() ? *Held() : std::chrono::system_clock::now(); }

void WallClock::Set(time_point instant) { Held() = instant; }

// A negative duration moves the clock back.
void WallClock::Advance(duration by) { Held() = Now() + by; }

void WallClock::UseSystemClock() { Held().reset(); }

bool WallClock::IsHeld() { return Held().has_value(); }

}  // namespace engine
