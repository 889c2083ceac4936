#include <gtest/gtest.h>

#include <regex>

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
        LocalTime::setSource([&] { return c.moment; });
        EXPECT_EQ(Clock::getCurrentDate(), c.date);
        EXPECT_EQ(Clock::getCurrentDate(true), c.monthFirst);
        EXPECT_EQ(Clock::getCurrentTime(), c.time);
    }
    LocalTime::reset();
    EXPECT_TRUE(std::regex_match(Clock::getCurrentTime(), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
    EXPECT_TRUE(std::regex_match(Clock::getCurrentDate(), std::regex("[0-9]{4}/[1-9][0-2]?/[1-9][0-9]?")));
}

}  // namespace
