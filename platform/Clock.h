#pragma once
// The one clock of everything date-dependent. ORVANE_NOW (ISO 8601: 2024-05-01T12:30:00,
// optionally with Z or +02:00; without a zone it is local time) fixes it, for tests.

#include <chrono>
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

} // namespace orvane::platform
