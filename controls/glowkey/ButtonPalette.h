#pragma once
// The push button's colours: the button style from the registry, the class of the
// container's background, the pens and brushes made from them, and the gradient brushes of
// one drawing. Colours are Windows colour values (0x00BBGGRR) or OLE colours.
#include "platform/SystemColors.h"

#include <QColor>

#include <cstdint>
#include <string>
#include <vector>

namespace glowkey {

using OleColor = orvane::platform::OleColor;

// A rectangle as a drawing request gives it: right and bottom are exclusive.
struct ItemRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// HKEY_CURRENT_USER key of the button style, value "iStyle".
inline constexpr const char* ButtonStyleKey = "Software\\Tarnwick\\Components\\VIDoziza";
inline constexpr const char* ButtonStyleValue = "iStyle";

// The style value as the button reads it: 0 (the gradient style) for a missing key or
// value; otherwise the stored number, whatever it is.
std::int32_t ReadButtonStyle();

// OLE colour to a Windows colour value: system colours (0x800000nn) resolved by the
// system's colour table, a palette-relative colour (0x02 in the high byte) to its RGB part.
// Anything else, an unknown system colour or a palette index, gives black.
inline std::uint32_t TranslateColor(OleColor color) { return orvane::platform::translateColor(color); }
QColor toQColor(std::uint32_t colorRef);
std::uint32_t toColorRef(const QColor& color);

// Background class 0, 1 or 2 and the delta subtracted from the highlight colours.
struct BackgroundClass {
    int index = 0;
    int delta = 0;
};
BackgroundClass ClassifyBackground(std::uint32_t colorRef);

// Windows NT with major version exactly 6, by the version the system truly runs (the
// kernel's own version call where it exists), so Windows 10 and later are not NT 6.
bool IsWindowsNT6();

int ClampColorComponent(int value);

struct ButtonPalette {
    QColor outline;
    QColor hotLeft, hotTop, hotRight, hotBottom;
    QColor focusLeft, focusTop, focusRight, focusBottom;
    QColor style1Frame, style1Normal, style1Hover, style1Pressed;
    QColor style2Frame, style2Normal, style2Hover, style2Pressed;
};
ButtonPalette MakePalette(int delta, bool windowsNT6);

enum class FaceState { Normal, Hover, Pressed };
inline constexpr int GradientBrushCount = 132;
// The gradient brushes of one drawing: 132 colours, or none (pressed on class 1 or 2).
std::vector<QColor> MakeGradientBrushes(FaceState state, int backgroundClass);
// Brush number of a face row (y counts from the item's top; n is the face's row count).
int GradientBrushIndex(int y, int faceTop, int n, bool pressed);

// Offsets of the highlight frame's lines from the corner size.
struct HighlightOffsets {
    int o = 0;
    int e = 0;
};
HighlightOffsets HighlightFrameOffsets(int cornerSize);

// Windows virtual key of a character on the Swedish keyboard (the low byte of the key
// scan), 0xFF when no key types it.
int VirtualKeyOf(unsigned char ch);
// The mnemonic of a caption (ANSI): the code of the character after the first "&" of its
// upper-cased form; 0 when there is none or the "&" is last.
int MnemonicOf(const std::string& ansiText);
// Virtual keys of the Swedish letters to their characters; other keys unchanged.
int MnemonicKeyOf(int virtualKey);

} // namespace glowkey
