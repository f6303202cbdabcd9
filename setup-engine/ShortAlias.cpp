#include "setup-engine/ShortAlias.h"

#include "platform/Ansi.h"

namespace ovsetup {

namespace {

bool isValidShortChar(unsigned char b)
{
    if (b >= 0x80) return true;
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return true;
    return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(b)) != std::string_view::npos;
}

std::string mapped(std::string_view part)
{
    std::string out;
    for (char c : part) {
        auto b = static_cast<unsigned char>(c);
        if (b == ' ' || b == '.') continue;
        out += isValidShortChar(b) ? static_cast<char>(orvane::ansi::toUpper(b)) : '_';
    }
    return out;
}

} // namespace

bool isValidShortName(std::string_view name)
{
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos) return false;
    const std::size_t baseLength = dot == std::string_view::npos ? name.size() : dot;
    const std::size_t extLength = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (baseLength < 1 || baseLength > 8) return false;
    if (dot != std::string_view::npos && (extLength < 1 || extLength > 3)) return false;
    for (char c : name)
        if (c != '.' && !isValidShortChar(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string shortAlias(std::string_view longName, int n)
{
    if (n < 1) return {};
    const std::size_t first = longName.find_first_not_of('.');
    longName.remove_prefix(first == std::string_view::npos ? longName.size() : first);
    const std::size_t dot = longName.rfind('.');
    const std::string base = mapped(dot == std::string_view::npos ? longName : longName.substr(0, dot));
    const std::string ext = dot == std::string_view::npos ? std::string() : mapped(longName.substr(dot + 1)).substr(0, 3);
    const std::string tail = "~" + std::to_string(n);
    if (tail.size() >= 8) return {};
    const std::size_t room = 8 - tail.size();
    std::string shortBase = base.substr(0, room < 6 ? room : 6);
    if (shortBase.empty()) shortBase = "_";
    return shortBase + tail + (ext.empty() ? std::string() : "." + ext);
}

std::optional<int> aliasNumber(std::string_view shortName, std::string_view longName)
{
    const std::size_t tilde = shortName.rfind('~');
    if (tilde == std::string_view::npos) return std::nullopt;
    std::size_t end = tilde + 1;
    int n = 0;
    while (end < shortName.size() && shortName[end] >= '0' && shortName[end] <= '9' && n < 10'000'000) {
        n = n * 10 + (shortName[end] - '0');
        ++end;
    }
    if (end == tilde + 1 || n < 1) return std::nullopt;
    if (!orvane::ansi::equalNoCase(shortName, shortAlias(longName, n))) return std::nullopt;
    return n;
}

} // namespace ovsetup
