/*
 * Checks the clock that ORVANE_NOW can set, the parser for its ISO times, and the calendar
 * helpers. The variables are set for the whole process, so each check sets the value it needs
 * before it asks for the time.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orvane::platform;

TEST(Clock, FixedByEnvironment)
{
    // localNow gives local time, so the zone must be fixed for the expected hours to hold.
    setenv("TZ", "UTC", 1);
    tzset();
    setenv("ORVANE_NOW", "2020-12-31T23:59:30", 1);
    std::tm t = localNow();
    EXPECT_EQ(t.tm_year + 1900, 2020);
    EXPECT_EQ(t.tm_mon + 1, 12);
    EXPECT_EQ(t.tm_mday, 31);
    EXPECT_EQ(t.tm_hour, 23);
    EXPECT_EQ(t.tm_sec, 30);

    setenv("ORVANE_NOW", "2021-06-01T12:00:00+02:00", 1);
    t = localNow();
    // Noon at two hours ahead of UTC is 10:00 in UTC.
    EXPECT_EQ(t.tm_hour, 10);
    setenv("ORVANE_NOW", "2021-06-01T12:00:00Z", 1);
    EXPECT_EQ(localNow().tm_hour, 12);
    setenv("ORVANE_NOW", "2021-06-01", 1);
    EXPECT_EQ(localNow().tm_hour, 0);
}

TEST(Clock, BadValuesAreRefused)
{
    for (const char* bad : {"", "yesterday", "2021-13-01", "2021-06-01T25:00", "2021-06-01T10:00:00+x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseIsoTime(bad).has_value());
    }
    // A bad ORVANE_NOW leaves the real clock.
    setenv("ORVANE_NOW", "garbage", 1);
    auto diff = now() - std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(diff), std::chrono::minutes(1));
}

TEST(Clock, LeapYearsAndMonthLengths)
{
    struct Case {
        std::int64_t year;
        bool leap;
    };
    // Century years need a multiple of 400, and the rule runs on through year 0 into negative
    // years: -400 is leap, -100 is not.
    const Case cases[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true},  {2100, false},
                          {2400, true}, {0, true},     {-4, true},    {-100, false}, {-400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(isLeapYear(c.year), c.leap);
        EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28);
    }
    EXPECT_EQ(daysInMonth(2023, 1), 31);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    EXPECT_EQ(daysInMonth(2023, 12), 31);
    // A month outside 1 to 12 gives 0 days.
    EXPECT_EQ(daysInMonth(2023, 0), 0);
    EXPECT_EQ(daysInMonth(2023, 13), 0);
}
