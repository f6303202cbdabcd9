/*
 * Works out the colours and keys of the push button from plain values and keeps no state of its
 * own. The control reads the style and classifies its container's background, then hands the
 * class's delta to MakePalette for the pens and flat brushes. For each gradient drawing, the class
 * index and the face state select a brush list, and GradientBrushIndex picks one brush per row.
 * The last functions find a caption's mnemonic and convert between its character and the virtual
 * key.
 */
#include "ButtonPalette.h"
#include "Glowkey.h"

#include "platform/Ansi.h"
#include "platform/SystemProfile.h"

#include <algorithm>
#include <string_view>

namespace glowkey {

namespace {

constexpr std::int32_t CurrentUser = 2;

// Red goes into the lowest byte: rgb(0, 120, 215) is 0x00D77800. Parts are not masked, so a value
// outside 0 to 255 would spill into its neighbours.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

// d must not exceed the smallest part, because QColor treats negative parts as an invalid colour.
// Deltas reach 20 and the smallest part passed here is 104.
QColor less(int r, int g, int b, int d) { return QColor(r - d, g - d, b - d); }
QColor grey(int v) { return QColor(v, v, v); }

} // namespace

std::int32_t ReadButtonStyle()
{
    std::int32_t style = 0;
    if (regKeyExists(CurrentUser, ButtonStyleKey) != 0)
        getRegKeyVal(CurrentUser, ButtonStyleKey, ButtonStyleValue, &style);
    return style;
}

QColor toQColor(std::uint32_t colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

std::uint32_t toColorRef(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

// The colour is compared as one number with blue in the highest byte, so blue weighs most. Grey
// 240 is 15790320 and falls in class 0; red 212, green 208, blue 200 is 13160660 and falls in
// class 2; full yellow is just 65535 and also falls in class 2.
BackgroundClass ClassifyBackground(std::uint32_t colorRef)
{
    if (colorRef > 14399999u) return {0, 0};
    if (colorRef > 13299999u) return {1, 10};
    return {2, 20};
}

bool IsWindowsNT6()
{
    const orvane::platform::SystemProfile p = orvane::platform::systemProfile();
    const bool trueVersion = p.hasTrueVersion && p.hasFunction("RtlGetVersion");
    return p.platformId == 2 && (trueVersion ? p.trueMajor : p.major) == 6;
}

int ClampColorComponent(int value) { return std::min(255, value); }

// Only the hot colours depend on the Windows version, and only the hot and focus colours are
// darkened by d. The outline and the flat styles 1 and 2 are fixed.
ButtonPalette MakePalette(int d, bool windowsNT6)
{
    ButtonPalette p;
    p.outline = QColor(0, 0, 0);
    if (windowsNT6) {
        p.hotLeft = less(123, 195, 242, d);
        p.hotTop = less(132, 198, 245, d);
        p.hotRight = less(123, 195, 240, d);
        p.hotBottom = less(130, 177, 227, d);
    } else {
        p.hotLeft = less(251, 202, 106, d);
        p.hotTop = less(252, 210, 121, d);
        p.hotRight = less(251, 202, 104, d);
        // Blue is already 0, so d is not taken from it.
        p.hotBottom = QColor(229 - d, 151 - d, 0);
    }
    p.focusLeft = less(153, 198, 252, d);
    p.focusTop = less(162, 201, 255, d);
    p.focusRight = less(153, 198, 250, d);
    p.focusBottom = less(160, 180, 237, d);
    p.style1Frame = grey(173);
    p.style1Normal = grey(225);
    p.style1Hover = QColor(229, 241, 251);
    p.style1Pressed = QColor(204, 228, 247);
    p.style2Frame = grey(173);
    p.style2Normal = grey(255);
    p.style2Hover = QColor(229, 241, 251);
    p.style2Pressed = QColor(146, 192, 224);
    return p;
}

std::vector<QColor> MakeGradientBrushes(FaceState state, int backgroundClass)
{
    std::vector<QColor> brushes;
    // With an empty list the caller draws no gradient, and the white face it painted before stays
    // visible. Below, classes 1 and 2 therefore meet just Normal and Hover.
    if (state == FaceState::Pressed && backgroundClass != 0) return brushes;
    brushes.reserve(GradientBrushCount);
    for (int i = 0; i < GradientBrushCount; ++i) {
        switch (backgroundClass) {
        case 0:
            if (state == FaceState::Normal)
                brushes.emplace_back(255 - i / 3, 255 - i / 3, 255 - i / 5);
            else if (state == FaceState::Hover)
                brushes.emplace_back(255 - i / 4, 255 - i / 4, 255 - i / 5);
            else
                brushes.emplace_back(255 - i / 2, 255 - i / 2, 255 - i / 4);
            break;
        // The hover colours start 6 higher, at 261, and need the clamp for the first rows: red
        // stays at 255 until i = 18, where 261 - 18 / 3 is 255.
        case 1:
            if (state == FaceState::Normal)
                brushes.emplace_back(255 - i / 3, 255 - i / 4, 255 - i / 4);
            else
                brushes.emplace_back(ClampColorComponent(261 - i / 3), ClampColorComponent(261 - i / 4),
                                     ClampColorComponent(261 - i / 4));
            break;
        default:
            brushes.push_back(grey(state == FaceState::Normal ? 255 - i / 2 : ClampColorComponent(261 - i / 2)));
            break;
        }
    }
    return brushes;
}

// Normal faces run forwards through the brushes and pressed ones backwards. With faceTop 2 and n
// 20, a pressed row 3 gives 127 * 20 / 20 = 127 and row 21 gives 127 * 2 / 20 = 12. Row 2 gives
// 133, past the last brush, so the caller must check the range.
int GradientBrushIndex(int y, int faceTop, int n, bool pressed)
{
    if (n <= 0) return -1; // no face rows at all
    return pressed ? 127 * (n + 1 - (y - faceTop)) / n : 127 * y / n;
}

// Larger corners shorten the lines: size 8 gives o = 1 and e = 0, size 14 gives o = -2 and e = 2.
HighlightOffsets HighlightFrameOffsets(int c)
{
    int o = c <= 6 ? 2 : c <= 8 ? 1 : c <= 12 ? 0 : c == 13 ? -1 : c <= 15 ? -2 : -3;
    return {o, c > 12 ? -o : 0};
}

int VirtualKeyOf(unsigned char ch)
{
    // Characters by the key that types them, alone, with Shift or with AltGr.
    struct KeyChars {
        int vk;
        std::string_view chars;
    };
    static constexpr KeyChars SwedishKeys[] = {
        {0x20, " "},   {0xDD, "\xC5\xE5"}, {0xDE, "\xC4\xE4"}, {0xC0, "\xD6\xF6"}, {0xDC, "\xA7\xBD"}, {0xBB, "+?\\"},
        {0xBC, ",;"},  {0xBD, "-_"},       {0xBE, ".:"},       {0xBF, "'*"},       {0xBA, "\xA8^~"},   {0xDB, "\xB4`"},
        {0xE2, "<>|"}, {'1', "!"},         {'2', "\"@"},       {'3', "#\xA3"},     {'4', "\xA4$"},     {'5', "%\x80"},
        {'6', "&"},    {'7', "/{"},        {'8', "(["},        {'9', ")]"},        {'0', "=}"},        {'M', "\xB5"},
    };
    // ASCII letters and digits are their own key codes, with small letters raised to capitals. The
    // table needs both cases of the other letters, since this folding does not reach them.
    if (ch >= 'A' && ch <= 'Z') return ch;
    if (ch >= '0' && ch <= '9') return ch;
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
    for (const KeyChars& key : SwedishKeys)
        if (key.chars.find(static_cast<char>(ch)) != std::string_view::npos) return key.vk;
    return 0xFF;
}

// "E&xit" becomes "E&XIT" and gives 88, the code of X.
int MnemonicOf(const std::string& ansiText)
{
    if (ansiText.empty()) return 0;
    const std::string upper = orvane::ansi::upper(ansiText);
    const std::size_t amp = upper.find('&');
    if (amp == std::string::npos || amp + 1 >= upper.size()) return 0;
    return static_cast<unsigned char>(upper[amp + 1]);
}

// Undoes VirtualKeyOf for three letters: 214 maps to 0xC0 there and back to 214 here. Punctuation
// does not come back, so VIDoziza::event compares before it uses the key.
int MnemonicKeyOf(int virtualKey)
{
    switch (virtualKey) {
    case 0xC0:
        return 214; // Ö
    case 0xDD:
        return 197; // Å
    case 0xDE:
        return 196; // Ä
    default:
        return virtualKey;
    }
}

} // namespace glowkey
