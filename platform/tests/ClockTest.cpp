#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace orvane::platform;

TEST(Clock, FixedByEnvironment)
{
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
