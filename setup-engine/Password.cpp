#include "setup-engine/Password.h"

#include "platform/Ansi.h"

namespace ovsetup {

namespace {

// Must stay equal to the editor's scrambler.
constexpr const char* PlainUtf8 = "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖabcdefghijklmnopqrstuvwxyzåäö0123456789#$%&*+-.?@_";
constexpr const char* ScrambledUtf8 = "6ghDEAÅS2c@O8u5äKl9xw_öz71*?r.G3UWZ%qCm$P0pJNovRaÖiåfbY#QByÄksdeV&nL4Fj+XTtHI-M";

} // namespace

const std::string& plainAlphabet()
{
    static const std::string text = orvane::ansi::fromUtf8(PlainUtf8);
    return text;
}

const std::string& scrambledAlphabet()
{
    static const std::string text = orvane::ansi::fromUtf8(ScrambledUtf8);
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
        if (q == std::string::npos || q - s >= plain.size()) return std::nullopt;
        out += plain[q - s];
    }
    return out;
}

} // namespace ovsetup
