/*
 * Turns the substituted password text of a setup back into plain text with two parallel alphabets,
 * each converted to ANSI on first use and then kept.
 */
#include "setup-engine/Password.h"

#include "platform/Ansi.h"
#include "platform/SetupPasswordAlphabets.h"

namespace ovsetup {

const std::string& plainAlphabet()
{
    static const std::string text = orvane::ansi::fromUtf8(orvane::platform::SetupPasswordPlainAlphabet);
    return text;
}

const std::string& scrambledAlphabet()
{
    static const std::string text = orvane::ansi::fromUtf8(orvane::platform::SetupPasswordScrambledAlphabet);
    return text;
}

std::optional<std::string> decodeSetupPassword(std::string_view scrambled)
{
    if (scrambled.size() < 6 || scrambled.substr(0, 3) != "ECx") return std::nullopt;
    const char d1 = scrambled[3], d2 = scrambled[4];
    if (d1 < '0' || d1 > '5' || d2 < '0' || d2 > '9') return std::nullopt;
    const std::size_t s = static_cast<std::size_t>((d1 - '0') * 10 + (d2 - '0'));
    const std::size_t mark = scrambled.find('!', 5);
    if (mark == std::string_view::npos) return std::nullopt;
    const std::string& plain = plainAlphabet();
    const std::string doubled = scrambledAlphabet() + scrambledAlphabet();
    std::string out;
    for (char c : scrambled.substr(5, mark - 5)) {
        // 0-based: the character at index s + p - 1 of the doubled alphabet stands for plain[p - 1].
        const std::size_t q = doubled.find(c, s);
        // With key digits "07" the search starts at index 7, so a character first found at index
        // 10 gives plain[3]. The alphabet is doubled so that a search starting near its end can
        // run on, and a distance beyond the plain alphabet fails the whole text.
        if (q == std::string::npos || q - s >= plain.size()) return std::nullopt;
        out += plain[q - s];
    }
    return out;
}

} // namespace ovsetup
