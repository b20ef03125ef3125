#pragma once
// An instant given by its local calendar time, in the process's time zone.

#include <chrono>
#include <ctime>

namespace testing_support {

inline std::chrono::system_clock::time_point LocalInstant(int year, int month, int day, int hour, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace testing_support
