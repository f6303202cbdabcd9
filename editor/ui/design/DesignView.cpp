/*
 * Draws the setup screen's design on a page of the editor and turns mouse actions on it into drags
 * and commands. Each draw method gathers the project data, canvas size and loaded pictures, has
 * MainForm work out a layout in twips, keeps it in m_layout and sets up the widgets from it in
 * pixels. Mouse handling looks up elements in that same m_layout, so it must match what is on
 * screen. PlaceDesignBackground has to run before the draws, because they read the canvas size it
 * sets, and the background is drawn before the objects on it.
 */
#include "editor/ui/design/DesignView.h"

#include "ui_DesignView.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/PictureReader.h"

#include "controls/huefade2/ZuzidOrave.h"
#include "platform/Display.h"
#include "platform/Messages.h"
#include "setup-engine/screen/ScreenDesign.h"
#include "setup-engine/screen/ScreenPicture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace ov::ui {

namespace {

// Windows keeps red in the low byte, then green, then blue. So 255 is pure red and 65280, which is
// 255 * 256, is pure green.
QColor windowsColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void fill(QWidget* w, qint32 color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, windowsColor(color));
    w->setPalette(p);
    // Without this a plain child widget leaves its background to the parent, and the palette
    // colour would not show.
    w->setAutoFillBackground(true);
}

void textColor(QLabel* label, qint32 color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, windowsColor(color));
    label->setPalette(p);
}

QFont makeFont(const QString& name, int points, bool bold, bool italic)
{
    QFont f(name);
    // Qt rejects point sizes of zero or less, so a missing size in the project becomes 1.
    f.setPointSize(qMax(1, points));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Equal parts of red, green and blue, so the byte order does not matter here: the sum is 14737632,
// or 0xE0E0E0.
constexpr qint32 BoxGrey = 224 + 224 * 256 + 224 * 65536;
// Far below any canvas: where unused boxes wait.
constexpr qint32 ParkingTop = 20000;

// The mouse buttons as the design page's mouse handlers take them: 1 left, 2 right, 4 middle.
int buttonMask(Qt::MouseButtons buttons)
{
    // The values add up when several buttons are held: left and middle together give 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// The marks of the RTF box and of the switchable pictures' box: a page of text, a framed picture.
QPixmap rtfMark()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 13, 17);
    p.setPen(QColor(0, 0, 160));
    // Four text lines, at y = 5, 8, 11 and 14, inside the page drawn from 1 to 18.
    for (int y = 5; y <= 14; y += 3)
        p.drawLine(6, y, 13, y);
    return pixmap;
}

QPixmap pictureMark()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(160, 208, 255));
    p.drawRect(1, 3, 17, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({QPoint(2, 16), QPoint(8, 8), QPoint(12, 12), QPoint(14, 10), QPoint(18, 16)}));
    p.setBrush(QColor(255, 208, 0));
    p.drawEllipse(QPoint(14, 6), 2, 2);
    return pixmap;
}

// Ties the wait cursor to a scope. Qt stacks override cursors, so each one set must be restored
// exactly once, on every way out of the function.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore twice and take away a cursor that someone else had set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

DesignView::DesignView(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::DesignView>())
{
    m_ui->setupUi(this);
    m_tpp = screenTwipsPerPixel();
    colorblendBackground = m_ui->colorblendBackground;
    DesPicture = {m_ui->DesPicture0, m_ui->DesPicture1, m_ui->DesPicture2};
    DesImage = {m_ui->DesImage0, m_ui->DesImage1, m_ui->DesImage2};
    DesPictureAnim = m_ui->DesPictureAnim;
    DesLogotype = m_ui->DesLogotype;
    DesTextBoxPic = m_ui->DesTextBoxPic;
    LabelTitle_DesTextBoxPic = m_ui->LabelTitle_DesTextBoxPic;
    LabelText_DesTextBoxPic = m_ui->LabelText_DesTextBoxPic;
    DesRTFboxPic = m_ui->DesRTFboxPic;
    Label_DesRTFboxPic = m_ui->Label_DesRTFboxPic;

    // The page decides what the mouse is on; the boxes only show.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The outer label shows a picture at its own size, while the inner one scales it to the box;
    // showPictures picks one of them for each picture.
    for (std::size_t i = 0; i < 3; ++i) {
        fill(DesPicture[i], BoxGrey);
        DesImage[i]->setScaledContents(true);
    }
    fill(DesPictureAnim, BoxGrey);
    LabelText_DesTextBoxPic->setWordWrap(true);
    LabelText_DesTextBoxPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelTitle_DesTextBoxPic->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label_DesRTFboxPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DesLogotype->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_ui->PicDesRTF->setPixmap(rtfMark());
    m_ui->PicDesPix->setPixmap(pictureMark());
    // No box has a layout yet, so all stay hidden until a draw method places them.
    HideDesignElements();
}

DesignView::~DesignView() = default;

// Converts each value by the scale of its own axis, since the twips per pixel may differ between x
// and y.
QRect DesignView::pixels(const TwipRect& r) const
{
    return QRect(twipsToPixels(r.left, m_tpp.x), twipsToPixels(r.top, m_tpp.y), twipsToPixels(r.width, m_tpp.x),
                 twipsToPixels(r.height, m_tpp.y));
}

QPoint DesignView::twips(QPointF p) const
{
    // Mouse positions can be fractional, so rounding comes after the scaling: 100.5 pixels at 15
    // twips give 1507.5, which becomes 1508.
    return QPoint(int(std::lround(p.x() * m_tpp.x)), int(std::lround(p.y() * m_tpp.y)));
}

// Keeps the converted pixmap until the image or the transparent colour number changes; a negative
// number means no transparency. QImage changes its cache key when its content changes, so the key
// can stand for the picture. The returned reference is to the member itself, so a later call may
// change what it refers to.
const QPixmap& DesignView::ShownPicture::of(const QImage& image, int transparentColorNr)
{
    if (image.cacheKey() != m_image || transparentColorNr != m_transparentColorNr || m_pixmap.isNull()) {
        m_pixmap = QPixmap::fromImage(
            transparentColorNr < 0
                ? image
                : ovscreen::withTransparentColor(image, ovscreen::transparentColor(transparentColorNr)));
        m_image = image.cacheKey();
        m_transparentColorNr = transparentColorNr;
    }
    return m_pixmap;
}

// isHidden() is the widget's own flag and does not depend on the page being visible. isVisible()
// would be false for every box while another tab is shown, and the comparison would go wrong.
void DesignView::placeBox(QWidget* box, const TwipRect& rect, bool visible)
{
    // A box already there as asked is left alone: moving it repaints what lies under it.
    if (box->geometry() == pixels(rect) && box->isHidden() != visible) return;
    // Hidden first, so that the box is not seen moving and changing its size in two steps.
    box->hide();
    box->setGeometry(pixels(rect));
    box->setVisible(visible);
}

void DesignView::PlaceDesignBackground()
{
    qint32 extra = 0;
    try {
        extra = designCanvasExtraWidth(KORB2000::IsWindowsVista() != 0, KORB2000::IsWindowsXP() != 0,
                                       orvane::platform::captionHeight());
    } catch (const BindingError&) {
        // When the system version can't be asked, the canvas gets the width used for Vista.
        extra = designCanvasExtraWidth(true, false, orvane::platform::captionHeight());
    }
    // Stores the canvas size that designCanvas() returns from here on; layoutInput and the mouse
    // handlers work with it.
    placeDesignCanvas(pixelsToTwips(width(), m_tpp.x), pixelsToTwips(height(), m_tpp.y), extra);
    const DesignCanvas& c = designCanvas();
    colorblendBackground->setGeometry(pixels(TwipRect{c.left, c.top, c.width, c.height}));
}

DesignLayoutInput DesignView::layoutInput()
{
    DesignLayoutInput in;
    in.canvas = designCanvas();
    in.tpp = m_tpp;
    in.tabWidth = pixelsToTwips(width(), m_tpp.x);
    // Read from the canvas control as it is at this moment, so a changed title must have been
    // applied before a layout uses this value.
    in.titleSectionEndY = colorblendBackground->TitleSectionEndY();
    const ProjectDesignData& d = designData();
    // The same font that showTextBox sets on the title label, so the height used in the layout
    // fits the text drawn later.
    const QFontMetrics metrics(
        makeFont(d.sBoxTitleFontName, d.iBoxTitleFontSize, d.bBoxTitleFontBold, d.bBoxTitleFontItalic));
    in.titleLabelHeight = pixelsToTwips(metrics.height(), m_tpp.y);
    return in;
}

void DesignView::ShowErrorBoxIfPictureError(int n)
{
    // A number without a message is passed over in silence.
    if (const auto message = pictureErrorMessage(n)) {
        orvane::platform::showMessage(text::ansi(message->text), text::ansi(message->title),
                                      orvane::platform::MbOk | orvane::platform::MbIconCritical);
    }
}

void DesignView::showErrors(const std::vector<int>& errors)
{
    for (int n : errors)
        ShowErrorBoxIfPictureError(n);
}

void DesignView::applyCanvasLook()
{
    const CanvasLook& look = m_layout.canvasLook;
    huefade2::ZuzidOrave* c = colorblendBackground;
    c->setShowBackgroundPicture(look.showBackgroundPicture);
    // An empty pixmap is set when no picture is wanted or none could be loaded; otherwise the
    // previous one would stay in the control.
    c->setPicture(look.showBackgroundPicture && !m_backgroundImage.isNull() ? m_backgroundPixmap.of(m_backgroundImage)
                                                                            : QPixmap());
    c->setStartColor(quint32(look.startColor));
    c->setEndColor(quint32(look.endColor));
    c->setBlendDepth(look.blendDepth);
    c->setDirection(look.direction);
    c->setTitleUnderlineType(look.underlineType);
    c->setTitleUnderlineColor1(quint32(look.underlineColor1));
    c->setTitleUnderlineColor2(quint32(look.underlineColor2));
    c->setTitleUnderlineHeight(look.underlineHeight);
    c->setTitleUnderlineTextOnly(look.underlineTextOnly);
    c->setCaption(look.caption);
    c->setTextColor(quint32(look.textColor));
    c->setTextAlignmentH(look.textAlignmentH);
    c->setTextShadow(look.textShadow);
    c->setFont(makeFont(look.fontName, look.fontSize, look.fontBold, look.fontItalic));
    c->setTextCharSpace(look.textCharSpace);
    c->setSubTitle(look.subTitle);
    c->setVisible(look.visible);
}

void DesignView::DrawDesBackground()
{
    ProjectDesignData& d = designData();
    DesignLayoutInput in = layoutInput();
    // Dropped first, so that with type 1 or an empty file name no earlier picture is left to be
    // shown.
    m_backgroundImage = QImage();
    if (d.iDesBackgroundType != 1 && !d.sDesBackgroundPictureFilename.isEmpty()) {
        const DesignCanvas& c = designCanvas();
        // The canvas size in pixels goes along with the file name, so the picture can be loaded
        // for the area it has to cover.
        const auto loaded =
            m_pictureCache.load(d.sDesBackgroundPictureFilename, m_tpp,
                                QSize(twipsToPixels(c.width, m_tpp.x), twipsToPixels(c.height, m_tpp.y)));
        in.background = loaded.probe;
        m_backgroundImage = loaded.image;
    }
    std::vector<int> errors;
    // This assignment replaces the whole look, so the title's part has to be filled in again by
    // the next call before anything reaches the control.
    m_layout.canvasLook = MainForm::DrawDesBackground(d, in, errors);
    MainForm::DrawDesTitle(d, m_layout.canvasLook);
    applyCanvasLook();
    // Message boxes come last: while they are open, the canvas already shows the result.
    showErrors(errors);
}

void DesignView::DrawDesTitle()
{
    // Changes the title's part of the stored look and leaves the rest from the last background
    // draw, so no picture is loaded again.
    MainForm::DrawDesTitle(designData(), m_layout.canvasLook);
    applyCanvasLook();
}

void DesignView::DrawDesPictures()
{
    const WaitCursor wait;
    ProjectDesignData& d = designData();
    DesignLayoutInput in = layoutInput();
    for (std::size_t i = 0; i < 3; ++i) {
        // A stretched picture is asked for at the size of its box; a default QSize, which is
        // invalid, stands for the picture's own size.
        const QSize box = d.aStretchPicture[i] ? QSize(d.aPictureWidth[i], d.aPictureHeight[i]) : QSize();
        const auto loaded = m_pictureCache.load(d.aPictureFilename[i], m_tpp, box);
        // The layout gets only the probe; the image itself is kept for showPictures.
        in.pictures[i] = loaded.probe;
        m_pictureImages[i] = loaded.image;
    }
    std::vector<int> errors;
    m_layout.pictures = MainForm::DrawDesPictures(d, in, errors);
    // A frame left from dragging would no longer match the boxes about to be placed.
    colorblendBackground->RemoveRectangle();
    showPictures();
    showErrors(errors);
}

void DesignView::showPictures()
{
    const ProjectDesignData& d = designData();
    for (std::size_t i = 0; i < 3; ++i) {
        const PictureBoxLayout& box = m_layout.pictures[i];
        QLabel* picture = DesPicture[i];
        QLabel* image = DesImage[i];
        // A transparent colour lets the canvas show through, as on the setup screen.
        const bool transparent = d.aUseTransparentBkg[i] && !box.failed && !m_pictureImages[i].isNull();
        // For a transparent picture the grey fill is switched off, or it would show through in
        // place of the canvas.
        picture->setAutoFillBackground(!transparent);
        const QPixmap pixmap = box.failed ? QPixmap()
                                          : m_picturePixmaps[i].of(m_pictureImages[i],
                                                                   transparent ? d.iDesPicturesTransparentColorNr : -1);
        // An opaque picture over its whole box paints every pixel of it: the grey is not
        // painted under it first.
        const bool opaque = !pixmap.isNull() && !pixmap.hasAlphaChannel();
        // A stretched picture is shown by the inner label, scaled to the box, and the outer label
        // is emptied. Otherwise the outer label shows it from the top left at its own size, cut
        // off by the box, and the inner one is hidden. Both branches set up both labels, since the
        // last draw may have used the other way.
        if (box.stretched) {
            // The outer label may have been marked opaque by an earlier draw. Now that it has no
            // pixmap, Qt must paint its background again.
            picture->setAttribute(Qt::WA_OpaquePaintEvent, false);
            picture->setPixmap(QPixmap());
            image->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
            image->setPixmap(pixmap);
            // The inner label lies inside the box, so it starts at 0,0 and takes only the size
            // from the layout.
            image->setGeometry(0, 0, pixels(box.rect).width(), pixels(box.rect).height());
            image->setVisible(!pixmap.isNull());
        } else {
            image->hide();
            image->setPixmap(QPixmap());
            // Measured in the same units as the widget: on a display with ratio 2, a pixmap of 200
            // by 100 pixels covers just 100 by 50. A smaller picture leaves part of the box to the
            // grey, so the box is then not marked as opaque.
            const QSizeF covered = pixmap.deviceIndependentSize();
            const QSize shown = pixels(box.rect).size();
            picture->setAttribute(Qt::WA_OpaquePaintEvent,
                                  opaque && covered.width() >= shown.width() && covered.height() >= shown.height());
            picture->setPixmap(pixmap);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        // Placed last, when contents and paint attributes are ready, so the box never appears with
        // the old picture.
        placeBox(picture, box.rect, box.visible);
    }
}

void DesignView::DrawDesPicturesAnim()
{
    m_layout.pictureAnim = MainForm::DrawDesPicturesAnim(designData(), m_tpp);
    placeBox(DesPictureAnim, m_layout.pictureAnim.rect, m_layout.pictureAnim.visible);
    colorblendBackground->RemoveRectangle();
}

void DesignView::DrawDesLogotype(bool afterDialog)
{
    const WaitCursor wait;
    ProjectDesignData& d = designData();
    DesignLayoutInput in = layoutInput();
    // Set only for a draw that follows the dialog, so an ordinary redraw does not ask for a
    // logotype to be refused for its size.
    in.refuseTooBigLogotype = afterDialog;
    m_logotypeImage = QImage();
    if (!d.sLogotypeFilename.isEmpty()) {
        // The name is put in lower case first, so ".WMF" counts too. A metafile is loaded at the
        // size kept in the project, any other picture at its own.
        const bool metafileName = d.sLogotypeFilename.toLower().contains(QStringLiteral(".wmf"));
        const QSize box = metafileName ? QSize(d.iLogotypeWMFWidth, d.iLogotypeWMFHeight) : QSize();
        const auto loaded = m_pictureCache.load(d.sLogotypeFilename, m_tpp, box);
        in.logotype = loaded.probe;
        m_logotypeImage = loaded.image;
    }
    std::vector<int> errors;
    // Takes the look from the last background draw and reports through logotypeTooBig, which is
    // read after the box has been shown.
    m_layout.logotype = MainForm::DrawDesLogotype(d, in, m_layout.canvasLook, errors, m_layout.logotypeTooBig);
    showLogotype();
    showErrors(errors);
    if (m_layout.logotypeTooBig) {
        const MessageText m = logotypeTooBigMessage();
        orvane::platform::showMessage(text::ansi(m.text), text::ansi(m.title),
                                      orvane::platform::MbOk | orvane::platform::MbIconInformation);
    }
}

void DesignView::showLogotype()
{
    const LogotypeLayout& box = m_layout.logotype;
    // A metafile is scaled to its box on a filled background. Other pictures keep their size and
    // have no fill, so the canvas shows around them and through transparent parts.
    if (box.metafile) {
        fill(DesLogotype, box.backColor);
        DesLogotype->setScaledContents(true);
    } else {
        DesLogotype->setAutoFillBackground(false);
        DesLogotype->setScaledContents(false);
    }
    const ProjectDesignData& d = designData();
    const bool transparent = d.bDesLogotypeUseTransparentBkg && !m_logotypeImage.isNull();
    // An invisible logotype also loses its pixmap, so no outdated picture is kept in the label.
    DesLogotype->setPixmap(
        box.visible ? m_logotypePixmap.of(m_logotypeImage, transparent ? d.iDesLogotypeTransparentColorNr : -1)
                    : QPixmap());
    placeBox(DesLogotype, box.rect, box.visible);
}

// Colours the box at once, with no layout worked out and no picture loaded again.
void DesignView::setLogotypeBackColor(qint32 color)
{
    m_layout.logotype.backColor = color;
    fill(DesLogotype, color);
}

void DesignView::DrawDesTextBox()
{
    ProjectDesignData& d = designData();
    m_layout.textBox = MainForm::DrawDesTextBox(d, layoutInput());
    colorblendBackground->RemoveRectangle();
    showTextBox();
}

// Takes colours, fonts and texts from the project but positions from the stored layout, so
// DrawDesTextBox must have renewed the layout first.
void DesignView::showTextBox()
{
    const ProjectDesignData& d = designData();
    const TextBoxLayout& box = m_layout.textBox;
    fill(DesTextBoxPic, d.lBoxBackColor);
    LabelTitle_DesTextBoxPic->setFont(
        makeFont(d.sBoxTitleFontName, d.iBoxTitleFontSize, d.bBoxTitleFontBold, d.bBoxTitleFontItalic));
    textColor(LabelTitle_DesTextBoxPic, d.lBoxTitleColor);
    LabelTitle_DesTextBoxPic->setText(d.sBoxTitle);
    LabelTitle_DesTextBoxPic->setGeometry(pixels(box.labels.title));
    LabelText_DesTextBoxPic->setFont(
        makeFont(d.sBoxTextFontName, d.iBoxTextFontSize, d.bBoxTextFontBold, d.bBoxTextFontItalic));
    textColor(LabelText_DesTextBoxPic, d.lBoxTextColor);
    // Its own background is the box's colour, so it can keep its drawing.
    fill(LabelText_DesTextBoxPic, d.lBoxBackColor);
    // The replacement works on a copy, so the project keeps its Windows line ends: "a\r\nb" is
    // shown as "a\nb" and stored unchanged.
    LabelText_DesTextBoxPic->setText(QString(d.sBoxText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    LabelText_DesTextBoxPic->setGeometry(pixels(box.labels.text));
    placeBox(DesTextBoxPic, box.rect, box.visible);
}

void DesignView::DrawDesRTFbox()
{
    m_layout.rtfBox = MainForm::DrawDesRTFbox(designData(), layoutInput());
    colorblendBackground->RemoveRectangle();
    showRTFbox();
}

void DesignView::showRTFbox()
{
    const ProjectDesignData& d = designData();
    fill(DesRTFboxPic, d.lRTFboxBackColor);
    // The box on the canvas shows the name of the file, not its text; the file isn't opened here.
    Label_DesRTFboxPic->setText(d.sRTFfilename);
    Label_DesRTFboxPic->setGeometry(pixels(m_layout.rtfBox.label));
    placeBox(DesRTFboxPic, m_layout.rtfBox.rect, m_layout.rtfBox.visible);
}

void DesignView::RedrawDesignView()
{
    // Background and title come first: the layouts after them read the title's end from the canvas
    // control, and the logotype also uses the canvas look.
    DrawDesBackground();
    DrawDesTitle();
    DrawDesPictures();
    DrawDesPicturesAnim();
    DrawDesLogotype();
    DrawDesTextBox();
    DrawDesRTFbox();
}

void DesignView::HideDesignElements()
{
    // The inner labels are hidden as well, so a box shown later does not bring its old stretched
    // picture with it. The canvas itself is left as it is.
    for (std::size_t i = 0; i < 3; ++i) {
        DesPicture[i]->hide();
        DesImage[i]->hide();
    }
    DesPictureAnim->hide();
    DesLogotype->hide();
    DesTextBoxPic->hide();
    DesRTFboxPic->hide();
}

void DesignView::ParkUnusedElements()
{
    const ProjectDesignData& d = designData();
    // At 15 twips per pixel this is about 1333 pixels down.
    const int top = twipsToPixels(ParkingTop, m_tpp.y);
    // Only the vertical position changes. A box that gets content later returns by itself, because
    // placeBox finds its geometry different from the layout.
    const auto park = [top](QWidget* w) { w->move(w->x(), top); };
    for (std::size_t i = 0; i < 3; ++i) {
        if (d.aPictureFilename[i].isEmpty()) park(DesPicture[i]);
    }
    if (d.iNrAnimPictures <= 0) park(DesPictureAnim);
    if (d.sLogotypeFilename.isEmpty()) park(DesLogotype);
    if (!d.bShowTextBox) park(DesTextBoxPic);
    if (!d.bShowRTFbox) park(DesRTFboxPic);
}

// Renews layout and widget contents for another project without showing the steps. It ends with
// canvas and boxes hidden, so the caller must draw once more to make them visible.
void DesignView::ResetDesignView()
{
    HideDesignElements();
    // A drag begun before the reset refers to a box of the old layout and must not be finished on
    // the new one.
    m_drag.reset();
    colorblendBackground->hide();
    RedrawDesignView();
    // The redraw has made the canvas and the boxes in use visible again, so both are hidden a
    // second time.
    colorblendBackground->hide();
    HideDesignElements();
    PlaceDesignBackground();
}

void DesignView::dispatch(int command)
{
    // Does nothing until a handler has been set.
    if (m_command) m_command(command);
}

void DesignView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = twips(event->position());
    const DesignCanvas& canvas = designCanvas();
    // The hit test runs on the stored layout in twips, since the child widgets let mouse events
    // through to the page.
    const DesignHit hit = designElementAt(m_layout, canvas, p.x(), p.y());
    if (hit.element == DesignElement::Canvas) {
        // A press on the canvas itself starts no frame; only its height is kept.
        m_drag.canvasMouseDown(hit.y);
    } else if (isDraggable(hit.element)) {
        const TwipRect box = designElementRect(m_layout, canvas, hit.element);
        // Gets both the box and the point where it was taken hold of, so the frame can keep its
        // distance from the mouse.
        const DragRectangle r = m_drag.BeginDesignDrag(canvas, m_tpp, hit.element, box, p.x(), p.y());
        colorblendBackground->DrawRectangle(r.left, r.top, r.width, r.height, r.color);
        setCursor(Qt::SizeAllCursor);
    }
    event->accept();
}

void DesignView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.pressed() == DesignElement::None) return;
    const QPoint p = twips(event->position());
    const DesignCanvas& canvas = designCanvas();
    const TwipRect box = designElementRect(m_layout, canvas, m_drag.pressed());
    // Without a result the frame stays where it was last drawn.
    if (const auto r = m_drag.MoveDesignDrag(canvas, m_tpp, box, p.x(), p.y(), buttonMask(event->buttons()))) {
        colorblendBackground->DrawRectangle(r->left, r->top, r->width, r->height, r->color);
    }
}

void DesignView::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the drop, because the switch below still needs to know which element was being
    // dragged.
    const DesignElement element = m_drag.pressed();
    if (element == DesignElement::None) return;
    const QPoint p = twips(event->position());
    // On true the layout holds the new position, and only boxes have to move: no picture is loaded
    // and no text set again.
    if (m_drag.DropDesignDrag(designData(), stateData().bProjectChanged, designCanvas(), m_tpp, m_layout, p.x(),
                              p.y())) {
        colorblendBackground->RemoveRectangle();
        switch (element) {
        case DesignElement::PictureAnim:
            placeBox(DesPictureAnim, m_layout.pictureAnim.rect, m_layout.pictureAnim.visible);
            break;
        case DesignElement::TextBox:
            placeBox(DesTextBoxPic, m_layout.textBox.rect, m_layout.textBox.visible);
            break;
        case DesignElement::RTFbox:
            placeBox(DesRTFboxPic, m_layout.rtfBox.rect, m_layout.rtfBox.visible);
            break;
        default:
            // All three are placed from the layout; placeBox leaves alone those that have not
            // moved.
            for (std::size_t i = 0; i < 3; ++i) {
                placeBox(DesPicture[i], m_layout.pictures[i].rect, m_layout.pictures[i].visible);
            }
        }
    }
    // Outside the condition, so the drag cursor also goes away when the drop changed nothing.
    unsetCursor();
}

void DesignView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = twips(event->position());
    const DesignHit hit = designElementAt(m_layout, designCanvas(), p.x(), p.y());
    const ProjectDesignData& d = designData();
    switch (hit.element) {
    case DesignElement::Canvas:
        // Qt delivers the second press of a double click as this event and not as a press, so the
        // height is recorded here too before it is used to choose the command.
        m_drag.canvasMouseDown(hit.y);
        // Where the click fell, together with the title's font size, the underline and the
        // subtitle, decides which dialog opens.
        dispatch(canvasDoubleClickCommand(m_drag.lCanvasMouseDownY, d.iTitleFontSize, m_tpp.y, d.iUnderlineType,
                                          d.iUnderlineHeight, d.sSubTitleText));
        break;
    case DesignElement::Picture1:
    case DesignElement::Picture2:
    case DesignElement::Picture3:
        dispatch(CmdDesPictures);
        break;
    case DesignElement::PictureAnim:
        dispatch(CmdDesPicturesAnim);
        break;
    case DesignElement::Logotype:
        dispatch(CmdDesLogotype);
        break;
    case DesignElement::TextBox:
        dispatch(CmdDesTextBox);
        break;
    case DesignElement::RTFbox:
        dispatch(CmdDesRTFbox);
        break;
    case DesignElement::None:
        break;
    }
    event->accept();
}

} // namespace ov::ui
