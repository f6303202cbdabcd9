#pragma once
// The design page as a function of the model: the canvas's look, every element box's rectangle
// (twips of the tab control, the design frame) and visibility, and the corrections the page
// writes back into the model (clamped positions, natural picture sizes, stretch flags, refused
// file names). Write-backs never set bProjectChanged.
//
// The picture files are read by the window; the layout gets what reading them gave
// (PictureProbe), so every rule here runs without a display.

#include "editor/builder/DesignGeometry.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace ov {

struct ProjectDesignData;

struct TwipRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 right() const { return left + width; }
    qint32 bottom() const { return top + height; }
    bool contains(qint32 x, qint32 y) const { return x >= left && x < right() && y >= top && y < bottom(); }
    bool operator==(const TwipRect&) const = default;
};

// Positions are stored in 16 bits: no edge of the canvas reaches past this.
inline constexpr qint32 MaxDesignTwips = 32767;
// The canvas with its right and bottom edges capped at MaxDesignTwips and no negative value.
DesignCanvas cappedDesignCanvas(const DesignCanvas& canvas);

// What reading a picture file gave.
enum class PictureLoad {
    Empty,       // no file name
    Loaded,      // read; natural size in pixels below
    Missing,     // the file cannot be found or opened (an unmounted drive): the name is kept
    NotAPicture, // not BMP, JPEG or WMF, or damaged: error 481
};
struct PictureProbe {
    PictureLoad state = PictureLoad::Empty;
    qint32 widthPx = 0;
    qint32 heightPx = 0;
};

// Error numbers the design page reports (ShowErrorBoxIfPictureError).
inline constexpr int ErrBadPicture = 481;
inline constexpr int ErrTypeMismatch = 13;
struct MessageText {
    QString text;
    QString title;
};
// The box for error n: 481 and 13 have one, every other number none.
std::optional<MessageText> pictureErrorMessage(int n);
// The box of a logotype refused for its size.
MessageText logotypeTooBigMessage();

// The canvas's properties (ZuzidOrave), as DrawDesBackground and DrawDesTitle set them.
struct CanvasLook {
    bool visible = true;
    bool showBackgroundPicture = false;
    QString pictureFile; // "" or a file that was read (a missing one shows the start colour)
    qint32 startColor = 0;
    qint32 endColor = 0;
    qint16 direction = 0;
    qint32 blendDepth = 100;
    qint16 underlineType = 0;
    qint32 underlineColor1 = 0;
    qint32 underlineColor2 = 0;
    qint16 underlineHeight = 3;
    bool underlineTextOnly = true;
    QString caption;
    qint32 textColor = 0;
    qint16 textAlignmentH = 0;
    bool textShadow = false;
    QString fontName;
    qint16 fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    qint32 textCharSpace = 0;
    QString subTitle;
};

struct BoxLayout {
    TwipRect rect;
    bool visible = false;
};
struct PictureBoxLayout : BoxLayout {
    QString file;
    bool stretched = false; // the picture fills the box (DesImage), else it is at its own size
    bool failed = false;    // could not be read: an empty grey box
};
struct LogotypeLayout : BoxLayout {
    QString file;
    bool metafile = false; // sized by the model's WMF width and height, filled with backColor
    qint32 backColor = 0;
};
// The two labels of the text box, relative to the box.
struct TextBoxLabels {
    TwipRect title;
    TwipRect text;
};
struct TextBoxLayout : BoxLayout {
    TextBoxLabels labels;
};
struct RTFboxLayout : BoxLayout {
    TwipRect label; // relative to the box
};

// Everything the page needs besides the model.
struct DesignLayoutInput {
    DesignCanvas canvas;
    TwipsPerPixel tpp;
    qint32 tabWidth = 0;         // AppMainTab's width (the logotype's right alignment)
    qint32 titleSectionEndY = 0; // canvas pixels, from the canvas's last painting
    qint32 titleLabelHeight = 0; // twips the box title needs in its font
    PictureProbe background;
    std::array<PictureProbe, 3> pictures;
    PictureProbe logotype;
    bool refuseTooBigLogotype = false; // only after the logotype dialog's OK
};

// The whole page; also the scene that hit-testing and dragging work on.
struct DesignLayout {
    CanvasLook canvasLook;
    std::array<PictureBoxLayout, 3> pictures;
    BoxLayout pictureAnim;
    LogotypeLayout logotype;
    TextBoxLayout textBox;
    RTFboxLayout rtfBox;
    std::vector<int> errors;     // error boxes to show, in order
    bool logotypeTooBig = false; // show logotypeTooBigMessage()
};

// To the nearest whole number, a half to the even neighbour (whatever the rounding mode).
qint32 roundHalfEven(double value);

// A number as the design fields hold it in text ("12", " 7 ", "2.5"): rounded half to even;
// nothing when it is not a number or does not fit 32 bits.
std::optional<qint32> designNumber(const QString& text);

namespace MainForm {

// A left edge kept inside the canvas: at the canvas's left edge or right of it, and a box of
// `width` ending one pixel before the canvas's right edge (it may then start left of the canvas
// when it is wider).
qint32 ClampDesignLeft(const DesignCanvas& canvas, TwipsPerPixel tpp, qint32 left, qint32 width);
// A top edge kept inside: a box at or above the canvas's top goes one pixel below it.
qint32 ClampDesignTop(const DesignCanvas& canvas, TwipsPerPixel tpp, qint32 top, qint32 height);
// Keeps the three picture boxes inside and stores their positions.
void ClampDesignPictures(ProjectDesignData& d, const DesignCanvas& canvas, TwipsPerPixel tpp,
                         std::array<PictureBoxLayout, 3>& pictures);

// The draw procedures, one element each; each writes its corrections into d. The background's
// error (13 for a depth that is not a number, 481 for a file that is not a picture) comes back
// through `errors`.
CanvasLook DrawDesBackground(ProjectDesignData& d, const DesignLayoutInput& in, std::vector<int>& errors);
void DrawDesTitle(const ProjectDesignData& d, CanvasLook& look);
std::array<PictureBoxLayout, 3> DrawDesPictures(ProjectDesignData& d, const DesignLayoutInput& in,
                                                std::vector<int>& errors);
BoxLayout DrawDesPicturesAnim(const ProjectDesignData& d, TwipsPerPixel tpp);
// `tooBig` is set when a logotype was refused for its size (refuseTooBigLogotype).
LogotypeLayout DrawDesLogotype(ProjectDesignData& d, const DesignLayoutInput& in, const CanvasLook& look,
                               std::vector<int>& errors, bool& tooBig);
TextBoxLayout DrawDesTextBox(ProjectDesignData& d, const DesignLayoutInput& in);
RTFboxLayout DrawDesRTFbox(ProjectDesignData& d, const DesignLayoutInput& in);
// The labels of a text box of the given size: the title at (0, 30) as wide as the box, the text
// below it, 60 tw in from each side.
TextBoxLabels textBoxLabels(qint32 boxWidth, qint32 boxHeight, qint32 titleLabelHeight);

// All of them, in RedrawDesignView's order.
DesignLayout RedrawDesignView(ProjectDesignData& d, const DesignLayoutInput& in);

// The logotype box's colour behind a metafile: colour 2 (RGB(31,31,31) for black), or colour 1
// on a picture background.
qint32 metafileLogotypeBackColor(const ProjectDesignData& d);

} // namespace MainForm

} // namespace ov
