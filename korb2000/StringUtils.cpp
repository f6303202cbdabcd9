// String utilities: in-place edits of 8-bit texts, extraction of parts of a text, counting
// and random texts. Case changes follow the ANSI code page, so Western letters change too.
#include "StringUtils.h"
#include "Korb2000.h"
#include "StringHelpers.h"

#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <algorithm>
#include <chrono>
#include <limits>

using namespace korb;
namespace ansi = orvane::ansi;

namespace {

// The editor's buffers for the extracted texts.
constexpr std::size_t BetweenBuffer = 2000;
constexpr std::size_t FieldValueBuffer = 1000;
constexpr std::size_t NameBuffer = 257;
constexpr std::size_t MaxName = 256;
constexpr std::size_t MaxFieldText = 25000;
constexpr std::size_t MaxFieldLabel = 100;
constexpr std::size_t MaxFieldSeparator = 8;
constexpr std::size_t MaxCoordinateText = 1000;
constexpr std::size_t CoordinateChars = 100;
// A text changed in place grows to at most this many bytes, its zero included: the largest
// text buffer the editor hands the family. A text already longer than that never grows.
constexpr std::size_t GrowthBuffer = 2000;

// True when a text of `length` characters may become `grown` characters long in place.
bool fitsGrowth(std::size_t length, std::size_t grown) { return grown <= length || grown < GrowthBuffer; }

void writeBack(char* text, const std::string& result)
{
    std::memcpy(text, result.data(), result.size());
    text[result.size()] = '\0';
}

// Every occurrence from the left, the search going on after the inserted text. Stops with
// false as soon as the result would pass `longest` characters.
bool replaceForward(std::string_view text, std::string_view find, std::string_view replacement, std::size_t longest,
                    std::string& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(find, pos)) != std::string_view::npos; pos = hit + find.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(replacement);
        if (out.size() > longest) return false;
    }
    out.append(text.substr(pos));
    return out.size() <= longest;
}

// The leftmost occurrence is replaced and the search starts over, until none is left, so
// occurrences formed by a replacement are replaced too. What has been read holds no
// occurrence, so only the replacement needs reading again, in front of the unread rest;
// that keeps long texts from being rescanned from their start after every hit.
std::string replaceUntilNone(std::string_view text, std::string_view find, std::string_view replacement)
{
    std::string out;
    out.reserve(text.size());
    std::string pending; // replacement text still to be read, last character first
    std::size_t pos = 0;
    for (;;) {
        char c;
        if (!pending.empty()) {
            c = pending.back();
            pending.pop_back();
        } else if (pos < text.size()) {
            c = text[pos++];
        } else {
            break;
        }
        out += c;
        if (out.size() >= find.size() && std::string_view(out).substr(out.size() - find.size()) == find) {
            out.resize(out.size() - find.size());
            pending.append(replacement.rbegin(), replacement.rend());
        }
    }
    return out;
}

void upperAt(char* text, std::size_t i)
{
    text[i] = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(text[i])));
}

// Latin-1 letters with their plain letters: the first for StrRemoveAccents, the second
// for StrRemoveAccentsL.
struct AccentRule {
    unsigned char letter;
    char plain;
    char plainLower;
};
constexpr AccentRule AccentRules[] = {
    {0xC4, 'A', 'a'}, {0xC5, 'A', 'a'}, {0xD6, 'O', 'o'}, {0xC9, 'E', 'e'}, {0xDC, 'U', 'u'},
    {0xD1, 'N', 'n'}, {0xE4, 'a', 'a'}, {0xE5, 'a', 'a'}, {0xF6, 'o', 'o'}, {0xE9, 'e', 'e'},
    {0xFC, 'u', 'u'}, {0xF1, 'n', 'n'}, {0xDF, 'S', 's'},
};

void removeAccents(char* text, bool lowerCase)
{
    if (!text) return;
    for (char* p = text; *p; ++p) {
        for (const AccentRule& r : AccentRules) {
            if (static_cast<unsigned char>(*p) == r.letter) {
                *p = lowerCase ? r.plainLower : r.plain;
                break;
            }
        }
    }
}

struct NameParts {
    std::string_view first;
    std::string_view last;
};

// "Last, First" when there is a comma, else "First ... Last" split at the outer blanks.
NameParts splitName(std::string_view name)
{
    NameParts parts;
    if (std::size_t comma = name.find(','); comma != std::string_view::npos) {
        parts.last = name.substr(0, comma);
        parts.first = name.substr(name.rfind(',') + 1);
        if (!parts.first.empty() && parts.first.front() == ' ') parts.first.remove_prefix(1);
    } else if (std::size_t blank = name.find(' '); blank != std::string_view::npos) {
        parts.first = name.substr(0, blank);
        parts.last = name.substr(name.rfind(' ') + 1);
    }
    return parts;
}

bool digitOrSign(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }

// A signed decimal number up to the first character that is not a digit; saturates
// instead of overflowing.
std::int32_t readNumber(std::string_view s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > limit) value = limit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---- Internal helpers -------------------------------------------------------------------

namespace korb {

std::int32_t StrPosOf(const char* text, const char* pattern)
{
    if (!text || !pattern || !*pattern) return -1;
    const char* hit = std::strstr(text, pattern);
    return hit ? static_cast<std::int32_t>(hit - text) : -1;
}

void TrimLeadingSpaces(char* text)
{
    if (!text) return;
    std::size_t n = 0;
    while (text[n] == ' ')
        ++n;
    if (n > 0) std::memmove(text, text + n, std::strlen(text + n) + 1);
}

void TrimTrailingSpaces(char* text)
{
    if (!text) return;
    std::size_t len = std::strlen(text);
    while (len > 0 && text[len - 1] == ' ')
        text[--len] = '\0';
}

void CutAtLineEnd(char* text)
{
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (*p == '\r' || *p == '\n') *p = '\0';
}

std::size_t WideToNarrowLowByte(const char16_t* wide, char* output, std::size_t maxUnits)
{
    if (!wide || !output) return 0;
    std::size_t n = 0;
    for (; n < maxUnits && wide[n] != 0; ++n)
        output[n] = static_cast<char>(wide[n] & 0xFF);
    return n;
}

} // namespace korb

// ---- Editing ------------------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, StrIns, (const char* insert, char* text, std::int32_t offset))
{
    if (!insert || !text || offset < 0) return 0;
    return guard(0, [&] {
        std::size_t len = std::strlen(text);
        std::size_t at = static_cast<std::size_t>(offset);
        if (at > len) return 0;
        const std::string ins(insert); // the text to insert may lie inside the text itself
        if (ins.empty() || !fitsGrowth(len, len + ins.size())) return 0;
        std::memmove(text + at + ins.size(), text + at, len - at + 1);
        std::memcpy(text + at, ins.data(), ins.size());
        return static_cast<std::int32_t>(ins.size());
    });
}

ORVANE_EXPORT(void, StrInsC, (const char* character, char* text, std::int32_t offset, std::int32_t count))
{
    if (!character || !*character || !text || offset < 0 || count <= 0) return;
    std::size_t len = std::strlen(text);
    std::size_t at = static_cast<std::size_t>(offset);
    if (at > len) return;
    std::size_t n = static_cast<std::size_t>(count);
    if (!fitsGrowth(len, len + n)) return;
    std::memmove(text + at + n, text + at, len - at + 1);
    std::memset(text + at, *character, n);
}

ORVANE_EXPORT(void, StrPlace, (const char* place, char* text, std::int32_t offset))
{
    if (!place || !text || offset < 0) return;
    std::size_t len = std::strlen(text);
    std::size_t n = std::strlen(place);
    if (static_cast<std::size_t>(offset) + n > len) return;
    std::memmove(text + offset, place, n);
}

ORVANE_EXPORT(void, StrDel, (char* text, std::int32_t offset, std::int32_t count))
{
    if (!text || offset < 0 || count < 0) return;
    std::size_t len = std::strlen(text);
    std::size_t at = static_cast<std::size_t>(offset);
    if (at >= len) return;
    std::size_t n = std::min(static_cast<std::size_t>(count), len - at);
    std::memmove(text + at, text + at + n, len - at - n + 1);
}

ORVANE_EXPORT(void, StrRep, (const char* find, const char* replacement, char* text))
{
    if (!find || !replacement || !text || !*find) return;
    guard([&] {
        std::string_view f(find), r(replacement);
        const std::string original(text);
        if (f.size() == r.size() && f == r) return;
        std::string result;
        if (f.size() > r.size() || (f.size() == r.size() && f.size() > 1))
            result = replaceUntilNone(original, f, r);
        else if (!replaceForward(original, f, r, std::max(original.size(), GrowthBuffer - 1), result))
            return; // the grown text would not fit: left as it is
        writeBack(text, result);
    });
}

ORVANE_EXPORT(void, StrDelStr, (const char* remove, char* text)) { StrRep(remove, "", text); }

ORVANE_EXPORT(void, StrDelSpc, (char* text)) { StrRep(" ", "", text); }

// ---- Case and accents ---------------------------------------------------------------------

ORVANE_EXPORT(void, StrUprF, (char* text))
{
    if (text && *text) upperAt(text, 0);
}

ORVANE_EXPORT(void, StrUprFW, (char* text))
{
    if (!text || !*text) return;
    if (std::strchr("\"'[(<- ", text[0])) {
        if (text[1]) upperAt(text, 1);
    } else {
        upperAt(text, 0);
    }
    for (std::size_t i = 1; text[i]; ++i)
        if (text[i - 1] == ' ' || text[i - 1] == '-') upperAt(text, i);
}

ORVANE_EXPORT(void, StrUprFWX, (char* text))
{
    if (!text) return;
    ansi::lowerInPlace(text);
    StrUprFW(text);
}

ORVANE_EXPORT(void, StrRemoveAccents, (char* text)) { removeAccents(text, false); }

ORVANE_EXPORT(void, StrRemoveAccentsL, (char* text)) { removeAccents(text, true); }

// ---- Extraction ---------------------------------------------------------------------------

ORVANE_EXPORT(void, StrBetween, (const char* text, char* output, const char* startMarker, const char* endMarker))
{
    if (!text || !output || !startMarker || !endMarker || !*text || !*startMarker || !*endMarker) return;
    std::int32_t start = StrPosOf(text, startMarker);
    if (start < 0) return;
    const char* rest = text + start + std::strlen(startMarker);
    std::int32_t end = StrPosOf(rest, endMarker);
    copyOut(output, end < 0 ? std::string_view(rest) : std::string_view(rest, static_cast<std::size_t>(end)),
            BetweenBuffer);
}

ORVANE_EXPORT(std::int32_t, StrCount, (const char* text, const char* pattern))
{
    if (!text || !pattern || !*pattern) return 0;
    std::string_view t(text), p(pattern);
    std::int32_t count = 0;
    if (p.size() == 1) {
        for (char c : t)
            count += c == p[0];
        return count;
    }
    // Searching again one character after each hit counts overlapping occurrences.
    for (std::size_t hit = t.find(p); hit != std::string_view::npos; hit = t.find(p, hit + 1))
        ++count;
    return count;
}

ORVANE_EXPORT(void, GetFieldValueFromText, (const char* text, const char* label, const char* separator, char* output))
{
    if (!output) return;
    output[0] = '\0';
    if (!text || !label || !separator) return;
    std::size_t textLen = boundedLength(text, MaxFieldText + 1);
    std::size_t labelLen = boundedLength(label, MaxFieldLabel + 1);
    std::size_t sepLen = boundedLength(separator, MaxFieldSeparator + 1);
    if (textLen == 0 || textLen > MaxFieldText || labelLen == 0 || labelLen > MaxFieldLabel || sepLen == 0 ||
        sepLen > MaxFieldSeparator)
        return;
    guard([&] {
        std::string key = ansi::lower(std::string(label, labelLen) + std::string(separator, sepLen));
        std::string lowered = ansi::lower(std::string_view(text, textLen));
        std::size_t hit = lowered.find(key);
        if (hit == std::string::npos) return;
        // "Surname: " must not answer for "name: ".
        if (hit > 0 && ansi::isAlpha(static_cast<unsigned char>(text[hit - 1]))) return;
        std::string_view value(text + hit + key.size(), textLen - hit - key.size());
        value = value.substr(0, value.find_first_of("\r\n"));
        if (value.size() >= FieldValueBuffer) return;
        copyOut(output, value, FieldValueBuffer);
        TrimTrailingSpaces(output);
    });
}

ORVANE_EXPORT(void, GetPosForStrAtIndex,
              (const char* text, const char* separator, std::int32_t field, std::int32_t* start, std::int32_t* length))
{
    if (start) *start = 0;
    if (length) *length = 0;
    if (!start || !length || !text || !*text || !separator || !*separator || field < 1) return;
    const char sep = separator[0];
    const char* p = text;
    for (std::int32_t n = 1; n < field; ++n) {
        p = std::strchr(p, sep);
        if (!p) return;
        ++p;
    }
    const char* end = std::strchr(p, sep);
    std::size_t fieldLen = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
    *start = static_cast<std::int32_t>(p - text) + 1;
    *length = static_cast<std::int32_t>(fieldLen);
}

ORVANE_EXPORT(std::int32_t, GetCoordinatesFromStr, (const char* text, std::int32_t* x, std::int32_t* y))
{
    if (x) *x = 0;
    if (y) *y = 0;
    if (!text || !x || !y) return 0;
    std::size_t len = boundedLength(text, MaxCoordinateText + 1);
    if (len > MaxCoordinateText) return 0;

    char packed[CoordinateChars];
    std::size_t n = 0;
    for (std::size_t i = 0; i < len && i < CoordinateChars; ++i)
        if (text[i] != ' ') packed[n++] = text[i];
    std::string_view used(packed, n);

    if (!used.empty()) {
        char close = used[0] == '[' ? ']' : used[0] == '{' ? '}' : used[0] == '(' ? ')' : '\0';
        if (close) {
            std::size_t end = used.find(close, 1);
            if (end == std::string_view::npos) return 0;
            used = used.substr(1, end - 1);
        }
    }
    if (used.find_first_of("]})") != std::string_view::npos) return 0;
    std::size_t comma = used.find(',');
    if (comma == std::string_view::npos) return 0;
    if (!digitOrSign(used[0]) || comma + 1 >= used.size() || !digitOrSign(used[comma + 1])) return 0;
    *x = readNumber(used.substr(0, comma));
    *y = readNumber(used.substr(comma + 1));
    return True;
}

ORVANE_EXPORT(void, PickFirstAndLastName, (const char* name, char* firstName, char* lastName))
{
    if (!name || !firstName || !lastName) return;
    firstName[0] = '\0';
    lastName[0] = '\0';
    std::size_t len = boundedLength(name, MaxName + 1);
    if (len == 0 || len > MaxName) return;
    NameParts parts = splitName(std::string_view(name, len));
    copyOut(firstName, parts.first, NameBuffer);
    copyOut(lastName, parts.last, NameBuffer);
}

ORVANE_EXPORT(void, PickFirstAndLastAndMiddleName,
              (const char* name, char* firstName, char* middleName, char* lastName))
{
    if (!name || !firstName || !middleName || !lastName) return;
    middleName[0] = '\0';
    PickFirstAndLastName(name, firstName, lastName);
    std::size_t len = boundedLength(name, MaxName + 1);
    if (len == 0 || len > MaxName) return;
    std::string_view whole(name, len);
    // A name without a blank has nothing left over for a middle name.
    std::size_t lastBlank = whole.rfind(' ');
    if (lastBlank == std::string_view::npos) return;
    copyOut(middleName, splitName(whole.substr(0, lastBlank)).last, NameBuffer);
}

// ---- Random text --------------------------------------------------------------------------

ORVANE_EXPORT(void, StrRnd, (char* output, std::int32_t length, std::int32_t lowest, std::int32_t highest))
{
    if (!output || length <= 0 || lowest < 1 || lowest > 254 || highest < 2 || highest > 255 || lowest >= highest)
        return;
    std::memset(output, 0, static_cast<std::size_t>(length) + 1);
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(orvane::platform::now().time_since_epoch());
    orvane::platform::crtSrand(static_cast<std::uint32_t>(seconds.count()));
    const int step = 32767 / (highest - lowest);
    for (std::int32_t i = 0; i < length; ++i) {
        // The formula can give one code above the highest; above 255 that would be a zero
        // byte ending the text early, so it stays at 255.
        int code = lowest + orvane::platform::crtRand() / step;
        output[i] = static_cast<char>(std::min(code, 255));
    }
}
