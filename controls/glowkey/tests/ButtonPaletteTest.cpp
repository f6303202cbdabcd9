/*
 * Checks the rules behind the button's look and its mnemonics through free functions, without
 * creating a widget. A background colour is classified into an index and a delta; the delta
 * darkens the frame colours that MakePalette returns, and the index picks the set of gradient
 * brushes. GradientBrushIndex then maps a row of the face to one of those brushes. Expected values
 * are written out as numbers, so a change in rounding or clamping shows up here. Two tests depend
 * on outside state: the Windows profile and the per-user registry key.
 */
#include "controls/glowkey/ButtonPalette.h"
#include "TestApp.h"

#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <string>

using namespace glowkey;
using glowkey::test::useProfile;

namespace {

// Windows colour value of red, green, blue.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    // Red sits in the lowest byte and blue in the third, so rgb(0, 120, 215) is 0x00D77800, the
    // reverse of the usual RRGGBB reading.
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// An empty valueLine creates the key without a value. ASSERT_TRUE leaves just this helper when it
// fails; the calling test goes on.
void seedStyle(const std::string& valueLine)
{
    ASSERT_TRUE(orvane::platform::registry::importRegText(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Components\\VIDoziza]\r\n" + valueLine));
}

} // namespace

// The colour is compared as one number, so blue, in the high byte, weighs most. rgb(240, 240, 240)
// is 15790320, above the 14400000 bound, and falls in class 0; one below a bound moves to the next
// class.
TEST(GlowkeyPalette, BackgroundClassesSplitAtTheirBounds)
{
    struct Case {
        std::uint32_t color;
        int index, delta;
    } cases[] = {
        {rgb(240, 240, 240), 0, 0}, {14400000, 0, 0}, {14399999, 1, 10},  {13300000, 1, 10},
        {13299999, 2, 20},          {0, 2, 20},       {0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        BackgroundClass b = ClassifyBackground(c.color);
        EXPECT_EQ(b.index, c.index);
        EXPECT_EQ(b.delta, c.delta);
    }
}

// A top byte of 0x80 makes the low byte an index into the system colours, while 0x02 is dropped
// and the remaining 24 bits are kept. An unknown index or a top byte of 0x40 gives black.
TEST(GlowkeyPalette, OleColorsTranslate)
{
    struct Case {
        OleColor ole;
        std::uint32_t colorRef;
    } cases[] = {
        {0x00123456, 0x00123456},
        {0x8000000F, rgb(240, 240, 240)}, // button face
        {0x8000000D, rgb(0, 120, 215)},
        {0x80000012, rgb(0, 0, 0)}, // highlight, button text
        {0x02123456, 0x00123456},
        {0x80000040, 0}, // unknown system colour
        {0x40FFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ole);
        EXPECT_EQ(TranslateColor(c.ole), c.colorRef);
    }
}

TEST(GlowkeyPalette, HotColoursFollowTheWindowsVersion)
{
    struct Case {
        const char* profile;
        const char* extra;
        bool nt6;
    } cases[] = {
        {"Windows7", "", true},
        {"WindowsVista", "", true},
        {"Windows81", "", true},
        {"WindowsXP", "", false},
        {"Windows10", "", false},
        {"Windows11", "", false},
        {"Windows98", "", false},
        // Without the kernel's version call Windows 10 shows itself as 6.2.
        {"Windows10", "MissingFunctions = RtlGetVersion\r\n", true},
    };
    // Each round rewrites the profile and expects a fresh answer, so a result of IsWindowsNT6
    // cached from the first call would fail here. Versions 6.x count, 5.1 and 10 do not.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.extra);
        useProfile(c.profile, c.extra);
        EXPECT_EQ(IsWindowsNT6(), c.nt6);
    }

    // The delta is subtracted from each channel. Without one the blue frame's top is (132, 198,
    // 245), which becomes (122, 188, 235) with delta 10.
    ButtonPalette blue = MakePalette(10, true);
    EXPECT_EQ(blue.hotLeft, QColor(113, 185, 232));
    EXPECT_EQ(blue.hotTop, QColor(122, 188, 235));
    EXPECT_EQ(blue.hotRight, QColor(113, 185, 230));
    EXPECT_EQ(blue.hotBottom, QColor(120, 167, 217));
    ButtonPalette orange = MakePalette(20, false);
    EXPECT_EQ(orange.hotLeft, QColor(231, 182, 86));
    EXPECT_EQ(orange.hotTop, QColor(232, 190, 101));
    EXPECT_EQ(orange.hotRight, QColor(231, 182, 84));
    EXPECT_EQ(orange.hotBottom, QColor(209, 131, 0)); // blue stays 0
    EXPECT_EQ(orange.focusBottom, QColor(140, 160, 217));
    EXPECT_EQ(orange.style1Normal, MakePalette(0, true).style1Normal); // flat colours take no delta
}

TEST(GlowkeyPalette, GradientBrushesPerStateAndClass)
{
    struct Case {
        FaceState state;
        int backgroundClass;
        QColor first, last;
    } cases[] = {
        {FaceState::Normal, 0, QColor(255, 255, 255), QColor(212, 212, 229)},
        {FaceState::Hover, 0, QColor(255, 255, 255), QColor(223, 223, 229)},
        {FaceState::Pressed, 0, QColor(255, 255, 255), QColor(190, 190, 223)},
        {FaceState::Normal, 1, QColor(255, 255, 255), QColor(212, 223, 223)},
        {FaceState::Hover, 1, QColor(255, 255, 255), QColor(218, 229, 229)},
        {FaceState::Normal, 2, QColor(255, 255, 255), QColor(190, 190, 190)},
        {FaceState::Hover, 2, QColor(255, 255, 255), QColor(196, 196, 196)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + "/" + std::to_string(c.backgroundClass));
        std::vector<QColor> brushes = MakeGradientBrushes(c.state, c.backgroundClass);
        ASSERT_EQ(brushes.size(), 132u);
        EXPECT_EQ(brushes.front(), c.first);
        EXPECT_EQ(brushes.back(), c.last);
    }
    // Clamped while 261 - i/3 is above 255; from i = 21 it is below.
    EXPECT_EQ(MakeGradientBrushes(FaceState::Hover, 1)[17].red(), 255);
    EXPECT_EQ(MakeGradientBrushes(FaceState::Hover, 1)[21].red(), 254);
    // There are no pressed gradients for the two darker classes, so a caller must cope with an
    // empty vector before indexing it.
    EXPECT_TRUE(MakeGradientBrushes(FaceState::Pressed, 1).empty());
    EXPECT_TRUE(MakeGradientBrushes(FaceState::Pressed, 2).empty());
}

TEST(GlowkeyPalette, ShortFacesLeaveTheirLastRowUnpainted)
{
    // Rows run from the face's top (2) to n + 1; n = 25 is the largest face whose last
    // row falls past the 132 brushes.
    EXPECT_EQ(GradientBrushIndex(26, 2, 25, false), 132);
    // The expected numbers fit 127 * k / n in whole numbers, where k is row - top + 2, or counts
    // down from n + 1 when pressed. For n = 25 the end row has k = 26, and 127 * 26 / 25 = 132 is
    // one past the last brush.
    EXPECT_EQ(GradientBrushIndex(2, 2, 25, true), 132); // pressed: the top row
    EXPECT_EQ(GradientBrushIndex(27, 2, 26, false), 131);
    EXPECT_EQ(GradientBrushIndex(2, 2, 26, true), 131);
    EXPECT_EQ(GradientBrushIndex(2, 2, 26, false), 9);
    // A face without rows gives -1 instead of a division by zero.
    EXPECT_EQ(GradientBrushIndex(2, 2, 0, false), -1);
}

TEST(GlowkeyPalette, HighlightOffsetsByCornerSize)
{
    // The entry for corner size c is at c - 4. The second offset mirrors the first only above 12:
    // size 12 has o = 0 and e = 0, size 16 has o = -3 and e = 3.
    const int expectedO[] = {2, 2, 2, 1, 1, 0, 0, 0, 0, -1, -2, -2, -3, -3, -3, -3, -3};
    for (int c = 4; c <= 20; ++c) {
        SCOPED_TRACE(c);
        HighlightOffsets h = HighlightFrameOffsets(c);
        EXPECT_EQ(h.o, expectedO[c - 4]);
        EXPECT_EQ(h.e, c > 12 ? -h.o : 0);
    }
}

TEST(GlowkeyPalette, MnemonicsAndTheirKeys)
{
    struct Case {
        std::string text; // ANSI
        int mnemonic;
    } cases[] = {
        {"E&xit", 'X'},     {"Exit&", 0},       {"", 0},
        {"No mnemonic", 0}, {"&x&y", 'X'},      {"a&&b", '&'},
        {"\xD6&ppna", 'P'}, {"&\xF6ppna", 214}, {"Spara &\xE5t", 197},
        {"&1", '1'},
    };
    // The character after the first "&" counts, even when it is another "&", and it is upper-cased
    // as ANSI: 0xF6 becomes 0xD6, which is 214. A trailing "&" gives no mnemonic.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MnemonicOf(c.text), c.mnemonic);
    }
    struct Key {
        unsigned char ch;
        int vk;
    } keys[] = {{'X', 'X'}, {'x', 'X'}, {'7', '7'}, {0xD6, 0xC0}, {0xC5, 0xDD}, {0xC4, 0xDE}, {0xE9, 0xFF}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.ch);
        EXPECT_EQ(VirtualKeyOf(k.ch), k.vk);
    }
    // MnemonicKeyOf turns the three letter keys back into characters and passes 88 through.
    // VirtualKeyOf has no such way back for 0xE9, which maps to 0xFF.
    EXPECT_EQ(MnemonicKeyOf(0xC0), 214);
    EXPECT_EQ(MnemonicKeyOf(0xDD), 197);
    EXPECT_EQ(MnemonicKeyOf(0xDE), 196);
    EXPECT_EQ(MnemonicKeyOf(88), 88);
}

TEST(GlowkeyPalette, ButtonStyleFromTheRegistry)
{
    // The order matters: this read needs the key to be absent, and the seeding below creates it.
    // Later seeds overwrite the same value, and 7 shows that the style is returned without a range
    // check.
    EXPECT_EQ(ReadButtonStyle(), 0); // no key
    seedStyle("");
    EXPECT_EQ(ReadButtonStyle(), 0); // no value
    struct Case {
        const char* line;
        std::int32_t style;
    } cases[] = {
        {"\"iStyle\"=dword:00000002\r\n", 2},
        {"\"iStyle\"=dword:00000000\r\n", 0},
        {"\"iStyle\"=dword:00000007\r\n", 7},
        {"\"iStyle\"=hex:01\r\n", 1}, // a shorter value fills the low bytes only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        seedStyle(c.line);
        EXPECT_EQ(ReadButtonStyle(), c.style);
    }
}
