/*
 * Paints two-colour gradients as runs of solid rectangles. BlendLinear and BlendSquare both check
 * the rectangle with paintable, work out the per-channel steps once in Steps, and ask stepColor
 * for the colour at a given distance from colour 1; fillEdges does the drawing. Nothing is kept
 * between calls, and a refusal returns 0 before anything is drawn.
 */
#include "Blend.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace huefade2 {

namespace {

int red(ColorRef c) { return static_cast<int>(c & 0xFF); }
int green(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
int blue(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// The per-channel steps from colour 1 towards colour 2 over `steps` steps.
struct Steps {
    float r, g, b;
    // The divisor must not be 0: BlendLinear passes an extent of at least 1 and BlendSquare raises
    // its depth to 1. A falling channel gives a negative step, so 255 to 0 over 4 steps is -63.75.
    Steps(ColorRef c1, ColorRef c2, int steps)
        : r(static_cast<float>(red(c2) - red(c1)) / static_cast<float>(steps)),
          g(static_cast<float>(green(c2) - green(c1)) / static_cast<float>(steps)),
          b(static_cast<float>(blue(c2) - blue(c1)) / static_cast<float>(steps))
    {
    }
};

// Works from the start value each time instead of adding step to step, so rounding errors don't
// pile up. The cast drops the fraction: start 255, step -63.75 and q 3 give 63.75, which becomes
// 63.
int channel(int start, float step, int q)
{
    float product = static_cast<float>(q) * step;
    float value = static_cast<float>(start) + product;
    return static_cast<int>(value) & 0xFF;
}

ColorRef stepColor(ColorRef c1, const Steps& d, int q)
{
    return rgb(channel(red(c1), d.r, q), channel(green(c1), d.g, q), channel(blue(c1), d.b, q));
}

// Edges of a rectangle the painters accept: no negative coordinate, not empty.
bool paintable(const QRect& rect, Edges& e)
{
    // Uses x plus width because QRect::right() is the last pixel inside, one short of the
    // exclusive edge needed here.
    e = {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    if (e.left < 0 || e.top < 0 || e.right < 0 || e.bottom < 0) return false;
    return rect.width() > 0 && rect.height() > 0;
}

} // namespace

// The top byte is ignored, so a system colour must go through translateColor first: 0x80000005
// would come out here as red 5, green 0, blue 0.
QColor toQColor(ColorRef color) { return QColor(red(color), green(color), blue(color)); }

void fillEdges(QPainter& painter, int left, int top, int right, int bottom, ColorRef color)
{
    if (right <= left || bottom <= top) return;
    painter.fillRect(QRect(left, top, right - left, bottom - top), toQColor(color));
}

void frameEdges(QPainter& painter, int left, int top, int right, int bottom, ColorRef color)
{
    // fillEdges' own check would not be enough: with right equal to left, the left column would
    // still be one pixel wide and get painted.
    if (right <= left || bottom <= top) return;
    fillEdges(painter, left, top, right, top + 1, color);
    fillEdges(painter, left, bottom - 1, right, bottom, color);
    fillEdges(painter, left, top, left + 1, bottom, color);
    fillEdges(painter, right - 1, top, right, bottom, color);
}

int BlendLinear(QPainter& painter, const QRect& rect, ColorRef color1, ColorRef color2, int direction)
{
    const QPaintDevice* device = painter.device();
    bool colourTable = device && device->depth() <= 8;
    return BlendLinear(painter, rect, color1, color2, direction, colourTable);
}

int BlendLinear(QPainter& painter, const QRect& rect, ColorRef color1, ColorRef color2, int direction,
                bool colourTableDevice)
{
    Edges e{};
    if (!paintable(rect, e)) return 0;
    // Tested before the direction, so equal colours fill the rectangle whatever direction is
    // given.
    if (color1 == color2) {
        fillEdges(painter, e.left, e.top, e.right, e.bottom, color1);
        return 1;
    }
    // A negative direction is as unknown as one above 3.
    if (direction < 0 || direction > 3) return 0;

    const bool horizontal = direction == 0 || direction == 1;
    const int extent = horizontal ? rect.width() : rect.height();
    // With a colour table, an extent of 11 gives 2 bands of size 5, and the loop adds a third, cut
    // to 1 pixel by std::min. An extent below 4 gives no bands and returns 0.
    const int bands = colourTableDevice ? extent / 4 : extent;
    if (bands == 0) return 0;
    const int size = extent / bands;
    const Steps d(color1, color2, extent);
    const bool fromColour1 = direction == 0 || direction == 3;

    for (int p = 0, k = 0; p < extent; p += size, ++k) {
        // Reversed directions count down from the full extent: for extent 11 and size 5, q runs
        // 11, 6, 1, so they start at colour 2 and end just short of colour 1.
        const int q = fromColour1 ? p : extent - k * size;
        const ColorRef c = stepColor(color1, d, q);
        if (horizontal)
            fillEdges(painter, e.left + p, e.top, std::min(e.left + p + size, e.right), e.bottom, c);
        else
            fillEdges(painter, e.left, e.top + p, e.right, std::min(e.top + p + size, e.bottom), c);
    }
    return 1;
}

int BlendSquare(QPainter& painter, const QRect& rect, ColorRef color1, ColorRef color2, int depth)
{
    Edges e{};
    if (!paintable(rect, e) || depth < 1) return 0;
    // Rings from opposite sides must not cross, so a width of 5 allows at most 2.
    if (depth > rect.width() / 2) depth = rect.width() / 2;
    if (depth > rect.height() / 2) depth = rect.height() / 2;
    if (color1 == color2) {
        fillEdges(painter, e.left, e.top, e.right, e.bottom, color1);
        return 1;
    }

    const Steps d(color1, color2, std::max(depth, 1)); // no rings at all when the depth fell to 0
    for (int i = 0; i < depth; ++i) {
        const ColorRef c = stepColor(color1, d, i);
        fillEdges(painter, e.left + i, e.top + i, e.right - i, e.top + i + 1, c);
        fillEdges(painter, e.left + i, e.bottom - i - 1, e.right - i, e.bottom - i, c);
    }
    // The left columns sit one pixel left of the rows' ends; designs were laid out with it.
    for (int i = 0; i < depth; ++i) {
        const ColorRef c = stepColor(color1, d, i);
        fillEdges(painter, e.left + i - 1, e.top + i, e.left + i, e.bottom - i, c);
        fillEdges(painter, e.right - i - 1, e.top + i, e.right - i, e.bottom - i, c);
    }
    // Starts one pixel further left to meet the shifted left columns. With left 0 and depth 3 the
    // last column covers x = 1, so the centre has to begin at x = 2 or a strip would stay
    // unpainted.
    fillEdges(painter, e.left + depth - 1, e.top + depth, e.right - depth, e.bottom - depth, color2);
    return 1;
}

} // namespace huefade2
