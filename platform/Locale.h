#pragma once
// The system locale the programs see: [Locale] Name in platform.ini, else LC_ALL or LANG,
// en-US for C/POSIX and for locales we have no profile of. Texts are ANSI.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

struct LocaleProfile {
    std::string name;         // sv-SE
    std::string countryId;    // telephone country code, "46"
    std::string countryName;  // in English, "Sweden"
    std::string languageId;   // hexadecimal language identifier, "041D"
    std::string languageName; // full name in the language of the installation
    std::string decimalSep;
    std::string thousandSep;
    std::string dateSep;
    std::string shortDate;
    std::string timeSep;
    std::string timeFormat;
    std::string currency;
    int decimals = 2;       // digits after the decimal separator
    int groupSize = 3;      // digits in a group
    int negativeFormat = 1; // 0 (1.1), 1 -1.1, 2 - 1.1, 3 1.1-, 4 1.1 -
    bool leadingZero = true;
};

std::optional<LocaleProfile> localeByName(std::string_view name);
std::vector<std::string> localeNames();
LocaleProfile systemLocale();

} // namespace orvane::platform
