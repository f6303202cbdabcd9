#pragma once
#include "platform/ExportTable.h"

#include <cstdint>

ORVANE_DECLARE(std::int32_t, GetTimeZoneDifSwe, (std::int32_t place));
ORVANE_DECLARE(std::int32_t, GetTimeZoneDif, (std::int32_t placeA, std::int32_t placeB));
ORVANE_DECLARE(std::int32_t, AdjustTimeDifForDaylight,
               (std::int32_t placeA, std::int32_t placeB, std::int32_t minutes));
ORVANE_DECLARE(std::int32_t, AdjustTimeDifForDaylightSwe, (std::int32_t place, std::int32_t minutes));
ORVANE_DECLARE(std::int32_t, GetUTCTimeZoneDif, ());
ORVANE_DECLARE(void, GetLocaleTimeZoneStr, (char* output));
ORVANE_DECLARE(std::int32_t, HiResTimer_Start, ());
ORVANE_DECLARE(std::int32_t, HiResTimer_GetElapsedTime, ());
ORVANE_DECLARE(std::uint64_t, HiResTimer_GetFrequency, ());
