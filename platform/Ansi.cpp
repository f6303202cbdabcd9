/*
 * Converts between Windows-1252 bytes and Unicode or UTF-8, and does case folding, comparison and
 * wildcard matching on such bytes. Only 0x80 to 0x9F need a conversion table; the other bytes
 * equal their code points. The case functions draw on one set of tables built at compile time, so
 * letters such as Å fold the same way whatever the process locale is.
 */
#include "Ansi.h"

#include <array>

namespace orvane::ansi {

namespace {

// Code points for the bytes 0x80 to 0x9F, indexed by byte - 0x80. The five bytes that Windows-1252
// leaves undefined, such as 0x81, stand for themselves, so each byte survives the way to Unicode
// and back.
constexpr char32_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A byte without a case partner maps to itself in upper and lower. alpha is kept apart because a
// letter such as ß has no partner and couldn't be recognised from the other two.
struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<bool, 256> alpha{};
};

constexpr CaseTables makeCaseTables()
{
    CaseTables t;
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = static_cast<unsigned char>(i);
        t.lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [&t](int up, int low) {
        t.upper[low] = static_cast<unsigned char>(up);
        t.lower[up] = static_cast<unsigned char>(low);
        t.alpha[up] = t.alpha[low] = true;
    };
    for (int c = 'A'; c <= 'Z'; ++c)
        pair(c, c + 32);
    // Capitals and small letters lie 32 apart here too. 0xD7 is the multiplication sign and 0xF7
    // the division sign, so that pair is skipped.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pair(c, c + 32);
    pair(0x8A, 0x9A); // Š š
    pair(0x8C, 0x9C); // Œ œ
    pair(0x8E, 0x9E); // Ž ž
    pair(0x9F, 0xFF); // Ÿ ÿ
    // Letters without a partner in the code page.
    for (int c : {0x83, 0xAA, 0xB5, 0xBA, 0xDF})
        t.alpha[c] = true;
    return t;
}

constexpr CaseTables Tables = makeCaseTables();

} // namespace

char32_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) return High[byte - 0x80];
    return byte;
}

// Code points 0x80 to 0x9F are not taken over directly but looked up in the table: 0x81 is found
// there, 0x80 is not. On false, byte is left unset.
bool fromUnicode(char32_t cp, unsigned char& byte)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (High[i] == cp) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Three bytes are the most a character can need, as the table's values stay below 0x10000. Å, byte
// C5, becomes C3 85.
std::string toUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char b : text) {
        char32_t cp = toUnicode(b);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string fromUtf8(std::string_view s, char replacement)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        }
        // A stray continuation byte or an invalid lead byte has left len at 0; a sequence cut off
        // by the end of the text fails the second test.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips just one byte, so decoding picks up again at the next valid lead byte. Each bad
        // byte costs one replacement.
        if (!ok) {
            out += replacement;
            ++i;
            continue;
        }
        unsigned char b;
        // A well-formed character that the code page lacks gives a single replacement for its
        // whole sequence.
        out += fromUnicode(cp, b) ? static_cast<char>(b) : replacement;
        i += len;
    }
    return out;
}

unsigned char toUpper(unsigned char b) { return Tables.upper[b]; }
unsigned char toLower(unsigned char b) { return Tables.lower[b]; }
bool isAlpha(unsigned char b) { return Tables.alpha[b]; }
// A letter without a partner, such as ß, is neither upper nor lower by these two tests, though
// isAlpha accepts it.
bool isUpper(unsigned char b) { return Tables.alpha[b] && Tables.lower[b] != b; }
bool isLower(unsigned char b) { return Tables.alpha[b] && Tables.upper[b] != b; }

void upperInPlace(char* text)
{
    if (!text) return;
    for (; *text; ++text)
        *text = static_cast<char>(toUpper(static_cast<unsigned char>(*text)));
}

void lowerInPlace(char* text)
{
    if (!text) return;
    for (; *text; ++text)
        *text = static_cast<char>(toLower(static_cast<unsigned char>(*text)));
}

std::string upper(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        c = static_cast<char>(toUpper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        c = static_cast<char>(toLower(static_cast<unsigned char>(c)));
    return s;
}

// Orders by the lower-case byte values, so "_" (0x5F) comes before "A", which counts as 0x61. When
// one text begins with the other, the shorter comes first.
int compareNoCase(std::string_view a, std::string_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int x = toLower(static_cast<unsigned char>(a[i]));
        int y = toLower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && compareNoCase(a, b) == 0; }

bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    // As on Windows, "*.*" also takes names without a dot.
    if (pattern == "*" || pattern == "*.*") return true;
    auto same = [](char a, char b) {
        return toUpper(static_cast<unsigned char>(a)) == toUpper(static_cast<unsigned char>(b));
    };
    // star is the position of the last asterisk passed, resume the place in the name where the
    // text it covers ends. On a mismatch the asterisk takes one more character and matching
    // restarts behind it. With "*b" and "abb", it covers nothing, then "a", then "ab", and the
    // last try matches.
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Asterisks left at the end of the pattern may stand for nothing; any other remaining
    // character means the name was too short.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace orvane::ansi
