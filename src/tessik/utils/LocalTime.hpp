#pragma once
// The local date and time as the game sees it. Tests and repeatable runs put in
// a fixed moment; the game reads the system clock.

#include <functional>

namespace tessik {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
};

class LocalTime {
  public:
    using Source = std::function<LocalDateTime()>;

    static LocalDateTime now();
    // Replaces the system clock; an empty source goes back to it.
    static void setSource(Source source);
    static void reset();
};

}  // namespace tessik
