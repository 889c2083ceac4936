#pragma once
// Date and time texts for timestamps, and a stopwatch that counts whole
// seconds on a 1000 ms runtime timer and can keep a text up to date.

#include <functional>
#include <memory>
#include <string>

#include "tessik/utils/LocalTime.hpp"

namespace platform {
class Timer;
}

namespace tessik {

class Clock {
  public:
    static constexpr int FORMAT_S = 0;
    static constexpr int FORMAT_0S = 1;
    static constexpr int FORMAT_MS = 2;
    static constexpr int FORMAT_0MS = 3;
    static constexpr int FORMAT_HMS = 4;
    static constexpr int FORMAT_0HMS = 5;
    static constexpr double TICK_MS = 1000;

    // "2000/3/7", or "3/7/2000" with the month first; no leading zeros.
    static std::string getCurrentDate(bool monthFirst = false);
    // "09:05:03": the 24-hour clock, two digits each.
    static std::string getCurrentTime();

    // The same texts for a given moment, so a date and a time can come from one reading.
    static std::string formatDate(const LocalDateTime& moment, bool monthFirst = false);
    static std::string formatTime(const LocalDateTime& moment);

    // Where the stopwatch writes its time on every tick: a text field's text setter.
    using TextField = std::function<void(const std::string&)>;

    // A stopped stopwatch at 0.
    explicit Clock(int format = FORMAT_0HMS, TextField textField = {});
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    void start();
    void stop();
    // Stops and sets the counters to 0.
    void reset();
    // Stops for good: the timer and the text field are let go.
    void terminate();
    std::string getTime() const;

    unsigned getHours() const { return m_hours; }
    unsigned getMinutes() const { return m_minutes; }
    unsigned getSeconds() const { return m_seconds; }
    bool isRunning() const;

  private:
    void onTick();

    unsigned m_hours = 0;
    unsigned m_minutes = 0;
    unsigned m_seconds = 0;
    int m_format;
    std::shared_ptr<platform::Timer> m_pTimer;
    TextField m_pTextField;
    bool m_isTerminated = false;
};

}  // namespace tessik
