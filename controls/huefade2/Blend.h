#pragma once
// The canvas painters: linear and square colour blends laid out band by band and ring by
// ring, with the channel arithmetic the saved designs were made with (single-precision steps,
// truncated, low byte kept), so a design looks the same wherever it is painted.
#include "platform/SystemColors.h"

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

namespace huefade2 {

// A colour as the host passes it: 0x00BBGGRR, or 0x80000000 | index for a system colour.
using OleColor = orvane::platform::OleColor;
// A resolved colour, 0x00BBGGRR.
using ColorRef = orvane::platform::ColorRef;

constexpr ColorRef rgb(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Resolves system-colour codes (Windows 10's default scheme); a code that names no colour
// gives black. Plain colours keep their red, green and blue.
using orvane::platform::translateColor;
// The colour as it is used untranslated: its red, green and blue bytes.
QColor toQColor(ColorRef color);

// Blends from colour 1 to colour 2 across the rectangle in direction 0 (to the right),
// 1 (to the left), 2 (up) or 3 (down). Returns 1 when it painted, 0 when it refused (a
// negative coordinate, an empty rectangle, an unknown direction). Devices of 8 bits or fewer
// per pixel get bands of about four pixels, others one band per pixel.
int BlendLinear(QPainter& painter, const QRect& rect, ColorRef color1, ColorRef color2, int direction);
int BlendLinear(QPainter& painter, const QRect& rect, ColorRef color1, ColorRef color2, int direction,
                bool colourTableDevice);

// Rings from colour 1 at the border inwards to colour 2, `depth` rings deep (at most half
// the width and half the height); the centre is filled with colour 2. Returns 1 when it
// painted, 0 when it refused (a negative coordinate, an empty rectangle, a depth below 1).
int BlendSquare(QPainter& painter, const QRect& rect, ColorRef color1, ColorRef color2, int depth);

// A rectangle by its edges: right and bottom lie just outside it.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
};

// Fills the rectangle from (left, top) up to but not including (right, bottom); an empty
// or inverted one paints nothing.
void fillEdges(QPainter& painter, int left, int top, int right, int bottom, ColorRef color);
// A 1-pixel frame just inside those edges; an empty rectangle draws nothing.
void frameEdges(QPainter& painter, int left, int top, int right, int bottom, ColorRef color);

} // namespace huefade2
