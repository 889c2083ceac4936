#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.hpp"
#include "tessik/utils/Clock.hpp"

namespace tessik {
namespace {

// Runs n frames, each more than a second long, so the stopwatch ticks once in
// every one.
void tick(platform::Runtime& rt, int n) {
    auto& clock = static_cast<platform::ManualClock&>(rt.clock());
    for (int i = 0; i < n; ++i) {
        clock.advanceMs(1000);
        rt.runFrame();
    }
}

struct FormatCase {
    unsigned format;
    int ticks;
    const char* shown;
};

TEST(ClockTest, TheStopwatchShowsItsCountInItsFormat) {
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
    watch.reset();
    EXPECT_FALSE(watch.isRunning());
    EXPECT_EQ(watch.getTime(), "0");
    watch.terminate();
    watch.start();
    tick(rt, 2);
    EXPECT_EQ(watch.getTime(), "0");
}

TEST(ClockTest, DateAndTimeTexts) {
    platform::Runtime rt;
    rt.setDateTimeSource([] {
        platform::LocalDateTime t;
        t.year = 2000;
        t.month = 3;
        t.day = 7;
        t.hour = 9;
        t.minute = 5;
        t.second = 3;
        return t;
    });
    EXPECT_EQ(Clock::getCurrentDate(), "2000/3/7");
    EXPECT_EQ(Clock::getCurrentDate(true), "3/7/2000");
    EXPECT_EQ(Clock::getCurrentTime(), "09:05:03");
}

}  // namespace
}  // namespace tessik
