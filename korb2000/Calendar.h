#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, IsLeapYear, (std::int32_t year));
ORVANE_DECLARE(std::int32_t, DateValid, (std::int32_t year, std::int32_t month, std::int32_t day));
ORVANE_DECLARE(std::int32_t, JulianDay, (std::int32_t year, std::int32_t month, std::int32_t day));
ORVANE_DECLARE(std::int32_t, JulianDayNow, ());
ORVANE_DECLARE(std::int32_t, JulianToDate,
               (std::int32_t julian, std::int32_t* year, std::int32_t* month, std::int32_t* day));
ORVANE_DECLARE(std::int32_t, LastDay, (std::int32_t year, std::int32_t month));
ORVANE_DECLARE(std::int32_t, DayOfWeek, (std::int32_t year, std::int32_t month, std::int32_t day));
ORVANE_DECLARE(void, GetDayOfWeekStr, (std::int32_t year, std::int32_t month, std::int32_t day, char* output));
ORVANE_DECLARE(void, GetMonthStr, (std::int32_t month, char* output));
ORVANE_DECLARE(std::int32_t, GetFirstSpecWeekDay, (std::int32_t dayOfWeek, std::int32_t year, std::int32_t month));
ORVANE_DECLARE(std::int32_t, GetLastSpecWeekDay, (std::int32_t dayOfWeek, std::int32_t year, std::int32_t month));
ORVANE_DECLARE(std::int32_t, WeekNr, (std::int32_t year, std::int32_t month, std::int32_t day));
ORVANE_DECLARE(std::int32_t, WeekNrValid, (std::int32_t year, std::int32_t week));
ORVANE_DECLARE(std::int32_t, HolidayCode, (std::int32_t year, std::int32_t month, std::int32_t day));
ORVANE_DECLARE(void, GetHolidayStr, (std::int32_t code, char* output));
ORVANE_DECLARE(std::int32_t, SpecialDayCode, (std::int32_t year, std::int32_t month, std::int32_t day));
ORVANE_DECLARE(void, GetSpecialDayStr, (std::int32_t code, char* output));
ORVANE_DECLARE(std::int32_t, IsDaylightPeriodNow, ());
ORVANE_DECLARE(void, GetStandardTransitionDate,
               (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute));
ORVANE_DECLARE(void, GetDaylightTransitionDate,
               (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute));
ORVANE_DECLARE(std::int32_t, YWDFromJulian,
               (std::int32_t julian, std::int32_t* year, std::int32_t* week, std::int32_t* day));
ORVANE_DECLARE(std::int32_t, YWDToJulian, (std::int32_t year, std::int32_t week, std::int32_t day));
ORVANE_DECLARE(std::int32_t, YWDGetNow, (std::int32_t * year, std::int32_t* week, std::int32_t* day));
ORVANE_DECLARE(std::int32_t, YWDAdd,
               (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t weeks, std::int32_t days));
ORVANE_DECLARE(std::int32_t, YWDSub,
               (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t weeks, std::int32_t days));
ORVANE_DECLARE(void, YWDDif,
               (std::int32_t * year, std::int32_t* week, std::int32_t* day, std::int32_t year2, std::int32_t week2,
                std::int32_t day2));
ORVANE_DECLARE(std::int32_t, YWDValid, (std::int32_t year, std::int32_t week, std::int32_t day));
ORVANE_DECLARE(std::int32_t, TimeValid, (std::int32_t hours, std::int32_t minutes, std::int32_t seconds));
ORVANE_DECLARE(std::int32_t, HMSToSec, (std::int32_t hours, std::int32_t minutes, std::int32_t seconds));
ORVANE_DECLARE(std::int32_t, SecToHMS,
               (std::int32_t seconds, std::int32_t* hours, std::int32_t* minutes, std::int32_t* secondsOut));
ORVANE_DECLARE(void, TimeFormatStr, (char* time, const char* separator, std::int32_t withSeconds));
