#include "TimeZone.h"

#include "Clock.h"

#include <chrono>
#include <ctime>

namespace orvane::platform {

namespace {

std::tm localAt(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// A change at `instant`, described by the wall clock just before it, as Windows does
// (to summer time at 02:00, back to standard time at 03:00 in Sweden).
ZoneTransition describe(std::time_t instant)
{
    std::tm before = localAt(instant - 1);
    int secondOfDay = before.tm_hour * 3600 + before.tm_min * 60 + before.tm_sec + 1;
    if (secondOfDay >= 86400) secondOfDay = 86399; // a change at midnight reads as 23:59
    ZoneTransition t;
    t.month = before.tm_mon + 1;
    t.dayOfWeek = before.tm_wday;
    t.day = before.tm_mday + 7 > daysInMonth(before.tm_year + 1900, t.month) ? 5 : (before.tm_mday - 1) / 7 + 1;
    t.hour = secondOfDay / 3600;
    t.minute = secondOfDay / 60 % 60;
    return t;
}

} // namespace

TimeZoneInfo timeZoneInformation()
{
    tzset(); // a changed TZ takes effect here, as a changed zone setting does on Windows
    TimeZoneInfo info;
    std::time_t now = std::chrono::system_clock::to_time_t(platform::now());
    std::tm current = localAt(now);
    info.currentName = current.tm_zone ? current.tm_zone : "";

    std::tm jan1{};
    jan1.tm_year = current.tm_year;
    jan1.tm_mday = 1;
    jan1.tm_isdst = -1;
    std::tm nextJan1 = jan1;
    nextJan1.tm_year += 1;
    const std::time_t from = std::mktime(&jan1);
    const std::time_t to = std::mktime(&nextJan1);

    // Windows counts the smaller offset as standard time, also where tzdata marks the
    // winter period as the daylight one (Europe/Dublin).
    long standardOffset = current.tm_gmtoff, daylightOffset = current.tm_gmtoff;
    bool daylightMarked = false;
    std::tm standardSample = current, daylightSample = current;
    for (std::time_t t = from + 43200; t < to; t += 86400) {
        std::tm sample = localAt(t);
        if (sample.tm_isdst > 0) daylightMarked = true;
        if (sample.tm_gmtoff < standardOffset) {
            standardOffset = sample.tm_gmtoff;
            standardSample = sample;
        }
        if (sample.tm_gmtoff > daylightOffset) {
            daylightOffset = sample.tm_gmtoff;
            daylightSample = sample;
        }
    }
    if (standardOffset == daylightOffset || !daylightMarked) {
        info.bias = static_cast<int>(-current.tm_gmtoff / 60);
        info.standardName = info.currentName;
        return info;
    }
    info.bias = static_cast<int>(-standardOffset / 60);
    info.daylightBias = static_cast<int>(-(daylightOffset - standardOffset) / 60);
    info.standardName = standardSample.tm_zone ? standardSample.tm_zone : "";
    info.daylightName = daylightSample.tm_zone ? daylightSample.tm_zone : "";
    info.period = current.tm_gmtoff > standardOffset ? ZonePeriod::Daylight : ZonePeriod::Standard;

    // The changes of offset during the year, each found to the second.
    constexpr std::time_t Step = 6 * 3600;
    long previous = localAt(from).tm_gmtoff;
    for (std::time_t t = from + Step; t - Step < to; t += Step) {
        long offset = localAt(t).tm_gmtoff;
        if (offset == previous) continue;
        std::time_t lo = t - Step, hi = t; // lo has the old offset, hi the new one
        while (hi - lo > 1) {
            std::time_t mid = lo + (hi - lo) / 2;
            (localAt(mid).tm_gmtoff == previous ? lo : hi) = mid;
        }
        (offset > previous ? info.daylightDate : info.standardDate) = describe(hi);
        previous = offset;
    }
    return info;
}

} // namespace orvane::platform
