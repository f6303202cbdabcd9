#pragma once
// Time zones: the world table of places (1-133, Sweden 133) with their offsets from Sweden and daylight-saving
// rules, the computer's own zone, and the high-resolution timer. Differences are in minutes.
#include "platform/ExportTable.h"

#include <cstdint>

// The place's standard-time offset from Sweden; 0 outside 1-133.
ORVANE_DECLARE(std::int32_t, GetTimeZoneDifSwe, (std::int32_t place));
// The minutes place B is ahead of place A in standard time; 0 when either is outside 1-133.
ORVANE_DECLARE(std::int32_t, GetTimeZoneDif, (std::int32_t placeA, std::int32_t placeB));
// The difference corrected by 60 when just one of the places has daylight-saving time now; 0 for a bad place.
ORVANE_DECLARE(std::int32_t, AdjustTimeDifForDaylight,
               (std::int32_t placeA, std::int32_t placeB, std::int32_t minutes));
// AdjustTimeDifForDaylight with Sweden as place A.
ORVANE_DECLARE(std::int32_t, AdjustTimeDifForDaylightSwe, (std::int32_t place, std::int32_t minutes));
// The computer's bias (UTC minus standard local time) in minutes.
ORVANE_DECLARE(std::int32_t, GetUTCTimeZoneDif, ());
// Zeroes output (100 bytes) and writes the name of the zone's period in force (at most 31 characters).
ORVANE_DECLARE(void, GetLocaleTimeZoneStr, (char* output));
// Starts the process-wide timer; returns -1.
ORVANE_DECLARE(std::int32_t, HiResTimer_Start, ());
// Microseconds since HiResTimer_Start, as a wrapping 32-bit number.
ORVANE_DECLARE(std::int32_t, HiResTimer_GetElapsedTime, ());
// The timer's ticks per second (10,000,000).
ORVANE_DECLARE(std::uint64_t, HiResTimer_GetFrequency, ());
