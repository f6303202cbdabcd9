/*
 * Checks the calendar exports for dates, day numbers, ISO weeks, Swedish holidays, times of day
 * and daylight saving changes. Most tests walk a table of cases and compare each call with a fixed
 * expected value; one compares every day over four centuries with the C library instead. Success
 * and truth are -1 in these functions, and 0 means no or failure. Output structs start at -7, a
 * value no expected result uses for a written field, so a test can tell that a failing call left
 * them alone. Tests that need a current time set ORVANE_NOW before calling, and the last test runs
 * the korbcall program itself.
 */
#include "korb2000/Calendar.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

using orvane::test::runCommand;

namespace {

// Day number of 1 January 1970.
constexpr std::int32_t UnixEpochDay = 2440588;

// Without a newline find returns npos, and substr then yields the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Three output numbers, not only a date: the tests also use it for year, week and weekday, for
// hours, minutes and seconds, and for the parts of a difference.
struct Ymd {
    std::int32_t y = -7, m = -7, d = -7;
    bool operator==(const Ymd&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ymd& v) { return os << v.y << "-" << v.m << "-" << v.d; }

// The return value is dropped on purpose of brevity; a failed conversion shows as -7 in each
// field.
Ymd toDate(std::int32_t julian)
{
    Ymd r;
    JulianToDate(julian, &r.y, &r.m, &r.d);
    return r;
}

// Same idea for year, week and weekday: a day number that is too early comes back as an unchanged
// Ymd.
Ymd fromJulian(std::int32_t julian)
{
    Ymd r;
    YWDFromJulian(julian, &r.y, &r.m, &r.d);
    return r;
}

// A name written into a large buffer, checking nothing is written past 22 bytes.
template <class F> std::string name(F write)
{
    char buffer[40];
    std::memset(buffer, 'x', sizeof buffer);
    write(buffer);
    for (std::size_t i = 22; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 'x') << "byte " << i;
    // The length is capped, so a name without an ending zero cannot run on into the filler. 22
    // bytes is exactly what "Kristi Himmelfärdsdag" needs: 21 characters and the zero.
    return std::string(buffer, strnlen(buffer, 22));
}

} // namespace

TEST(Calendar, LeapYearsDatesAndMonthLengths)
{
    // 29 February is accepted in the leap years 0 and -4, although 1 January of year 0 is refused.
    // These rows pin that difference.
    struct Case {
        std::int32_t y, m, d;
        std::int32_t valid;
    } dates[] = {
        {2024, 2, 29, -1},  {2023, 2, 29, 0}, {2000, 2, 29, -1}, {1900, 2, 29, 0}, {2001, 2, 29, 0},
        {0, 2, 29, -1},     {-4, 2, 29, -1},  {0, 1, 1, 0},      {1, 1, 1, -1},    {2024, 4, 31, 0},
        {2024, 12, 31, -1}, {2024, 13, 1, 0}, {2024, 0, 1, 0},   {2024, 1, 0, 0},  {-1, 1, 1, 0},
    };
    for (const Case& c : dates) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(DateValid(c.y, c.m, c.d), c.valid);
        if (!c.valid) {
            EXPECT_EQ(JulianDay(c.y, c.m, c.d), 0);
        }
    }
    EXPECT_EQ(IsLeapYear(2024), -1);
    // 2100 divides by 100 but not by 400, so it is no leap year; 2400 divides by 400 and is one.
    // The same rule is expected for 0 and -100.
    EXPECT_EQ(IsLeapYear(2100), 0);
    EXPECT_EQ(IsLeapYear(2400), -1);
    EXPECT_EQ(IsLeapYear(0), -1);
    EXPECT_EQ(IsLeapYear(-100), 0);

    EXPECT_EQ(LastDay(2024, 2), 29);
    EXPECT_EQ(LastDay(2023, 2), 28);
    EXPECT_EQ(LastDay(2023, 4), 30);
    EXPECT_EQ(LastDay(2023, 12), 31);
    // A month outside 1 to 12 has no last day and gives 0.
    EXPECT_EQ(LastDay(2023, 0), 0);
    EXPECT_EQ(LastDay(2023, 13), 0);
}

TEST(Calendar, JulianDayNumbersAtTheEdges)
{
    // 1 January of year 1 is the lowest date with a day number; the number just below it, 1721425,
    // is refused further down.
    EXPECT_EQ(JulianDay(1, 1, 1), 1721426);
    EXPECT_EQ(JulianDay(2000, 1, 1), 2451545);
    EXPECT_EQ(toDate(1721426), (Ymd{1, 1, 1}));
    EXPECT_EQ(toDate(2451545), (Ymd{2000, 1, 1}));
    EXPECT_EQ(toDate(JulianDay(2024, 2, 29)), (Ymd{2024, 2, 29}));

    // Below year 1 nothing is written.
    Ymd untouched;
    EXPECT_EQ(JulianToDate(1721425, &untouched.y, &untouched.m, &untouched.d), 0);
    EXPECT_EQ(untouched, Ymd{});
    EXPECT_EQ(JulianToDate(-5, &untouched.y, &untouched.m, &untouched.d), 0);

    // The largest day number still round-trips; a date past it has no number.
    Ymd top = toDate(INT32_MAX);
    // Goes through whatever date toDate gives for the top number, so the expected year need not be
    // written out.
    EXPECT_EQ(JulianDay(top.y, top.m, top.d), INT32_MAX);
    EXPECT_EQ(JulianDay(INT32_MAX, 12, 31), 0);
    EXPECT_EQ(DayOfWeek(INT32_MAX, 12, 31), 0);
    // A date can be valid and still have no day number: this leap day passes DateValid, but
    // JulianDay returns 0 for it.
    EXPECT_EQ(DateValid(INT32_MIN, 2, 29), -1);
    EXPECT_EQ(JulianDay(INT32_MIN, 2, 29), 0);
}

// Every day from 1972 to 2400 against the C library's calendar and ISO 8601 weeks.
TEST(Calendar, AgreesWithTheCLibraryEveryDay)
{
    std::int32_t first = JulianDay(1972, 1, 1);
    std::int32_t last = JulianDay(2400, 12, 31);
    // JulianDay returns 0 on failure, and starting the loop from there would only produce
    // misleading failures.
    ASSERT_GT(first, 0);
    int failures = 0;
    // Stops after five bad days, so one broken rule does not print a message for each of the
    // roughly 157000 days.
    for (std::int32_t j = first; j <= last && failures < 5; ++j) {
        // The cast comes before the multiplication because the seconds outgrow 32 bits: late in
        // 2400 they are about 13.6 billion.
        std::time_t t = static_cast<std::time_t>(j - UnixEpochDay) * 86400;
        std::tm tm{};
        // UTC keeps the machine's time zone and its clock changes out of the comparison.
        gmtime_r(&t, &tm);
        char iso[32];
        // ISO year, ISO week and weekday with Monday as 1. The ISO year can differ from the
        // calendar year: 31 December 2024 gives 2025 01 2.
        std::strftime(iso, sizeof iso, "%G %V %u", &tm);
        int isoYear = 0, isoWeek = 0, isoDay = 0;
        std::sscanf(iso, "%d %d %d", &isoYear, &isoWeek, &isoDay);
        // tm counts years from 1900 and months from 0.
        Ymd date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
        SCOPED_TRACE(testing::Message() << date);

        bool ok = JulianDay(date.y, date.m, date.d) == j && toDate(j) == date &&
                  DayOfWeek(date.y, date.m, date.d) == isoDay && WeekNr(date.y, date.m, date.d) == isoWeek;
        EXPECT_TRUE(ok) << "day number " << JulianDay(date.y, date.m, date.d) << " vs " << j << ", date " << toDate(j)
                        << ", weekday " << DayOfWeek(date.y, date.m, date.d) << " vs " << isoDay << ", week "
                        << WeekNr(date.y, date.m, date.d) << " vs " << isoWeek;
        // The year-week-day functions begin at 1973, while WeekNr already answers for 1972, so the
        // first year skips this part.
        if (date.y >= 1973) {
            Ymd ywd = fromJulian(j);
            bool same = ywd == (Ymd{isoYear, isoWeek, isoDay}) && YWDToJulian(isoYear, isoWeek, isoDay) == j;
            EXPECT_TRUE(same) << "year-week-day " << ywd << " vs " << isoYear << "-" << isoWeek << "-" << isoDay;
            // Folds both checks into `ok`, so a day failing only the year-week-day part also
            // counts towards the limit.
            ok = ok && same;
        }
        if (!ok) ++failures;
    }
}

TEST(Calendar, DayAndMonthNames)
{
    // Weekdays run from 1 for Monday to 7 for Sunday; 0 stands for an invalid date.
    EXPECT_EQ(DayOfWeek(2000, 1, 1), 6);
    EXPECT_EQ(DayOfWeek(2024, 1, 1), 1);
    EXPECT_EQ(DayOfWeek(2023, 2, 29), 0);
    // Names are expected in the ANSI code page, one byte per letter, where \xF6 is ö and \xE5 is
    // å. A hex escape swallows every hex digit after it, so a letter from a to f right behind one
    // would need a split literal.
    EXPECT_EQ(name([](char* b) { GetDayOfWeekStr(2000, 1, 1, b); }), "L\xF6rdag");
    EXPECT_EQ(name([](char* b) { GetDayOfWeekStr(2024, 1, 1, b); }), "M\xE5ndag");
    EXPECT_EQ(name([](char* b) { GetDayOfWeekStr(2024, 1, 7, b); }), "S\xF6ndag");
    EXPECT_EQ(name([](char* b) { GetDayOfWeekStr(2023, 2, 29, b); }), "");
    EXPECT_EQ(name([](char* b) { GetMonthStr(1, b); }), "Januari");
    EXPECT_EQ(name([](char* b) { GetMonthStr(12, b); }), "December");
    EXPECT_EQ(name([](char* b) { GetMonthStr(0, b); }), "");
    EXPECT_EQ(name([](char* b) { GetMonthStr(13, b); }), "");

    // First and last date of a weekday in a month. Thursday in February 2024 falls on both the 1st
    // and the 29th, the widest span a month allows; a weekday or month out of range gives 0 for
    // both.
    struct Case {
        std::int32_t dow, y, m;
        std::int32_t first, last;
    } cases[] = {
        {7, 2024, 3, 3, 31}, {5, 2024, 2, 2, 23}, {4, 2024, 2, 1, 29}, {1, 2023, 10, 2, 30},
        {0, 2024, 3, 0, 0},  {8, 2024, 3, 0, 0},  {1, 2024, 13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dow << " in " << c.y << "-" << c.m);
        EXPECT_EQ(GetFirstSpecWeekDay(c.dow, c.y, c.m), c.first);
        EXPECT_EQ(GetLastSpecWeekDay(c.dow, c.y, c.m), c.last);
    }
}

TEST(Calendar, WeekNumbers)
{
    // ISO weeks start on Monday, and week 1 is the one holding 4 January. So 30 December 2024, a
    // Monday, is already in week 1, while Sunday 3 January 2021 still lies in week 53 of 2020.
    // Years before 1972 and invalid dates give 0.
    struct Case {
        std::int32_t y, m, d, week;
    } cases[] = {
        {1972, 1, 1, 52}, {1973, 1, 1, 1},  {2020, 12, 31, 53}, {2024, 12, 30, 1}, {2021, 1, 3, 53},
        {2021, 1, 4, 1},  {2016, 1, 3, 53}, {2010, 1, 3, 53},   {2011, 1, 2, 52},  {2026, 12, 31, 53},
        {1971, 6, 1, 0},  {2023, 2, 29, 0}, {2101, 1, 1, 52},   {2101, 1, 3, 1},   {2101, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(WeekNr(c.y, c.m, c.d), c.week);
    }
    // 2020 has 53 weeks, since its 31 December is a Thursday; 2021 has only 52.
    EXPECT_EQ(WeekNrValid(2020, 53), -1);
    EXPECT_EQ(WeekNrValid(2021, 53), 0);
    EXPECT_EQ(WeekNrValid(2021, 52), -1);
    EXPECT_EQ(WeekNrValid(2024, 52), -1); // 31 December 2024 already lies in week 1
    EXPECT_EQ(WeekNrValid(2024, 53), 0);
    EXPECT_EQ(WeekNrValid(2024, 0), 0);
    // Week 1 exists in every year, so this 0 comes from the year lying before the supported range.
    EXPECT_EQ(WeekNrValid(1971, 1), 0);
}

TEST(Calendar, YearWeekDayArithmetic)
{
    EXPECT_EQ(fromJulian(JulianDay(2024, 12, 31)), (Ymd{2025, 1, 2}));
    // 1 January 2021 is a Friday, day 5 of the last week of 2020.
    EXPECT_EQ(fromJulian(JulianDay(2021, 1, 1)), (Ymd{2020, 53, 5}));
    EXPECT_EQ(fromJulian(JulianDay(1973, 1, 1)), (Ymd{1973, 1, 1}));
    EXPECT_EQ(fromJulian(JulianDay(1972, 12, 31)), Ymd{}); // too early: nothing written
    // With a day number that is too early, null outputs must be harmless, since nothing is
    // written.
    EXPECT_EQ(YWDFromJulian(JulianDay(1972, 12, 31), nullptr, nullptr, nullptr), 0);

    EXPECT_EQ(YWDToJulian(2020, 53, 5), JulianDay(2021, 1, 1));
    EXPECT_EQ(YWDToJulian(2021, 1, 1), JulianDay(2021, 1, 4));
    EXPECT_EQ(YWDToJulian(2021, 1, 0), JulianDay(2021, 1, 3)); // days below 1 count back
    EXPECT_EQ(YWDToJulian(2021, 53, 1), 0);
    // Only the low side is lenient: day 0 counts back to the Sunday before, but day 8 is refused.
    // YWDValid further down refuses both.
    EXPECT_EQ(YWDToJulian(2021, 1, 8), 0);
    EXPECT_EQ(YWDValid(2020, 53, 7), -1);
    EXPECT_EQ(YWDValid(2020, 53, 8), 0);
    EXPECT_EQ(YWDValid(2020, 53, 0), 0);
    EXPECT_EQ(YWDValid(2021, 53, 1), 0);

    Ymd v{2020, 53, 5};
    // Weeks come before days in the arguments. 2020-53-5 is 1 January 2021; 7 + 3 days later is 11
    // January, the Monday of week 2. YWDSub with the same amounts must lead back.
    EXPECT_EQ(YWDAdd(&v.y, &v.m, &v.d, 1, 3), -1);
    EXPECT_EQ(v, (Ymd{2021, 2, 1}));
    EXPECT_EQ(YWDSub(&v.y, &v.m, &v.d, 1, 3), -1);
    EXPECT_EQ(v, (Ymd{2020, 53, 5}));
    EXPECT_EQ(YWDAdd(&v.y, &v.m, &v.d, 0, -1), -1);
    EXPECT_EQ(v, (Ymd{2020, 53, 4}));

    // An invalid start date is not moved into a valid-looking one.
    Ymd bad{2021, 53, 1};
    EXPECT_EQ(YWDAdd(&bad.y, &bad.m, &bad.d, 400000, 0), 0);
    EXPECT_EQ(bad, (Ymd{2021, 53, 1}));
    // Moving before 1973 fails and leaves the date.
    Ymd early{1973, 1, 1};
    EXPECT_EQ(YWDSub(&early.y, &early.m, &early.d, 0, 1), 0);
    EXPECT_EQ(early, (Ymd{1973, 1, 1}));
    Ymd huge{2024, 1, 1};
    // Both amounts are the 32-bit maximum, so the sum in days cannot fit in 32 bits; the call must
    // report failure and keep the date.
    EXPECT_EQ(YWDAdd(&huge.y, &huge.m, &huge.d, INT32_MAX, INT32_MAX), 0);
    EXPECT_EQ(huge, (Ymd{2024, 1, 1}));

    // The distance in years of 365 days, weeks and days, in either order.
    Ymd later = fromJulian(YWDToJulian(2020, 1, 1) + 403);
    Ymd d1{2020, 1, 1};
    YWDDif(&d1.y, &d1.m, &d1.d, later.y, later.m, later.d);
    EXPECT_EQ(d1, (Ymd{1, 5, 3}));
    // The difference replaces the first date, so each call needs a fresh copy.
    Ymd d2 = later;
    YWDDif(&d2.y, &d2.m, &d2.d, 2020, 1, 1);
    EXPECT_EQ(d2, (Ymd{1, 5, 3}));
}

TEST(Calendar, SwedishHolidays)
{
    // Several rows settle which code wins or since when one applies. 1 May 2008 was also Ascension
    // Day, yet 9 is expected, not 10. Whit Monday has code 12 in 2004 but none in 2005, the year 6
    // June gets 21. For 1954 and 2049 Gauss's Easter formula gives 25 April unless its exception
    // moves it to the 18th. Midsummer Eve and All Saints' Day follow the weekday, so ordinary
    // Saturdays close by are listed too.
    struct Case {
        std::int32_t y, m, d, code;
    } cases[] = {
        {2024, 1, 1, 3},   {2024, 1, 6, 4},    {2024, 1, 7, 2},    {2024, 2, 29, 0},   {2023, 2, 29, -1},
        {2021, 4, 2, 5},   {2021, 4, 3, 6},    {2021, 4, 4, 7},    {2021, 4, 5, 8},    {2020, 4, 12, 7},
        {1954, 4, 18, 7},  {2049, 4, 18, 7},   {2024, 3, 31, 7},   {2024, 4, 1, 8},    {2024, 5, 1, 9},
        {2008, 5, 1, 9},   {2021, 5, 13, 10},  {2021, 5, 22, 20},  {2021, 5, 23, 11},  {2004, 5, 31, 12},
        {2005, 5, 16, 0},  {2004, 6, 6, 2},    {2005, 6, 6, 21},   {2024, 6, 6, 21},   {2024, 6, 1, 1},
        {2024, 6, 21, 13}, {2024, 6, 22, 14},  {2024, 6, 15, 1},   {2020, 10, 31, 15}, {2021, 11, 6, 15},
        {2021, 10, 30, 1}, {2024, 12, 24, 16}, {2024, 12, 25, 17}, {2024, 12, 26, 18}, {2024, 12, 31, 19},
        {2024, 12, 28, 1}, {2024, 7, 3, 0},    {2024, 8, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(HolidayCode(c.y, c.m, c.d), c.code);
    }

    // The codes are those of HolidayCode; its answers for an ordinary day (0) and an invalid date
    // (-1) both have an empty name, as does 22, just past the last code.
    struct Name {
        std::int32_t code;
        const char* text;
    } names[] = {
        {1, "L\xF6rdag"},
        {3, "Ny\xE5rsdagen"},
        {5, "L\xE5ngfredagen"},
        {8, "Annandag p\xE5sk"},
        {10, "Kristi Himmelf\xE4rdsdag"},
        {13, "Midsommarafton"},
        {19, "Ny\xE5rsafton"},
        {21, "Sveriges nationaldag"},
        {0, ""},
        {22, ""},
        {-1, ""},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.code);
        EXPECT_EQ(name([&](char* b) { GetHolidayStr(n.code, b); }), n.text);
    }
}

TEST(Calendar, SpecialDays)
{
    // The leap day is 24 February in 1996 but 29 February from 2000 on, so 24 February 2000
    // expects nothing. 6 June has its code here in 2004, before it becomes a holiday in the table
    // above.
    struct Case {
        std::int32_t y, m, d, code;
    } cases[] = {
        {2024, 4, 30, 1}, {2004, 6, 6, 2},  {1996, 2, 24, 3}, {2000, 2, 29, 3}, {2000, 2, 24, 0},
        {1995, 2, 24, 0}, {2024, 2, 29, 3}, {2024, 5, 1, 0},  {2023, 4, 31, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(SpecialDayCode(c.y, c.m, c.d), c.code);
    }
    EXPECT_EQ(name([](char* b) { GetSpecialDayStr(1, b); }), "Valborgsm\xE4ssoafton");
    EXPECT_EQ(name([](char* b) { GetSpecialDayStr(3, b); }), "Skottdagen");
    EXPECT_EQ(name([](char* b) { GetSpecialDayStr(4, b); }), "");
}

TEST(Calendar, TimeOfDay)
{
    EXPECT_EQ(TimeValid(0, 0, 0), -1);
    EXPECT_EQ(TimeValid(23, 59, 59), -1);
    EXPECT_EQ(TimeValid(24, 0, 0), 0);
    EXPECT_EQ(TimeValid(12, 60, 0), 0);
    EXPECT_EQ(TimeValid(12, 0, -1), 0);
    EXPECT_EQ(HMSToSec(1, 2, 5), 3725);
    // No range check is made: -5 seconds passes through, although TimeValid refuses negative
    // seconds.
    EXPECT_EQ(HMSToSec(0, 0, -5), -5);

    Ymd hms;
    EXPECT_EQ(SecToHMS(3725, &hms.y, &hms.m, &hms.d), -1);
    EXPECT_EQ(hms, (Ymd{1, 2, 5}));
    // Hours are not wrapped at 24: 37282 * 3600 + 42 * 60 + 6 = 134217726. The next number up is
    // already refused and must write nothing.
    EXPECT_EQ(SecToHMS(134217726, &hms.y, &hms.m, &hms.d), -1);
    EXPECT_EQ(hms, (Ymd{37282, 42, 6}));
    Ymd untouched;
    EXPECT_EQ(SecToHMS(134217727, &untouched.y, &untouched.m, &untouched.d), 0);
    EXPECT_EQ(untouched, Ymd{});
}

TEST(Calendar, TimeFormatStr)
{
    // A bare hour is padded and gets minutes, plus seconds when `seconds` is not 0. Text that
    // already has minutes, or is not an hour with the given separator, stays as it is.
    struct Case {
        const char* in;
        const char* sep;
        std::int32_t seconds;
        const char* out;
    } cases[] = {
        {"9", ":", 0, "09:00"},   {"9", ":", -1, "09:00:00"},  {"14", ":", 0, "14:00"},
        {"14:", ":", 0, "14:00"}, {"14:", ":", 1, "14:00:00"}, {"14:30", ":", -1, "14:30"},
        {"14.", ":", 0, "14."},   {"1a", ":", 0, "1a"},        {"", ":", -1, ""},
        {"7", ".", 0, "07.00"},   {"7", "", -1, "070000"},     {"7", "h m", -1, "07h m00h m00"},
        {"7", "long", -1, "7"}, // longer separators are refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << " with " << c.sep << " " << c.seconds);
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, c.in);
        TimeFormatStr(buffer, c.sep, c.seconds);
        EXPECT_STREQ(buffer, c.out);
        // The longest result, "07h m00h m00", takes 12 characters and the zero, so bytes from 13
        // on must be untouched.
        for (std::size_t i = 13; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], 'x') << "byte " << i;
    }
    char text[8] = "9";
    // A null separator leaves the text alone, as a too long one does.
    TimeFormatStr(text, nullptr, -1);
    EXPECT_STREQ(text, "9");
}

TEST(Calendar, TodayComesFromTheClock)
{
    // The last argument replaces a value already set. The second setenv below also shows that the
    // time is read again on each call, not kept from the first.
    setenv("ORVANE_NOW", "2024-12-31T10:00:00", 1);
    EXPECT_EQ(JulianDayNow(), JulianDay(2024, 12, 31));
    Ymd now;
    EXPECT_EQ(YWDGetNow(&now.y, &now.m, &now.d), -1);
    EXPECT_EQ(now, (Ymd{2025, 1, 2}));
    setenv("ORVANE_NOW", "2021-01-01T00:00:00", 1);
    EXPECT_EQ(JulianDayNow(), JulianDay(2021, 1, 1));
}

namespace {

// Runs a test in a given time zone and restores the process's zone afterwards.
class CalendarZone : public testing::Test {
protected:
    // Can be called repeatedly in one test, as the loop over zones does.
    void useZone(const char* tz) { m_zone.use(tz); }

private:
    // Lives in the fixture, which googletest builds anew for each test and destroys after it.
    orvane::test::TimeZoneOverride m_zone;
};

// The -7 defaults matter for a zone without summer time, where the date fields stay unwritten but
// hour and minute become 0.
struct Transition {
    std::int32_t y = -7, m = -7, d = -7, h = -7, min = -7;
    bool operator==(const Transition&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Transition& t)
{
    return os << t.y << "-" << t.m << "-" << t.d << " " << t.h << ":" << t.min;
}

} // namespace

TEST_F(CalendarZone, DaylightSavingTransitionsOfTheLocalZone)
{
    // Zones are POSIX TZ rules. Offsets count westwards, so CET-1 is one hour east of UTC; M3.5.0
    // is the last Sunday of March, at 02:00 unless a time follows the slash. Expected times are on
    // the clock in force just before the change, hence 3:00 for the return from CEST. Both dates
    // belong to the current year, so in the south the change to summer time, in October, comes
    // after the one back in April.
    struct Case {
        const char* zone;
        const char* now;
        Transition daylight;
        Transition standard;
        std::int32_t inForce;
    } cases[] = {
        // The second Sunday of March and the first of November.
        {"EST5EDT,M3.2.0,M11.1.0", "2024-07-01T12:00:00", {2024, 3, 10, 2, 0}, {2024, 11, 3, 2, 0}, -1},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2024-01-15T12:00:00", {2024, 3, 31, 2, 0}, {2024, 10, 27, 3, 0}, 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2025-06-15T12:00:00", {2025, 3, 30, 2, 0}, {2025, 10, 26, 3, 0}, -1},
        // Southern hemisphere: summer time spans the turn of the year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", "2025-01-10T12:00:00", {2025, 10, 5, 2, 0}, {2025, 4, 6, 3, 0}, -1},
        // A change at half past.
        {"XST3:30XDT,M3.2.0/2:30,M11.1.0/1:30", "2024-02-01T12:00:00", {2024, 3, 10, 2, 30}, {2024, 11, 3, 1, 30}, 0},
        // No summer time: no date comes out, hour and minute are zero.
        {"UTC0", "2024-07-01T12:00:00", {-7, -7, -7, 0, 0}, {-7, -7, -7, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " at " << c.now);
        // Zone and clock must both be in place before the three calls, which take the year and the
        // rules from them.
        useZone(c.zone);
        setenv("ORVANE_NOW", c.now, 1);
        Transition toDaylight, toStandard;
        GetDaylightTransitionDate(&toDaylight.y, &toDaylight.m, &toDaylight.d, &toDaylight.h, &toDaylight.min);
        GetStandardTransitionDate(&toStandard.y, &toStandard.m, &toStandard.d, &toStandard.h, &toStandard.min);
        EXPECT_EQ(toDaylight, c.daylight);
        EXPECT_EQ(toStandard, c.standard);
        EXPECT_EQ(IsDaylightPeriodNow(), c.inForce);
    }
}

TEST(Calendar, KorbcallPrintsResultsOfBothFamilies)
{
    const std::string korbcall = (orvane::test::binDir() / "korbcall").string();
    // The arguments pass through the shell, hence the quotes around the number with a hyphen. The
    // last two rows belong together: the Luhn sum of 811218987 is 7+1+2+2+2+8+9+8+5 = 44, and 6
    // fills it up to 50, giving the final digit of 811218-9876.
    struct Case {
        const char* args;
        const char* line;
    } cases[] = {
        {"WeekNr 2020 12 31", "53"},      {"JulianDay 2000 1 1", "2451545"}, {"HolidayCode 2024 6 21", "13"},
        {"PnrValid '811218-9876'", "-1"}, {"CalcCnr 811218987", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // korbcall prints the result before any output argument, so the first line is enough.
        EXPECT_EQ(firstLine(runCommand(korbcall + " " + c.args)), c.line);
    }
}
