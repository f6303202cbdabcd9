// Calendar: Gregorian date arithmetic, ISO week numbers, Swedish holidays and the
// daylight-saving transition dates of the local time zone.
#include "Calendar.h"
#include "Korb2000.h"

#include "platform/Clock.h"
#include "platform/TimeZone.h"

#include <cstdlib>
#include <ctime>
#include <limits>

using namespace korb;

namespace {

// Day number of 1 January of year 1.
constexpr std::int64_t FirstDay = 1721426;

// The longest name written is "Kristi Himmelfärdsdag" with its zero.
constexpr std::size_t NameBuffer = 22;

// Index 1..13: days before each month of a common year (13 is the whole year).
constexpr int DaysBefore[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Entry 0 is empty on purpose: weekdayIndex gives -1 for an invalid date, and adding 1 lands
// there. The names are single-byte text. A hex escape swallows any hex digit that follows, so a
// letter from a to f must not come directly after one.
constexpr const char* DayNames[8] = {"",        "M\xE5ndag", "Tisdag",    "Onsdag",
                                     "Torsdag", "Fredag",    "L\xF6rdag", "S\xF6ndag"};
constexpr const char* MonthNames[13] = {"",     "Januari", "Februari",  "Mars",    "April",    "Maj",     "Juni",
                                        "Juli", "Augusti", "September", "Oktober", "November", "December"};
// The position of a name is the code that holidayCode returns, so entries can't be reordered. A
// name longer than entry 10 would also need a larger NameBuffer.
constexpr const char* HolidayNames[22] = {
    "",
    "L\xF6rdag",
    "S\xF6ndag",
    "Ny\xE5rsdagen",
    "Trettondagen",
    "L\xE5ngfredagen",
    "P\xE5skafton",
    "P\xE5skdagen",
    "Annandag p\xE5sk",
    "F\xF6rsta maj",
    "Kristi Himmelf\xE4rdsdag",
    "Pingstdagen",
    "Annandag pingst",
    "Midsommarafton",
    "Midsommardagen",
    "Alla Helgons dag",
    "Julafton",
    "Juldagen",
    "Annandag jul",
    "Ny\xE5rsafton",
    "Pingstafton",
    "Sveriges nationaldag",
};
constexpr const char* SpecialDayNames[4] = {"", "Valborgsm\xE4ssoafton", "Sveriges nationaldag", "Skottdagen"};

// Callers of the exported functions may pass null for a result they don't want. The value is
// narrowed without a check, so it must already fit 32 bits.
void put(std::int32_t* target, std::int64_t value)
{
    if (target) *target = static_cast<std::int32_t>(value);
}

bool fitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

using orvane::platform::daysInMonth;
using orvane::platform::isLeapYear;

bool dateValid(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // The leap-day rule does not look at the year's sign.
    if (month == 2 && day == 29 && isLeapYear(year)) return true;
    // The month is tested before daysInMonth is reached, so that function gets only 1 to 12 and
    // the cast loses nothing.
    return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, static_cast<int>(month));
}

// Day number of any date, without checks; 64-bit so that no year overflows.
std::int64_t dayNumber(std::int64_t year, int month, std::int64_t day)
{
    // Counts the full years before this one, adds their leap days by the Gregorian rule, then the
    // days before the month. For 1 January 2000 that is 729635 + 499 - 19 + 4 = 730119, plus day 1
    // and 1721425, giving 2451545.
    std::int64_t a = year - 1;
    std::int64_t b = DaysBefore[month] + (month >= 3 && isLeapYear(year) ? 1 : 0);
    return day + a / 400 + 365 * a + a / 4 - a / 100 + b + FirstDay - 1;
}

// Day number of a valid date that fits the 32-bit result, else 0.
std::int64_t julian(std::int64_t year, std::int64_t month, std::int64_t day)
{
    if (!dateValid(year, month, day)) return 0;
    std::int64_t j = dayNumber(year, static_cast<int>(month), day);
    // Zero is reserved for "no date", and callers test for it, so it is never passed on as a day
    // number.
    return fitsInt32(j) && j != 0 ? j : 0;
}

// 0 Monday .. 6 Sunday of a day number.
int weekday(std::int64_t j) { return static_cast<int>(((j % 7) + 7) % 7); }

// 0 Monday .. 6 Sunday, -1 for an invalid date.
int weekdayIndex(std::int64_t year, std::int64_t month, std::int64_t day)
{
    std::int64_t j = julian(year, month, day);
    return j ? weekday(j) : -1;
}

struct Date {
    std::int64_t year;
    int month;
    int day;
};

// Date of a day number from 1 January of year 1 on; false when none comes out.
bool toDate(std::int64_t j, Date& out)
{
    // Works from an estimated year that is then corrected, and finds the month by walking the
    // table of days before each month. The output is filled in only on success.
    if (j < FirstDay) return false;
    // 400 years have 146097 days, so the division may miss by one year near a year's end. For 31
    // December 2000 it computes 730485 * 400 / 146097 + 1 = 2001, and the second correction below
    // brings it back to 2000.
    std::int64_t year = (j - FirstDay + 1) * 400 / 146097 + 1;
    if (j > dayNumber(year, 12, 31)) ++year;
    if (j < dayNumber(year, 1, 1)) --year;
    std::int64_t d = j - dayNumber(year, 1, 1) + 1;
    // Day 60 of a leap year is 29 February; from there on the table is one day short.
    int a = isLeapYear(year) && d >= 60 ? 1 : 0;
    int month = 1;
    while (DaysBefore[month + 1] + a < d) {
        // Stops before the loop would read past the table's last entry.
        if (++month > 12) return false;
    }
    out.year = year;
    out.month = month;
    // Day 60 of a leap year gives 60 - 31 = 29 without the shift, because the leap day belongs to
    // February itself. Day 61 gives 61 - 59 - 1 = 1 March.
    out.day = static_cast<int>(d - DaysBefore[month] - (d == 60 ? 0 : a));
    return true;
}

// ISO week number of 1 January: 1, or the last week (52 or 53) of the year before.
int weekNrOfNewYear(std::int64_t year)
{
    int wd = weekday(dayNumber(year, 1, 1));
    // An ISO week belongs to the year that holds its Thursday, so 1 January from Monday to
    // Thursday is in week 1. A Friday follows a year of 53 weeks, a Saturday does so only after a
    // leap year: 1 January 2000 was a Saturday after a common year, hence week 52.
    if (wd <= 3) return 1;
    if (wd == 4) return 53;
    if (wd == 5) return isLeapYear(year - 1) ? 53 : 52;
    return 52;
}

int weekNr(std::int64_t year, std::int64_t month, std::int64_t day)
{
    std::int64_t j = julian(year, month, day);
    // Zero means no week number, for invalid dates and for years before 1972.
    if (!j || year < 1972) return 0;
    int n = weekNrOfNewYear(year);
    std::int64_t newYear = dayNumber(year, 1, 1);
    // The distance in days from the Monday of New Year's week to the Monday of the date's week,
    // thus a multiple of 7.
    std::int64_t c = j - newYear + weekday(newYear) - weekday(j);
    std::int64_t k = c / 7;
    // When New Year belongs to the old year's last week, that week keeps number n and the next one
    // is 1. For 10 January 2021, c is 9 + 4 - 6 = 7, so the week is 1.
    std::int64_t week = n == 1 ? k + 1 : (c >= 7 ? k : n);
    // A 53rd week may already be week 1 of the next year, which the next New Year decides: 31
    // December 2024 first comes out as 53 and becomes 1. January is left out because its 53 is the
    // old year's.
    if (month >= 2 && week > 52) week = weekNrOfNewYear(year + 1);
    return static_cast<int>(week);
}

bool weekNrValid(std::int64_t year, std::int64_t week)
{
    int weeks = weekNr(year, 12, 31);
    // 31 December may lie in week 1 of the next year; a week earlier is then the last week of this
    // one. Before 1972 weekNr gives 0, so no week passes.
    if (weeks == 1) weeks = weekNr(year, 12, 24);
    return week >= 1 && week <= weeks;
}

std::int64_t mondayOfWeek(std::int64_t year, std::int64_t week)
{
    if (!weekNrValid(year, week)) return 0;
    std::int64_t newYear = dayNumber(year, 1, 1);
    int e = weekday(newYear);
    // Shifts the base by a week when 1 January belongs to the old year. For 2021, a Friday, e
    // becomes 4 - 7 = -3, and week 1 starts three days after New Year, on 4 January.
    if (weekNrOfNewYear(year) != 1) e -= 7;
    return newYear + 7 * week - e - 7;
}

std::int64_t ywdToJulian(std::int64_t year, std::int64_t week, std::int64_t day)
{
    if (day > 7) return 0;
    std::int64_t monday = mondayOfWeek(year, week);
    if (!monday) return 0;
    std::int64_t j = monday + day - 1;
    return j >= 1 && fitsInt32(j) ? j : 0;
}

std::int32_t ywdFromJulian(std::int64_t j, std::int32_t* year, std::int32_t* week, std::int32_t* day)
{
    // Conversion starts with 1 January 1973. All refusals come before the first write, so a False
    // leaves the caller's values as they were.
    if (j <= dayNumber(1972, 12, 31) || !fitsInt32(j)) return False;
    Date date{};
    if (!toDate(j, date)) return False;
    int w = weekNr(date.year, date.month, date.day);
    std::int64_t y = date.year;
    // The week's year can differ from the calendar year at both ends: 31 December 2024 is in week
    // 1 of 2025, and 1 January 2021 is in week 53 of 2020.
    if (w == 1 && date.month == 12) ++y;
    if (w >= 52 && date.month == 1) --y;
    put(year, y);
    put(week, w);
    put(day, weekday(j) + 1);
    return True;
}

// Moves the date by way of its day number, so year and week borders need no care here. The three
// values are both input and result, so none of them may be null.
std::int32_t ywdMove(std::int32_t* year, std::int32_t* week, std::int32_t* day, std::int64_t by)
{
    if (!year || !week || !day) return False;
    std::int64_t j = ywdToJulian(*year, *week, *day);
    // An invalid start date has nothing to move.
    if (!j) return False;
    return ywdFromJulian(j + by, year, week, day);
}

std::int64_t todayJulian()
{
    // The clock is read once, so year, month and day can't come from both sides of midnight.
    // tm_year counts from 1900 and tm_mon from 0.
    std::tm t = orvane::platform::localNow();
    return julian(t.tm_year + 1900LL, t.tm_mon + 1, t.tm_mday);
}

// Easter Sunday by Gauss's method with the constants of 1900-2099.
std::int64_t easterSunday(std::int64_t year)
{
    // For 2024: a = 10, b = 0, c = 1, d = 214 % 30 = 4 and e = 33 % 7 = 5, so the day is 22 + 4 +
    // 5 = 31 March.
    std::int64_t a = year % 19, b = year % 4, c = year % 7;
    std::int64_t d = (19 * a + 24) % 30;
    std::int64_t e = (2 * b + 4 * c + 6 * d + 5) % 7;
    int month = 3;
    std::int64_t day = 22 + d + e;
    if (day > 31) {
        month = 4;
        day = d + e - 9;
    }
    // The method's two exceptions, each moving the date a week earlier. In 1981 d = 29 and e = 6
    // give 26 April, which becomes 19 April.
    if (month == 4 && day == 26) day = 19;
    if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10) day = 18;
    return dayNumber(year, month, day);
}

// The first Saturday from 20 June on.
std::int64_t midsummerDay(std::int64_t year)
{
    std::int64_t j = dayNumber(year, 6, 20);
    // Adds 0 to 6 days to reach Saturday, index 5, so the result lies from 20 to 26 June. In 2024
    // the 20th was a Thursday, and two days more give the 22nd.
    return j + (5 - weekday(j) + 7) % 7;
}

// 31 October when that is a Saturday, else the first Saturday of November.
std::int64_t allSaintsDay(std::int64_t year)
{
    std::int64_t j = dayNumber(year, 10, 31);
    if (weekday(j) == 5) return j;
    ++j;
    return j + (5 - weekday(j) + 7) % 7;
}

// Gives -1 for an invalid date, 0 for an ordinary day, else an index into HolidayNames. A plain
// Saturday or Sunday is the starting value that a holiday overrides; an early return fixes which
// name wins when two fall together.
int holidayCode(std::int64_t year, int month, int day)
{
    std::int64_t j = julian(year, month, day);
    if (!j) return -1;
    int wd = weekday(j);
    int result = wd == 5 ? 1 : wd == 6 ? 2 : 0;
    switch (month) {
    case 2:
    case 7:
    case 8:
    case 9:
        return result;
    case 1:
        if (day == 1) return 3;
        if (day == 6) return 4;
        return result;
    case 5:
        // Returns before the Easter checks, so 1 May wins when Ascension Day falls on it, as in
        // 2008 with Easter on 23 March.
        if (day == 1) return 9;
        break;
    case 6: {
        // From 2005 on this comes ahead of the Whitsun checks further down, so 6 June keeps this
        // code even when it is Whit Sunday.
        if (day == 6 && year >= 2005) return 21;
        std::int64_t midsummer = midsummerDay(year);
        if (j == midsummer - 1) return 13;
        if (j == midsummer) return 14;
        break;
    }
    case 12:
        if (day >= 24 && day <= 26) return 16 + (day - 24);
        if (day == 31) return 19;
        return result;
    default:
        break;
    }
    if (month >= 3 && month <= 6) {
        std::int64_t easter = easterSunday(year);
        // Within the years the Easter constants cover, Easter is 23 March at the earliest, so
        // Ascension Day, 39 days later, can't fall before 1 May and April needs no check for it.
        if (month <= 4) {
            if (j == easter) result = 7;
            if (j == easter - 1) result = 6;
            if (j == easter - 2) result = 5;
            if (j == easter + 1) return 8;
        } else {
            if (j == easter + 39) return 10;
            if (j == easter + 49) result = 11;
            // Whit Monday counts as a holiday only up to 2004; later it is reported as an ordinary
            // day.
            if (j == easter + 50 && year < 2005) result = 12;
            if (j == easter + 48) return 20;
        }
    }
    if ((month == 10 || month == 11) && j == allSaintsDay(year)) result = 15;
    return result;
}

// Writes a change of this year's zone as the date it falls on this year.
void writeTransition(const orvane::platform::ZoneTransition& t, std::int32_t* year, std::int32_t* month,
                     std::int32_t* day, std::int32_t* hour, std::int32_t* minute)
{
    std::int64_t thisYear = orvane::platform::localNow().tm_year + 1900LL;
    // The zone rule numbers Sunday 0, while the weekday functions here run from 1 for Monday to 7
    // for Sunday.
    int wanted = t.dayOfWeek == 0 ? 7 : t.dayOfWeek;
    int found = 0;
    if (t.month >= 1 && t.month <= 12) {
        // Day 5 means the last such weekday of the month, 1 to 4 the first to the fourth. The
        // fourth is at most day 7 + 21 = 28, so every month has one.
        if (t.day == 5) {
            found = GetLastSpecWeekDay(wanted, static_cast<std::int32_t>(thisYear), t.month);
        } else if (t.day >= 1 && t.day <= 4) {
            found = GetFirstSpecWeekDay(wanted, static_cast<std::int32_t>(thisYear), t.month);
            if (found) found += 7 * (t.day - 1);
        }
    }
    // Without a usable rule the date values stay untouched, while hour and minute are written in
    // either case.
    if (found) {
        put(year, thisYear);
        put(month, t.month);
        put(day, found);
    }
    put(hour, t.hour);
    put(minute, t.minute);
}

} // namespace

ORVANE_EXPORT(std::int32_t, IsLeapYear, (std::int32_t year)) { return yesNo(isLeapYear(year)); }

ORVANE_EXPORT(std::int32_t, DateValid, (std::int32_t year, std::int32_t month, std::int32_t day))
{
    return yesNo(dateValid(year, month, day));
}

ORVANE_EXPORT(std::int32_t, JulianDay, (std::int32_t year, std::int32_t month, std::int32_t day))
{
    return static_cast<std::int32_t>(julian(year, month, day));
}

ORVANE_EXPORT(std::int32_t, JulianDayNow, ()) { return static_cast<std::int32_t>(todayJulian()); }

ORVANE_EXPORT(std::int32_t, JulianToDate,
              (std::int32_t julianDay, std::int32_t* year, std::int32_t* month, std::int32_t* day))
{
    Date date{};
    if (!toDate(julianDay, date)) return False;
    put(year, date.year);
    put(month, date.month);
    put(day, date.day);
    return True;
}

ORVANE_EXPORT(std::int32_t, LastDay, (std::int32_t year, std::int32_t month))
{
    return month >= 1 && month <= 12 ? daysInMonth(year, month) : 0;
}

ORVANE_EXPORT(std::int32_t, DayOfWeek, (std::int32_t year, std::int32_t month, std::int32_t day))
{
    // The shift by one gives 1 for Monday to 7 for Sunday and 0 for an invalid date.
    return weekdayIndex(year, month, day) + 1;
}

ORVANE_EXPORT(void, GetDayOfWeekStr, (std::int32_t year, std::int32_t month, std::int32_t day, char* output))
{
    copyOut(output, DayNames[weekdayIndex(year, month, day) + 1], NameBuffer);
}

ORVANE_EXPORT(void, GetMonthStr, (std::int32_t month, char* output))
{
    copyOut(output, month >= 1 && month <= 12 ? MonthNames[month] : "", NameBuffer);
}

ORVANE_EXPORT(std::int32_t, GetFirstSpecWeekDay, (std::int32_t dayOfWeek, std::int32_t year, std::int32_t month))
{
    if (dayOfWeek < 1 || dayOfWeek > 7 || month < 1 || month > 12) return 0;
    int last = daysInMonth(year, month);
    for (int day = 1; day <= last; ++day)
        if (weekdayIndex(year, month, day) + 1 == dayOfWeek) return day;
    return 0;
}

ORVANE_EXPORT(std::int32_t, GetLastSpecWeekDay, (std::int32_t dayOfWeek, std::int32_t year, std::int32_t month))
{
    if (dayOfWeek < 1 || dayOfWeek > 7 || month < 1 || month > 12) return 0;
    for (int day = daysInMonth(year, month); day >= 1; --day)
        if (weekdayIndex(year, month, day) + 1 == dayOfWeek) return day;
    return 0;
}

ORVANE_EXPORT(std::int32_t, WeekNr, (std::int32_t year, std::int32_t month, std::int32_t day))
{
    return weekNr(year, month, day);
}

ORVANE_EXPORT(std::int32_t, WeekNrValid, (std::int32_t year, std::int32_t week))
{
    return yesNo(weekNrValid(year, week));
}

ORVANE_EXPORT(std::int32_t, HolidayCode, (std::int32_t year, std::int32_t month, std::int32_t day))
{
    return holidayCode(year, month, day);
}

ORVANE_EXPORT(void, GetHolidayStr, (std::int32_t code, char* output))
{
    copyOut(output, code >= 1 && code <= 21 ? HolidayNames[code] : "", NameBuffer);
}

ORVANE_EXPORT(std::int32_t, SpecialDayCode, (std::int32_t year, std::int32_t month, std::int32_t day))
{
    if (month == 4 && day == 30) return 1;
    // Given for every year, unlike holiday code 21, which starts in 2005.
    if (month == 6 && day == 6) return 2;
    // The leap day is taken as 24 February before 2000 and as 29 February from then on.
    if (month == 2 && isLeapYear(year) && day == (year < 2000 ? 24 : 29)) return 3;
    return 0;
}

ORVANE_EXPORT(void, GetSpecialDayStr, (std::int32_t code, char* output))
{
    copyOut(output, code >= 1 && code <= 3 ? SpecialDayNames[code] : "", NameBuffer);
}

// A negative tm_isdst means that the state is unknown and counts as no.
ORVANE_EXPORT(std::int32_t, IsDaylightPeriodNow, ()) { return yesNo(orvane::platform::localNow().tm_isdst > 0); }

ORVANE_EXPORT(void, GetStandardTransitionDate,
              (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute))
{
    writeTransition(orvane::platform::timeZoneInformation().standardDate, year, month, day, hour, minute);
}

ORVANE_EXPORT(void, GetDaylightTransitionDate,
              (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute))
{
    writeTransition(orvane::platform::timeZoneInformation().daylightDate, year, month, day, hour, minute);
}

ORVANE_EXPORT(std::int32_t, YWDFromJulian,
              (std::int32_t julianDay, std::int32_t* year, std::int32_t* week, std::int32_t* day))
{
    return ywdFromJulian(julianDay, year, week, day);
}

ORVANE_EXPORT(std::int32_t, YWDToJulian, (std::int32_t year, std::int32_t week, std::int32_t day))
{
    return static_cast<std::int32_t>(ywdToJulian(year, week, day));
}

ORVANE_EXPORT(std::int32_t, YWDGetNow, (std::int32_t * year, std::int32_t* week, std::int32_t* day))
{
    return ywdFromJulian(todayJulian(), year, week, day);
}

ORVANE_EXPORT(std::int32_t, YWDAdd,
              (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t weeks, std::int32_t days))
{
    // Widening before the multiplication matters, since seven times a large week count would
    // overflow 32 bits.
    return ywdMove(year, week, day, 7 * static_cast<std::int64_t>(weeks) + days);
}

ORVANE_EXPORT(std::int32_t, YWDSub,
              (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t weeks, std::int32_t days))
{
    return ywdMove(year, week, day, -(7 * static_cast<std::int64_t>(weeks) + days));
}

ORVANE_EXPORT(void, YWDDif,
              (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t year2, std::int32_t week2,
               std::int32_t day2))
{
    if (!year || !week || !day) return;
    // The distance is complete before anything is written, because the first date's variables also
    // take the result.
    std::int64_t distance = std::llabs(ywdToJulian(*year, *week, *day) - ywdToJulian(year2, week2, day2));
    // Years are plain blocks of 365 days, not calendar years: 800 days give 2 years, 10 weeks and
    // 0 days.
    put(year, distance / 365);
    put(week, distance % 365 / 7);
    put(day, distance % 365 % 7);
}

ORVANE_EXPORT(std::int32_t, YWDValid, (std::int32_t year, std::int32_t week, std::int32_t day))
{
    return yesNo(weekNrValid(year, week) && day >= 1 && day <= 7);
}

ORVANE_EXPORT(std::int32_t, TimeValid, (std::int32_t hours, std::int32_t minutes, std::int32_t seconds))
{
    return yesNo(hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59);
}

ORVANE_EXPORT(std::int32_t, HMSToSec, (std::int32_t hours, std::int32_t minutes, std::int32_t seconds))
{
    // 32-bit arithmetic that wraps instead of overflowing.
    std::uint32_t total = 3600u * static_cast<std::uint32_t>(hours) + 60u * static_cast<std::uint32_t>(minutes) +
                          static_cast<std::uint32_t>(seconds);
    return static_cast<std::int32_t>(total);
}

ORVANE_EXPORT(std::int32_t, SecToHMS,
              (std::int32_t seconds, std::int32_t* hours, std::int32_t* minutes, std::int32_t* secondsOut))
{
    // A refused value leaves the outputs unwritten. Below the limit, 3661 gives 1, 1 and 1.
    if (seconds >= 134217727) return False;
    put(hours, seconds / 3600);
    put(minutes, seconds % 3600 / 60);
    put(secondsOut, seconds % 60);
    return True;
}

// Completes an hour typed in part, in place: with ":" as separator, "7" becomes "07:00" and "12"
// or "12:" becomes "12:00", with ":00" added when seconds are wanted. Other input stays as it is.
// The caller's buffer must have room for the longer text.
ORVANE_EXPORT(void, TimeFormatStr, (char* time, const char* separator, std::int32_t withSeconds))
{
    if (!time || !separator) return;
    // A separator of up to three characters keeps the longest result at 13 bytes.
    std::size_t sepLength = boundedLength(separator, 4);
    if (sepLength > 3) return;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Built apart from the input because the pieces are read from time itself, which the final
    // copy overwrites.
    char result[16];
    std::size_t n = 0;
    auto append = [&](const char* text, std::size_t count) {
        std::memcpy(result + n, text, count);
        n += count;
    };
    std::size_t length = boundedLength(time, 4);
    if (length == 1 && digit(time[0])) {
        append("0", 1);
        append(time, 1);
        append(separator, sepLength);
    } else if (length == 2 && digit(time[0]) && digit(time[1])) {
        append(time, 2);
        append(separator, sepLength);
    } else if (length == 3 && digit(time[0]) && digit(time[1]) && sepLength > 0 && time[2] == separator[0]) {
        append(time, 3);
    } else {
        return;
    }
    append("00", 2);
    if (withSeconds) {
        append(separator, sepLength);
        append("00", 2);
    }
    copyOut(time, std::string_view(result, n), n + 1);
}
