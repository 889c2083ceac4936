/*
 * Checks the two sides of Clock: the static date and time texts, which follow the source installed
 * in LocalTime, and the stopwatch, which counts while simulated frames run. The stopwatch tests
 * create a Runtime first, start a watch, move the manual clock through tick and then compare the
 * text shown.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.hpp"
#include "tessik/utils/Clock.hpp"
#include "tessik/utils/LocalTime.hpp"

namespace {
using tessik::Clock;
using tessik::LocalDateTime;
using tessik::LocalTime;

TEST(ClockTest, DateAndTimeTextsOfTheInjectedMoment) {
    struct Case {
        LocalDateTime moment;
        const char* date;
        const char* monthFirst;
        const char* time;
    } cases[] = {
        {{2000, 3, 7, 9, 5, 3}, "2000/3/7", "3/7/2000", "09:05:03"},
        {{2026, 12, 31, 23, 59, 59}, "2026/12/31", "12/31/2026", "23:59:59"},
        {{1999, 1, 1, 0, 0, 0}, "1999/1/1", "1/1/1999", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // The source reads the case by reference; the array outlives the loop, and the reset after
        // it drops the source before the array goes.
        LocalTime::setSource([&] { return c.moment; });
        EXPECT_EQ(Clock::getCurrentDate(), c.date);
        EXPECT_EQ(Clock::getCurrentDate(true), c.monthFirst);
        EXPECT_EQ(Clock::getCurrentTime(), c.time);
    }
    LocalTime::reset();
    // Without an injected moment the exact text can't be known, so only its shape is checked.
    EXPECT_TRUE(std::regex_match(Clock::getCurrentTime(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
    EXPECT_TRUE(std::regex_match(Clock::getCurrentDate(), std::regex("[0-9]{4}/[1-9][0-2]?/[1-9][0-9]?")));
}

// Runs n frames, each more than a second long, so the stopwatch ticks once in
// every one.
void tick(platform::Runtime& rt, int n) {
    // The cast is unchecked and relies on this Runtime using a ManualClock. Time has to advance
    // before runFrame, so that the frame sees the elapsed second.
    auto& clock = static_cast<platform::ManualClock&>(rt.clock());
    for (int i = 0; i < n; ++i) {
        clock.advanceMs(1000);
        rt.runFrame();
    }
}

struct FormatCase {
    int format;
    int ticks;
    const char* shown;
};

TEST(ClockTest, TheStopwatchShowsItsCountInItsFormat) {
    // 3725 ticks are 1 h 2 min 5 s. Without an hours field the hours fold into the minutes, 62:05,
    // and padding to two digits doesn't cut 130.
    const FormatCase cases[] = {
        {Clock::FORMAT_0HMS, 3725, "01:02:05"},
        {Clock::FORMAT_HMS, 3725, "1:02:05"},
        {Clock::FORMAT_0MS, 3725, "62:05"},
        {Clock::FORMAT_MS, 65, "1:05"},
        {Clock::FORMAT_0S, 7, "07"},
        {Clock::FORMAT_S, 75, "75"},
        {Clock::FORMAT_0S, 130, "130"},
        {9, 5, "00:00:00"},
    };
    for (const FormatCase& c : cases) {
        platform::Runtime rt;
        std::vector<std::string> shown;
        Clock watch(c.format, [&](const std::string& text) { shown.push_back(text); });
        watch.start();
        tick(rt, c.ticks);
        EXPECT_EQ(watch.getTime(), c.shown) << "format " << c.format;
        // One callback per tick and none from start; the assertion also guards back() against an
        // empty vector.
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.ticks));
        EXPECT_EQ(shown.back(), c.shown);
    }
}

TEST(ClockTest, StopKeepsTheCountResetClearsItTerminateEndsIt) {
    platform::Runtime rt;
    Clock watch(Clock::FORMAT_S);
    watch.start();
    tick(rt, 3);
    watch.stop();
    tick(rt, 3);
    EXPECT_EQ(watch.getTime(), "3");
    watch.start();
    tick(rt, 1);
    EXPECT_EQ(watch.getTime(), "4");
    // Reset stops the watch as well as zeroing it, and after terminate a new start counts nothing.
    watch.reset();
    EXPECT_FALSE(watch.isRunning());
    EXPECT_EQ(watch.getTime(), "0");
    watch.terminate();
    watch.start();
    tick(rt, 2);
    EXPECT_EQ(watch.getTime(), "0");
}

}  // namespace
