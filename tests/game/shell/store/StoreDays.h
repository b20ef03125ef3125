#pragma once
// Calendar days for the store's daily features in tests: the local time zone pinned to three
// hours east of UTC (so local midnight is not UTC's), and the wall clock held at a chosen
// local time and moved by hand. Both are put back afterwards. And a day without sales.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/WallClock.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/store/SalesManager.h"
#include "support/LocalTime.h"

namespace store_test {

class PinnedDays {
public:
    PinnedDays() {
        if (const char* tz = std::getenv("TZ")) oldZone = tz;
        setenv("TZ", "EAST-3", 1);
        tzset();
    }
    ~PinnedDays() {
        engine::WallClock::UseSystemClock();
        if (oldZone) setenv("TZ", oldZone->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    PinnedDays(const PinnedDays&) = delete;
    PinnedDays& operator=(const PinnedDays&) = delete;

    // Holds the clock at a local time of the pinned zone.
    static void At(int year, int month, int day, int hour, int minute = 0) {
        engine::WallClock::Set(testing_support::LocalInstant(year, month, day, hour, minute));
    }
    static void Later(std::chrono::minutes by) { engine::WallClock::Advance(by); }

private:
    std::optional<std::string> oldZone;
};

// Today's sales drawn already, and none: the store's prices are the list prices.
inline void NoSalesToday() {
    game::BaseProfile::StoreValue<int64_t>(game::TimeManager::Today(), game::SalesManager::SalesUpdateTimeKey);
    game::BaseProfile::StoreValue(std::map<int32_t, int32_t>{}, game::SalesManager::CurrentSalesKey);
}

}  // namespace store_test
