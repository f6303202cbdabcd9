/*
 * Turns a ScreenDesign and the files it names into a kept frame image and copies the exposed part
 * of that to the window. The constructor hands colours and title to the canvas, load decodes the
 * files into members, and paint composes from those members without reading a file again. Two
 * images carry the state between paintings: m_under holds the layers below the switchable picture,
 * m_frame the finished screen. Emptying m_frame is how load and setGaugeValue ask for a full
 * repaint, while a mere change of switchable picture is patched in from m_under.
 */
#include "setup-engine/screen/ScreenPainter.h"

#include "setup-engine/screen/RtfText.h"
#include "setup-engine/screen/ScreenPicture.h"

#include "controls/huefade2/ZuzidOrave.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace ovscreen {

namespace {

// Takes red from the low byte, the reverse of Qt's 0xRRGGBB: 0x00FFFF gives red 255, green 255,
// blue 0, which is yellow, and 0xFF0000 gives blue.
QColor windowsColor(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// QFont takes only point sizes above zero, so the 0 of a FontSpec without a size becomes 1.
QFont fontOf(const FontSpec& f)
{
    QFont font(f.name);
    font.setPointSize(std::clamp(f.points, 1, 500));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

// The box's inner margins: 60 and 30 twips, and 210 twips between title and text.
constexpr int TextLeft = 4;
constexpr int TitleTop = 2;
constexpr int TextGap = 14;

} // namespace

// The design is moved into m_design first, so setUpCanvas has to read the member; the parameter is
// empty of its strings by then.
ScreenPainter::ScreenPainter(ScreenDesign design)
    : m_design(std::move(design)), m_canvas(std::make_unique<huefade2::ZuzidOrave>())
{
    setUpCanvas();
}

// Defined here, where ZuzidOrave is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
ScreenPainter::~ScreenPainter() = default;

void ScreenPainter::setUpCanvas()
{
    const ScreenDesign& d = m_design;
    huefade2::ZuzidOrave& c = *m_canvas;
    c.setShowBackgroundPicture(d.backgroundType == 2);
    c.setStartColor(d.backColor1);
    // A direction of 0 or less means no blend: both ends get the first colour. Other directions
    // count from 1 in the design and from 0 in the canvas, so the default 4 is passed as 3.
    if (d.blendDirection <= 0) {
        c.setEndColor(d.backColor1);
        c.setDirection(1);
    } else {
        c.setEndColor(d.backColor2);
        c.setBlendDepth(d.blendDepth);
        c.setDirection(std::int16_t(d.blendDirection - 1));
    }
    c.setTitleUnderlineType(std::int16_t(d.underlineType));
    c.setTitleUnderlineColor1(d.underlineColor1);
    c.setTitleUnderlineColor2(d.underlineColor2);
    // Clamped before the cast, so a huge height cannot wrap round in 16 bits.
    c.setTitleUnderlineHeight(std::int16_t(std::clamp(d.underlineHeight, 0, 100)));
    c.setTitleUnderlineTextOnly(d.underlineTextOnly);
    c.setCaption(d.title);
    c.setTextColor(d.titleColor);
    c.setTextAlignmentH(std::int16_t(d.titleAlignment - 1));
    c.setTextShadow(d.titleShadow);
    c.setFont(fontOf(d.titleFont));
    c.setTextCharSpace(d.charInterSpace);
    c.setSubTitle(d.subTitle);
}

void ScreenPainter::load(const ReadFile& read, const Say& say)
{
    m_frame = QImage();
    m_rtfImage = QImage();
    // Gives a null image both when the file cannot be read and when it cannot be decoded, after
    // saying which; callers need only test for null. The size matters for metafiles alone, which
    // have no pixels of their own until drawn.
    const auto picture = [&](const QString& what, const QString& name, QSize metafileSize) {
        QString why;
        const auto bytes = read(name, why);
        if (!bytes) {
            say(QStringLiteral("Left out %1 \"%2\": %3.").arg(what, name, why));
            return QImage();
        }
        QImage image = decodePicture(*bytes, metafileSize);
        if (image.isNull()) say(QStringLiteral("Left out %1 \"%2\": not a valid picture.").arg(what, name));
        return image;
    };
    const ScreenDesign& d = m_design;
    if (d.backgroundType == 2 && !d.backgroundPicture.isEmpty())
        m_background = picture(QStringLiteral("the background picture"), d.backgroundPicture, d.canvas);
    if (d.stretchBackground && !m_background.isNull()) m_canvas->setPicture(QPixmap::fromImage(m_background));

    for (std::size_t i = 0; i < 3; ++i) {
        const PictureSpec& p = d.pictures[i];
        if (p.file.isEmpty()) continue;
        QImage image = picture(QStringLiteral("picture %1").arg(i + 1), p.file, p.rect.size());
        if (image.isNull()) continue;
        // Scaled before the colour is made transparent, and without smoothing:
        // withTransparentColor matches exact values, and smoothing would mix the key colour with
        // its neighbours and leave a fringe.
        if (p.stretch && image.size() != p.rect.size() && !p.rect.isEmpty())
            image = image.scaled(p.rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (p.transparent) image = withTransparentColor(image, transparentColor(d.picturesTransparentColorNr));
        m_pictures[i] = QPixmap::fromImage(image);
    }
    for (qsizetype i = 0; i < d.switchPictures.size(); ++i) {
        QImage image =
            picture(QStringLiteral("switchable picture %1").arg(i + 1), d.switchPictures[i], d.switchBox.size());
        if (image.isNull()) continue;
        if (d.switchStretch && !d.switchBox.isEmpty())
            image = image.scaled(d.switchBox.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Pictures that failed are skipped, so indexes count the loaded ones: if the second of
        // three fails, the third gets index 1. switchPictureCount gives the matching count.
        m_switch.push_back(QPixmap::fromImage(image));
    }
    if (!d.logotype.isEmpty()) {
        QImage image = picture(QStringLiteral("the logotype"), d.logotype, d.logotypeWmfSize);
        if (!image.isNull() && d.logotypeTransparent)
            image = withTransparentColor(image, transparentColor(d.logotypeTransparentColorNr));
        m_logotype = QPixmap::fromImage(image);
    }
    if (d.showRTFbox && !d.rtfFile.isEmpty()) {
        QString why;
        const auto bytes = read(d.rtfFile, why);
        auto document = std::make_unique<QTextDocument>();
        if (!bytes) {
            say(QStringLiteral("Left out the RTF box's document \"%1\": %2.").arg(d.rtfFile, why));
        } else if (!RtfText::isRtf(*bytes) || !RtfText::read(*bytes, *document)) {
            say(QStringLiteral("Left out the RTF box's document \"%1\": not an RTF file.").arg(d.rtfFile));
        } else {
            document->setDocumentMargin(2);
            // Laid out to the box's full width, even if the window later cuts the box off, so the
            // line breaks do not depend on the window.
            document->setTextWidth(d.rtfBox.width());
            m_rtf = std::move(document);
        }
    }
    if (!d.sound.isEmpty())
        say(QStringLiteral("Background sound \"%1\": not played, the preview plays no sound.").arg(d.sound));
}

void ScreenPainter::setGaugeValue(int percent)
{
    if (percent == m_gauge) return;
    m_gauge = percent;
    m_frame = QImage(); // painted again with the new figure
}

int ScreenPainter::titleSectionEnd() const { return m_canvas->TitleSectionEndY(); }

void ScreenPainter::paint(QPainter& painter, QSize window, int switchIndex, QRect exposed)
{
    const QRect all(QPoint(0, 0), window);
    if (window.isEmpty()) return;
    // True for the first painting, a new window size and a frame emptied by load or setGaugeValue.
    // paintUnder has to run before paintOver, because the text box may be placed by the title
    // section's end from that drawing.
    if (m_frame.size() != window) {
        m_under = QImage(window, QImage::Format_RGB32);
        m_under.fill(windowsColor(m_design.backColor1));
        QPainter under(&m_under);
        paintUnder(under, window);
        under.end();
        // Copied before the switchable picture goes on, so m_under stays free of it and can later
        // wipe the old one out of the box.
        m_frame = m_under.copy();
        QPainter frame(&m_frame);
        paintSwitch(frame, switchIndex);
        paintOver(frame, window, all);
        m_frameSwitch = switchIndex;
    } else if (switchIndex != m_frameSwitch) {
        // Only the switchable picture's box changes: the layers below it come from m_under, the
        // objects above it are painted again where they cross it.
        const QRect box = m_design.switchBox & all;
        if (!box.isEmpty()) {
            QPainter frame(&m_frame);
            frame.setClipRect(box);
            frame.drawImage(box, m_under, box);
            paintSwitch(frame, switchIndex);
            paintOver(frame, window, box);
        }
        m_frameSwitch = switchIndex;
    }
    // A null rectangle, the default argument, stands for the whole window. Source and target are
    // the same rectangle, so nothing is scaled.
    const QRect shown = exposed.isNull() ? all : exposed & all;
    painter.drawImage(shown, m_frame, shown);
}

void ScreenPainter::paintUnder(QPainter& painter, QSize window)
{
    const ScreenDesign& d = m_design;
    const QRect all(QPoint(0, 0), window);
    // The composed picture has exactly the window's size and is built again only when that
    // changes; a larger picture is cut at the right and bottom.
    if (!d.stretchBackground && !m_background.isNull()) {
        // An unstretched picture keeps its size; the first colour shows around it.
        if (m_composedBackground.size() != window) {
            m_composedBackground = QPixmap(window);
            m_composedBackground.fill(windowsColor(d.backColor1));
            QPainter p(&m_composedBackground);
            p.drawImage(0, 0, m_background);
            p.end();
            m_canvas->setPicture(m_composedBackground);
        }
    }
    painter.setClipRect(all);
    m_canvas->OnDraw(painter, all);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!m_pictures[i].isNull()) painter.drawPixmap(d.pictures[i].rect.topLeft(), m_pictures[i]);
    }
}

void ScreenPainter::paintSwitch(QPainter& painter, int switchIndex)
{
    if (switchIndex < 0 || switchIndex >= int(m_switch.size())) return;
    painter.save();
    // Cuts an unstretched picture at its box. Intersecting keeps the clip paint has set for a
    // partial repaint, and the restore lets the layers above draw outside the box again.
    painter.setClipRect(m_design.switchBox, Qt::IntersectClip);
    painter.drawPixmap(m_design.switchBox.topLeft(), m_switch[std::size_t(switchIndex)]);
    painter.restore();
}

// The logotype, text box, RTF box and gauge, those that cross `area`.
void ScreenPainter::paintOver(QPainter& painter, QSize window, const QRect& area)
{
    const ScreenDesign& d = m_design;
    if (!m_logotype.isNull()) {
        const QRect r = logotypeRect(d.logotypeAlignment, m_logotype.size(), window);
        if (r.intersects(area)) painter.drawPixmap(r.topLeft(), m_logotype);
    }
    // An object that crosses the area is drawn whole; in a partial repaint the painter's clip
    // holds it to the box.
    if (d.showTextBox && textBoxRect(d, window, titleSectionEnd()).intersects(area)) paintTextBox(painter, window);
    if (d.showRTFbox && d.rtfBox.intersects(area)) paintRtfBox(painter, window);
    if (gaugeRect(d.gaugeAlignmentH, d.gaugeAlignmentV, window).intersects(area)) paintGauge(painter, window);
}

void ScreenPainter::paintTextBox(QPainter& painter, QSize window)
{
    const ScreenDesign& d = m_design;
    const QRect r = textBoxRect(d, window, titleSectionEnd());
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    if (d.boxUseBackColor) painter.fillRect(r, windowsColor(d.boxBackColor));
    const QFont titleFont = fontOf(d.boxTitleFont);
    const int titleHeight = QFontMetrics(titleFont).height();
    painter.setFont(titleFont);
    painter.setPen(windowsColor(d.boxTitleColor));
    painter.drawText(QRect(r.left(), r.top() + TitleTop, r.width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop,
                     d.boxTitle);
    // With a title 16 pixels high the text starts at 2 + 16 + 14 = 32, and a box 100 high leaves
    // it 100 - 32 - 2 = 66. The maxima below keep a box too small for its title from giving
    // negative sizes.
    const int textTop = TitleTop + titleHeight + TextGap;
    painter.setFont(fontOf(d.boxTextFont));
    painter.setPen(windowsColor(d.boxTextColor));
    painter.drawText(QRect(r.left() + TextLeft, r.top() + textTop, std::max(0, r.width() - 2 * TextLeft),
                           std::max(0, r.height() - textTop - TitleTop)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, d.boxText);
    painter.restore();
}

void ScreenPainter::paintRtfBox(QPainter& painter, QSize window)
{
    const ScreenDesign& d = m_design;
    const QRect shown = d.rtfBox & QRect(QPoint(0, 0), window);
    if (shown.isEmpty()) return;
    // Laid out and drawn once: the document draws with a clip of its own, which would escape
    // the clip of a partial repaint.
    if (m_rtfImage.size() != shown.size()) {
        m_rtfImage = QImage(shown.size(), QImage::Format_RGB32);
        m_rtfImage.fill(windowsColor(d.rtfBackColor));
        if (m_rtf) {
            QPainter p(&m_rtfImage);
            // Shifts the document when the box begins left of or above the window: for a box at x
            // = -10 the shown part starts at 0, so the drawing moves by -10 and the document's
            // first 10 columns fall away. Without a document the box shows its plain back colour.
            p.translate(d.rtfBox.topLeft() - shown.topLeft());
            m_rtf->drawContents(&p, QRectF(shown.translated(-d.rtfBox.topLeft())));
        }
    }
    painter.drawImage(shown.topLeft(), m_rtfImage);
}

void ScreenPainter::paintGauge(QPainter& painter, QSize window)
{
    const ScreenDesign& d = m_design;
    const QRect r = gaugeRect(d.gaugeAlignmentH, d.gaugeAlignmentV, window);
    painter.save();
    painter.fillRect(r, Qt::white);
    QRect done = r.adjusted(2, 2, -2, -2);
    // A gauge of 400 by 22 has 396 pixels inside its margins, so 40 percent fills 396 * 40 / 100 =
    // 158 of them, rounded down.
    done.setWidth(done.width() * m_gauge / 100);
    painter.fillRect(done, QColor(0, 0, 128));
    painter.setPen(QColor(64, 64, 64));
    // One pixel less each way, because a one-pixel outline reaches a pixel past the rectangle's
    // width and height.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(8, r.height() - 8));
    painter.setFont(font);
    // The figure white on the filled part, black on the rest.
    const QString figure = QStringLiteral("%1%").arg(m_gauge);
    // The figure is drawn twice at the same place under two clips that meet at the end of the
    // fill, so a digit across the edge changes colour there. The inner restore drops the first
    // clip; intersected with it, the second would be empty.
    painter.save();
    painter.setClipRect(done, Qt::IntersectClip);
    painter.setPen(Qt::white);
    painter.drawText(r, Qt::AlignCenter, figure);
    painter.restore();
    painter.setClipRect(QRect(done.right() + 1, r.top(), r.right() - done.right(), r.height()), Qt::IntersectClip);
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignCenter, figure);
    painter.restore();
}

} // namespace ovscreen
