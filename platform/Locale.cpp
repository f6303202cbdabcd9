/*
 * Holds a fixed set of locale profiles and picks the system's one from platform.ini or the
 * environment. systemLocale() settles on a single name first, then looks it up without regard to
 * case.
 */
#include "Locale.h"

#include "Ansi.h"
#include "IniFile.h"
#include "PlatformIni.h"
#include "Prefix.h"

#include <cstdlib>

namespace orvane::platform {

namespace {

const std::vector<LocaleProfile>& profiles()
{
    // The first row is what systemLocale() falls back on, so its place matters. Texts are single
    // ANSI bytes, such as "\xA3", not UTF-8.
    static const std::vector<LocaleProfile> all = {
        {"en-US", "1", "United States", "0409", "English (United States)", ".", ",", "/", "M/d/yyyy", ":", "h:mm:ss tt",
         "$", 2, 3, 1, true},
        {"en-GB", "44", "United Kingdom", "0809", "English (United Kingdom)", ".", ",", "/", "dd/MM/yyyy", ":",
         "HH:mm:ss", "\xA3", 2, 3, 1, true},
        {"sv-SE", "46", "Sweden", "041D", "svenska (Sverige)", ",", "\xA0", "-", "yyyy-MM-dd", ":", "HH:mm:ss", "kr", 2,
         3, 1, true},
        {"de-DE", "49", "Germany", "0407", "Deutsch (Deutschland)", ",", ".", ".", "dd.MM.yyyy", ":", "HH:mm:ss",
         "\x80", 2, 3, 1, true},
    };
    return all;
}

// "sv_SE.UTF-8@euro" -> "sv-SE"
std::string fromPosixName(std::string_view posix)
{
    size_t cut = posix.find_first_of(".@");
    // With neither mark present cut is npos and the whole name is kept.
    std::string s(posix.substr(0, cut));
    for (char& c : s)
        if (c == '_') c = '-';
    return s;
}

} // namespace

std::optional<LocaleProfile> localeByName(std::string_view name)
{
    for (const LocaleProfile& p : profiles())
        if (ansi::equalNoCase(p.name, name)) return p;
    return std::nullopt;
}

std::vector<std::string> localeNames()
{
    std::vector<std::string> names;
    for (const LocaleProfile& p : profiles())
        names.push_back(p.name);
    return names;
}

LocaleProfile systemLocale()
{
    std::string name = platformIni()->value("Locale", "Name", "");
    if (name.empty()) {
        // The first variable that is set and not empty decides, even if no profile matches:
        // LC_ALL=fr_FR with LANG=sv_SE gives en-US.
        for (const char* var : {"LC_ALL", "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) {
                name = fromPosixName(v);
                break;
            }
        }
    }
    // "C.UTF-8" arrives here as "C", matches no profile and gets the first row.
    if (auto p = localeByName(name)) return *p;
    return profiles().front();
}

} // namespace orvane::platform
