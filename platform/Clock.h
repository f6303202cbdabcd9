#pragma once
// The one clock of everything date-dependent. ORVANE_NOW (ISO 8601: 2024-05-01T12:30:00,
// optionally with Z or +02:00; without a zone it is local time) fixes it, for tests.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

namespace orvane::platform {

std::chrono::system_clock::time_point now();
// now() as local broken-down time.
std::tm localNow();
std::tm toLocalTime(std::chrono::system_clock::time_point t);
// Parses the ISO 8601 forms ORVANE_NOW accepts.
std::optional<std::chrono::system_clock::time_point> parseIsoTime(std::string_view text);

// The Gregorian leap-year rule, for any year; the sign does not matter (year 0 is a leap year).
constexpr bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Days in a month (1-12) of a year; 0 for a month out of range.
constexpr int daysInMonth(std::int64_t year, int month)
{
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace orvane::platform
