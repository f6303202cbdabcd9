/*
 * Checks the time zone functions against a table of 133 numbered places, the rules that put a
 * place in daylight time, the computer's own zone, and a high-resolution timer. Tests whose result
 * depends on the date put a time into ORVANE_NOW before they ask, so the real clock does not
 * matter to them. The tests of the computer's zone also switch that zone through a fixture.
 * Differences are in minutes, and daylight time at one end shifts a difference by 60. The timer
 * counts from a start value that the process shares.
 */
#include "korb2000/TimeZones.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr std::int32_t Sweden = 133;
constexpr std::int32_t NoRules = 1; // a place that never keeps daylight time

// The last argument lets a new value replace an earlier one, so a loop can move the date from case
// to case. A time ending in Z is UTC.
void setNow(const std::string& iso) { setenv("ORVANE_NOW", iso.c_str(), 1); }

// 60 when the place is in daylight time today, 0 when not.
std::int32_t daylightShift(std::int32_t place) { return AdjustTimeDifForDaylight(NoRules, place, 0); }

// Sets the computer's zone for one test and puts the old one back.
class TimeZonesLocal : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body. Without this check the
        // C library would quietly take UTC for a zone it cannot find, and the tests would fail
        // with misleading numbers.
        if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Stockholm"))
            FAIL() << "tzdata is not installed (package tzdata): /usr/share/zoneinfo has no Europe/Stockholm, "
                      "so the computer's time zone cannot be tested";
    }
    void setZone(const char* zone) { m_zone.use(zone); }

private:
    // gtest builds a new fixture object for each test, so the override ends together with the test
    // that used it.
    orvane::test::TimeZoneOverride m_zone;
};

} // namespace

// A difference is the second place's offset from Sweden minus the first one's: place 84 has 660
// and place 122 has -660, so GetTimeZoneDif(122, 84) is 660 - (-660) = 1320. Swapping the two
// places flips the sign.
TEST(TimeZones, DifferencesFromTheTable)
{
    EXPECT_EQ(GetTimeZoneDifSwe(Sweden), 0);
    EXPECT_EQ(GetTimeZoneDifSwe(5), 540);
    EXPECT_EQ(GetTimeZoneDifSwe(84), 660);
    EXPECT_EQ(GetTimeZoneDifSwe(122), -660);
    EXPECT_EQ(GetTimeZoneDif(Sweden, 14), -420);
    EXPECT_EQ(GetTimeZoneDif(14, Sweden), 420);
    EXPECT_EQ(GetTimeZoneDif(122, 84), 1320);

    // Places run from 1 to 133, so 0 and 134 are the nearest numbers outside the table.
    for (std::int32_t outside : {0, -1, 134, 100000}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(GetTimeZoneDifSwe(outside), 0);
        // One unknown place makes the whole difference 0. It does not count as Sweden, which would
        // give 540 towards place 5.
        EXPECT_EQ(GetTimeZoneDif(outside, 5), 0);
        EXPECT_EQ(GetTimeZoneDif(5, outside), 0);
        // The 540 passed in is not handed back for an unknown place. This holds on whatever day
        // the test runs, so no date is set.
        EXPECT_EQ(AdjustTimeDifForDaylight(outside, 5, 540), 0);
        EXPECT_EQ(AdjustTimeDifForDaylight(5, outside, 540), 0);
        EXPECT_EQ(AdjustTimeDifForDaylightSwe(outside, 540), 0);
    }
}

TEST(TimeZones, WholeTableIsIntact)
{
    // Checksums of the 133 places: offsets weighted by place number, and the places in
    // daylight time on dates that separate the rule sets.
    std::int64_t sum = 0, weighted = 0;
    for (std::int32_t place = 1; place <= 133; ++place) {
        sum += GetTimeZoneDifSwe(place);
        // The plain sum cannot see two places that trade offsets. With places 5 (540) and 84 (660)
        // swapped it would stay the same, while their weighted share would fall from 58140 to
        // 48660.
        weighted += static_cast<std::int64_t>(place) * GetTimeZoneDifSwe(place);
    }
    EXPECT_EQ(sum, -4590);
    EXPECT_EQ(weighted, -365880);

    // The differences between dates show which places change. From July to 15 September place 51
    // drops out (4185 - 51 = 4134). By 10 October 47 and 25 are out and 12 is in (4134 - 60 =
    // 4074). By 20 October 67 is out (4007).
    struct Case {
        const char* date;
        std::int32_t placeSum;
    } cases[] = {
        {"2024-01-15", 107},  {"2024-04-03", 2798}, {"2024-07-15", 4185},
        {"2024-09-15", 4134}, {"2024-10-10", 4074}, {"2024-10-20", 4007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        setNow(std::string(c.date) + "T12:00:00");
        std::int32_t placeSum = 0;
        for (std::int32_t place = 1; place <= 133; ++place)
            if (daylightShift(place) == 60) placeSum += place;
        EXPECT_EQ(placeSum, c.placeSum);
    }
}

// Each pair of neighbouring days pins one change. The EU days move with the year: the last Sunday
// of March is the 31st in 2024 and the 30th in 2025. AUS and BRA have daylight time across the new
// year, and there the days of change count as daylight: AUS has it on 2024-03-31 and 2024-10-27,
// when EU does not.
TEST(TimeZones, RuleSetsAroundTheirBoundDays)
{
    // One place per rule set; the bound days themselves are outside daylight time.
    constexpr std::int32_t EU = 9, USA = 14, AUS = 5, EGY = 25, LEB = 67, ISR = 51, IRA = 47, BRA = 12;
    struct Case {
        const char* rules;
        std::int32_t place;
        const char* date;
        bool daylight;
    } cases[] = {
        {"EU", EU, "2024-01-15", false},   {"EU", EU, "2024-03-31", false},   {"EU", EU, "2024-04-01", true},
        {"EU", EU, "2024-10-26", true},    {"EU", EU, "2024-10-27", false},   {"EU", EU, "2025-03-30", false},
        {"EU", EU, "2025-03-31", true},    {"EU", EU, "2025-10-26", false},   {"USA", USA, "2024-04-07", false},
        {"USA", USA, "2024-04-08", true},  {"USA", USA, "2024-10-26", true},  {"USA", USA, "2024-10-27", false},
        {"AUS", AUS, "2024-03-31", true},  {"AUS", AUS, "2024-04-01", false}, {"AUS", AUS, "2024-07-15", false},
        {"AUS", AUS, "2024-10-26", false}, {"AUS", AUS, "2024-10-27", true},  {"EGY", EGY, "2024-05-01", false},
        {"EGY", EGY, "2024-05-02", true},  {"EGY", EGY, "2024-09-30", true},  {"EGY", EGY, "2024-10-01", false},
        {"LEB", LEB, "2024-05-01", false}, {"LEB", LEB, "2024-05-02", true},  {"LEB", LEB, "2024-10-15", true},
        {"LEB", LEB, "2024-10-16", false}, {"ISR", ISR, "2024-03-29", false}, {"ISR", ISR, "2024-03-30", true},
        {"ISR", ISR, "2024-09-05", true},  {"ISR", ISR, "2024-09-06", false}, {"IRA", IRA, "2024-03-31", false},
        {"IRA", IRA, "2024-04-01", true},  {"IRA", IRA, "2024-09-28", true},  {"IRA", IRA, "2024-09-29", false},
        {"BRA", BRA, "2024-02-25", true},  {"BRA", BRA, "2024-02-26", false}, {"BRA", BRA, "2024-02-29", false},
        {"BRA", BRA, "2024-10-05", false}, {"BRA", BRA, "2024-10-06", true},  {"BRA", BRA, "2024-12-15", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rules) + " on " + c.date);
        setNow(std::string(c.date) + "T12:00:00");
        EXPECT_EQ(daylightShift(c.place), c.daylight ? 60 : 0);
    }
}

TEST(TimeZones, AdjustingTheDifferenceFromSweden)
{
    struct Case {
        std::int32_t place;
        std::int32_t minutes;
        const char* date;
        std::int32_t expected;
    } cases[] = {
        {14, -420, "2024-07-15", -420}, // both in daylight time
        {14, -420, "2024-01-15", -420}, // neither
        {14, -420, "2024-03-31", -420}, // EU bound day: Sweden not yet
        {14, -420, "2024-04-01", -480}, // only Sweden
        {5, 540, "2024-07-15", 480},    // only Sweden
        {5, 540, "2024-01-15", 600},    // only the place
        {1, 0, "2024-07-15", -60},      // a place without rules never is
        {1, 0, "2024-01-15", 0},        {Sweden, 0, "2024-07-15", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.place) + " on " + c.date);
        setNow(std::string(c.date) + "T12:00:00");
        EXPECT_EQ(AdjustTimeDifForDaylightSwe(c.place, c.minutes), c.expected);
        // Asking in the other direction must give the same result with its sign turned: place 5 in
        // January goes from 540 to 600, and from -540 to -600 here.
        EXPECT_EQ(AdjustTimeDifForDaylight(c.place, Sweden, -c.minutes), -c.expected);
    }
}

// 23:30 UTC on 31 March is 01:30 on 1 April in Stockholm. Judged by the UTC date, both checks
// would give 0, so the first one proves that the local date counts.
TEST_F(TimeZonesLocal, DaylightRulesJudgeTheLocalDate)
{
    setZone("Europe/Stockholm");
    setNow("2024-03-31T23:30:00Z"); // already 1 April in Stockholm
    EXPECT_EQ(daylightShift(Sweden), 60);
    setNow("2024-03-30T23:30:00Z"); // the bound day in Stockholm
    EXPECT_EQ(daylightShift(Sweden), 0);
}

// The bias is what must be added to local standard time to get UTC, so zones east of Greenwich are
// negative. It stays the same in summer (Stockholm -60 in both halves of the year), while the name
// follows the period in force.
TEST_F(TimeZonesLocal, ComputersZoneBiasAndName)
{
    struct Case {
        const char* zone;
        const char* now;
        std::int32_t bias;
        const char* name;
    } cases[] = {
        {"Europe/Stockholm", "2024-07-01T12:00:00", -60, "CEST"},
        {"Europe/Stockholm", "2024-01-15T12:00:00", -60, "CET"},
        {"America/New_York", "2024-07-01T12:00:00", 300, "EDT"},
        {"America/New_York", "2024-01-15T12:00:00", 300, "EST"},
        {"Australia/Sydney", "2024-01-15T12:00:00", -600, "AEDT"},
        {"Australia/Sydney", "2024-07-01T12:00:00", -600, "AEST"},
        // tzdata marks Irish winter time as the daylight period; the bias is still that of GMT
        {"Europe/Dublin", "2024-01-15T12:00:00", 0, "GMT"},
        {"Europe/Dublin", "2024-07-01T12:00:00", 0, "IST"},
        // zones without daylight saving have a bias but no period, hence no name
        {"Asia/Tokyo", "2024-07-01T12:00:00", -540, ""},
        {"Asia/Kolkata", "2024-01-15T12:00:00", -330, ""},
        {"UTC", "2024-07-01T12:00:00", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + c.now);
        setZone(c.zone);
        setNow(c.now);
        EXPECT_EQ(GetUTCTimeZoneDif(), c.bias);
        char buffer[120];
        // The filler shows how far the function writes: the name, then zeros up to 100 bytes, and
        // nothing in the last 20. A caller's buffer must therefore hold at least 100 bytes.
        std::memset(buffer, 'x', sizeof buffer);
        GetLocaleTimeZoneStr(buffer);
        EXPECT_STREQ(buffer, c.name);
        EXPECT_EQ(std::string(buffer + std::strlen(c.name), 100 - std::strlen(c.name)),
                  std::string(100 - std::strlen(c.name), '\0'));
        EXPECT_EQ(std::string(buffer + 100, 20), std::string(20, 'x'));
    }
}

TEST_F(TimeZonesLocal, LongZoneNameIsCutAtThirtyOneCharacters)
{
    // In a POSIX zone text the offset counts westwards, so -1 means one hour east of UTC, a bias
    // of -60. The rules start summer time on the last Sunday of March, so July gives the second
    // name.
    setZone("<ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij>-1<Summer-Time-Of-A-Very-Long-Zone-Name>,M3.5.0,M10.5.0/3");
    setNow("2024-07-01T12:00:00");
    char buffer[100];
    GetLocaleTimeZoneStr(buffer);
    EXPECT_STREQ(buffer, "Summer-Time-Of-A-Very-Long-Zone");
    EXPECT_EQ(GetUTCTimeZoneDif(), -60);
}

TEST(TimeZones, HighResolutionTimer)
{
    EXPECT_EQ(HiResTimer_GetFrequency(), 10'000'000u);
    EXPECT_NE(HiResTimer_Start(), 0);
    std::int32_t first = HiResTimer_GetElapsedTime();
    EXPECT_GE(first, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::int32_t second = HiResTimer_GetElapsedTime();
    // Elapsed time is in microseconds, although the frequency is 10 million per second: a sleep of
    // 20 ms is at least 20000. Reading it does not restart the timer.
    EXPECT_GE(second, 20000);
    EXPECT_GE(second, first);

    // The start value is one per process: a start from another thread counts here too,
    // so what is measured afterwards cannot exceed the time since that start.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::chrono::steady_clock::time_point restarted;
    std::thread([&] {
        // Taken before the start, so the limit below spans slightly more than the timer does. The
        // join makes both the value and the new start visible to this thread.
        restarted = std::chrono::steady_clock::now();
        HiResTimer_Start();
    }).join();
    std::int32_t sinceRestart = HiResTimer_GetElapsedTime();
    auto limit = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - restarted);
    EXPECT_GE(sinceRestart, 0);
    // The cast to microseconds cuts off fractions, and the 1 leaves room for that rounding. Had
    // the restart been missed, the elapsed time would include both sleeps, at least 40000.
    EXPECT_LE(sinceRestart, limit.count() + 1);
}
