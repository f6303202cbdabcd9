#pragma once
// The computer's time zone as the Windows zone information describes it, read from the
// system's tzdata (TZ and /usr/share/zoneinfo) for the current year of the platform clock.

#include <string>

namespace orvane::platform {

// A change between standard and daylight time: the day-th (5 = the last) dayOfWeek
// (0 Sunday) of month, at the wall-clock time just before the change. Month 0 = none.
struct ZoneTransition {
    int month = 0;
    int dayOfWeek = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

enum class ZonePeriod { Unknown, Standard, Daylight };

struct TimeZoneInfo {
    int bias = 0;         // minutes, UTC = local time + bias
    int daylightBias = 0; // added to the bias in daylight time
    std::string standardName;
    std::string daylightName;
    ZoneTransition standardDate;
    ZoneTransition daylightDate;
    // The period in force now; Unknown for a zone without daylight saving this year,
    // which Windows reports with its bias but no period.
    ZonePeriod period = ZonePeriod::Unknown;
    std::string currentName; // abbreviation in force now ("CEST")
};

TimeZoneInfo timeZoneInformation();

} // namespace orvane::platform
