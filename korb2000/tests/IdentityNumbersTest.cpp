/*
 * Checks the functions that validate, classify, pack and tidy identity numbers, payment numbers,
 * card numbers, expiry dates and company names. Functions that take one text and return a number
 * go through checkAll with a table of inputs and results, while those that write to a buffer or
 * take more arguments have their own loops. Yes is -1 and no is 0 in the validators, but the type,
 * check digit and expiry functions use -1 for input they reject. The expiry test also sets the
 * current time through an environment variable.
 */
#include "korb2000/IdentityNumbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Check = std::int32_t (*)(const char*) noexcept;

struct Case {
    const char* text;
    std::int32_t expected;
};

// Runs one function over a table. A null text is replaced by "null" in the trace only, since
// building a std::string from a null pointer is undefined; the function itself still gets the
// null. EXPECT_EQ lets the remaining cases run after a failure.
void checkAll(Check fn, const char* name, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name) + "(" + (c.text ? c.text : "null") + ")");
        EXPECT_EQ(fn(c.text), c.expected);
    }
}

} // namespace

// Every second digit from the right, starting beside the check digit, is doubled and its digits
// are added; the total must divide by ten. For 811218987 the sum is 7+1+2+2+2+8+9+8+5 = 44, so the
// check digit is 6. Spaces and hyphens are skipped, a letter rejects the text, and a text with no
// digits counts as empty.
TEST(IdentityNumbers, Modulus10AndCheckDigit)
{
    checkAll(CnrValid, "CnrValid",
             {{"8112189876", -1},
              {"811218-9876", -1},
              {" 811218 - 9876 ", -1},
              {"8112189875", 0},
              {"0", -1},
              {"18", -1},
              {"81121a9876", 0},
              {"", 0},
              {"- -", 0},
              {nullptr, 0}});
    checkAll(CalcCnr, "CalcCnr",
             {{"811218987", 6}, {"811218-987", 6}, {"123456789", 7}, {"1", 8}, {"12a", -1}, {"", -1}, {" - ", -1}});

    // Texts of 256 characters or more count as empty, however valid their digits.
    std::string zeros(255, '0');
    // 255 zeros are valid because their sum is 0, which divides by ten.
    EXPECT_EQ(CnrValid(zeros.c_str()), -1);
    EXPECT_EQ(CalcCnr(zeros.c_str()), 0);
    zeros += '0';
    EXPECT_EQ(CnrValid(zeros.c_str()), 0);
    EXPECT_EQ(CalcCnr(zeros.c_str()), -1);
}

// A personal number needs a real date as well as a right check digit: 010229-1234 has the right
// digit and fails on its date alone. Day 78 is 18 plus 60, which PnrValidX accepts and PnrValid
// does not. The hyphen may be left out but must otherwise follow the sixth digit.
TEST(IdentityNumbers, PersonalAndOrganisationNumbers)
{
    checkAll(PnrValid, "PnrValid",
             {{"811218-9876", -1},
              {"8112189876", -1},
              {"811218 - 9876", -1},
              {"81121-89876", 0},
              {"811218-9875", 0},
              {"811218-987", 0},
              {"19811218-9876", 0},
              {"000229-1235", -1}, // 2000 is a leap year
              {"010229-1234", 0},  // 2001 is not
              {"811278-9873", 0},
              {"556036-0793", 0}});
    checkAll(PnrValidX, "PnrValidX",
             {{"811218-9876", -1}, {"811278-9873", -1}, {"010229-1234", 0}, {"811218-9875", 0}});
    checkAll(OrgnrValid, "OrgnrValid",
             {{"556036-0793", -1}, {"5560360793", -1}, {"55603-60793", 0}, {"556036-0794", 0}, {"811218-9876", -1}});
    // Here 0 means a valid number of no listed type, while -1 means an invalid number.
    checkAll(OrgnrType, "OrgnrType",
             {{"811218-9876", 1},
              {"556036-0793", 2},
              {"919000-0001", 3},
              {"716000-0001", 4},
              {"202100-5471", 5},
              {"202200-0000", 6},
              {"212000-0134", 7},
              {"222000-0000", 8},
              {"232100-0008", 9},
              {"242000-0008", 10},
              {"252000-0007", 11},
              {"262000-0006", 12},
              {"802000-0009", 13},
              {"302000-0000", 0},
              {"100000-0008", -1}, // impossible date, third digit below 2
              {"556036-0794", -1}});
}

// A right check digit is not enough. "18" sums to 10 but is too short for a postgiro number, and
// 123456782 has one digit too many for a bankgiro number. A hyphen may be left out, but in the
// wrong place it makes the same digits invalid.
TEST(IdentityNumbers, PaymentNumbers)
{
    checkAll(
        PostgiroValid, "PostgiroValid",
        {{"1234-4", -1}, {"12344", -1}, {"18", 0}, {"123-0", -1}, {"12-344", 0}, {"1234-5", 0}, {"12345678902", 0}});
    checkAll(BankgiroValid, "BankgiroValid",
             {{"5050-1055", -1},
              {"50501055", -1},
              {"505-0109", -1},
              {"50501-055", 0},
              {"5050-1056", 0},
              {"123456782", 0},
              {"1234", 0}});
}

TEST(IdentityNumbers, PackAndUnpack)
{
    // Packing drops the check digit and keeps the rest as an integer, so 0 doubles as the answer
    // for invalid input.
    EXPECT_EQ(PackCnrToLong("811218-9876"), 811218987);
    EXPECT_EQ(PackCnrToLong("811218-9875"), 0);
    EXPECT_EQ(PackCnrToLong(""), 0);
    EXPECT_EQ(PackCnrToLong("000229-1235"), 229123);
    // More digits than 32 bits hold cannot be packed.
    EXPECT_EQ(PackCnrToLong("21474836471"), 2147483647);
    EXPECT_EQ(PackCnrToLong("1234567890128"), 0);

    // The nine-digit values get a hyphen after the sixth digit and a recomputed check digit.
    // Shorter ones get no check digit: 1022912 becomes 102291-2, and five digits do not even reach
    // the hyphen.
    struct UnpackCase {
        std::int32_t packed;
        const char* text;
    } cases[] = {
        {811218987, "811218-9876"}, {556036079, "556036-0793"}, {22912, "22912"}, // leading zeros were lost in packing
        {1022912, "102291-2"},      {123456, "123456-"},        {0, ""},
        {-811218987, ""},           {1234567890, ""}, // ten digits never come from packing
    };
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(c.packed);
        char buffer[20];
        std::memset(buffer, 'x', sizeof buffer);
        UnPackLongToCnr(c.packed, buffer);
        EXPECT_STREQ(buffer, c.text);
        // Nothing beyond the eleven characters and their zero.
        for (std::size_t i = 12; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], 'x');
    }
}

TEST(IdentityNumbers, CreditCardNumbers)
{
    // Type 99 is a number with a right check digit that fits none of types 1 to 4, and -1 is an
    // invalid one. Asking CreditCardNrValid for type 0 accepts any valid number, 99 included, so
    // the loop below expects one match at most among types 1 to 4.
    struct CardCase {
        const char* number;
        std::int32_t type;
    } cases[] = {
        {"4111 1111 1111 1111", 1}, {"4000000000006", 1},
        {"378282246310005", 2},     {"371449635398431", 2},
        {"5555 5555 5555 4444", 3}, {"6011 0000 0000 0004", 4},
        {"12345678901237", 99},     {"4111111111111112", -1},
        {"4111111111", -1},         {"", -1},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(CreditCardType(c.number), c.type);
        for (std::int32_t t = 1; t <= 4; ++t)
            EXPECT_EQ(CreditCardNrValid(c.number, t), t == c.type ? -1 : 0) << t;
        EXPECT_EQ(CreditCardNrValid(c.number, 0), c.type == -1 ? 0 : -1);
    }
    // Type 1 takes 13 or 16 digits only.
    EXPECT_EQ(CreditCardNrValid("41111111111114", 1), 0);
    EXPECT_EQ(CreditCardNrValid("41111111111114", 0), -1);
}

TEST(IdentityNumbers, CardIsValidThroughTheLastDayOfItsExpiryMonth)
{
    // The results depend on the date, so the test fixes it before each table. 1 means still valid,
    // 0 expired and -1 unreadable.
    setenv("ORVANE_NOW", "2024-05-31T12:00:00", 1);
    checkAll(CreditCardCheckExpiryDate, "Expiry on 2024-05-31",
             {{"05/24", 1}, // its last day
              {"5/24", 1},
              {"04/24", 0},
              {"06/24", 1},
              {"12/49", 1},
              {"12/51", 0}, // 1951
              {"01/50", 1}, // 2050
              {"0524", -1},
              {"13/24", -1},
              {"00/24", -1},
              {"/24", -1},
              {"", -1},
              {nullptr, -1},
              {"05/24           ", 1},
              {"05/24            ", -1}}); // 17 characters

    setenv("ORVANE_NOW", "2024-06-01T00:00:00", 1);
    // One day after the last table's date, and at its first minute, 05/24 must have turned from 1
    // to 0.
    checkAll(CreditCardCheckExpiryDate, "Expiry on 2024-06-01", {{"05/24", 0}, {"06/24", 1}});

    // February of a leap year ends on the 29th.
    setenv("ORVANE_NOW", "2024-02-29T23:59:00", 1);
    checkAll(CreditCardCheckExpiryDate, "Expiry on 2024-02-29", {{"02/24", 1}, {"01/24", 0}});
}

// The name is rewritten in place in a single-byte character set, where \xE5 and \xC5 are the small
// and capital forms of one letter. A leading * is removed and keeps the rest as typed. A > is
// removed too and makes the next letter a capital, as in mc>donalds. Only a name with something
// left after trimming gives -1.
TEST(IdentityNumbers, AdjustCompanyName)
{
    struct NameCase {
        const char* in;
        const char* out;
        std::int32_t result;
    } cases[] = {
        {"  norrlands tr\xE4 ab  ", "Norrlands Tr\xE4 AB", -1},
        {"*konsult ab", "konsult ab", -1},
        {"xyz", "XYZ", -1},
        {"\xE5s", "\xC5S", -1},
        {"mc>donalds", "McDonalds", -1},
        {"hb lindqvist", "HB Lindqvist", -1},
        {"ICA MAXI AB", "ICA Maxi AB", -1},
        {"bo i sverige ab", "Bo i Sverige AB", -1},
        {"hotell p\xC5 torget och caf\xC9", "Hotell p\xE5 Torget Och Caf\xE9", -1},
        {"a>b>c>", "ABC", -1},
        {"sm\xC5landsbolaget", "Sm\xE5landsbolaget", -1},
        {"   ", "", 0},
        {"", "", 0},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.in);
        char buffer[64];
        std::strcpy(buffer, c.in);
        EXPECT_EQ(AdjustCompanyName(buffer), c.result);
        EXPECT_STREQ(buffer, c.out);
    }
    EXPECT_EQ(AdjustCompanyName(nullptr), 0);
}
