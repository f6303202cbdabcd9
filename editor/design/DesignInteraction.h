#pragma once
// The mouse on the design page: which element lies under a point (later elements on top), the
// drag that moves an element (a rectangle shows where it will land; the release moves it, keeps
// it inside the canvas and stores its position), and the band of the canvas a double click
// falls in. Points are twips of the tab control unless a name says otherwise.

#include "editor/design/DesignLayout.h"

#include <QtGlobal>

#include <optional>

namespace ov {

// The elements in stacking order, lowest first.
enum class DesignElement { Canvas, Picture1, Picture2, Picture3, PictureAnim, Logotype, TextBox, RTFbox, None };
// Where on the text box a press landed (its labels pass their presses on to the box).
enum class DesignPart { Box, TitleLabel, TextLabel };

struct DesignHit {
    DesignElement element = DesignElement::None;
    DesignPart part = DesignPart::Box;
    // The point relative to the element's box (the canvas's for the canvas), twips.
    qint32 x = 0;
    qint32 y = 0;
};

// The element under (x, y); Canvas on the bare canvas, None beside it.
DesignHit designElementAt(const DesignLayout& layout, const DesignCanvas& canvas, qint32 x, qint32 y);
// The element's current box in the scene; the canvas for Canvas.
TwipRect designElementRect(const DesignLayout& layout, const DesignCanvas& canvas, DesignElement element);
// Can it be dragged (pictures, the switchable pictures, the text box, the RTF box)?
bool isDraggable(DesignElement element);

// The canvas's drag rectangle, in pixels of the canvas.
struct DragRectangle {
    qint16 left = 0;
    qint16 top = 0;
    qint16 width = 0;
    qint16 height = 0;
    qint32 color = 0;
    bool operator==(const DragRectangle&) const = default;
};

// Command ids of the design dialogs a double click opens.
inline constexpr int CmdDesBackground = 125;
inline constexpr int CmdDesTitle = 126;
inline constexpr int CmdDesUnderline = 127;
inline constexpr int CmdDesTextBox = 128;
inline constexpr int CmdDesRTFbox = 129;
inline constexpr int CmdDesPictures = 130;
inline constexpr int CmdDesPicturesAnim = 131;
inline constexpr int CmdDesLogotype = 132;
inline constexpr int CmdDesPercentGauge = 133;
inline constexpr int CmdDesSound = 134;
inline constexpr int CmdDesWindow = 159;

// The title, underline or background command for a double click at y (twips from the canvas's
// top) with a title font of `titleFontSize` points.
int canvasDoubleClickCommand(qint32 y, qint32 titleFontSize, int twipsPerPixelY, qint16 underlineType,
                             qint16 underlineHeight, const QString& subTitle);

// The drag state of the design page: idle, pressed, dragging, released.
class DesignDrag {
public:
    // The reset's values: nothing pressed, rectangle colour RGB(224,224,224).
    void reset();

    qint32 lCanvasMouseDownY = 0;
    qint16 iDragGrabOffsetX = 0;
    qint16 iDragGrabOffsetY = 0;
    bool bDesignElementDragged = false;
    qint32 lDragRectangleColor = 224 + 224 * 256 + 224 * 65536;

    // Mouse-down on the canvas itself: y in twips from its top.
    void canvasMouseDown(qint32 y) { lCanvasMouseDownY = y; }
    // Mouse-down on an element: the rectangle at the element's place. The mouse's x and y may be
    // relative to the element or to the tab, as long as move and release use the same frame.
    DragRectangle BeginDesignDrag(const DesignCanvas& canvas, TwipsPerPixel tpp, DesignElement element,
                                  const TwipRect& box, qint32 x, qint32 y);
    // A move with `button` (1 left, 2 right, 4 middle): the rectangle where the element would land,
    // nothing unless the left button alone is down.
    std::optional<DragRectangle> MoveDesignDrag(const DesignCanvas& canvas, TwipsPerPixel tpp, const TwipRect& box,
                                                qint32 x, qint32 y, int button);
    // The release: when it was dragged, the element moves there,
    // is kept inside the canvas, its position is stored and projectChanged set; the scene
    // follows. True when it moved (the rectangle is then to be removed).
    bool DropDesignDrag(ProjectDesignData& d, bool& projectChanged, const DesignCanvas& canvas, TwipsPerPixel tpp,
                        DesignLayout& layout, qint32 x, qint32 y);

    // The element pressed, None when idle.
    DesignElement pressed() const { return m_pressed; }

private:
    DesignElement m_pressed = DesignElement::None;
};

} // namespace ov
