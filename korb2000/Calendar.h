#pragma once
// Calendar: Gregorian dates, Julian day numbers, ISO weeks (year-week-day), Swedish holiday and
// name-day texts, daylight-saving dates and times of day. Yes/no results are -1/0.
#include "platform/ExportTable.h"

#include <cstdint>

// -1 when the year is a leap year, else 0.
ORVANE_DECLARE(std::int32_t, IsLeapYear, (std::int32_t year));
// -1 when the date exists, else 0.
ORVANE_DECLARE(std::int32_t, DateValid, (std::int32_t year, std::int32_t month, std::int32_t day));
// The Julian day number of the date.
ORVANE_DECLARE(std::int32_t, JulianDay, (std::int32_t year, std::int32_t month, std::int32_t day));
// The Julian day number of today (the platform clock).
ORVANE_DECLARE(std::int32_t, JulianDayNow, ());
// -1 and the date in the three numbers; 0 (numbers untouched) for a day out of range.
ORVANE_DECLARE(std::int32_t, JulianToDate,
               (std::int32_t julian, std::int32_t* year, std::int32_t* month, std::int32_t* day));
// The number of days in the month; 0 for a month outside 1-12.
ORVANE_DECLARE(std::int32_t, LastDay, (std::int32_t year, std::int32_t month));
// The day of the week, 1 Monday to 7 Sunday.
ORVANE_DECLARE(std::int32_t, DayOfWeek, (std::int32_t year, std::int32_t month, std::int32_t day));
// Writes the day's name into output (22 bytes with the zero).
ORVANE_DECLARE(void, GetDayOfWeekStr, (std::int32_t year, std::int32_t month, std::int32_t day, char* output));
// Writes the month's name into output (22 bytes; empty outside 1-12).
ORVANE_DECLARE(void, GetMonthStr, (std::int32_t month, char* output));
// The day of the month of the first given weekday (1-7); 0 for bad arguments.
ORVANE_DECLARE(std::int32_t, GetFirstSpecWeekDay, (std::int32_t dayOfWeek, std::int32_t year, std::int32_t month));
// The day of the month of the last given weekday (1-7); 0 for bad arguments.
ORVANE_DECLARE(std::int32_t, GetLastSpecWeekDay, (std::int32_t dayOfWeek, std::int32_t year, std::int32_t month));
// The ISO week number of the date.
ORVANE_DECLARE(std::int32_t, WeekNr, (std::int32_t year, std::int32_t month, std::int32_t day));
// -1 when the year has that ISO week, else 0.
ORVANE_DECLARE(std::int32_t, WeekNrValid, (std::int32_t year, std::int32_t week));
// The holiday code of the date (1-21), 0 on other days.
ORVANE_DECLARE(std::int32_t, HolidayCode, (std::int32_t year, std::int32_t month, std::int32_t day));
// Writes the holiday's name into output (22 bytes; empty for an unknown code).
ORVANE_DECLARE(void, GetHolidayStr, (std::int32_t code, char* output));
// The special-day code of the date (1-3), 0 on other days.
ORVANE_DECLARE(std::int32_t, SpecialDayCode, (std::int32_t year, std::int32_t month, std::int32_t day));
// Writes the special day's name into output (22 bytes; empty for an unknown code).
ORVANE_DECLARE(void, GetSpecialDayStr, (std::int32_t code, char* output));
// -1 while daylight-saving time is in force, else 0.
ORVANE_DECLARE(std::int32_t, IsDaylightPeriodNow, ());
// Writes the time zone's change to standard time into the five numbers.
ORVANE_DECLARE(void, GetStandardTransitionDate,
               (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute));
// Writes the time zone's change to daylight-saving time into the five numbers.
ORVANE_DECLARE(void, GetDaylightTransitionDate,
               (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute));
// -1 and the ISO year, week and weekday of a Julian day (after 1972) in the three numbers; else 0.
ORVANE_DECLARE(std::int32_t, YWDFromJulian,
               (std::int32_t julian, std::int32_t* year, std::int32_t* week, std::int32_t* day));
// The Julian day number of an ISO year, week and weekday.
ORVANE_DECLARE(std::int32_t, YWDToJulian, (std::int32_t year, std::int32_t week, std::int32_t day));
// -1 and today's ISO year, week and weekday in the three numbers.
ORVANE_DECLARE(std::int32_t, YWDGetNow, (std::int32_t * year, std::int32_t* week, std::int32_t* day));
// -1 and the year-week-day moved forward by weeks and days (in place); 0 when out of range.
ORVANE_DECLARE(std::int32_t, YWDAdd,
               (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t weeks, std::int32_t days));
// -1 and the year-week-day moved back by weeks and days (in place); 0 when out of range.
ORVANE_DECLARE(std::int32_t, YWDSub,
               (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t weeks, std::int32_t days));
// Replaces the first year-week-day by the distance to the second, as years, weeks and days.
ORVANE_DECLARE(void, YWDDif,
               (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t year2, std::int32_t week2,
                std::int32_t day2));
// -1 when the year has that ISO week and the weekday is 1-7, else 0.
ORVANE_DECLARE(std::int32_t, YWDValid, (std::int32_t year, std::int32_t week, std::int32_t day));
// -1 for a time of day 0:00:00 to 23:59:59, else 0.
ORVANE_DECLARE(std::int32_t, TimeValid, (std::int32_t hours, std::int32_t minutes, std::int32_t seconds));
// The seconds of hours, minutes and seconds (32-bit, wrapping).
ORVANE_DECLARE(std::int32_t, HMSToSec, (std::int32_t hours, std::int32_t minutes, std::int32_t seconds));
// -1 and the hours, minutes and seconds of a count in the three numbers; 0 from 134217727 on.
ORVANE_DECLARE(std::int32_t, SecToHMS,
               (std::int32_t seconds, std::int32_t* hours, std::int32_t* minutes, std::int32_t* secondsOut));
// Completes a typed hour ("9", "09", "09:") in place to "09:00" or "09:00:00" (at most 13 bytes).
ORVANE_DECLARE(void, TimeFormatStr, (char* time, const char* separator, std::int32_t withSeconds));
