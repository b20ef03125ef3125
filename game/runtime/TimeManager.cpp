#include "game/runtime/TimeManager.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <tuple>

#include "engine/platform/WallClock.h"

namespace game {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDifferenceSeconds = 11'644'473'600;

// Stored stamps come from outside; sums that leave the 64-bit range wrap instead of being
// undefined.
int64_t WrappingAdd(int64_t a, int64_t b) { return int64_t(uint64_t(a) + uint64_t(b)); }
int64_t WrappingMul(int64_t a, int64_t b) { return int64_t(uint64_t(a) * uint64_t(b)); }

int64_t EndOf(int64_t cdStartTime, int64_t cooldown) {
    return WrappingAdd(cdStartTime, WrappingMul(cooldown, TimeManager::kTicksPerSecond));
}

// Whole seconds since 1970 of a file time, rounded down.
std::time_t UnixSeconds(int64_t fileTime) {
    int64_t seconds = fileTime / TimeManager::kTicksPerSecond;
    if (fileTime % TimeManager::kTicksPerSecond < 0) --seconds;  // floor
    return static_cast<std::time_t>(seconds - kEpochDifferenceSeconds);
}

std::tm LocalTime(int64_t fileTime) {
    const std::time_t t = UnixSeconds(fileTime);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The local calendar date of a file time.
std::tuple<int, int> LocalDate(int64_t fileTime) {
    const std::tm local = LocalTime(fileTime);
    return {local.tm_year, local.tm_yday};
}

}  // namespace

int64_t TimeManager::ToFileTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(time.time_since_epoch()).count();
    return ticks + kEpochDifferenceSeconds * kTicksPerSecond;
}

int64_t TimeManager::Now() { return ToFileTime(engine::WallClock::Now()); }

bool TimeManager::OnCoolDown(int64_t cdStartTime, int64_t cooldown) { return OnCoolDown(cdStartTime, cooldown, Now()); }

bool TimeManager::OnCoolDown(int64_t cdStartTime, int64_t cooldown, int64_t now) {
    return now < EndOf(cdStartTime, cooldown);
}

int32_t TimeManager::RemainingCooldawn(int64_t cdStartTime, int64_t cooldown) {
    return RemainingCooldawn(cdStartTime, cooldown, Now());
}

int32_t TimeManager::RemainingCooldawn(int64_t cdStartTime, int64_t cooldown, int64_t now) {
    const int64_t wholeSeconds = int64_t(uint64_t(EndOf(cdStartTime, cooldown)) - uint64_t(now)) / kTicksPerSecond;
    // Through a float, rounded to the nearest int: exact up to 2^24 seconds (194 days).
    const float rounded = std::nearbyint(static_cast<float>(wholeSeconds));
    if (rounded >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (rounded < -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

int64_t TimeManager::LocalMidnight(int64_t fileTime) {
    std::tm midnight = LocalTime(fileTime);
    midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
    midnight.tm_isdst = -1;  // whatever daylight time holds at that midnight
    const std::time_t t = std::mktime(&midnight);
    if (t == std::time_t(-1)) return fileTime;
    return (int64_t(t) + kEpochDifferenceSeconds) * kTicksPerSecond;
}

bool TimeManager::AnotherDay(int64_t cdStartTime) { return AnotherDay(cdStartTime, Now()); }

bool TimeManager::AnotherDay(int64_t cdStartTime, int64_t now) { return LocalDate(now) > LocalDate(cdStartTime); }

}  // namespace game
