/*
 * Pins down the conversion between one-byte text and UTF-8, and the case rules for the same code
 * page. The expected bytes are those of Windows-1252, where 0x80 is the euro sign.
 */
#include "platform/Ansi.h"

#include <gtest/gtest.h>

using namespace orvane;

TEST(Ansi, EveryByteSurvivesARoundTripThroughUtf8)
{
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(ansi::fromUtf8(ansi::toUtf8(one)), one);
    }
    // Windows-1252 gives 0x9D no character, so it becomes the control code U+009D and can still
    // come back.
    EXPECT_EQ(ansi::toUtf8("\x9D"), "\xC2\x9D");
    EXPECT_EQ(ansi::toUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(ansi::fromUtf8("\xE2\x82\xAC 5"), "\x80 5");
}

TEST(Ansi, UnmappableAndBrokenUtf8BecomeTheReplacement)
{
    EXPECT_EQ(ansi::fromUtf8("\xE4\xB8\xAD"), "?"); // a CJK letter
    EXPECT_EQ(ansi::fromUtf8("a\xC3"), "a?");       // cut sequence
    // Four bytes make one character and so one replacement, here the caller's own instead of "?".
    EXPECT_EQ(ansi::fromUtf8("\xF0\x9F\x98\x80", '_'), "_");
}

TEST(Ansi, CaseFollowsTheCodePage)
{
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"abc XYZ", "ABC XYZ", "abc xyz"},
        {"\xE5\xE4\xF6", "\xC5\xC4\xD6", "\xE5\xE4\xF6"},             // åäö
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"}, // š œ ž ÿ
        {"\xDF\xB5\xF7", "\xDF\xB5\xF7", "\xDF\xB5\xF7"},             // ß µ ÷ have no partner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ansi::upper(c.in), c.upper);
        // Starts from the upper form, so "ABC XYZ" must give "abc xyz".
        EXPECT_EQ(ansi::lower(c.upper), c.lower);
    }
    EXPECT_TRUE(ansi::isAlpha(0xE5));
    EXPECT_TRUE(ansi::isAlpha(0xDF));
    // 0xD7 is the multiplication sign, which sits among the capital letters.
    EXPECT_FALSE(ansi::isAlpha(0xD7));
    EXPECT_FALSE(ansi::isAlpha('1'));
    EXPECT_TRUE(ansi::equalNoCase("\xC5sa", "\xE5SA"));
    EXPECT_LT(ansi::compareNoCase("abc", "ABD"), 0);
}
