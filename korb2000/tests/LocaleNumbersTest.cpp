/*
 * Checks the locale queries, the number formatting that depends on them, and a set of arithmetic,
 * bit and text conversion helpers. Locale tests choose a locale by rewriting the platform ini file
 * and then call the library, which has to follow the change on its next call. Functions that write
 * text get a Buffer, whose fill patterns show both untouched data and writes past the end. The
 * remaining tests need no locale and mostly pin down how 32-bit edge values behave.
 */
#include "korb2000/LocaleNumbers.h"
#include "platform/Loader.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Replaces the whole ini file, so just one locale name is in force at a time. It has to run before
// the call under test, in every round of a loop that changes the locale.
void useLocale(const char* name)
{
    orvane::test::writeFile(orvane::platform::platformIniPath(), std::string("[Locale]\r\nName = ") + name + "\r\n");
}

// A caller's buffer of exactly Size bytes, filled with 'x', followed by bytes that no
// call may touch.
template <std::size_t Size> struct Buffer {
    // Two char arrays in a row have no padding between them, so the first byte written past data
    // lands in after.
    char data[Size];
    char after[16];
    Buffer()
    {
        std::memset(data, 'x', Size);
        std::memset(after, '#', sizeof after);
    }
    // Copies the text with its zero and does no length check: text.size() + 1 must not exceed
    // Size.
    explicit Buffer(const std::string& text) : Buffer() { std::memcpy(data, text.c_str(), text.size() + 1); }
    // The bounded strnlen keeps this within data even if the call under test wrote no zero.
    std::string str() const { return std::string(data, strnlen(data, Size)); }
    bool untouchedAfter() const { return std::string(after, sizeof after) == std::string(sizeof after, '#'); }
};

using Query = std::int32_t (*)(char*) noexcept;

} // namespace

// A query takes only a pointer, so its size limit is fixed inside the library and a caller must
// provide that much room. The result counts the terminating zero: "0409" gives 5. With 8 bytes for
// the country name, "Germany" just fits with its zero and "United States" does not.
TEST(LocaleNumbers, SettingsAreWrittenWholeOrNotAtAll)
{
    struct Case {
        const char* locale;
        Query fn;
        const char* name;
        const char* value; // nullptr: does not fit the size the callers pass
    } cases[] = {
        {"en-US", GetLocaleCountryID, "CountryID", "1"},
        {"en-US", GetLocaleCountryStr, "CountryStr", nullptr}, // "United States" needs 14 bytes of 8
        {"en-US", GetLocaleLanguageID, "LanguageID", "0409"},
        {"en-US", GetLocaleLanguageStr, "LanguageStr", "English (United States)"},
        {"en-US", GetLocaleDecimalDelimiter, "Decimal", "."},
        {"en-US", GetLocaleThousandDelimiter, "Thousand", ","},
        {"en-US", GetLocaleDateSep, "DateSep", "/"},
        {"en-US", GetLocaleDateFormat, "DateFormat", "M/d/yyyy"},
        {"en-US", GetLocaleTimeSep, "TimeSep", ":"},
        {"en-US", GetLocaleTimeFormat, "TimeFormat", "h:mm:ss tt"},
        {"en-US", GetLocaleCurrency, "Currency", "$"},
        {"sv-SE", GetLocaleCountryID, "CountryID", "46"},
        {"sv-SE", GetLocaleCountryStr, "CountryStr", "Sweden"},
        {"sv-SE", GetLocaleLanguageID, "LanguageID", "041D"},
        {"sv-SE", GetLocaleLanguageStr, "LanguageStr", "svenska (Sverige)"},
        {"sv-SE", GetLocaleDecimalDelimiter, "Decimal", ","},
        {"sv-SE", GetLocaleThousandDelimiter, "Thousand", "\xA0"},
        {"sv-SE", GetLocaleDateSep, "DateSep", "-"},
        {"sv-SE", GetLocaleDateFormat, "DateFormat", "yyyy-MM-dd"},
        {"sv-SE", GetLocaleCurrency, "Currency", "kr"},
        {"de-DE", GetLocaleCountryStr, "CountryStr", "Germany"}, // exactly 8 bytes
        {"de-DE", GetLocaleThousandDelimiter, "Thousand", "."},
        {"de-DE", GetLocaleCurrency, "Currency", "\x80"},
        {"en-GB", GetLocaleCountryStr, "CountryStr", nullptr},
        {"en-GB", GetLocaleTimeFormat, "TimeFormat", "HH:mm:ss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.name);
        useLocale(c.locale);
        // A new buffer for each case restores the 'x' fill, which the refusal check below relies
        // on.
        Buffer<128> b;
        if (c.value) {
            EXPECT_EQ(c.fn(b.data), static_cast<std::int32_t>(std::strlen(c.value) + 1));
            EXPECT_EQ(b.str(), c.value);
        } else {
            EXPECT_EQ(c.fn(b.data), 0);
            // Compares all 128 bytes, so even a lone zero written at the start would be noticed.
            EXPECT_EQ(std::string(b.data, 128), std::string(128, 'x'));
        }
    }
    EXPECT_EQ(GetLocaleCountryID(nullptr), 0);
}

TEST(LocaleNumbers, SettingsFollowTheEnvironmentWithoutAPlatformSetting)
{
    // No useLocale call here, so LANG has to decide. A locale name already in the ini file could
    // change the answer.
    setenv("LANG", "de_DE.UTF-8", 1);
    Buffer<4> sep;
    EXPECT_EQ(GetLocaleDecimalDelimiter(sep.data), 2);
    EXPECT_EQ(sep.str(), ",");
    EXPECT_TRUE(sep.untouchedAfter());
}

// The text is replaced in place, with two decimals and the locale's separators. Rounding may carry
// through every digit and open a new group, as 999999.995 does. The sign is settled after
// rounding, so -0.004 gives 0.00. The 20-digit case has more digits than a double can hold
// exactly, so the work cannot go through one. In the Swedish result the literal is split after
// \xA0, because the digits that follow would otherwise be read as part of the escape.
TEST(LocaleNumbers, NumberFormatByLocale)
{
    struct Case {
        const char* locale;
        const char* in;
        const char* out;
    } cases[] = {
        {"en-US", "1234567.891", "1,234,567.89"},
        {"en-US", "-1234.5", "-1,234.50"},
        {"en-US", "12", "12.00"},
        {"en-US", "123", "123.00"},
        {"en-US", "1234", "1,234.00"},
        {"en-US", "007", "7.00"},
        {"en-US", "0.005", "0.01"},
        {"en-US", "0.00499", "0.00"},
        {"en-US", "-0.005", "-0.01"}, // half away from zero on both sides
        {"en-US", "-0.004", "0.00"},  // no negative zero
        {"en-US", "999999.995", "1,000,000.00"},
        {"en-US", ".5", "0.50"},
        {"en-US", "5.", "5.00"},
        {"en-US", "-0", "0.00"},
        {"en-US", "98765432109876543210.125", "98,765,432,109,876,543,210.13"},
        {"sv-SE", "1234567.895",
         "1\xA0"
         "234\xA0"
         "567,90"},
        {"sv-SE", "-0.5", "-0,50"},
        {"de-DE", "-1234.5", "-1.234,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.in);
        useLocale(c.locale);
        Buffer<128> b(c.in);
        EXPECT_EQ(ConvertToLocaleNumberFormat(b.data), static_cast<std::int32_t>(std::strlen(c.out) + 1));
        EXPECT_EQ(b.str(), c.out);
        EXPECT_TRUE(b.untouchedAfter());
    }
}

// Input must use a period for decimals whatever the locale, so "1,5" is refused, and so are a plus
// sign, spaces and exponents. At least one digit is needed: "5." and ".5" are numbers, "." and
// "-." are not. Refused text stays as it was.
TEST(LocaleNumbers, NumberFormatRefusesWhatIsNotAPlainNumber)
{
    for (const char* in : {"", "-", ".", "-.", "1,5", "1.2.3", "+1", " 1", "1 ", "1e5", "--1", "1-", "abc", "0x10"}) {
        SCOPED_TRACE(std::string("\"") + in + "\"");
        Buffer<128> b(in);
        EXPECT_EQ(ConvertToLocaleNumberFormat(b.data), 0);
        EXPECT_EQ(b.str(), in);
    }
    EXPECT_EQ(ConvertToLocaleNumberFormat(nullptr), 0);
}

TEST(LocaleNumbers, NumberFormatLengthLimits)
{
    // "-" and 93 digits give 127 characters with the grouping: exactly the 128-byte buffer.
    const std::string fits = "-" + std::string(93, '1');
    // 93 digits make 31 groups with 30 separators, so the length is 1 + 93 + 30 + 3 = 127, plus
    // the zero. The test sets no locale itself, so the comma and period expected below come from
    // whatever is in force when it runs.
    Buffer<128> b(fits);
    EXPECT_EQ(ConvertToLocaleNumberFormat(b.data), 128);
    EXPECT_EQ(b.str().size(), 127u);
    EXPECT_EQ(b.str().substr(0, 8), "-111,111");
    EXPECT_EQ(b.str().substr(124), ".00");
    EXPECT_TRUE(b.untouchedAfter());

    // One digit more would need 129 bytes: nothing is written.
    const std::string tooWide = "-" + std::string(94, '1');
    Buffer<128> wide(tooWide);
    EXPECT_EQ(ConvertToLocaleNumberFormat(wide.data), 0);
    EXPECT_EQ(wide.str(), tooWide);

    // The input may be up to 254 characters (in a larger buffer); one more is refused.
    const std::string longest = std::string(253, '0') + "1";
    Buffer<300> ok(longest);
    // Leading zeros count towards the input limit but are dropped from the result: 254 characters
    // shrink to "1.00", which is 5 bytes with its zero.
    EXPECT_EQ(ConvertToLocaleNumberFormat(ok.data), 5);
    EXPECT_EQ(ok.str(), "1.00");
    const std::string tooLong = std::string(254, '0') + "1";
    Buffer<300> refused(tooLong);
    EXPECT_EQ(ConvertToLocaleNumberFormat(refused.data), 0);
    EXPECT_EQ(refused.str(), tooLong);
}

// One character is exchanged for the locale's decimal sign, so the length stays the same. The
// first period is taken, or the first comma if there is no period. That is why "1,5.2" becomes
// "1,5,2" in Swedish. The text is not checked to be a number, and text without either sign is left
// alone.
TEST(LocaleNumbers, AdjustDecimalDelimiter)
{
    struct Case {
        const char* locale;
        const char* in;
        const char* out;
    } cases[] = {
        {"sv-SE", "3.5", "3,5"},         {"en-US", "3,5", "3.5"},
        {"en-US", "3.5", "3.5"},         {"sv-SE", "1.234.5", "1,234.5"}, // only the first
        {"en-US", "1,234,5", "1.234,5"}, {"sv-SE", "1,5.2", "1,5,2"},     // a "." is looked for before any ","
        {"de-DE", "35", "35"},           {"de-DE", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.in);
        useLocale(c.locale);
        Buffer<16> b(c.in);
        AdjustDecimalDelimiter(b.data);
        EXPECT_EQ(b.str(), c.out);
    }
    AdjustDecimalDelimiter(nullptr);
}

// Swap works on 16-bit values and SwapL on 32-bit ones. If one pointer is null, the other value
// stays as it was.
TEST(LocaleNumbers, SwapsAndParity)
{
    std::int16_t a = -5, b = 32767;
    Swap(&a, &b);
    EXPECT_EQ(a, 32767);
    EXPECT_EQ(b, -5);
    std::int32_t x = INT_MIN, y = 7;
    SwapL(&x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, INT_MIN);
    SwapL(&x, nullptr);
    EXPECT_EQ(x, 7);

    // Negative odd numbers are included because -3 % 2 is -1 in C++, which a comparison with 1
    // would miss.
    struct Case {
        std::int32_t value;
        bool odd;
    } cases[] = {{0, false}, {1, true}, {-3, true}, {-4, false}, {INT_MAX, true}, {INT_MIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsOdd(c.value), c.odd ? -1 : 0);
        EXPECT_EQ(IsEven(c.value), c.odd ? 0 : -1);
    }
}

TEST(LocaleNumbers, InchesAndMillimetres)
{
    EXPECT_EQ(Inch_to_mm(1.0), 25.4);
    EXPECT_EQ(Inch_to_mm(-2.5), -63.5);
    // This comparison allows a few units in the last place, whereas the EXPECT_EQ lines around it
    // demand the exact double.
    EXPECT_DOUBLE_EQ(mm_to_Inch(25.4), 1.0);
    EXPECT_EQ(mm_to_Inch(1.0), 0.03937007874015748);

    // The double takes 8 bytes of the stack, so the decorated name says 8.
    auto lib = orvane::platform::Library::load("KORB2000.DLL");
    ASSERT_TRUE(lib);
    auto fn = lib->bind<double(double)>("_Inch_to_mm@8");
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(10.0), 254.0);
}

// The argument is read as an unsigned 32-bit number, so -1 means 4294967295. Squares of primes
// such as 49, 169 and 10201 catch a loop that stops just before the square root.
TEST(LocaleNumbers, PrimeNumbers)
{
    struct Case {
        std::int32_t value;
        bool prime;
    } cases[] = {
        {0, false},           {1, false},    {2, true},          {3, true},
        {4, false},           {5, true},     {9, false},         {25, false},
        {49, false},          {91, false},   {97, true},         {99, false},
        {101, true},          {121, false},  {169, false},       {10201, false} /* 101^2 */,
        {10007, true},        {65537, true}, {2147483647, true}, {-1, false}, // 4294967295 = 3 * 5 * 17 * 257 * 65537
        {-2147483647, false},                                                 // 2147483649 = 3 * 715827883
        {-2147483643, false},                                                 // 2147483653 = 7 * 306783379
        {-5, true}, // 4294967291, the largest 32-bit prime: tries every divisor up to 2^31
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsPrimeNumber(c.value), c.prime ? -1 : 0);
    }
}

// Counts and bit numbers are taken modulo 32, so 33 acts as 1 and -1 as 31. Without that
// reduction, C++ leaves a shift by 32 or more, or by a negative count, undefined. BitSHR treats
// the value as unsigned: -16 is 0xFFFFFFF0, and 36 acts as 4, which gives 0x0FFFFFFF.
TEST(LocaleNumbers, ShiftsRotationsAndBits)
{
    using Op = void (*)(std::int32_t*, std::int32_t) noexcept;
    struct Case {
        Op fn;
        const char* name;
        std::int32_t in;
        std::int32_t count;
        std::int32_t out;
    } cases[] = {
        {BitSHL, "SHL", 1, 33, 2},
        {BitSHL, "SHL", 1, 31, INT_MIN},
        {BitSHL, "SHL", 3, 32, 3},
        {BitSHL, "SHL", 1, -1, INT_MIN}, // -1 counts as 31
        {BitSHR, "SHR", -1, 28, 15},     // zeros come in
        {BitSHR, "SHR", INT_MIN, 31, 1},
        {BitSHR, "SHR", -16, 36, 0x0FFFFFFF},
        {BitROL, "ROL", static_cast<std::int32_t>(0x80000001u), 1, 3},
        {BitROL, "ROL", 0x12345678, 36, 0x23456781},
        {BitROL, "ROL", 1, -1, INT_MIN},
        {BitROR, "ROR", 3, 1, static_cast<std::int32_t>(0x80000001u)},
        {BitROR, "ROR", 0x12345678, 8, 0x78123456},
        {BitROR, "ROR", 5, 32, 5},
        {BitSet, "Set", 0, 31, INT_MIN},
        {BitSet, "Set", 1, 33, 3},
        {BitSet, "Set", 4, 2, 4},
        {BitClr, "Clr", -1, 0, -2},
        {BitClr, "Clr", -1, 63, INT_MAX},
        {BitClr, "Clr", 4, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.in) + " by " + std::to_string(c.count));
        // The functions change the value through the pointer, so they get a copy and the table
        // entry stays intact for the trace.
        std::int32_t v = c.in;
        c.fn(&v, c.count);
        EXPECT_EQ(v, c.out);
    }
    BitSHL(nullptr, 1);

    // BitTest reduces the bit number in the same way: 33 looks at bit 1, which is the bit set in
    // 2.
    EXPECT_EQ(BitTest(INT_MIN, 31), -1);
    EXPECT_EQ(BitTest(INT_MIN, 30), 0);
    EXPECT_EQ(BitTest(2, 33), -1);
    EXPECT_EQ(BitTest(1, -32), -1);
}

// The halves come back without sign, so HiWord(-1) is 65535 and not -1. HiByte returns everything
// above the lowest byte: 0x12345678 gives 0x123456, which is 1193046. It is a single byte only for
// values below 65536, as with 4660, which is 0x1234 and gives 0x12.
TEST(LocaleNumbers, WordsAndBytes)
{
    EXPECT_EQ(HiWord(-1), 65535);
    EXPECT_EQ(HiWord(0x12345678), 0x1234);
    EXPECT_EQ(LoWord(-1), 65535);
    EXPECT_EQ(LoWord(0x12345678), 0x5678);
    EXPECT_EQ(HiByte(4660), 18);
    EXPECT_EQ(HiByte(305419896), 1193046);
    EXPECT_EQ(HiByte(-1), 0x00FFFFFF);
    EXPECT_EQ(LoByte(0x1FF), 255);
    EXPECT_EQ(LoByte(-256), 0);
}

// Only base 10 shows a minus sign. In other bases a negative value is written as its 32-bit
// pattern, so -255 in base 16 is ffffff01. Bases 2 to 36 are accepted, and one outside that range
// leaves an empty string in place of the old text.
TEST(LocaleNumbers, ConvertLongToString)
{
    struct Case {
        std::int32_t value;
        std::int32_t base;
        std::string out;
    } cases[] = {
        {255, 16, "ff"},
        {-1, 10, "-1"},
        {-1, 2, std::string(32, '1')},
        {INT_MIN, 2, "1" + std::string(31, '0')},
        {INT_MIN, 10, "-2147483648"},
        {-1, 16, "ffffffff"},
        {-255, 16, "ffffff01"},
        {-1, 8, "37777777777"},
        {35, 36, "z"},
        {1295, 36, "zz"},
        {0, 2, "0"},
        {5, 37, ""},
        {5, 1, ""},
        {5, -10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " base " + std::to_string(c.base));
        // 33 bytes is the most a result can need: 32 binary digits and the zero.
        Buffer<33> b("old text");
        ConvertLongToString(c.value, b.data, c.base);
        EXPECT_EQ(b.str(), c.out);
        EXPECT_TRUE(b.untouchedAfter());
    }
    ConvertLongToString(1, nullptr, 10);
}
