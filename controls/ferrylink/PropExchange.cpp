/*
 * Moves a control's properties between their variables and a map of named texts. The direction
 * fixed at construction decides which way a call works, so a control can list its properties once
 * for both. The numeric, yes/no and version exchanges share exchangeNumber; texts are handled
 * directly.
 */
#include "PropExchange.h"

#include <charconv>

namespace ferrylink {

namespace {
constexpr std::string_view VersionKey = "_Version";
} // namespace

std::optional<std::string> PropExchange::value(std::string_view name) const
{
    auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

void PropExchange::setValue(std::string_view name, std::string_view text)
{
    m_values.insert_or_assign(std::string(name), std::string(text));
}

template <class T> void PropExchange::exchangeNumber(std::string_view name, T& value, T defaultValue)
{
    if (!isLoading()) {
        setValue(name, std::to_string(value));
        return;
    }
    // Set first, so a missing or unreadable entry leaves the default in place.
    value = defaultValue;
    auto stored = this->value(name);
    if (!stored) return;
    T parsed{};
    const char* end = stored->data() + stored->size();
    auto [p, ec] = std::from_chars(stored->data(), end, parsed);
    // The whole text must be a number that fits T: "21x", or "70000" for a 16-bit value, keeps the
    // default.
    if (ec == std::errc() && p == end) value = parsed;
}

std::uint32_t PropExchange::exchangeVersion(std::uint32_t current)
{
    std::uint32_t version = current;
    exchangeNumber(VersionKey, version, current);
    return version;
}

void PropExchange::exchange(std::string_view name, std::int32_t& value, std::int32_t defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

void PropExchange::exchange(std::string_view name, std::int16_t& value, std::int16_t defaultValue)
{
    exchangeNumber(name, value, defaultValue);
}

// Yes/no values are stored -1 and 0; any other number reads as yes.
void PropExchange::exchange(std::string_view name, bool& value, bool defaultValue)
{
    // Goes through a number because exchangeNumber works on the stored -1/0 form.
    std::int32_t n = value ? -1 : 0;
    exchangeNumber(name, n, defaultValue ? -1 : 0);
    value = n != 0;
}

void PropExchange::exchange(std::string_view name, std::string& value, std::string_view defaultValue)
{
    if (!isLoading()) {
        setValue(name, value);
        return;
    }
    auto stored = this->value(name);
    value = stored ? *stored : std::string(defaultValue);
}

} // namespace ferrylink
