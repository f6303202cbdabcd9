/*
 * Computes where each element of the design page goes and how the canvas looks, from the project's
 * values and the probed picture files. RedrawDesignView runs the Draw functions in a fixed order
 * and collects their results in one DesignLayout. The functions paint nothing, but several write
 * back into the project: clamped positions, natural picture sizes, stretch flags and cleared file
 * names. A redraw can therefore change the model it reads. The clamping functions are shared with
 * the drop of a drag, so both paths keep elements inside the same capped canvas.
 */
#include "editor/design/DesignLayout.h"

#include "editor/project/ProjectDesignData.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace ov {

// An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The
// rounded value must fit in 32 bits, since the final cast does not check it; designNumber tests
// the range first.
qint32 roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
    return qint32(rounded);
}

namespace {

qint32 half(qint32 twips) { return roundHalfEven(double(twips) / 2.0); }

// Limits a position to what the model's 16-bit fields may hold, with the same upper limit as
// cappedDesignCanvas.
qint16 stored(qint32 twips) { return qint16(qBound<qint32>(-32768, twips, MaxDesignTwips)); }

// Matches in any letter case and anywhere in the name. DrawDesLogotype takes the size from the
// model for such a file, not from the probe.
bool isMetafileName(const QString& file) { return file.toLower().contains(QStringLiteral(".wmf")); }

} // namespace

DesignCanvas cappedDesignCanvas(const DesignCanvas& canvas)
{
    DesignCanvas c = canvas;
    // The origin is capped before the size because the size limits depend on it. Left plus width
    // and top plus height then never exceed MaxDesignTwips, and the upper bounds passed to qBound
    // cannot become negative.
    c.left = qBound<qint32>(0, c.left, MaxDesignTwips);
    c.top = qBound<qint32>(0, c.top, MaxDesignTwips);
    c.width = qBound<qint32>(0, c.width, MaxDesignTwips - c.left);
    c.height = qBound<qint32>(0, c.height, MaxDesignTwips - c.top);
    return c;
}

std::optional<MessageText> pictureErrorMessage(int n)
{
    if (n == ErrBadPicture) {
        return MessageText{QStringLiteral("The file you selected is not a valid picture format!"),
                           QStringLiteral("Bad picture")};
    }
    if (n == ErrTypeMismatch) {
        return MessageText{QStringLiteral("Internal Error #13 - Type mismatch error occured in Design screen!"),
                           QStringLiteral("Design Screen Error")};
    }
    // Other codes have no message, so the caller has to handle an empty result.
    return std::nullopt;
}

MessageText logotypeTooBigMessage()
{
    return MessageText{
        QStringLiteral("The width and/or height of the logotype is too big. Select a smaller logotype picture."),
        QStringLiteral("Can not add logotype")};
}

std::optional<qint32> designNumber(const QString& text)
{
    bool ok = false;
    // The C locale makes the point the decimal sign whatever the system settings: "12.5" is read
    // and rounds to 12. Empty or non-numeric text gives no value.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    // The two limits differ on purpose of the rounding: exactly half below the minimum still
    // rounds to the even minimum, while half above the maximum would round up out of range, hence
    // >= there.
    if (value < double(std::numeric_limits<qint32>::min()) - 0.5 ||
        value >= double(std::numeric_limits<qint32>::max()) + 0.5) {
        return std::nullopt;
    }
    return roundHalfEven(value);
}

namespace MainForm {

qint32 ClampDesignLeft(const DesignCanvas& canvas, TwipsPerPixel tpp, qint32 left, qint32 width)
{
    const DesignCanvas c = cappedDesignCanvas(canvas);
    const qint64 r = c.left > left ? c.left : left;
    // The last pixel column of the canvas stays free. The sums use 64 bits so that a far-off
    // position cannot overflow them.
    const qint64 lastRight = qint64(c.left) + c.width - tpp.x;
    if (lastRight >= r + width) return qint32(r);
    // Pushes the element back from the right edge: on a canvas at 0 with width 9000 and 15 twips
    // per pixel, a 3000 wide box at 7000 moves to 8985 - 3000 = 5985. An element wider than the
    // canvas ends up left of it, which callers have to allow for.
    return qint32(lastRight - width);
}

qint32 ClampDesignTop(const DesignCanvas& canvas, TwipsPerPixel tpp, qint32 top, qint32 height)
{
    const DesignCanvas c = cappedDesignCanvas(canvas);
    // Unlike the left edge, an element at or above the canvas top is placed one pixel below it:
    // with a top of 0 and 15 twips per pixel, 0 becomes 15.
    const qint64 r = c.top >= top ? qint64(c.top) + tpp.y : top;
    const qint64 lastBottom = qint64(c.top) + c.height - tpp.y;
    if (lastBottom >= r + height) return qint32(r);
    return qint32(lastBottom - height);
}

// Takes the positions from the boxes, not from the model, and stores all three results, hidden
// pictures included. The boxes need their final sizes before the call, because the right and
// bottom limits depend on them.
void ClampDesignPictures(ProjectDesignData& d, const DesignCanvas& canvas, TwipsPerPixel tpp,
                         std::array<PictureBoxLayout, 3>& pictures)
{
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        TwipRect& r = pictures[i].rect;
        r.left = ClampDesignLeft(canvas, tpp, r.left, r.width);
        r.top = ClampDesignTop(canvas, tpp, r.top, r.height);
        d.aPictureXPosTwips[i] = stored(r.left);
        d.aPictureYPosTwips[i] = stored(r.top);
    }
}

CanvasLook DrawDesBackground(ProjectDesignData& d, const DesignLayoutInput& in, std::vector<int>& errors)
{
    CanvasLook look;
    if (d.iDesBackgroundType == 1) {
        look.showBackgroundPicture = false;
    } else {
        look.showBackgroundPicture = true;
        switch (in.background.state) {
        case PictureLoad::Loaded:
            look.pictureFile = d.sDesBackgroundPictureFilename;
            break;
        case PictureLoad::NotAPicture:
            // Refused: the name goes and the canvas stays hidden until a draw succeeds.
            errors.push_back(ErrBadPicture);
            d.sDesBackgroundPictureFilename.clear();
            look.visible = false;
            break;
        case PictureLoad::Missing: // kept for when the file is back; shown as no picture
        case PictureLoad::Empty:
            break;
        }
    }
    look.startColor = d.lBackColor1;
    // Without a blend both colours are the same. Otherwise the model counts directions from 1 and
    // the look from 0, so a stored 1 becomes 0.
    if (d.iBlendDirection <= 0) {
        look.endColor = d.lBackColor1;
        look.direction = 1;
    } else {
        look.endColor = d.lBackColor2;
        if (d.sBlendDepth.isEmpty()) {
            look.blendDepth = 100;
        } else if (const std::optional<qint32> depth = designNumber(d.sBlendDepth)) {
            look.blendDepth = *depth;
        } else {
            // The picture stays; the blend is drawn at the default depth.
            errors.push_back(ErrTypeMismatch);
            look.blendDepth = 100;
        }
        look.direction = qint16(d.iBlendDirection - 1);
    }
    look.underlineType = d.iUnderlineType;
    look.underlineColor1 = d.lUnderlineColor1;
    look.underlineColor2 = d.lUnderlineColor2;
    look.underlineHeight = d.iUnderlineHeight;
    look.underlineTextOnly = d.iUnderlineTextOnly != 0;
    return look;
}

void DrawDesTitle(const ProjectDesignData& d, CanvasLook& look)
{
    look.caption = d.sTitleText;
    look.textColor = d.lTitleForeColor;
    // The model counts alignments from 1, the look from 0.
    look.textAlignmentH = qint16(d.iTitleAlignment - 1);
    look.textShadow = d.bTitleShadow;
    look.fontName = d.sTitleFontName;
    look.fontSize = d.iTitleFontSize;
    look.fontBold = d.bTitleFontBold;
    look.fontItalic = d.bTitleFontItalic;
    // Text that is no number falls back to 0 without an error, whereas a bad blend depth is
    // reported.
    look.textCharSpace = designNumber(d.sTitleCharInterSpace).value_or(0);
    look.subTitle = d.sSubTitleText;
}

std::array<PictureBoxLayout, 3> DrawDesPictures(ProjectDesignData& d, const DesignLayoutInput& in,
                                                std::vector<int>& errors)
{
    const TwipsPerPixel tpp = in.tpp;
    std::array<PictureBoxLayout, 3> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        PictureBoxLayout& box = boxes[i];
        const PictureProbe& probe = in.pictures[i];
        box.file = d.aPictureFilename[i];
        box.stretched = d.aStretchPicture[i];
        box.visible = !box.file.isEmpty();
        // A failing picture is its grey box at the model's size; its name stays.
        box.failed = box.visible && probe.state != PictureLoad::Loaded;
        if (box.failed && probe.state == PictureLoad::NotAPicture) errors.push_back(ErrBadPicture);
        // Only a loaded, unstretched picture takes its natural size, which is also stored in the
        // model. If the file later fails to load, the branch below still has that last pixel size
        // for the grey box.
        if (box.visible && !box.stretched && !box.failed) {
            box.rect.width = pixelsToTwips(probe.widthPx, tpp.x);
            box.rect.height = pixelsToTwips(probe.heightPx, tpp.y);
            d.aPictureWidth[i] = qint16(qBound<qint32>(0, probe.widthPx, 32767));
            d.aPictureHeight[i] = qint16(qBound<qint32>(0, probe.heightPx, 32767));
        } else {
            box.rect.width = pixelsToTwips(d.aPictureWidth[i], tpp.x);
            box.rect.height = pixelsToTwips(d.aPictureHeight[i], tpp.y);
        }
        box.rect.left = d.aPictureXPosTwips[i];
        box.rect.top = d.aPictureYPosTwips[i];
    }
    // A picture as large as the canvas is cut to it and stretched; the model keeps the full size.
    const DesignCanvas canvas = cappedDesignCanvas(in.canvas);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        PictureBoxLayout& box = boxes[i];
        // On a 9000 twip wide canvas an 800 pixel picture at 15 twips per pixel is 12000 wide and
        // is cut to 8970. The stretch flag is kept in the model, so the next redraw starts from
        // the stored size and cuts it again.
        if (box.rect.width >= canvas.width) {
            d.aStretchPicture[i] = true;
            box.stretched = true;
            box.rect.width = canvas.width - 30;
        }
        if (box.rect.height >= canvas.height) {
            d.aStretchPicture[i] = true;
            box.stretched = true;
            box.rect.height = canvas.height - 30;
        }
    }
    // Runs after the cut, so a picture as large as the canvas is clamped with its reduced size and
    // not pushed past the left or top edge by its full one.
    ClampDesignPictures(d, in.canvas, tpp, boxes);
    return boxes;
}

// The project is const here: the stored position is used as it stands and clamped only when the
// element is dropped after a drag.
BoxLayout DrawDesPicturesAnim(const ProjectDesignData& d, TwipsPerPixel tpp)
{
    BoxLayout box;
    box.rect = TwipRect{d.iDesPicturesAnimPictureXPosTwips, d.iDesPicturesAnimPictureYPosTwips,
                        pixelsToTwips(d.iDesPicturesAnimPictureWidth, tpp.x),
                        pixelsToTwips(d.iDesPicturesAnimPictureHeight, tpp.y)};
    box.visible = d.iNrAnimPictures > 0;
    return box;
}

qint32 metafileLogotypeBackColor(const ProjectDesignData& d)
{
    if (d.iDesBackgroundType == 2) return d.lBackColor1;
    // Black is replaced by a dark grey of 31, 31, 31, as DrawDesLogotype does for a metafile.
    return d.lBackColor2 == 0 ? qint32(31 + 31 * 256 + 31 * 65536) : d.lBackColor2;
}

LogotypeLayout DrawDesLogotype(ProjectDesignData& d, const DesignLayoutInput& in, const CanvasLook& look,
                               std::vector<int>& errors, bool& tooBig)
{
    tooBig = false;
    LogotypeLayout box;
    box.file = d.sLogotypeFilename;
    if (box.file.isEmpty()) return box;

    const TwipsPerPixel tpp = in.tpp;
    box.metafile = isMetafileName(box.file);
    // Set before the load state is examined, so a metafile that is missing still returns with its
    // size and back colour, though hidden.
    if (box.metafile) {
        box.rect.width = pixelsToTwips(d.iLogotypeWMFWidth, tpp.x);
        box.rect.height = pixelsToTwips(d.iLogotypeWMFHeight, tpp.y);
        box.backColor = look.endColor == 0 ? qint32(31 + 31 * 256 + 31 * 65536) : look.endColor;
        if (d.iDesBackgroundType == 2) box.backColor = look.startColor;
    }
    switch (in.logotype.state) {
    case PictureLoad::Loaded:
        break;
    case PictureLoad::NotAPicture:
        errors.push_back(ErrBadPicture);
        d.sLogotypeFilename.clear();
        box.file.clear();
        return box;
    case PictureLoad::Missing: // hidden until the file is back; the name stays
    case PictureLoad::Empty:
        return box;
    }
    if (!box.metafile) {
        box.rect.width = pixelsToTwips(in.logotype.widthPx, tpp.x);
        box.rect.height = pixelsToTwips(in.logotype.heightPx, tpp.y);
    }
    const DesignCanvas canvas = cappedDesignCanvas(in.canvas);
    // Alignment 1 keeps 380 twips from the left; other values keep the same distance from the
    // tab's right edge. A 3000 wide logotype on a 9600 wide tab starts at 6220.
    box.rect.left = d.iLogotypeAlignment == 1 ? 380 : in.tabWidth - box.rect.width - 380;
    box.rect.top = canvas.height - box.rect.height - 200;
    // A logotype too large for its margins gives negative values here; it starts at the edge
    // instead.
    if (box.rect.left < 0) box.rect.left = 0;
    if (box.rect.top < 0) box.rect.top = 0;
    box.visible = true;

    if (box.rect.width >= canvas.width || box.rect.height >= canvas.height) {
        // Kept hidden: a smaller window must not delete the author's logotype. Refused only when
        // the author has just chosen it.
        box.visible = false;
        // Without the refuse flag only the visibility changes: name and size survive, and a redraw
        // on a larger canvas can show the logotype again.
        if (in.refuseTooBigLogotype) {
            tooBig = true;
            d.sLogotypeFilename.clear();
            box.file.clear();
            box.rect.width = 10;
            box.rect.height = 10;
        }
    }
    return box;
}

namespace {

// The text box's and the RTF box's rule: inside the canvas and never left of it, also when
// wider; the position goes back into the model.
void keepInsideAndStore(const DesignLayoutInput& in, TwipRect& r, qint16& xField, qint16& yField)
{
    r.left = ClampDesignLeft(in.canvas, in.tpp, r.left, r.width);
    const DesignCanvas canvas = cappedDesignCanvas(in.canvas);
    // Needed after the clamp: a box of 10000 on a canvas of 9000 at left 0 comes back as -1015
    // with 15 twips per pixel and is reset to 0, so its beginning stays visible.
    if (canvas.left > r.left) r.left = canvas.left;
    r.top = ClampDesignTop(in.canvas, in.tpp, r.top, r.height);
    xField = stored(r.left);
    yField = stored(r.top);
}

} // namespace

TextBoxLabels textBoxLabels(qint32 boxWidth, qint32 boxHeight, qint32 titleLabelHeight)
{
    TextBoxLabels labels;
    labels.title = TwipRect{0, 30, boxWidth, titleLabelHeight};
    labels.text.left = 60;
    labels.text.width = boxWidth - 120;
    // The text starts 210 twips below the title label: a label height of 300 gives a top of 540,
    // which leaves 1430 for the text in a box 2000 high. A box too low for both gets a text height
    // of 0, not a negative one.
    labels.text.top = labels.title.height + labels.title.top + 210;
    labels.text.height = qMax(0, boxHeight - labels.text.top - 30);
    return labels;
}

TextBoxLayout DrawDesTextBox(ProjectDesignData& d, const DesignLayoutInput& in)
{
    const TwipsPerPixel tpp = in.tpp;
    const DesignCanvas canvas = cappedDesignCanvas(in.canvas);
    TextBoxLayout box;
    TwipRect& r = box.rect;
    r.width = pixelsToTwips(d.iBoxWidth, tpp.x);
    // The box is 15 twips lower than its stored pixel height: 100 pixels at 15 twips give 1485. A
    // height of 0 stays 0.
    r.height = qMax(0, pixelsToTwips(d.iBoxHeight, tpp.y) - 15);
    r.left = d.iBoxXPosTwips;
    r.top = d.iBoxYPosTwips;
    if (d.bBoxCenter) {
        // Centres by halves: a 4000 wide box on a 9000 wide canvas starts at 4500 - 2000 = 2500. A
        // box as wide as the canvas or wider starts at 0.
        const qint32 c = half(canvas.width);
        const qint32 b = half(r.width);
        r.left = b < c ? c - b : 0;
    }
    // Replaces the stored top with the end of the title section, converted from pixels. The
    // product is formed in 64 bits and capped before it is narrowed.
    if (d.bBoxPlaceBelowTitle)
        r.top = qint32(qBound<qint64>(0, qint64(tpp.y) * in.titleSectionEndY, qint64(MaxDesignTwips)));
    box.visible = d.bShowTextBox;
    // Also stores a centred or below-title position, so the earlier free position is gone from the
    // model after the redraw.
    keepInsideAndStore(in, r, d.iBoxXPosTwips, d.iBoxYPosTwips);
    box.labels = textBoxLabels(r.width, r.height, in.titleLabelHeight);
    return box;
}

RTFboxLayout DrawDesRTFbox(ProjectDesignData& d, const DesignLayoutInput& in)
{
    RTFboxLayout box;
    TwipRect& r = box.rect;
    r = TwipRect{d.iRTFboxXPosTwips, d.iRTFboxYPosTwips, pixelsToTwips(d.iRTFboxWidth, in.tpp.x),
                 pixelsToTwips(d.iRTFboxHeight, in.tpp.y)};
    box.visible = d.bShowRTFbox;
    keepInsideAndStore(in, r, d.iRTFboxXPosTwips, d.iRTFboxYPosTwips);
    // The label is inset 360 twips from the left and 30 from the top and reaches the box's right
    // and bottom edges; a smaller box gives it a size of 0.
    box.label = TwipRect{360, 30, qMax(0, r.width - 360), qMax(0, r.height - 30)};
    return box;
}

DesignLayout RedrawDesignView(ProjectDesignData& d, const DesignLayoutInput& in)
{
    DesignLayout layout;
    // The background comes first: it creates the look that DrawDesTitle fills in further and whose
    // colours DrawDesLogotype reads. The errors keep the drawing order, background before pictures
    // before logotype.
    layout.canvasLook = DrawDesBackground(d, in, layout.errors);
    DrawDesTitle(d, layout.canvasLook);
    layout.pictures = DrawDesPictures(d, in, layout.errors);
    layout.pictureAnim = DrawDesPicturesAnim(d, in.tpp);
    layout.logotype = DrawDesLogotype(d, in, layout.canvasLook, layout.errors, layout.logotypeTooBig);
    layout.textBox = DrawDesTextBox(d, in);
    layout.rtfBox = DrawDesRTFbox(d, in);
    return layout;
}

} // namespace MainForm

} // namespace ov
