// Time zones: the world table of offsets from Sweden with its daylight-saving rule sets,
// the computer's own zone from tzdata, and the high-resolution timer.
#include "TimeZones.h"
#include "Korb2000.h"

#include "platform/Clock.h"
#include "platform/TimeZone.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <string_view>

using namespace korb;

namespace {

// Which dates count as daylight-saving time at a place; daylightByRules holds the dates for each
// set.
enum class DaylightRuleSet { None, EU, USA, AUS, EGY, LEB, ISR, IRA, BRA };

struct Place {
    std::int16_t offset; // standard time, minutes ahead of Sweden
    DaylightRuleSet rules;
};

// Place numbers run from 1 to this value. Callers know places by number, so table entries must
// keep their positions.
constexpr std::int32_t PlaceCount = 133;
// Sweden is the last entry of the table, with offset 0 and the EU rules. Its number has to follow
// if the entry moves.
constexpr std::int32_t Sweden = 133;

using enum DaylightRuleSet;

// Places are known to callers by number only.
// clang-format off
constexpr Place TimeZonePlaceTable[PlaceCount] = {
    // 1..10
    {0, None}, {0, None}, {0, None}, {-240, None}, {540, AUS},
    {540, AUS}, {-360, None}, {300, None}, {0, EU}, {-300, None},
    // 11..20
    {60, None}, {-240, BRA}, {60, None}, {-420, USA}, {-360, USA},
    {-480, USA}, {-540, USA}, {-300, None}, {-360, None}, {-420, None},
    // 21..30
    {-360, None}, {60, None}, {0, EU}, {-360, None}, {60, EGY},
    {-420, None}, {-60, EU}, {60, EU}, {120, None}, {-300, None},
    // 31..40
    {420, None}, {60, EU}, {0, EU}, {-60, EU}, {180, None},
    {-60, None}, {-60, None}, {0, None}, {60, EU}, {-240, None},
    // 41..50
    {-420, None}, {-360, None}, {-420, None}, {420, None}, {270, None},
    {360, None}, {120, IRA}, {150, None}, {-60, EU}, {-60, None},
    // 51..60
    {60, ISR}, {0, EU}, {-360, USA}, {480, None}, {120, None},
    {60, None}, {0, EU}, {360, None}, {-60, EU}, {120, None},
    // 61..70
    {420, None}, {0, None}, {480, None}, {0, EU}, {120, None},
    {60, EU}, {60, LEB}, {-60, None}, {0, None}, {0, EU},
    // 71..80
    {60, EU}, {0, EU}, {120, None}, {420, None}, {240, None},
    {0, None}, {-60, None}, {-420, USA}, {0, EU}, {0, EU},
    // 81..90
    {270, None}, {-420, None}, {0, EU}, {660, AUS}, {240, None},
    {-360, None}, {-300, None}, {-360, None}, {0, EU}, {-60, EU},
    // 91..100
    {-300, None}, {60, EU}, {120, EU}, {120, None}, {0, EU},
    {420, None}, {-60, EU}, {0, EU}, {0, EU}, {120, None},
    // 101..110
    {0, EU}, {300, None}, {-60, EU}, {60, None}, {60, None},
    {60, None}, {420, None}, {120, None}, {360, None}, {0, EU},
    // 111..120
    {0, None}, {60, EU}, {0, EU}, {120, None}, {0, None},
    {-240, EU}, {-420, USA}, {-420, None}, {-420, USA}, {-360, USA},
    // 121..130
    {-360, USA}, {-660, None}, {-480, USA}, {-360, USA}, {-540, USA},
    {-540, USA}, {-360, USA}, {-300, None}, {360, None}, {0, None},
    // 131..133
    {60, None}, {0, EU}, {0, EU},
};
// clang-format on

bool validPlace(std::int32_t place) { return place >= 1 && place <= PlaceCount; }
// Numbers start at 1 and the array at 0. There is no range check here, so callers must have asked
// validPlace first.
const Place& placeAt(std::int32_t place) { return TimeZonePlaceTable[place - 1]; }

using std::chrono::Friday;
using std::chrono::Sunday;
using std::chrono::weekday;

struct MonthDay {
    unsigned month;
    unsigned day;
    // Puts days of one year in calendar order as plain numbers: 31 March is 331 and 1 October is
    // 1001. Days of different years cannot be compared this way.
    unsigned key() const { return month * 100 + day; }
};

// wd[1] asks for the first such weekday of the month: the first Sunday of April 2024 is the 7th.
MonthDay GetFirstSpecWeekDay(weekday wd, int year, unsigned month)
{
    using namespace std::chrono;
    year_month_day date{year_month_weekday{std::chrono::year{year}, std::chrono::month{month}, wd[1]}};
    return {month, static_cast<unsigned>(date.day())};
}

// Works for months of any length: the last Sunday is 31 March and 27 October in 2024.
MonthDay GetLastSpecWeekDay(weekday wd, int year, unsigned month)
{
    using namespace std::chrono;
    year_month_day date{year_month_weekday_last{std::chrono::year{year}, std::chrono::month{month}, weekday_last{wd}}};
    return {month, static_cast<unsigned>(date.day())};
}

// Both bound days count as outside.
bool IsDateBetweenThisYear(MonthDay today, MonthDay from, MonthDay to)
{
    return today.key() > from.key() && today.key() < to.key();
}

// Decides by date alone, without the hour of the change. With the EU rules in 2024 the bounds are
// 331 and 1027, so daylight time holds from 1 April to 26 October, both included.
bool daylightByRules(DaylightRuleSet rules, int year, MonthDay today)
{
    auto between = [&](MonthDay from, MonthDay to) { return IsDateBetweenThisYear(today, from, to); };
    switch (rules) {
    case DaylightRuleSet::None:
        return false;
    case DaylightRuleSet::EU:
        return between(GetLastSpecWeekDay(Sunday, year, 3), GetLastSpecWeekDay(Sunday, year, 10));
    case DaylightRuleSet::USA:
        return between(GetFirstSpecWeekDay(Sunday, year, 4), GetLastSpecWeekDay(Sunday, year, 10));
    case DaylightRuleSet::AUS:
        // The exact opposite of the EU result. As the bound days are outside the EU period, they
        // count as daylight time here.
        return !daylightByRules(DaylightRuleSet::EU, year, today);
    case DaylightRuleSet::EGY:
        return between({5, 1}, {10, 1});
    case DaylightRuleSet::LEB:
        return between({5, 1}, {10, 16});
    case DaylightRuleSet::ISR:
        return between(GetLastSpecWeekDay(Friday, year, 3), GetFirstSpecWeekDay(Friday, year, 9));
    case DaylightRuleSet::IRA:
        return between(GetLastSpecWeekDay(Sunday, year, 3), GetLastSpecWeekDay(Sunday, year, 9));
    case DaylightRuleSet::BRA:
        // This period runs across New Year, which a from-to test within one year cannot express,
        // so the months without it are tested and the answer is turned round. In 2024 that gives
        // daylight time up to 25 February and again from 6 October, both days included.
        return !between(GetLastSpecWeekDay(Sunday, year, 2), GetFirstSpecWeekDay(Sunday, year, 10));
    }
    return false;
}

// The place must be valid. The date is the computer's local one whichever place is asked about.
bool IsDaylightAtPlace(std::int32_t place)
{
    std::tm now = orvane::platform::localNow();
    // tm_mon counts from 0 and tm_year, below, from 1900.
    MonthDay today{static_cast<unsigned>(now.tm_mon + 1), static_cast<unsigned>(now.tm_mday)};
    return daylightByRules(placeAt(place).rules, now.tm_year + 1900, today);
}

// The performance counter: the monotonic clock in 100-ns ticks.
constexpr std::int64_t CounterFrequency = 10'000'000;

// Fractions of a tick are cut off: 1,234,567 ns gives 12,345 ticks. The clock's zero point is
// arbitrary, so only the difference between two readings has a meaning.
std::int64_t readCounter()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, CounterFrequency>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One start time for the whole process: a new start from any thread replaces the earlier one.
// Relaxed order is enough, as no other data depends on this value.
std::atomic<std::int64_t> g_timerStart{0};

// a * b / c rounded to the nearest (halves away from zero); -1 when c is 0 or the
// result does not fit.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0) return -1;
    // Two 32-bit factors cannot overflow a 64-bit product.
    std::int64_t product = static_cast<std::int64_t>(a) * b;
    bool negative = (product < 0) != (c < 0);
    std::uint64_t p = product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    std::uint64_t d =
        c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    // Adding half the divisor to the magnitude before dividing does the rounding: 5 * 1 / 2
    // becomes (5 + 1) / 2 = 3, and with -5 the sign is put back to give -3.
    std::uint64_t q = (p + d / 2) / d;
    // The negative side reaches one further, to -2147483648. A result of -1 can also be a genuine
    // quotient, so it does not prove a failure.
    if (q > (negative ? 2147483648ULL : 2147483647ULL)) return -1;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q));
}

} // namespace

ORVANE_EXPORT(std::int32_t, GetTimeZoneDifSwe, (std::int32_t place))
{
    // An unknown place gives 0, the same as a place that shares Sweden's standard time.
    return validPlace(place) ? placeAt(place).offset : 0;
}

// Minutes that placeB is ahead of placeA in standard time; daylight time is left to
// AdjustTimeDifForDaylight. Places 5 and 17 give -540 - 540 = -1080.
ORVANE_EXPORT(std::int32_t, GetTimeZoneDif, (std::int32_t placeA, std::int32_t placeB))
{
    if (!validPlace(placeA) || !validPlace(placeB)) return 0;
    return placeAt(placeB).offset - placeAt(placeA).offset;
}

ORVANE_EXPORT(std::int32_t, AdjustTimeDifForDaylight, (std::int32_t placeA, std::int32_t placeB, std::int32_t minutes))
{
    if (!validPlace(placeA) || !validPlace(placeB)) return 0;
    bool a = IsDaylightAtPlace(placeA);
    bool b = IsDaylightAtPlace(placeB);
    // When both places have daylight time, or neither has, the hour cancels out.
    if (a == b) return minutes;
    // The difference is B minus A, so daylight time at B alone adds an hour and at A alone takes
    // one away. From Sweden to place 29, 120 minutes becomes 60 in July.
    return b ? minutes + 60 : minutes - 60;
}

ORVANE_EXPORT(std::int32_t, AdjustTimeDifForDaylightSwe, (std::int32_t place, std::int32_t minutes))
{
    // Sweden goes first because the offsets of GetTimeZoneDifSwe are counted from Sweden to the
    // place.
    return AdjustTimeDifForDaylight(Sweden, place, minutes);
}

ORVANE_EXPORT(std::int32_t, GetUTCTimeZoneDif, ()) { return orvane::platform::timeZoneInformation().bias; }

ORVANE_EXPORT(void, GetLocaleTimeZoneStr, (char* output))
{
    constexpr std::size_t OutputSize = 100;
    constexpr std::size_t NameLimit = 31; // Windows keeps a zone name in 32 units with its zero
    if (!output) return;
    // The caller's buffer must have room for 100 bytes, all of which are cleared even when the
    // zone is unknown. At most 31 are filled afterwards, so the name ends with a zero.
    std::memset(output, 0, OutputSize);
    orvane::platform::TimeZoneInfo zone = orvane::platform::timeZoneInformation();
    if (zone.period == orvane::platform::ZonePeriod::Unknown) return;
    std::memcpy(output, zone.currentName.data(), std::min(zone.currentName.size(), NameLimit));
}

ORVANE_EXPORT(std::int32_t, HiResTimer_Start, ())
{
    g_timerStart.store(readCounter(), std::memory_order_relaxed);
    return True;
}

ORVANE_EXPORT(std::int32_t, HiResTimer_GetElapsedTime, ())
{
    std::int64_t ticks = readCounter() - g_timerStart.load(std::memory_order_relaxed);
    constexpr auto frequency = static_cast<std::int32_t>(CounterFrequency);
    // Only the low 32 bits of the tick count take part, as a signed number.
    auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
    // Ticks of 100 ns times 1,000,000 over 10,000,000 gives microseconds, rounded: 25 ticks give
    // 3. The signed 32-bit count covers about 214 seconds from the start before the result turns
    // negative.
    return MulDiv(low, 1000000, frequency);
}

// Ticks per second of the underlying counter. HiResTimer_GetElapsedTime has already divided by it,
// so its result must not be divided again.
ORVANE_EXPORT(std::uint64_t, HiResTimer_GetFrequency, ()) { return CounterFrequency; }
