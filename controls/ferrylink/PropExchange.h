#pragma once
// A control's saved state: named values in text form, exchanged in one routine for both
// directions. Loading fills each property from its stored value or its default; saving
// stores each property's value.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ferrylink {

class PropExchange {
public:
    enum class Direction { Loading, Saving };

    explicit PropExchange(Direction direction) : m_direction(direction) {}
    bool isLoading() const { return m_direction == Direction::Loading; }

    // The version the state was written with (high word major, low word minor). Saving
    // writes `current`; loading returns the stored one, or `current` when there is none.
    std::uint32_t exchangeVersion(std::uint32_t current);

    void exchange(std::string_view name, std::int32_t& value, std::int32_t defaultValue);
    void exchange(std::string_view name, std::int16_t& value, std::int16_t defaultValue);
    void exchange(std::string_view name, bool& value, bool defaultValue);
    void exchange(std::string_view name, std::string& value, std::string_view defaultValue);

    // The stored state, for the container to keep and hand back.
    const std::map<std::string, std::string, std::less<>>& values() const { return m_values; }
    std::optional<std::string> value(std::string_view name) const;
    void setValue(std::string_view name, std::string_view text);

private:
    template <class T> void exchangeNumber(std::string_view name, T& value, T defaultValue);

    Direction m_direction;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace ferrylink
