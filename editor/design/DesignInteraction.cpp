/*
 * Turns mouse positions on the design page into hits, drag rectangles and stored element
 * positions. A press is resolved against the boxes of a DesignLayout, topmost element first.
 * DesignDrag then keeps the pressed element and the grab offset, answers moves with a rectangle in
 * canvas pixels, and on release writes the new place into both the layout and the
 * ProjectDesignData. The calls run Begin, Move, Drop, and Drop ends the drag even when nothing
 * moved. The double-click bands are worked out separately, from the title font, the underline and
 * the subtitle.
 */
#include "editor/design/DesignInteraction.h"

#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"

namespace ov {

namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give a negative
// position.
qint16 to16(qint32 value) { return qint16(qBound<qint32>(-32768, value, 32767)); }

DragRectangle rectangleAt(const DesignCanvas& canvas, TwipsPerPixel tpp, qint32 left, qint32 top, const TwipRect& box,
                          qint32 color)
{
    // The canvas origin and the element's corner are each converted to pixels before the
    // subtraction, so the rectangle is relative to the canvas although left and top are not.
    const qint32 cx = twipsToPixels(canvas.left, tpp.x);
    const qint32 cy = twipsToPixels(canvas.top, tpp.y);
    return DragRectangle{to16(twipsToPixels(left, tpp.x) - cx), to16(twipsToPixels(top, tpp.y) - cy),
                         to16(twipsToPixels(box.width, tpp.x)), to16(twipsToPixels(box.height, tpp.y)), color};
}

} // namespace

TwipRect designElementRect(const DesignLayout& layout, const DesignCanvas& canvas, DesignElement element)
{
    switch (element) {
    case DesignElement::Canvas:
        return TwipRect{canvas.left, canvas.top, canvas.width, canvas.height};
    case DesignElement::Picture1:
    case DesignElement::Picture2:
    case DesignElement::Picture3:
        // Relies on Picture1 to Picture3 being consecutive in the enum and in the order of
        // layout.pictures; Picture3 gives index 2.
        return layout.pictures[std::size_t(int(element) - int(DesignElement::Picture1))].rect;
    case DesignElement::PictureAnim:
        return layout.pictureAnim.rect;
    case DesignElement::Logotype:
        return layout.logotype.rect;
    case DesignElement::TextBox:
        return layout.textBox.rect;
    case DesignElement::RTFbox:
        return layout.rtfBox.rect;
    case DesignElement::None:
        break;
    }
    return TwipRect{};
}

bool isDraggable(DesignElement element)
{
    // BeginDesignDrag accepts the excluded elements too; DropDesignDrag uses this test to leave
    // them where they are.
    return element != DesignElement::Canvas && element != DesignElement::Logotype && element != DesignElement::None;
}

DesignHit designElementAt(const DesignLayout& layout, const DesignCanvas& canvas, qint32 x, qint32 y)
{
    const auto visible = [&](DesignElement e) {
        switch (e) {
        case DesignElement::Picture1:
        case DesignElement::Picture2:
        case DesignElement::Picture3:
            return layout.pictures[std::size_t(int(e) - int(DesignElement::Picture1))].visible;
        case DesignElement::PictureAnim:
            return layout.pictureAnim.visible;
        case DesignElement::Logotype:
            return layout.logotype.visible;
        case DesignElement::TextBox:
            return layout.textBox.visible;
        case DesignElement::RTFbox:
            return layout.rtfBox.visible;
        default:
            return false;
        }
    };
    // Topmost first.
    for (int e = int(DesignElement::RTFbox); e >= int(DesignElement::Picture1); --e) {
        const DesignElement element = DesignElement(e);
        // A hidden element is passed over, so the press reaches whatever lies beneath it.
        if (!visible(element)) continue;
        const TwipRect r = designElementRect(layout, canvas, element);
        if (!r.contains(x, y)) continue;
        DesignHit hit{element, DesignPart::Box, x - r.left, y - r.top};
        if (element == DesignElement::TextBox) {
            // The label boxes are relative to the text box, so they are tested with the hit's
            // offsets, not with x and y. The title comes last and wins if both contain the point.
            if (layout.textBox.labels.text.contains(hit.x, hit.y)) hit.part = DesignPart::TextLabel;
            if (layout.textBox.labels.title.contains(hit.x, hit.y)) hit.part = DesignPart::TitleLabel;
        }
        return hit;
    }
    const TwipRect c{canvas.left, canvas.top, canvas.width, canvas.height};
    if (c.contains(x, y)) return DesignHit{DesignElement::Canvas, DesignPart::Box, x - c.left, y - c.top};
    return DesignHit{};
}

int canvasDoubleClickCommand(qint32 y, qint32 titleFontSize, int twipsPerPixelY, qint16 underlineType,
                             qint16 underlineHeight, const QString& subTitle)
{
    const double p = twipsPerPixelY;
    // Points to pixels at 96 per inch: 24 points give 32 pixels. At 15 twips per pixel the title
    // band then ends at 15 * (32 + 10) = 630.
    const qint32 f = roundHalfEven(double(titleFontSize) * 96.0 / 72.0);
    const double b = roundHalfEven(p * (f + 10));
    double c = b;
    if (y < b) return CmdDesTitle;
    if (underlineType > 0 && y < c + (underlineHeight + 14) * p) {
        // With the band ending at 630, 15 twips per pixel and an underline height of 4, y from 811
        // to 899 means the underline; 630 to 810 falls through to the tests below.
        if (y > c + 12 * p) return CmdDesUnderline;
    }
    if (!subTitle.isEmpty()) {
        const double d = roundHalfEven(c + (underlineHeight + 15) * p);
        // A subtitle adds a second title band. In the same example it ends at 630 + 330 = 960
        // without an underline; with one it starts after d = 915 and ends at 1185.
        if (underlineType <= 0) {
            if (b >= y) return CmdDesBackground;
            c = c + 22 * p;
        } else {
            if (d >= y) return CmdDesBackground;
            c = d + 18 * p;
        }
        if (y < c) return CmdDesTitle;
    }
    return CmdDesBackground;
}

void DesignDrag::reset()
{
    lCanvasMouseDownY = 0;
    iDragGrabOffsetX = 0;
    iDragGrabOffsetY = 0;
    bDesignElementDragged = false;
    lDragRectangleColor = 224 + 224 * 256 + 224 * 65536;
    m_pressed = DesignElement::None;
}

DragRectangle DesignDrag::BeginDesignDrag(const DesignCanvas& canvas, TwipsPerPixel tpp, DesignElement element,
                                          const TwipRect& box, qint32 x, qint32 y)
{
    m_pressed = element;
    // x is relative to the element, so x - offset stays the element's left until the release.
    iDragGrabOffsetX = to16(x - box.left);
    // With element-relative positions the offset can be negative: x = 100 on a box at left 1500
    // gives -1400, and a move to x = 160 then yields a left of 1560.
    iDragGrabOffsetY = to16(y - box.top);
    bDesignElementDragged = false;
    return rectangleAt(canvas, tpp, x - iDragGrabOffsetX, y - iDragGrabOffsetY, box, lDragRectangleColor);
}

std::optional<DragRectangle> DesignDrag::MoveDesignDrag(const DesignCanvas& canvas, TwipsPerPixel tpp,
                                                        const TwipRect& box, qint32 x, qint32 y, int button)
{
    // A rejected move leaves the drag state alone, so a drag already under way can still be
    // dropped.
    if (button != 1 || m_pressed == DesignElement::None) return std::nullopt;
    // Set by the first accepted move, however short; this is what tells a drag from a click.
    bDesignElementDragged = true;
    return rectangleAt(canvas, tpp, x - iDragGrabOffsetX, y - iDragGrabOffsetY, box, lDragRectangleColor);
}

bool DesignDrag::DropDesignDrag(ProjectDesignData& d, bool& projectChanged, const DesignCanvas& canvas,
                                TwipsPerPixel tpp, DesignLayout& layout, qint32 x, qint32 y)
{
    const DesignElement element = m_pressed;
    // A press and release without a move leaves the layout, the project and its changed flag
    // untouched.
    const bool moved = bDesignElementDragged && isDraggable(element);
    if (moved) {
        const qint32 left = x - iDragGrabOffsetX;
        const qint32 top = y - iDragGrabOffsetY;
        const auto place = [&](TwipRect& r, qint16& xField, qint16& yField) {
            // The clamped position, not the raw one, goes to the model, so the layout and the
            // project agree after the drop.
            r.left = MainForm::ClampDesignLeft(canvas, tpp, left, r.width);
            r.top = MainForm::ClampDesignTop(canvas, tpp, top, r.height);
            xField = to16(r.left);
            yField = to16(r.top);
        };
        switch (element) {
        case DesignElement::Picture1:
        case DesignElement::Picture2:
        case DesignElement::Picture3: {
            TwipRect& r = layout.pictures[std::size_t(int(element) - int(DesignElement::Picture1))].rect;
            // The raw position is written first because ClampDesignPictures takes its input from
            // the layout; it then clamps and stores all three pictures, not just the dragged one.
            r.left = left;
            r.top = top;
            MainForm::ClampDesignPictures(d, canvas, tpp, layout.pictures);
            break;
        }
        case DesignElement::PictureAnim:
            place(layout.pictureAnim.rect, d.iDesPicturesAnimPictureXPosTwips, d.iDesPicturesAnimPictureYPosTwips);
            break;
        case DesignElement::TextBox:
            place(layout.textBox.rect, d.iBoxXPosTwips, d.iBoxYPosTwips);
            break;
        case DesignElement::RTFbox:
            place(layout.rtfBox.rect, d.iRTFboxXPosTwips, d.iRTFboxYPosTwips);
            break;
        default:
            break;
        }
        projectChanged = true;
    }
    bDesignElementDragged = false;
    m_pressed = DesignElement::None;
    return moved;
}

} // namespace ov
