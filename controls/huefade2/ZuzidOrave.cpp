/*
 * Paints a blended or pictured panel with a title, underline and subtitle into a cached pixmap,
 * then copies that to the screen and draws a movable highlight frame on top. Property setters go
 * through assign, which drops the cache and schedules a repaint when the value differs; the next
 * paintEvent rebuilds it through drawCanvas. Moving the highlight leaves the cache alone and
 * repaints just the frame's pixels. One routine, DoPropExchange, both saves and loads the
 * properties, writing the members directly when loading. The mouse handlers turn Qt events into
 * signals, keeping bit masks of the pressed buttons and of those whose release ends a double
 * click.
 */
#include "ZuzidOrave.h"

#include "platform/Messages.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace huefade2 {

namespace {

constexpr ColorRef Black = 0;
// Spaced widths are kept within this, so the layout arithmetic cannot overflow whatever
// spacing a saved state holds.
constexpr qint64 SpacedWidthLimit = 1 << 28;
// A longer spaced title is not drawn and counts as 0 wide; unspaced titles have no such limit.
constexpr int SpacedTextMaxLength = 1000;

// Edges keep right and bottom exclusive, so left 10 and right 30 make a width of 20.
// QRect::right() would be 29 there, which is why edges are built from x plus width throughout.
QRect toQRect(const Edges& e) { return QRect(e.left, e.top, e.right - e.left, e.bottom - e.top); }

Edges moved(Edges e, int dx, int dy) { return {e.left + dx, e.top + dy, e.right + dx, e.bottom + dy}; }

// Scalable outline fonts keep their letter spacing; bitmap fonts lose it.
bool isOutlineFont(const QFont& font)
{
    // QRawFont gives access to the physical face's tables: "glyf" holds TrueType outlines, "CFF "
    // and "CFF2" PostScript ones. The blank in "CFF " belongs to the four-letter tag. When none is
    // found, drawCanvas resets the letter spacing to 0.
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return false;
    return !raw.fontTable("glyf").isEmpty() || !raw.fontTable("CFF ").isEmpty() || !raw.fontTable("CFF2").isEmpty();
}

// The subtitle's font: Arial, normal weight, whose cell (ascent + descent) is 18 pixels high
// or as close below as the installed face allows. Its look is set in full: what a font leaves
// open, a painter takes from its device, and the widget's font is the title's.
QFont subtitleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(false);
    font.setOverline(false);
    font.setStrikeOut(false);
    font.setCapitalization(QFont::MixedCase);
    font.setStretch(QFont::Unstretched);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    // Tries sizes downwards and keeps the first that fits: a face measuring 21 high at 18 pixels
    // and 18 high at 16 stops at 16 if 17 is still too high. If nothing fits, the last size tried,
    // 2, remains.
    for (int pixels = 18; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= 18) break;
    }
    return font;
}

// The letter a spaced title measures in place of a letter above 127.
QChar measuringLetter(QChar c)
{
    // Affects the measured advance alone; DrawSpacedText still draws the original letter.
    const char16_t u = c.unicode();
    if (u <= 127) return c;
    switch (u) {
    case u'å':
    case u'ä':
    case u'á':
        return u'a';
    case u'ö':
    case u'ó':
        return u'o';
    case u'Å':
    case u'Ä':
    case u'Á':
        return u'A';
    case u'Ö':
    case u'Ó':
        return u'O';
    case u'é':
        return u'e';
    case u'É':
        return u'E';
    case u'í':
        return u'i';
    case u'Í':
        return u'I';
    case u'ú':
    case u'ü':
        return u'u';
    case u'Ú':
    case u'Ü':
        return u'U';
    case u'ñ':
        return u'n';
    case u'Ñ':
        return u'N';
    case u'ç':
        return u'c';
    case u'Ç':
        return u'C';
    // Letters of other scripts, Greek or Cyrillic for instance, take the width of an x.
    default:
        return u'x';
    }
}

// Returns 0 for a button the control does not report, and the handlers then pass the event on to
// QWidget. The codes are single bits, so they can be combined in m_buttonState.
std::int16_t buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ZuzidOrave::LeftButton;
    case Qt::RightButton:
        return ZuzidOrave::RightButton;
    case Qt::MiddleButton:
        return ZuzidOrave::MiddleButton;
    default:
        return 0;
    }
}

// The masks add up: Shift with Alt gives 1 | 4 = 5. Other modifiers, such as the keypad or Meta
// flag, are ignored.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    std::int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ZuzidOrave::ShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= ZuzidOrave::CtrlMask;
    if (modifiers & Qt::AltModifier) shift |= ZuzidOrave::AltMask;
    return shift;
}

} // namespace

ZuzidOrave::ZuzidOrave(QWidget* parent) : QWidget(parent)
{
    // The control paints every pixel itself; there is no background to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // Without tracking, Qt sends move events only while a button is down; with it, MouseMove is
    // also emitted for plain hovering, with button state 0.
    setMouseTracking(true);
}

ZuzidOrave::~ZuzidOrave() = default;

// update() only schedules the painting, so several property changes in a row cost one rebuild of
// the canvas.
void ZuzidOrave::changed()
{
    m_drawn = QPixmap();
    update();
    setModifiedFlag();
}

template <typename T> void ZuzidOrave::assign(T& member, const T& value)
{
    // QPixmap has no equality operator, so the cache key stands in: a copy of the same pixmap
    // compares equal, while identical pixels loaded a second time count as a new value and
    // repaint.
    if constexpr (std::is_same_v<T, QPixmap>) {
        if (member.cacheKey() == value.cacheKey()) return setModifiedFlag();
    } else {
        if (member == value) return setModifiedFlag();
    }
    member = value;
    changed();
}

void ZuzidOrave::setBorderColor(OleColor color) { assign(m_borderColor, color); }

void ZuzidOrave::setEndColor(OleColor color) { assign(m_endColor, color); }

void ZuzidOrave::setStartColor(OleColor color) { assign(m_startColor, color); }

void ZuzidOrave::setTextColor(OleColor color) { assign(m_textColor, color); }

void ZuzidOrave::setTextShadow(bool on) { assign(m_textShadow, on); }

void ZuzidOrave::setTitleUnderlineColor1(OleColor color) { assign(m_titleUnderlineColor1, color); }

void ZuzidOrave::setTitleUnderlineColor2(OleColor color) { assign(m_titleUnderlineColor2, color); }

void ZuzidOrave::setTitleUnderlineTextOnly(bool on) { assign(m_titleUnderlineTextOnly, on); }

void ZuzidOrave::setShowBackgroundPicture(bool on) { assign(m_showBackgroundPicture, on); }

void ZuzidOrave::setSubTitle(const QString& text) { assign(m_subTitle, text); }

// An unknown direction is ignored rather than clamped: passing 5 keeps the previous one, yet still
// marks the control modified. The two alignment setters follow the same rule.
void ZuzidOrave::setDirection(std::int16_t direction)
{
    if (direction >= dirRight && direction <= dirSquare)
        assign(m_direction, direction);
    else
        setModifiedFlag();
}

void ZuzidOrave::setTextAlignmentH(std::int16_t alignment)
{
    if (alignment >= haLeft && alignment <= haRight)
        assign(m_textAlignmentH, alignment);
    else
        setModifiedFlag();
}

void ZuzidOrave::setTextAlignmentV(std::int16_t alignment)
{
    if (alignment >= vaTop && alignment <= vaBottom)
        assign(m_textAlignmentV, alignment);
    else
        setModifiedFlag();
}

// Out-of-range spacings move to the nearest limit: -50 becomes -10 and 500 becomes 100.
void ZuzidOrave::setTextCharSpace(std::int32_t spacing) { assign(m_textCharSpace, std::clamp(spacing, -10, 100)); }

void ZuzidOrave::setBlendDepth(std::int32_t depth) { assign(m_blendDepth, std::clamp(depth, 1, 2000)); }

void ZuzidOrave::setTitleUnderlineType(std::int16_t type)
{
    const std::int16_t clamped = std::clamp<std::int16_t>(type, 0, 3);
    // drawCanvas tests this flag, not the type, so the two must change together. It is set ahead
    // of assign, whose repaint should already see it. A type of 7 clamps to 3 and shows the
    // underline; -1 clamps to 0 and hides it.
    m_underlineShown = clamped > 0 ? 1 : 0;
    assign(m_titleUnderlineType, clamped);
}

void ZuzidOrave::setTitleUnderlineHeight(std::int16_t height)
{
    assign(m_titleUnderlineHeight, std::clamp<std::int16_t>(height, 2, 100));
}

void ZuzidOrave::setPicture(const QPixmap& picture) { assign(m_picture, picture); }

void ZuzidOrave::setCaption(const QString& text) { assign(m_caption, text); }

void ZuzidOrave::changeEvent(QEvent* event)
{
    // The widget's font is the title font. One inherited from the container repaints; only
    // one set on the control itself is a change of its state.
    if (event->type() == QEvent::FontChange) {
        // The cached canvas contains the title in the old font, so a repaint alone would show it
        // unchanged.
        m_drawn = QPixmap();
        update();
        if (testAttribute(Qt::WA_SetFont)) setModifiedFlag();
    }
    QWidget::changeEvent(event);
}

void ZuzidOrave::DrawRectangle(std::int16_t Left, std::int16_t Top, std::int16_t Width, std::int16_t Height,
                               std::int32_t Color)
{
    // The old frame is painted over at the next painting, the new one drawn with it: only
    // their pixels change.
    update(frameRegion(m_previousHighlight));
    // Right and bottom are exclusive: Left 10 and Width 20 give edges 10 and 30, the last painted
    // column being 29. The frame is not part of the saved state, so the modified flag stays as it
    // is.
    m_highlight = {Left, Top, Left + Width, Top + Height};
    m_highlightColor = Color;
    update(frameRegion(m_highlight));
    m_previousHighlight = m_highlight;
}

// Builds the region from four 1-pixel strips and leaves out the interior. Edges {10, 10, 30, 20}
// give rows 10 and 19 and columns 10 and 29. An empty rectangle gives an empty region, so the
// first DrawRectangle has no old frame to repaint.
QRegion ZuzidOrave::frameRegion(const Edges& e)
{
    if (e.isEmpty()) return {};
    QRegion region(e.left, e.top, e.right - e.left, 1);
    region += QRect(e.left, e.bottom - 1, e.right - e.left, 1);
    region += QRect(e.left, e.top, 1, e.bottom - e.top);
    region += QRect(e.right - 1, e.top, 1, e.bottom - e.top);
    return region;
}

void ZuzidOrave::RemoveRectangle()
{
    // The repaints are requested before the edges are cleared, because frameRegion needs the old
    // positions.
    update(frameRegion(m_previousHighlight));
    update(frameRegion(m_highlight));
    m_previousHighlight = {};
    m_highlight = {};
}

void ZuzidOrave::AboutBox()
{
    orvane::platform::showMessage("ZuzidOrave 2 Control, Version 7.1", "About ZuzidOrave 2 Control",
                                  orvane::platform::MbOk);
}

void ZuzidOrave::DoPropExchange(PropExchange& px)
{
    // The major number is shifted into the high word: version 7.1 becomes 7 << 16 | 1, or
    // 0x00070001.
    px.exchangeVersion(static_cast<std::uint32_t>(identity::VersionMajor) << 16 | identity::VersionMinor);

    // The standard properties first: the caption and its font.
    px.exchange(QStringLiteral("Caption"), m_caption, QString());
    // The title font lives in the widget rather than in a member, so it travels through a local
    // copy and is applied only when loading.
    QFont titleFont = font();
    px.exchange(QStringLiteral("Font"), titleFont, QFont());
    if (px.isLoading()) setFont(titleFont);

    // The defaults from here on repeat the member initialisers in the header. Keep both in step:
    // ResetState loads an empty state and so gets these values, while a new control starts with
    // the header's.
    px.exchange(QStringLiteral("StartColor"), m_startColor, 0u);
    px.exchange(QStringLiteral("EndColor"), m_endColor, rgb(0, 0, 255));
    px.exchange(QStringLiteral("BorderColor"), m_borderColor, 0u);
    px.exchange(QStringLiteral("Direction"), m_direction, std::int16_t{0});
    px.exchange(QStringLiteral("TextColor"), m_textColor, rgb(255, 255, 0));
    px.exchange(QStringLiteral("TextAlignmentH"), m_textAlignmentH, std::int16_t{0});
    px.exchange(QStringLiteral("TextAlignmentV"), m_textAlignmentV, std::int16_t{0});
    // The text colour a second time: saved states carry it twice.
    px.exchange(QStringLiteral("TextColor"), m_textColor, rgb(255, 255, 0));
    px.exchange(QStringLiteral("TextShadow"), m_textShadow, true);
    px.exchange(QStringLiteral("TextCharSpace"), m_textCharSpace, 0);
    px.exchange(QStringLiteral("BlendDepth"), m_blendDepth, 50);
    px.exchange(QStringLiteral("TitleUnderlineType"), m_titleUnderlineType, std::int16_t{0});
    px.exchange(QStringLiteral("TitleUnderlineHeight"), m_titleUnderlineHeight, std::int16_t{3});
    px.exchange(QStringLiteral("TitleUnderlineColor1"), m_titleUnderlineColor1, rgb(255, 255, 0));
    px.exchange(QStringLiteral("TitleUnderlineColor2"), m_titleUnderlineColor2, rgb(255, 255, 0));
    px.exchange(QStringLiteral("TitleUnderlineTextOnly"), m_titleUnderlineTextOnly, true);
    px.exchange(QStringLiteral("Picture"), m_picture);
    px.exchange(QStringLiteral("ShowBackgroundPicture"), m_showBackgroundPicture, false);
    px.exchange(QStringLiteral("SubTitle"), m_subTitle, QString());
    // Restoring the last reported end means the first painting after a load emits
    // TitleSectionEndYChanged only if its own result differs.
    px.exchange(QStringLiteral("TitleSectionEndY"), m_titleSectionEndY, 0);

    // The flag is not stored. Loading writes the type without going through setTitleUnderlineType,
    // so it has to be derived again here.
    if (px.isLoading()) m_underlineShown = m_titleUnderlineType > 0 ? 1 : 0;
}

// Saving leaves the modified flag untouched; setModifiedFlag(false) clears it.
QByteArray ZuzidOrave::saveState()
{
    PropExchange px = PropExchange::forSaving();
    DoPropExchange(px);
    return px.data();
}

void ZuzidOrave::loadState(const QByteArray& state)
{
    PropExchange px = PropExchange::forLoading(state);
    DoPropExchange(px);
    m_drawn = QPixmap();
    update();
    // Cleared last, because the setFont call inside DoPropExchange can reach changeEvent and set
    // the flag again.
    setModifiedFlag(false);
}

void ZuzidOrave::ResetState()
{
    // With nothing stored, each exchange falls back to its default. The repaint this schedules
    // runs later, once the picture below is gone too.
    loadState(QByteArray());
    m_picture = QPixmap();
    m_drawn = QPixmap();
}

// Works in two passes: the first measures the advances, since centring and right alignment need
// the total width before the first letter can be placed; the second draws.
int ZuzidOrave::DrawSpacedText(QPainter& painter, const QRect& rect, const QString& text, int alignmentH, int spacing)
{
    if (text.size() > SpacedTextMaxLength) return 0;

    // Advances are measured on plain letters, so accented ones keep the same rhythm.
    const QFontMetrics metrics(painter.font());
    std::vector<qint64> advances;
    advances.reserve(static_cast<std::size_t>(text.size()));
    qint64 total = 0;
    for (QChar c : text) {
        // Spacing follows the last letter as well: two letters 10 pixels wide with a spacing of 4
        // give 28, not 24. The sum is 64-bit because a loaded spacing has not passed the setter's
        // clamp, and 1000 letters times a huge value would overflow an int.
        const qint64 advance = metrics.horizontalAdvance(measuringLetter(c)) + static_cast<qint64>(spacing);
        advances.push_back(advance);
        total += advance;
    }
    const int width = static_cast<int>(std::clamp(total, -SpacedWidthLimit, SpacedWidthLimit));

    const Edges t{rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    // In a rectangle from 0 to 200, a width of 80 starts at 100 - 40 = 60 when centred and at 120
    // when right-aligned.
    qint64 x = t.left;
    if (alignmentH == haCenter)
        x = t.left + (t.right - t.left) / 2 - width / 2;
    else if (alignmentH == haRight)
        x = t.right - width;

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const int baseline = t.top + metrics.ascent();
    // A letter may start up to two maximum widths left of the rectangle and still be drawn, so one
    // cut by the left edge keeps its visible part.
    const qint64 reach = 2 * static_cast<qint64>(metrics.maxWidth());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Letters far outside the rectangle are clipped away anyway; skipping them keeps
        // huge spacings away from the painter's coordinates.
        if (x <= t.right && x + reach >= t.left)
            painter.drawText(QPoint(static_cast<int>(x), baseline), QString(text[i]));
        // Advances for skipped letters too, so the letters after them keep their places.
        x += advances[static_cast<std::size_t>(i)];
    }
    painter.restore();
    return width;
}

// With no spacing, spacedWidth is left alone and the caller measures the title itself. The spaced
// route does not use the flags: it draws at the top of the rectangle and shows an ampersand as an
// ordinary letter.
void ZuzidOrave::drawTitleText(QPainter& painter, const QRect& rect, const QString& text, int flags, ColorRef color,
                               int& spacedWidth)
{
    painter.setPen(toQColor(color));
    if (m_textCharSpace == 0)
        painter.drawText(rect, flags, text);
    else
        spacedWidth = DrawSpacedText(painter, rect, text, m_textAlignmentH, m_textCharSpace);
}

// Paints straight to the given painter without using m_drawn, unlike paintEvent.
void ZuzidOrave::OnDraw(QPainter& painter, const QRect& bounds)
{
    drawCanvas(painter, bounds);
    drawHighlight(painter);
}

void ZuzidOrave::drawHighlight(QPainter& painter)
{
    frameEdges(painter, m_highlight.left, m_highlight.top, m_highlight.right, m_highlight.bottom,
               static_cast<ColorRef>(m_highlightColor));
}

// Layers go from back to front: background, border, title shadow, title, underline, subtitle.
// Besides painting, it can reset m_textCharSpace and updates m_titleSectionEndY.
void ZuzidOrave::drawCanvas(QPainter& painter, const QRect& bounds)
{
    const Edges b{bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height()};
    // Resolved once for all background cases. With the picture switched on but none set, the start
    // colour serves as both ends of the blend, which gives a plain fill.
    const ColorRef start = translateColor(m_startColor);
    const ColorRef end = translateColor(m_endColor);

    // Background.
    if (m_showBackgroundPicture && !m_picture.isNull())
        painter.drawPixmap(bounds, m_picture);
    else if (m_showBackgroundPicture)
        BlendLinear(painter, bounds, start, start, dirRight);
    else if (m_direction == dirSquare)
        BlendSquare(painter, bounds, start, end, m_blendDepth);
    else
        BlendLinear(painter, bounds, start, end, m_direction);

    frameEdges(painter, b.left, b.top, b.right, b.bottom, translateColor(m_borderColor));

    // Title.
    painter.save();
    const QFont titleFont = font();
    painter.setFont(titleFont);
    // Resets the property itself, so TextCharSpace() and a later save report 0 as well.
    if (m_textCharSpace != 0 && !isOutlineFont(titleFont)) m_textCharSpace = 0;

    // The text area starts as the full bounds and is inset only when there is room: with edges 0
    // and 200 the text runs from 10 to 190, while a bottom edge of 50 or less keeps the whole
    // height.
    Edges t = b;
    if (b.bottom > 50) {
        t.top += 10;
        t.bottom -= 10;
    }
    // Mnemonic marks and a trailing blank count as the system's formatted text output counts them.
    int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextIncludeTrailingSpaces;
    if (m_textAlignmentH == haCenter)
        flags |= Qt::AlignHCenter;
    else if (m_textAlignmentH == haRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    // The side margin applies only to the edge the title leans on; a centred title keeps the full
    // width so its middle does not shift.
    if (b.right > 50) {
        if (m_textAlignmentH == haLeft)
            t.left += 15;
        else if (m_textAlignmentH == haRight)
            t.right -= 15;
    }
    if (m_textAlignmentV == vaCenter)
        flags |= Qt::AlignVCenter;
    else if (m_textAlignmentV == vaBottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;

    // The trailing blank counts towards the width, so a right-aligned title's last letter stands
    // off the edge.
    QString title = m_caption;
    if (m_textAlignmentH == haRight) title += QLatin1Char(' ');

    // Filled only by the spaced route. The shadow pass and the title pass measure the same text,
    // so both give the same width.
    int spacedWidth = 0;
    if (m_textShadow) drawTitleText(painter, toQRect(moved(t, 2, 2)), title, flags, Black, spacedWidth);
    drawTitleText(painter, toQRect(t), title, flags, m_textColor, spacedWidth);

    const QFontMetrics metrics(titleFont);
    int height = metrics.height();
    const int width = m_textCharSpace != 0 ? spacedWidth : metrics.horizontalAdvance(title);
    // Two running sums: height places the subtitle, sectionEnd is what gets reported. A title 20
    // high gives 38; an underline of 3 adds 13, making 51; a subtitle 18 high adds 28, making 79.
    int sectionEnd = height + 18;

    if (m_underlineShown) {
        const int u = m_titleUnderlineHeight;
        // The underline starts 7 pixels below the title's height: for a height of 20 and a
        // thickness of 3 it spans t.top + 27 to t.top + 30. Left and right are filled in below.
        Edges r{0, t.top + height + 7, 0, t.top + height + u + 7};
        if (m_titleUnderlineTextOnly) {
            r.left = t.left;
            r.right = t.left + width;
            if (m_textAlignmentH == haRight) {
                r.left = t.right - width;
                r.right = t.right - 4;
            } else if (m_textAlignmentH == haCenter) {
                // The same centring as in DrawSpacedText, so the line sits under the letters: an
                // area from 0 to 200 and a width of 80 shift it by 60, to 60 and 140.
                const int shift = (t.right - t.left) / 2 - width / 2;
                r.left += shift;
                r.right += shift;
            }
        } else {
            r.left = b.left + 15;
            r.right = b.right - 15;
        }
        // Only the solid line takes a shadow, offset by 2 pixels like the title's. The other two
        // types blend from the first underline colour to the second.
        switch (m_titleUnderlineType) {
        case 1:
            if (m_textShadow) fillEdges(painter, r.left + 2, r.top + 2, r.right + 2, r.bottom + 2, Black);
            fillEdges(painter, r.left, r.top, r.right, r.bottom, m_titleUnderlineColor1);
            break;
        case 2:
            BlendSquare(painter, toQRect(r), m_titleUnderlineColor1, m_titleUnderlineColor2, 9);
            break;
        case 3:
            BlendLinear(painter, toQRect(r), m_titleUnderlineColor1, m_titleUnderlineColor2, dirRight);
            break;
        default:
            break;
        }
        // The 10 covers the 7-pixel gap above the line and 3 below it; the subtitle's own 3 then
        // leave 6 pixels between line and subtitle.
        height += u + 10;
        sectionEnd += u + 10;
    }
    painter.restore();

    if (!m_subTitle.isEmpty()) {
        painter.save();
        const QFont font = subtitleFont();
        painter.setFont(font);
        painter.setPen(toQColor(m_textColor));
        // The title's whole rectangle is moved down and its flags reused, so the subtitle follows
        // the title's alignment.
        painter.drawText(toQRect(moved(t, 0, height + 3)), flags, m_subTitle);
        sectionEnd += QFontMetrics(font).height() + 10;
        painter.restore();
    }

    // Emits only on a change, not at each painting. The member is stored first, so a slot reading
    // TitleSectionEndY() gets the new value.
    if (sectionEnd != m_titleSectionEndY) {
        m_titleSectionEndY = sectionEnd;
        emit TitleSectionEndYChanged(sectionEnd);
    }
}

void ZuzidOrave::paintEvent(QPaintEvent* event)
{
    // The blend, the title and the picture are drawn once for a state and size; a frame that
    // moves, or a box lying over the canvas, repaints its few pixels from that drawing.
    const qreal ratio = devicePixelRatioF();
    // The cache is sized in device pixels: a 300 by 100 widget at ratio 1.5 needs 450 by 150.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_drawn.isNull() || m_drawn.size() != pixels || m_drawn.devicePixelRatioF() != ratio) {
        m_drawn = QPixmap(pixels);
        // Must precede the painter: with the ratio set, drawCanvas can work in the widget's
        // logical coordinates and still fill every device pixel.
        m_drawn.setDevicePixelRatio(ratio);
        QPainter canvas(&m_drawn);
        drawCanvas(canvas, rect());
    }
    // One copy of the region's bounding rectangle: painting is clipped to the region anyway, and
    // a copy per rectangle costs more than the few pixels it spares when boxes lie over the canvas.
    QPainter painter(this);
    const QRect r = event->region().boundingRect();
    // The target is in logical coordinates and the source in device pixels: at ratio 2, a 20 by 20
    // area at (10, 10) is read from (20, 20) at 40 by 40.
    painter.drawPixmap(r, m_drawn, QRect(r.topLeft() * ratio, r.size() * ratio));
    // Drawn directly on the widget and never into m_drawn, which is why a moved frame leaves no
    // trace in the cache.
    drawHighlight(painter);
}

void ZuzidOrave::resizeEvent(QResizeEvent* event)
{
    // No update() is needed, since Qt sends a paint event after a resize.
    m_drawn = QPixmap();
    QWidget::resizeEvent(event);
}

void ZuzidOrave::mousePressEvent(QMouseEvent* event)
{
    const std::int16_t button = buttonCode(event->button());
    if (button == 0) return QWidget::mousePressEvent(event);
    // Remembered so that later moves can report the buttons held and a release can be matched to a
    // press.
    m_buttonState |= button;
    const QPoint p = event->position().toPoint();
    emit MouseDown(button, shiftState(event->modifiers()), p.x(), p.y());
}

// Qt sends this in place of the second press, so it has to record the button and emit MouseDown
// itself. A full double click gives MouseDown, MouseUp, Click, MouseDown, DblClick, MouseUp.
void ZuzidOrave::mouseDoubleClickEvent(QMouseEvent* event)
{
    const std::int16_t button = buttonCode(event->button());
    if (button == 0) return QWidget::mouseDoubleClickEvent(event);
    m_buttonState |= button;
    const QPoint p = event->position().toPoint();
    emit MouseDown(button, shiftState(event->modifiers()), p.x(), p.y());
    emit DblClick();
    // Its release ends the double click; it is no click of its own.
    m_doubleClickState |= button;
}

void ZuzidOrave::mouseReleaseEvent(QMouseEvent* event)
{
    const std::int16_t button = buttonCode(event->button());
    // A release is passed on without signals when no press was recorded on the control.
    if (button == 0 || m_buttonState == 0) return QWidget::mouseReleaseEvent(event);
    m_buttonState &= ~button;
    const QPoint p = event->position().toPoint();
    emit MouseUp(button, shiftState(event->modifiers()), p.x(), p.y());
    // Otherwise a click needs the release to fall inside the control: dragging off before letting
    // go gives MouseUp but no Click.
    if (m_doubleClickState & button)
        m_doubleClickState &= ~button;
    else if (rect().contains(p))
        emit Click();
}

void ZuzidOrave::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Reports all held buttons together, so left with middle is 1 | 4 = 5, whereas MouseDown and
    // MouseUp carry just the one that changed.
    emit MouseMove(m_buttonState, shiftState(event->modifiers()), p.x(), p.y());
}

} // namespace huefade2
