/*
 * Splits one reading of the system clock into local calendar fields, so that the seconds and the
 * milliseconds come from the same instant.
 */
#include "platform/runtime/Clock.hpp"

#include <ctime>

namespace platform {

LocalDateTime systemLocalDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime d;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    d.weekday = tm.tm_wday;
    return d;
}

}  // namespace platform
