// Identity numbers: Swedish personal, organisation and payment numbers with their
// modulus-10 check digit, credit-card numbers and expiry dates, and company names.
#include "IdentityNumbers.h"
#include "Korb2000.h"

#include "Calendar.h"
#include "StringHelpers.h"
#include "StringUtils.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"

#include <cstdio>
#include <limits>
#include <tuple>

using namespace korb;
namespace ansi = orvane::ansi;

namespace {

// Number texts of this length or more count as empty.
constexpr std::size_t MaxNumberText = 256;
// "DDDDDD-DDDC" and its zero.
constexpr std::size_t UnpackBuffer = 12;
// Expiry texts longer than this are malformed.
constexpr std::size_t MaxExpiryText = 16;

// A number text without its spaces and hyphens, and where its first hyphen stood once
// the spaces were gone (-1 when there was none).
struct Normalized {
    // Zero-filled and larger than the 255 characters that can get in, so reading a position past a
    // short number yields a zero byte and not leftover data.
    char text[300] = {};
    int length = 0;
    int hyphen = -1;
    std::string_view view() const { return std::string_view(text, static_cast<std::size_t>(length)); }
};

// Drops blanks and hyphens but keeps every other character, so a stray letter survives to be
// refused by the digit tests. "12 34-5" gives the text "12345", length 5 and hyphen 4.
Normalized normalizeDigitText(const char* input)
{
    Normalized out;
    std::size_t n = boundedLength(input, MaxNumberText);
    // A null pointer counts as length 0, and a text with no zero in its first 256 bytes as 256.
    // Both give the empty result, which modulus10 refuses.
    if (n == 0 || n >= MaxNumberText) return out;
    int withoutSpaces = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = input[i];
        if (c == ' ') continue;
        if (c == '-') {
            if (out.hyphen < 0) out.hyphen = withoutSpaces;
        } else {
            out.text[out.length++] = c;
        }
        // Hyphens are counted here too, but at the first hyphen this still equals the number of
        // characters kept so far. The callers can therefore compare its position with the length.
        ++withoutSpaces;
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text as well, so checkDigit tests for that case itself.
bool allDigits(std::string_view text)
{
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// Modulus 10: from the right, every second digit (the second-last, fourth-last, ...) is
// doubled and a doubled value above 9 loses 9.
bool modulus10(std::string_view digits)
{
    if (digits.empty()) return false;
    int sum = 0;
    // The last index always has the other parity, so the check digit itself is never doubled: with
    // 10 digits the even indexes are doubled, with 7 digits the odd ones.
    std::size_t parity = digits.size() % 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!isDigit(digits[i])) return false;
        int v = digits[i] - '0';
        if (i % 2 == parity) {
            v *= 2;
            // Taking away 9 equals adding the two digits of the doubled value: 7 becomes 14, then
            // 5, which is 1 + 4.
            if (v > 9) v -= 9;
        }
        sum += v;
    }
    return sum % 10 == 0;
}

// The check digit that completes a text of digits; -1 when the text is empty or not digits.
int checkDigit(std::string_view digits)
{
    if (digits.empty() || !allDigits(digits)) return -1;
    // Room for the longest normalized text, 255 digits, and the candidate check digit behind it.
    char buffer[MaxNumberText + 1];
    digits.copy(buffer, digits.size());
    // The last digit counts undoubled, so the ten candidates give ten different remainders and
    // exactly one passes. For "1" the doubled digit gives 2, so the answer is 8.
    for (int d = 0; d <= 9; ++d) {
        buffer[digits.size()] = static_cast<char>('0' + d);
        if (modulus10(std::string_view(buffer, digits.size() + 1))) return d;
    }
    return -1;
}

// Does not test the characters. Call it only once modulus10 has accepted the text and the length
// is known to cover both positions.
int twoDigits(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Ten digits, a hyphen only before the last four, the check digit right.
bool identityForm(const Normalized& n)
{
    return n.length == 10 && (n.hyphen < 0 || n.hyphen == 6) && modulus10(n.view());
}

// The form is tested first, because the date parts can be read as numbers only when all ten
// characters are known to be digits.
std::int32_t personalNumber(const char* number, bool allowCoordinationDay)
{
    Normalized n = normalizeDigitText(number);
    if (!identityForm(n)) return False;
    // Years 00-09 are read as 2000-2009 and 10-99 as 1910-1999. The choice matters for 29 February
    // of year 00, since 2000 was a leap year and 1900 was not.
    int century = n.text[0] == '0' ? 2000 : 1900;
    int day = twoDigits(n.text + 4);
    if (DateValid(century + twoDigits(n.text), twoDigits(n.text + 2), day)) return True;
    // A coordination number carries the day of birth plus 60, so 61 stands for day 1 and 91 for
    // day 31.
    return yesNo(allowCoordinationDay && day >= 61 && day <= 91);
}

bool cardValid(const char* number, std::int32_t cardType)
{
    Normalized n = normalizeDigitText(number);
    // The minimum length also guarantees that the leading digits read below exist.
    if (n.length < 11 || !modulus10(n.view())) return false;
    std::string_view digits = n.view();
    int firstTwo = twoDigits(n.text);
    switch (cardType) {
    case 1:
        return digits[0] == '4' && (n.length == 13 || n.length == 16);
    case 2:
        return n.length == 15 && (firstTwo == 34 || firstTwo == 37);
    case 3:
        return n.length == 16 && firstTwo >= 51 && firstTwo <= 55;
    case 4:
        return n.length == 16 && digits.substr(0, 4) == "6011";
    // A type outside 1-4 asks for no prefix or exact length. CreditCardType uses this with 0 to
    // recognise a valid number that fits none of the four types.
    default:
        return true;
    }
}

// The leading number of a text as a lenient reader takes it: blanks, a sign, digits up
// to the first other character; kept well inside 32 bits.
std::int64_t leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    // The increment inside the comparison steps over the sign, whichever it is. Only one sign is
    // taken; a second one ends the number with value 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // Digits beyond the cap are still stepped over but no longer added, so a long run of them
    // cannot overflow the 64-bit value.
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (value < 1000000000) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Stops at the terminating zero even when count reaches further. The cast to unsigned char keeps
// letters above 127 from reaching the conversion as negative values.
void upperRange(char* text, std::size_t count)
{
    for (std::size_t i = 0; i < count && text[i]; ++i)
        text[i] = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(text[i])));
}

void lowerRange(char* text, std::size_t count)
{
    for (std::size_t i = 0; i < count && text[i]; ++i)
        text[i] = static_cast<char>(ansi::toLower(static_cast<unsigned char>(text[i])));
}

// Compared case-sensitively after StrUprFWX has run. Each entry must be two letters long, because
// AdjustCompanyName looks for a two-character word and capitalises exactly two characters.
constexpr std::string_view LegalForms[] = {"Ab", "Hb", "Kb", "Oy", "Ag", "If"};
// The blanks on both sides make an entry match a whole word inside the name, never its first or
// last word.
constexpr std::string_view SmallWords[] = {" I ", " P\xE5 ", " Och ", " Med ", " Vid ", " Af ", " Von ", " Van "};

} // namespace

ORVANE_EXPORT(std::int32_t, CnrValid, (const char* number))
{
    // The view points into the temporary result, which lives until the end of this full
    // expression. Keep the Normalized in a variable if the view is needed longer.
    return yesNo(modulus10(normalizeDigitText(number).view()));
}

ORVANE_EXPORT(std::int32_t, CalcCnr, (const char* number)) { return checkDigit(normalizeDigitText(number).view()); }

ORVANE_EXPORT(std::int32_t, PnrValid, (const char* number)) { return personalNumber(number, false); }

ORVANE_EXPORT(std::int32_t, PnrValidX, (const char* number)) { return personalNumber(number, true); }

ORVANE_EXPORT(std::int32_t, OrgnrValid, (const char* number))
{
    // The same form as a personal number but without a date test, so every number PnrValid accepts
    // passes here too.
    return yesNo(identityForm(normalizeDigitText(number)));
}

ORVANE_EXPORT(std::int32_t, PostgiroValid, (const char* number))
{
    Normalized n = normalizeDigitText(number);
    // The hyphen position is compared with the count of digits: "1234-4" has 5 digits and its
    // hyphen at 4, just before the check digit.
    return yesNo(n.length >= 3 && n.length <= 10 && (n.hyphen < 0 || n.hyphen == n.length - 1) && modulus10(n.view()));
}

ORVANE_EXPORT(std::int32_t, BankgiroValid, (const char* number))
{
    Normalized n = normalizeDigitText(number);
    // With four digits behind the hyphen, it must stand at 3 in a 7-digit number and at 4 in an
    // 8-digit one.
    return yesNo((n.length == 7 || n.length == 8) && (n.hyphen < 0 || n.hyphen == n.length - 4) && modulus10(n.view()));
}

ORVANE_EXPORT(std::int32_t, OrgnrType, (const char* number))
{
    // Must come before the organisation test, which would accept a person's number as well.
    if (PnrValid(number)) return 1;
    if (!OrgnrValid(number)) return -1;
    Normalized n = normalizeDigitText(number);
    // The third digit is where a personal number has the first digit of its month, 0 or 1. A
    // number with such a digit that PnrValid refused is neither kind.
    if (n.text[2] < '2') return -1;
    struct Prefix {
        std::string_view digits;
        std::int32_t type;
    };
    // The first match wins, so a longer prefix must stand before a shorter one that begins it, as
    // "716" stands before "7".
    static constexpr Prefix Prefixes[] = {
        {"2021", 5}, {"2022", 6}, {"2120", 7}, {"2220", 8}, {"2321", 9}, {"2420", 10}, {"2520", 11}, {"2620", 12},
        {"556", 2},  {"716", 4},  {"719", 4},  {"916", 3},  {"919", 3},  {"7", 4},     {"8", 13},    {"9", 3},
    };
    for (const Prefix& p : Prefixes)
        if (n.view().starts_with(p.digits)) return p.type;
    return 0;
}

ORVANE_EXPORT(std::int32_t, PackCnrToLong, (const char* number))
{
    Normalized n = normalizeDigitText(number);
    // Also ensures that the text is not empty and holds digits only, which the arithmetic below
    // relies on.
    if (!modulus10(n.view())) return 0;
    std::int64_t value = 0;
    // Leaves out the last digit, the check digit: "1234-4" packs to 1234. A ten-digit number
    // leaves nine digits, which always fit.
    for (int i = 0; i + 1 < n.length; ++i) {
        value = value * 10 + (n.text[i] - '0');
        // A number that does not fit 32 bits cannot be packed.
        if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return static_cast<std::int32_t>(value);
}

ORVANE_EXPORT(void, UnPackLongToCnr, (std::int32_t packed, char* output))
{
    // Packed identity numbers have at most nine digits and are never negative.
    if (packed <= 0 || packed > 999999999) {
        copyOut(output, "", UnpackBuffer);
        return;
    }
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(packed));
    std::string_view d(digits, static_cast<std::size_t>(length));
    // The longest result is nine digits, a hyphen and a check digit, 11 characters, which leaves
    // the last byte for the zero.
    char text[UnpackBuffer] = {};
    std::size_t n = 0;
    if (length < 6) {
        d.copy(text, d.size());
        n = d.size();
    } else {
        d.copy(text, 6);
        text[6] = '-';
        d.copy(text + 7, d.size() - 6, 6);
        n = d.size() + 1;
        // Only a nine-digit value gets its check digit worked out again: 123456789 becomes
        // "123456-7897".
        if (length == 9) text[n++] = static_cast<char>('0' + checkDigit(d));
    }
    copyOut(output, std::string_view(text, n), UnpackBuffer);
}

ORVANE_EXPORT(std::int32_t, CreditCardNrValid, (const char* number, std::int32_t cardType))
{
    return yesNo(cardValid(number, cardType));
}

ORVANE_EXPORT(std::int32_t, CreditCardType, (const char* number))
{
    // The four types demand different leading digits, so at most one can match and the order of
    // the tries does not affect the answer.
    for (std::int32_t type = 1; type <= 4; ++type)
        if (cardValid(number, type)) return type;
    return cardValid(number, 0) ? 99 : -1;
}

ORVANE_EXPORT(std::int32_t, CreditCardCheckExpiryDate, (const char* expiry))
{
    // Looking one byte past the limit tells a text of exactly 16 characters from a longer one.
    // Null gives 0 and is refused with the empty text.
    std::size_t length = boundedLength(expiry, MaxExpiryText + 1);
    if (length == 0 || length > MaxExpiryText) return -1;
    std::string_view text(expiry, length);
    std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return -1;
    std::int64_t month = leadingNumber(text.substr(0, slash));
    std::int64_t year = leadingNumber(text.substr(slash + 1));
    // Two-digit years up to 50 belong to the 2000s and later ones to the 1900s: 27 becomes 2027
    // and 99 becomes 1999.
    year += year <= 50 ? 2000 : 1900;
    // The month is checked before it is narrowed to 32 bits, and an impossible one shares the 0
    // that is refused below.
    std::int32_t lastDay =
        month >= 1 && month <= 12 ? LastDay(static_cast<std::int32_t>(year), static_cast<std::int32_t>(month)) : 0;
    if (lastDay == 0) return -1;
    // The card is good through the last day of its expiry month.
    std::tm now = orvane::platform::localNow();
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    auto today = std::make_tuple(now.tm_year + 1900LL, static_cast<std::int64_t>(now.tm_mon + 1),
                                 static_cast<std::int64_t>(now.tm_mday));
    // Tuples compare year first, then month, then day. "04/27" gives (2027, 4, 30), so the answer
    // is still 1 on 30 April 2027 and 0 from 1 May.
    return std::make_tuple(year, month, static_cast<std::int64_t>(lastDay)) >= today ? 1 : 0;
}

ORVANE_EXPORT(std::int32_t, AdjustCompanyName, (char* name))
{
    if (!name) return False;
    TrimTrailingSpaces(name);
    TrimLeadingSpaces(name);
    std::size_t length = std::strlen(name);
    if (length == 0) return False;

    // A leading asterisk means that the rest keeps its capitals as written; only the asterisk
    // goes. Moving length bytes takes the terminating zero along.
    if (name[0] == '*') {
        std::memmove(name, name + 1, length);
        return True;
    }

    // The length is not measured again after this call, so everything below relies on the text
    // keeping its length.
    StrUprFWX(name);
    // Besides capitalising short names whole, this leaves at least four characters for the code
    // below, which reads name[3] and name[length - 3].
    if (length <= 3) {
        ansi::upperInPlace(name);
        return True;
    }

    std::string_view text(name, length);
    // A blank here means that the first word has at most two characters, the only place a leading
    // legal form can stand.
    if (name[2] == ' ') {
        for (std::string_view form : LegalForms)
            if (text.starts_with(form)) {
                upperRange(name, 2);
                break;
            }
    }
    if (name[length - 3] == ' ') {
        for (std::string_view form : LegalForms)
            if (text.ends_with(form)) {
                upperRange(name + length - 2, 2);
                break;
            }
        // Depends only on the blank before the last two characters, not on a legal form being
        // found: "Abc Bygg Ab" becomes "ABC Bygg AB".
        if (name[3] == ' ') upperRange(name, 3);
    }
    // At most one word is lowered: the first in the order of the list, not of the name, and only
    // where it first occurs. "Sten Och Glas" becomes "Sten och Glas".
    for (std::string_view word : SmallWords) {
        std::size_t at = text.find(word);
        if (at != std::string_view::npos) {
            lowerRange(name + at, word.size());
            break;
        }
    }
    // ">" capitalises the character behind it and goes.
    for (std::size_t i = 0; i < length; ++i) {
        // Runs after the case changes above so that they cannot undo the capital: "a>b" ends as
        // "aB". Each pass removes one mark, so the original length is enough passes.
        char* mark = std::strchr(name, '>');
        if (!mark) break;
        if (mark[1]) mark[1] = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(mark[1])));
        std::memmove(mark, mark + 1, std::strlen(mark + 1) + 1);
    }
    return True;
}
