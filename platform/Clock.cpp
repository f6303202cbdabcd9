/*
 * Supplies the current time, which the environment can pin to a fixed moment, and converts times
 * to local broken-down form. now() reads ORVANE_NOW on each call and passes it to parseIsoTime;
 * when it is unset, empty or rejected, the system clock answers. localNow() goes through now(), so
 * a pinned time reaches it too.
 */
#include "Clock.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvane::platform {

std::optional<std::chrono::system_clock::time_point> parseIsoTime(std::string_view text)
{
    std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, consumed = 0;
    // %n records how many characters were read and is not counted in the result, so 3 means the
    // whole date matched and pos continues behind it.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3) return std::nullopt;
    size_t pos = static_cast<size_t>(consumed);
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        int n = 0;
        if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &n) != 2) return std::nullopt;
        pos += 1 + static_cast<size_t>(n);
        if (pos < s.size() && s[pos] == ':') {
            if (std::sscanf(s.c_str() + pos + 1, "%2d%n", &sec, &n) != 1) return std::nullopt;
            pos += 1 + static_cast<size_t>(n);
            if (pos < s.size() && s[pos] == '.') { // fractions are ignored
                ++pos;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
                    ++pos;
            }
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    std::time_t t;
    if (pos == s.size()) {
        // -1 leaves it to mktime to decide whether daylight saving applies on that date.
        tm.tm_isdst = -1;
        t = std::mktime(&tm);
    } else {
        long offset = 0;
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            offset = 0;
        } else if (s[pos] == '+' || s[pos] == '-') {
            int oh = 0, om = 0;
            // "+0200" stops at the missing colon in the first form and is read by the second.
            if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2 &&
                std::sscanf(s.c_str() + pos + 1, "%2d%2d", &oh, &om) != 2)
                return std::nullopt;
            // The offset is subtracted to reach UTC: 12:30:00+02:00 gives 7200 seconds, hence
            // 10:30:00 UTC.
            offset = (oh * 3600L + om * 60L) * (s[pos] == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
        t = timegm(&tm) - offset;
    }
    return std::chrono::system_clock::from_time_t(t);
}

std::chrono::system_clock::time_point now()
{
    if (const char* fixed = std::getenv("ORVANE_NOW"); fixed && *fixed)
        if (auto t = parseIsoTime(fixed)) return *t;
    return std::chrono::system_clock::now();
}

std::tm toLocalTime(std::chrono::system_clock::time_point tp)
{
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::tm localNow() { return toLocalTime(now()); }

} // namespace orvane::platform
