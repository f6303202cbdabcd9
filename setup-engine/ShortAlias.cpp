/*
 * Recognises an alias by reading N out of the short name, generating alias N afresh and comparing
 * the two.
 */
#include "setup-engine/ShortAlias.h"

#include "platform/Ansi.h"
#include "platform/ShortNames.h"

namespace ovsetup {

// The builder's short names and these aliases come from one rule, the platform's.
bool isValidShortName(std::string_view name) { return orvane::platform::isValidShortName(name); }

std::string shortAlias(std::string_view longName, int n) { return orvane::platform::generateShortName(longName, n); }

std::optional<int> aliasNumber(std::string_view shortName, std::string_view longName)
{
    const std::size_t tilde = shortName.rfind('~');
    if (tilde == std::string_view::npos) return std::nullopt;
    std::size_t end = tilde + 1;
    int n = 0;
    // The bound ends the loop before int can overflow: n reaches 99,999,999 at most.
    while (end < shortName.size() && shortName[end] >= '0' && shortName[end] <= '9' && n < 10'000'000) {
        n = n * 10 + (shortName[end] - '0');
        ++end;
    }
    if (end == tilde + 1 || n < 1) return std::nullopt;
    // Also rejects leading zeros and stray characters: "~01" reads as 1, but alias 1 has "~1".
    if (!orvane::ansi::equalNoCase(shortName, shortAlias(longName, n))) return std::nullopt;
    return n;
}

} // namespace ovsetup
