#pragma once
// Date and time texts for timestamps, and the stopwatch formats. The stopwatch
// itself runs on the runtime's timers and joins this class with them.

#include <string>

#include "tessik/utils/LocalTime.hpp"

namespace tessik {

class Clock {
  public:
    static constexpr int FORMAT_S = 0;
    static constexpr int FORMAT_0S = 1;
    static constexpr int FORMAT_MS = 2;
    static constexpr int FORMAT_0MS = 3;
    static constexpr int FORMAT_HMS = 4;
    static constexpr int FORMAT_0HMS = 5;

    // "2000/3/7", or "3/7/2000" with the month first; no leading zeros.
    static std::string getCurrentDate(bool monthFirst = false);
    // "09:05:03": the 24-hour clock, two digits each.
    static std::string getCurrentTime();

    // The same texts for a given moment, so a date and a time can come from one reading.
    static std::string formatDate(const LocalDateTime& moment, bool monthFirst = false);
    static std::string formatTime(const LocalDateTime& moment);
};

}  // namespace tessik
