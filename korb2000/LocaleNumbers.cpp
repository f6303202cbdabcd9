// Locale, numbers and bits: settings of the system locale, number texts formatted by it,
// and the integer and bit arithmetic that the callers' own language lacks.
#include "LocaleNumbers.h"
#include "Korb2000.h"

#include "platform/Locale.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

using namespace korb;
using orvane::platform::LocaleProfile;
using orvane::platform::systemLocale;

namespace {

// Buffer sizes the callers pass for the locale settings.
constexpr std::size_t IdBuffer = 8;
// Leaves room for a separator of three characters and its zero.
constexpr std::size_t SeparatorBuffer = 4;
constexpr std::size_t TextBuffer = 128;

// Number formatting: the longest input text, and the buffer the result goes back into.
constexpr std::size_t NumberInputLimit = 254;
// Smaller than the longest input, because rounding can shorten a long fraction. The result is
// measured against it before anything is written back.
constexpr std::size_t NumberBuffer = 128;

// Like the Windows locale call: the whole value with its terminator or nothing at all.
std::int32_t writeSetting(char* buffer, const std::string& value, std::size_t size)
{
    if (!buffer || value.size() + 1 > size) return 0;
    std::memcpy(buffer, value.data(), value.size());
    buffer[value.size()] = '\0';
    // The count includes the zero, so even an empty setting returns 1 and 0 can only mean failure.
    return static_cast<std::int32_t>(value.size() + 1);
}

// Field is a pointer to a member of LocaleProfile, so one body serves all the exported getters.
// The 0 handed to guard is the same value writeSetting returns for failure.
template <class Field> std::int32_t querySetting(char* buffer, Field field, std::size_t size)
{
    return guard(0, [&] { return writeSetting(buffer, systemLocale().*field, size); });
}

// Shifts and masks work on the unsigned pattern, where bit 31 is an ordinary bit and not a sign.
std::uint32_t bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }
// Shift counts and bit numbers count modulo 32, negative ones too.
unsigned modulo32(std::int32_t count) { return static_cast<unsigned>(count) & 31u; }

// True for an empty text, which lets formatNumber accept ".5" and "5."; it refuses a text with
// both parts empty by itself.
bool allDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Adds one to a text of decimal digits.
void incrementDigits(std::string& digits)
{
    // Carries from the right: "199" becomes "200". When every digit was 9, or there was none at
    // all, the loop runs out and a 1 goes in front: "99" becomes "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Formats a plain number text ("-", digits, ".", digits) by the locale's number settings;
// empty when the text is not such a number. Works on the digits, so any length keeps its
// precision.
std::string formatNumber(std::string_view text, const LocaleProfile& locale)
{
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::size_t dot = text.find('.');
    // Without a point, dot is npos and substr takes the whole text.
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return {};
    // Also refuses a second point, a plus sign, blanks and exponents, since each of these would be
    // left in one of the two parts.
    if (!allDigits(whole) || !allDigits(fraction)) return {};

    // The clamp keeps a negative or very large setting from turning into a huge unsigned length.
    const std::size_t decimals = static_cast<std::size_t>(std::clamp(locale.decimals, 0, 9));
    // Whole part and kept decimals form one run of digits without the point, so that rounding can
    // carry across it. With 2 decimals "1234.567" gives "123456", and the dropped 7 rounds it to
    // "123457".
    std::string digits(whole);
    digits += fraction.substr(0, std::min(decimals, fraction.size()));
    digits.append(decimals - std::min(decimals, fraction.size()), '0');
    // Half away from zero: the sign is applied afterwards.
    if (fraction.size() > decimals && fraction[decimals] >= '5') incrementDigits(digits);

    // The run holds at least as many digits as there are decimals, so the subtraction cannot wrap.
    // A digit added by the carry falls to the whole part: "9.999" with 2 decimals becomes "1000",
    // split into "10" and "00".
    std::string intPart = digits.substr(0, digits.size() - decimals);
    std::string fracPart = digits.substr(digits.size() - decimals);
    // Drops leading zeros from the input; a whole part that is empty or all zeros becomes a single
    // "0".
    std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
    if (digits.find_first_not_of('0') == std::string::npos) negative = false; // no "-0.00"

    std::string grouped;
    const std::size_t group = static_cast<std::size_t>(std::clamp(locale.groupSize, 0, 9));
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        std::size_t left = intPart.size() - i;
        // left counts the digits from this one to the end, so a separator goes in wherever full
        // groups remain. With groups of 3, "1234567" gets one before the 2 and one before the 5. A
        // group size of 0 turns grouping off.
        if (i > 0 && group > 0 && left % group == 0) grouped += locale.thousandSep;
        grouped += intPart[i];
    }
    // Without a leading zero 0.50 is written as ".50". With no decimals the "0" must stay, or the
    // result would be empty and count as a failure.
    if (grouped == "0" && !locale.leadingZero && decimals > 0) grouped.clear();

    std::string body = grouped;
    if (decimals > 0) body += locale.decimalSep + fracPart;
    if (!negative) return body;
    // The numbers are those of the Windows negative number setting. 1, the plain leading minus,
    // shares the default with values out of range.
    switch (locale.negativeFormat) {
    case 0:
        return "(" + body + ")";
    case 2:
        return "- " + body;
    case 3:
        return body + "-";
    case 4:
        return body + " -";
    default:
        return "-" + body;
    }
}

} // namespace

ORVANE_EXPORT(std::int32_t, GetLocaleCountryID, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::countryId, IdBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleCountryStr, (char* buffer))
{
    // With this buffer a name of more than seven characters does not fit; the call then returns 0
    // and leaves the buffer as it was.
    return querySetting(buffer, &LocaleProfile::countryName, IdBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleLanguageID, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::languageId, IdBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleLanguageStr, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::languageName, TextBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleDecimalDelimiter, (char* buffer))
{
    // The getters with SeparatorBuffer give 0 for a separator of more than three characters rather
    // than a cut one.
    return querySetting(buffer, &LocaleProfile::decimalSep, SeparatorBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleThousandDelimiter, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::thousandSep, SeparatorBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleDateSep, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::dateSep, SeparatorBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleDateFormat, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::shortDate, TextBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleTimeSep, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::timeSep, SeparatorBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleTimeFormat, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::timeFormat, TextBuffer);
}

ORVANE_EXPORT(std::int32_t, GetLocaleCurrency, (char* buffer))
{
    return querySetting(buffer, &LocaleProfile::currency, TextBuffer);
}

ORVANE_EXPORT(std::int32_t, ConvertToLocaleNumberFormat, (char* number))
{
    if (!number) return 0;
    return guard(0, [&]() -> std::int32_t {
        // Looks no further than one byte past the longest accepted text.
        std::size_t len = boundedLength(number, NumberInputLimit + 1);
        // A length of 255 means that no zero was found within the limit, so the text is refused
        // unread beyond that point.
        if (len > NumberInputLimit) return 0;
        std::string formatted = formatNumber(std::string_view(number, len), systemLocale());
        // On either failure the caller's text stays unchanged, as nothing has been written yet.
        if (formatted.empty() || formatted.size() + 1 > NumberBuffer) return 0;
        // Grouping and added decimals can make the result longer than the input, so the caller's
        // buffer must have 128 bytes however short its text is.
        std::memcpy(number, formatted.c_str(), formatted.size() + 1);
        return static_cast<std::int32_t>(formatted.size() + 1);
    });
}

ORVANE_EXPORT(void, AdjustDecimalDelimiter, (char* number))
{
    if (!number || !*number) return;
    guard([&] {
        std::string separator = systemLocale().decimalSep;
        if (separator.empty()) return; // a zero byte would cut the text
        char* mark = std::strchr(number, '.');
        if (!mark) mark = std::strchr(number, ',');
        // Only the first character of the separator is used, so one byte replaces one byte and the
        // text keeps its length.
        if (mark) *mark = separator.front();
    });
}

ORVANE_EXPORT(void, Swap, (std::int16_t * a, std::int16_t* b))
{
    // If either pointer is null, the other number is left alone.
    if (a && b) std::swap(*a, *b);
}

ORVANE_EXPORT(void, SwapL, (std::int32_t * a, std::int32_t* b))
{
    if (a && b) std::swap(*a, *b);
}

// Testing the lowest bit works for negative values too, where a remainder would not: -3 % 2 is -1,
// but -3 & 1 is 1.
ORVANE_EXPORT(std::int32_t, IsOdd, (std::int32_t value)) { return yesNo((value & 1) != 0); }

ORVANE_EXPORT(std::int32_t, IsEven, (std::int32_t value)) { return yesNo((value & 1) == 0); }

ORVANE_EXPORT(double, Inch_to_mm, (double inches)) { return inches * 25.4; }

// The constant is 1 / 25.4 rounded to double precision, so a value converted there and back may
// differ in its last digits.
ORVANE_EXPORT(double, mm_to_Inch, (double millimetres)) { return millimetres * 0.03937007874015748; }

ORVANE_EXPORT(std::int32_t, IsPrimeNumber, (std::int32_t value))
{
    const std::uint32_t n = static_cast<std::uint32_t>(value);
    // Must come before the next line, which would refuse 2 and 3 as multiples of themselves.
    if (n == 2 || n == 3) return True;
    if (n < 2 || n % 2 == 0 || n % 3 == 0) return False;
    // The trial limit is kept as callers have always had it, including the wide one for
    // values of 2^31 and more (their square root was taken of the negative signed value).
    std::uint64_t limit;
    // The smallest value to get here is 5, with limit 3, so the limit stays below the value and no
    // number is divided by itself.
    if (n < 100)
        limit = n / 2 + 1;
    else if (n >= 0x80000000u)
        limit = 0x80000000u;
    else
        limit = static_cast<std::uint64_t>(std::llround(std::sqrt(static_cast<double>(n))));
    for (std::uint64_t divisor = 2; divisor <= limit; ++divisor)
        if (n % divisor == 0) return False;
    return True;
}

ORVANE_EXPORT(void, BitSHL, (std::int32_t * value, std::int32_t count))
{
    // A count of 32 leaves the number unchanged, 33 shifts by 1 and -1 by 31.
    if (value) *value = static_cast<std::int32_t>(bits(*value) << modulo32(count));
}

ORVANE_EXPORT(void, BitSHR, (std::int32_t * value, std::int32_t count))
{
    // Shifting the unsigned pattern keeps the sign from being copied down: -1 shifted by 28 gives
    // 15.
    if (value) *value = static_cast<std::int32_t>(bits(*value) >> modulo32(count));
}

ORVANE_EXPORT(void, BitROL, (std::int32_t * value, std::int32_t count))
{
    if (value) *value = static_cast<std::int32_t>(std::rotl(bits(*value), static_cast<int>(modulo32(count))));
}

ORVANE_EXPORT(void, BitROR, (std::int32_t * value, std::int32_t count))
{
    if (value) *value = static_cast<std::int32_t>(std::rotr(bits(*value), static_cast<int>(modulo32(count))));
}

ORVANE_EXPORT(void, BitSet, (std::int32_t * value, std::int32_t bit))
{
    // The mask is built from an unsigned 1, so bit 31 can be set as well and makes the number
    // negative.
    if (value) *value = static_cast<std::int32_t>(bits(*value) | (1u << modulo32(bit)));
}

ORVANE_EXPORT(void, BitClr, (std::int32_t * value, std::int32_t bit))
{
    if (value) *value = static_cast<std::int32_t>(bits(*value) & ~(1u << modulo32(bit)));
}

ORVANE_EXPORT(std::int32_t, BitTest, (std::int32_t value, std::int32_t bit))
{
    return yesNo((bits(value) >> modulo32(bit)) & 1u);
}

ORVANE_EXPORT(std::uint16_t, LoWord, (std::int32_t value)) { return static_cast<std::uint16_t>(bits(value)); }

// The result lies in 0-65535 even for a negative value, because the shift is made on the unsigned
// pattern.
ORVANE_EXPORT(std::int32_t, HiWord, (std::int32_t value)) { return static_cast<std::int32_t>(bits(value) >> 16); }

ORVANE_EXPORT(unsigned char, LoByte, (std::int32_t value)) { return static_cast<unsigned char>(bits(value)); }

ORVANE_EXPORT(std::int32_t, HiByte, (std::int32_t value)) { return static_cast<std::int32_t>(bits(value) >> 8); }

ORVANE_EXPORT(void, ConvertLongToString, (std::int32_t value, char* buffer, std::int32_t base))
{
    if (!buffer) return;
    // Written before the base is checked, so a refused base leaves an empty text.
    buffer[0] = '\0';
    if (base < 2 || base > 36) return;
    // Only base 10 is signed; other bases show the 32-bit pattern. At most 32 digits.
    const bool negative = base == 10 && value < 0;
    // Negating in unsigned arithmetic also covers the lowest value: -2147483648 gives 2147483648,
    // which a signed 32-bit number cannot hold.
    std::uint32_t n = negative ? 0u - bits(value) : bits(value);
    // Base 2 needs all 32 places. No zero is stored here; it is added in the caller's buffer,
    // which therefore needs 33 bytes.
    char digits[32];
    int count = 0;
    // The body runs at least once, so 0 comes out as "0". In base 16 the value -255 gives
    // "ffffff01".
    do {
        digits[count++] = "0123456789abcdefghijklmnopqrstuvwxyz"[n % static_cast<std::uint32_t>(base)];
        n /= static_cast<std::uint32_t>(base);
    } while (n != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    // The digits were produced from the lowest upwards, so they are copied out backwards.
    while (count > 0)
        *out++ = digits[--count];
    *out = '\0';
}
