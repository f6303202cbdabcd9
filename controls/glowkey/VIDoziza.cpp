/*
 * Implements the push button as a QWidget that paints itself pixel by pixel. Polishing, or the
 * first paint if that comes earlier, runs OnCreate, which builds the palette from the registry
 * style and the container's background and registers the caption's Alt shortcuts. Mouse handlers
 * just change flags in Private and ask for a repaint. paintEvent turns those flags and the
 * widget's focus and enabled state into item state bits, and OnOcmDrawItem draws the flat or the
 * gradient look into an image. Property setters mark the control as modified, and loading a state
 * clears that mark.
 */
#include "VIDoziza.h"

#include "ButtonPalette.h"

#include "platform/Ansi.h"
#include "platform/Messages.h"

#include <QDataStream>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>

using namespace glowkey;

namespace {

// Item state bits of a drawing request, as the owner-draw record numbers them.
constexpr unsigned ItemSelected = 0x0001;
constexpr unsigned ItemDisabled = 0x0004;
constexpr unsigned ItemFocus = 0x0010;

// The system's edge width and height (SM_CXEDGE, SM_CYEDGE).
constexpr int EdgeSize = 2;
// Rows and pixels per row of each corner that take the container's background.
constexpr int CornerFillRows = 10;
constexpr int CornerFillPixels = 10;

// System colours of the disabled-state caption: the highlight and the shadow of 3-D items.
constexpr OleColor ButtonHighlight = 0x80000014;
constexpr OleColor ButtonShadow = 0x80000010;

const QColor FlatFocusColor(0, 120, 215);

// Caption length and mnemonic are judged on these ANSI bytes, not on the UTF-16 units of the
// QString.
std::string toAnsi(const QString& text) { return orvane::ansi::fromUtf8(text.toStdString()); }

using Rect = ItemRect;

// The shape helpers below draw through this check, so they may be given coordinates beyond the
// image; setPixel itself needs valid ones.
void plot(QImage& dc, int x, int y, const QColor& color)
{
    if (x >= 0 && y >= 0 && x < dc.width() && y < dc.height()) dc.setPixel(x, y, color.rgb());
}

// Columns [from, to) of one row of a rounded rectangle with corner radius a, sampled at
// pixel centres; an empty range when the row misses it.
std::pair<int, int> roundRectSpan(const Rect& r, double a, int y)
{
    if (y < r.top || y >= r.bottom || r.right <= r.left) return {0, 0};
    // Limits the radius to half the shorter side, so opposite corners cannot overlap.
    a = std::max(0.0, std::min({a, (r.right - r.left) / 2.0, (r.bottom - r.top) / 2.0}));
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < r.top + a)
        dy = r.top + a - yc;
    else if (yc > r.bottom - a)
        dy = yc - (r.bottom - a);
    // The inset comes from the circle equation. With left 0, right 75 and a = 4, the top row has
    // dy = 3.5 and inset 4 - sqrt(3.75) = 2.06, which gives columns 2 to 72: two pixels are left
    // out on each side.
    const double inset = dy > 0 ? a - std::sqrt(std::max(0.0, a * a - dy * dy)) : 0.0;
    const int from = static_cast<int>(std::ceil(r.left + inset - 0.5));
    const int to = static_cast<int>(std::floor(r.right - inset - 0.5)) + 1;
    return from < to ? std::pair{from, to} : std::pair{0, 0};
}

// A rounded rectangle (corner ellipse `ellipse` by `ellipse`; 0 for square corners) with an
// inside-frame pen of `penWidth` pixels, filled with `fill` unless it is null.
void roundRect(QImage& dc, const Rect& r, int ellipse, int penWidth, const QColor& pen, const QColor* fill)
{
    const double a = std::max(0, ellipse) / 2.0;
    const Rect inner{r.left + penWidth, r.top + penWidth, r.right - penWidth, r.bottom - penWidth};
    // Both arcs share a centre, so the inner radius is smaller by the pen width and the pen keeps
    // its thickness around the corner.
    const double innerA = std::max(0.0, a - penWidth);
    for (int y = r.top; y < r.bottom; ++y) {
        auto [from, to] = roundRectSpan(r, a, y);
        auto [innerFrom, innerTo] = roundRectSpan(inner, innerA, y);
        for (int x = from; x < to; ++x) {
            // On the pen's own top and bottom rows the inner span is empty, so the entire row
            // becomes pen. With a null fill the pixels inside stay as they are, which lets an
            // outline go over a finished face.
            if (x >= innerFrom && x < innerTo) {
                if (fill) plot(dc, x, y, *fill);
            } else {
                plot(dc, x, y, pen);
            }
        }
    }
}

void rectangle(QImage& dc, const Rect& r, const QColor& pen, const QColor* fill) { roundRect(dc, r, 0, 1, pen, fill); }

// Lines of a 2-pixel pen: the pen covers the line's coordinate and the one before it.
void verticalLine(QImage& dc, int x, int y0, int y1, const QColor& pen)
{
    // Both ends are drawn and may come in either order; DrawHighlightFrame passes the lower end
    // first.
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        plot(dc, x - 1, y, pen);
        plot(dc, x, y, pen);
    }
}

void horizontalLine(QImage& dc, int y, int x0, int x1, const QColor& pen)
{
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        plot(dc, x, y - 1, pen);
        plot(dc, x, y, pen);
    }
}

// The mask drops the alpha byte, which pixel() reports as 0xFF for this image format. Coordinates
// must lie inside the image.
bool isPureBlack(const QImage& dc, int x, int y) { return (dc.pixel(x, y) & 0x00FFFFFF) == 0; }

} // namespace

// State of one button, in the order the control keeps it.
struct VIDoziza::Private {
    // Either 0 for the gradient look or 1 for a flat one; the field below keeps the registry
    // number itself.
    std::int32_t flatStyle = 0;
    std::int32_t style = 0;
    ButtonPalette palette;
    BackgroundClass background;
    std::int32_t hover = 0;
    // Set anew from the item state at every drawing, not by the focus events.
    std::int32_t focus = 0;
    // Is 1 from the first mouse move until the pointer leaves, so one visit starts hovering once.
    std::int32_t tracking = 0;
    // The setter admits 4 to 20, but a loaded state may bring in any other number.
    std::int16_t cornerSize = VIDoziza::DefaultCornerSize;
    QString text = QStringLiteral("Text");
    // ANSI code of the upper-cased mnemonic character, or 0 when the caption has none.
    int mnemonic = 0;
    std::uint32_t textColor = VIDoziza::DefaultTextColor;

    // Window stand-ins: created once polished; the left button held down over the widget.
    bool created = false;
    bool buttonDown = false;
    // Has a meaning just while buttonDown is set; the two together give the pressed look.
    bool pointerInside = false;
    bool modified = false;
    // Ids returned by grabShortcut, needed to release the old shortcuts when the caption changes.
    std::vector<int> shortcutIds;
};

VIDoziza::VIDoziza(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    // Without tracking, Qt sends move events just while a mouse button is held, and hovering would
    // never begin.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt not to erase the background, so paintEvent has to cover the whole widget; it does
    // so by drawing a full-size image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VIDoziza::~VIDoziza() { OnDestroy(); }

// --- properties and methods ---

std::uint32_t VIDoziza::TextColor() const { return d->textColor; }

void VIDoziza::SetTextColor(std::uint32_t color)
{
    d->textColor = color;
    update();
    SetModifiedFlag();
}

std::int16_t VIDoziza::CornerSize() const { return d->cornerSize; }

// The value -1 is a command, not a size: it reads the style and the background again and leaves
// both the size and the modified mark alone. Other values outside 4 to 20 are ignored.
void VIDoziza::SetCornerSize(std::int16_t size)
{
    if (size >= 4 && size <= 20) {
        d->cornerSize = size;
        update();
        SetModifiedFlag();
    } else if (size == -1) {
        FreePalette();
        BuildPalette();
        update();
    }
}

QString VIDoziza::Text() const { return d->text; }

void VIDoziza::SetText(const QString& text)
{
    // Text that is too long is refused as a whole, not cut, and the old caption stays.
    if (toAnsi(text).size() > static_cast<std::size_t>(MaxTextLength)) return;
    d->text = text;
    UpdateMnemonic();
    updateGeometry();
    update();
    SetModifiedFlag();
}

// The width counts "&" characters, as DrawCaption does when it centres the text.
QSize VIDoziza::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(std::max(75, metrics.horizontalAdvance(d->text) + 16), std::max(23, metrics.height() + 8));
}

void VIDoziza::DoClick() { emit Click(); }

void VIDoziza::AboutBox()
{
    orvane::platform::showMessage("VIDoziza Control, Version 1.0", "About VIDoziza Control", orvane::platform::MbOk);
}

int VIDoziza::Mnemonic() const { return d->mnemonic; }

// For the mnemonic Ö, code 214, the first two entries carry the virtual key 0xC0 and the last two
// the character 214. An empty list means the caption has no mnemonic.
std::vector<VIDoziza::Accelerator> VIDoziza::GetControlInfo() const
{
    if (d->mnemonic == 0) return {};
    const auto vk = static_cast<std::uint16_t>(VirtualKeyOf(static_cast<unsigned char>(d->mnemonic)));
    const auto ch = static_cast<std::uint16_t>(d->mnemonic);
    return {
        {FVIRTKEY | FALT, vk, 1},
        {FVIRTKEY | FALT | FSHIFT, vk, 1},
        {FALT, ch, 1},
        {0, ch, 1},
    };
}

void VIDoziza::OnMnemonic(int key)
{
    // The key may be a virtual key or a character: 0xC0 becomes 214 and matches Ö, while 88 stays
    // 88 and matches X. The test for 0 keeps a button without a mnemonic from answering to key 0.
    if (d->mnemonic != 0 && MnemonicKeyOf(key) == d->mnemonic) emit Click();
}

bool VIDoziza::IsModified() const { return d->modified; }
void VIDoziza::SetModifiedFlag(bool modified) { d->modified = modified; }

// --- saved state ---

namespace {
// Saving and loading must use the same fixed version, or the stream's layout would follow the Qt
// release in use.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
const QString KeyTextColor = QStringLiteral("TextColor");
const QString KeyCornerSize = QStringLiteral("CornerSize");
const QString KeyText = QStringLiteral("Text");
const QString KeyFont = QStringLiteral("Font");
const QString KeyEnabled = QStringLiteral("Enabled");
} // namespace

QByteArray VIDoziza::SaveState() const
{
    QVariantMap values;
    values.insert(KeyTextColor, static_cast<quint32>(d->textColor));
    values.insert(KeyCornerSize, static_cast<int>(d->cornerSize));
    values.insert(KeyText, d->text);
    // An inherited font is left out, so after loading the button still follows its parent's font.
    if (testAttribute(Qt::WA_SetFont)) values.insert(KeyFont, font());
    // This attribute records the button's own setting. isEnabled() would also be false under a
    // disabled parent, and that would be stored as if it were the button's.
    values.insert(KeyEnabled, !testAttribute(Qt::WA_ForceDisabled));

    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << static_cast<quint32>(StateVersion) << values;
    return state;
}

bool VIDoziza::LoadState(const QByteArray& state)
{
    QDataStream in(state);
    in.setVersion(StreamVersion);
    quint32 version = 0;
    QVariantMap values;
    in >> version >> values;
    // Cut or damaged data is turned away before any property has changed.
    if (in.status() != QDataStream::Ok) return false;
    exchangeProperties(&values);
    return true;
}

void VIDoziza::ResetState() { exchangeProperties(nullptr); }

// Loading: every property from its stored value, taken as it is, or from its default.
void VIDoziza::exchangeProperties(const QVariantMap* stored)
{
    const QVariantMap none;
    const QVariantMap& values = stored ? *stored : none;
    d->textColor = values.value(KeyTextColor, DefaultTextColor).toUInt();
    // SetCornerSize is bypassed, so its range does not apply to a stored size.
    d->cornerSize = static_cast<std::int16_t>(values.value(KeyCornerSize, DefaultCornerSize).toInt());
    d->text = values.value(KeyText, QStringLiteral("Text")).toString();
    const QVariant storedFont = values.value(KeyFont);
    // A default QFont carries no explicit settings, so setting it returns the button to the
    // inherited font.
    setFont(storedFont.typeId() == QMetaType::QFont ? storedFont.value<QFont>() : QFont());
    setEnabled(values.value(KeyEnabled, true).toBool());
    UpdateMnemonic();
    updateGeometry();
    update();
    // Has to come last: setFont with a stored font reaches changeEvent, which sets the modified
    // mark.
    SetModifiedFlag(false);
}

// --- window life ---

void VIDoziza::OnCreate()
{
    // Guards against a second run, since both Polish and the first paint may call this.
    d->created = true;
    d->hover = 0;
    BuildPalette();
    UpdateMnemonic();
}

void VIDoziza::OnDestroy() { FreePalette(); }

std::uint32_t VIDoziza::ambientBackColor() const
{
    // Read afresh at each paint, so the surrounding colour follows the container at once. The
    // background class and the palette change just when BuildPalette runs again.
    const QWidget* container = parentWidget();
    const QColor color =
        container ? container->palette().color(container->backgroundRole()) : palette().color(QPalette::Window);
    return toColorRef(color);
}

void VIDoziza::BuildPalette()
{
    const std::int32_t style = ReadButtonStyle();
    // Any non-zero style counts as flat: style 2 gives flatStyle 1.
    d->flatStyle = style != 0 ? 1 : 0;
    d->style = style;
    d->background = ClassifyBackground(TranslateColor(ambientBackColor()));
    d->palette = MakePalette(d->background.delta, IsWindowsNT6());
}

void VIDoziza::FreePalette() { d->palette = ButtonPalette(); }

void VIDoziza::UpdateMnemonic()
{
    d->mnemonic = MnemonicOf(toAnsi(d->text));
    // The Alt entries of the accelerator table, as this window's shortcuts. The character
    // alone is left to the container: as a window-wide shortcut it would take typing away
    // from text boxes.
    for (int id : d->shortcutIds)
        releaseShortcut(id);
    d->shortcutIds.clear();
    if (d->mnemonic == 0) return;
    // Qt key codes for letters are the Unicode values of their capitals, so the ANSI code is
    // converted first. MnemonicOf has already raised it to upper case.
    const char32_t ch = orvane::ansi::toUnicode(static_cast<unsigned char>(d->mnemonic));
    const auto key = static_cast<Qt::Key>(ch);
    d->shortcutIds.push_back(grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key))));
    d->shortcutIds.push_back(grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, key))));
}

bool VIDoziza::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (!d->created) OnCreate();
        break;
    case QEvent::Shortcut: {
        // The key of the message: the mnemonic's virtual key where the keyboard has one
        // for it, else the character.
        const int vk = VirtualKeyOf(static_cast<unsigned char>(d->mnemonic));
        // Ö gives 0xC0, which maps back to 214, so the virtual key is passed. "+" has code 43 and
        // key 0xBB, which does not map back, so 43 itself is passed. OnMnemonic recognises either
        // form.
        OnMnemonic(vk != 0xFF && MnemonicKeyOf(vk) == d->mnemonic ? vk : d->mnemonic);
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void VIDoziza::changeEvent(QEvent* event)
{
    // A font inherited from the parent just repaints the button; one set on the button itself also
    // counts as a change to save.
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) SetModifiedFlag();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

// --- mouse and focus ---

void VIDoziza::OnMouseMove()
{
    // Hover and leave tracking, armed once until the pointer leaves; the hover
    // notification follows at once.
    if (d->tracking == 0) {
        d->tracking = 1;
        OnMouseHover();
    }
}

void VIDoziza::OnMouseHover()
{
    d->hover = 1;
    update();
}

void VIDoziza::OnMouseLeave()
{
    d->tracking = 0;
    d->hover = 0;
    update();
}

void VIDoziza::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove();
    // Qt keeps sending moves to the pressed widget even when the pointer is outside it. The
    // pressed look changes just as the pointer crosses the edge, so other moves need no repaint.
    if (d->buttonDown) {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != d->pointerInside) {
            d->pointerInside = inside;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void VIDoziza::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        d->buttonDown = true;
        d->pointerInside = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void VIDoziza::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && d->buttonDown) {
        const bool over = rect().contains(event->position().toPoint());
        // Cleared before the signal, so a handler already finds the button released.
        d->buttonDown = false;
        d->pointerInside = false;
        update();
        if (over) {
            // A handler may delete the button.
            QPointer<VIDoziza> self(this);
            emit Click();
            // After deletion neither the members nor the base class handler may be touched.
            if (!self) return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void VIDoziza::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QWidget::leaveEvent(event);
}

void VIDoziza::focusInEvent(QFocusEvent* event)
{
    // The focus frame is drawn from hasFocus() in paintEvent, so a repaint is enough.
    update();
    QWidget::focusInEvent(event);
}

void VIDoziza::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

// --- drawing ---

void VIDoziza::paintEvent(QPaintEvent*)
{
    if (!d->created) OnCreate();
    if (width() <= 0 || height() <= 0) return;
    // The button is drawn into an image first: the corners need the pixels drawn so far.
    QImage dc(size(), QImage::Format_RGB32);
    // Gives the image the widget's resolution, so the caption's font comes out at the same size.
    // At 96 dots per inch this is 96 / 0.0254, rounded to 3780 dots per metre.
    dc.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    dc.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    // Pixels outside the rounded outline keep this colour.
    dc.fill(toQColor(TranslateColor(ambientBackColor())));
    unsigned state = 0;
    // Dragging off the button with the mouse held shows it unpressed, and dragging back presses it
    // again.
    if (d->buttonDown && d->pointerInside) state |= ItemSelected;
    if (hasFocus()) state |= ItemFocus;
    if (!isEnabled()) state |= ItemDisabled;
    OnOcmDrawItem(dc, Rect{0, 0, width(), height()}, state);
    QPainter painter(this);
    painter.drawImage(0, 0, dc);
}

void VIDoziza::OnOcmDrawItem(QImage& dc, const Rect& item, unsigned itemState)
{
    // After these two lines both fields are zero or both are non-zero, so the flat branch never
    // sees style 0.
    if (d->style == 0) d->flatStyle = 0;
    if (d->flatStyle == 0) d->style = 0;
    d->focus = (itemState & ItemFocus) ? 1 : 0;
    const bool pressed = itemState & ItemSelected;
    const ButtonPalette& p = d->palette;

    if (d->flatStyle != 0) {
        // A style such as 3 matches neither branch: no face is drawn, and the caption stands on
        // the container's colour.
        if (d->style == 1) {
            rectangle(dc, item, p.style1Frame,
                      pressed    ? &p.style1Pressed
                      : d->hover ? &p.style1Hover
                                 : &p.style1Normal);
        } else if (d->style == 2) {
            rectangle(dc, item, p.style2Frame,
                      pressed    ? &p.style2Pressed
                      : d->hover ? &p.style2Hover
                                 : &p.style2Normal);
        }
        if (d->focus || d->hover) DrawFlatFocusFrame(dc, item);
        DrawCaption(dc, item, itemState);
        return;
    }

    const int c = d->cornerSize;
    const QColor white(255, 255, 255);
    // The white fill remains as the face when DrawGradientFace has no brushes, which is the
    // pressed state on background class 1 or 2.
    roundRect(dc, item, c, 1, p.outline, &white);
    const Rect face{item.left + EdgeSize, item.top + EdgeSize, item.right - EdgeSize, item.bottom - EdgeSize};
    DrawGradientFace(dc, face, itemState);
    if (!pressed && (d->focus || d->hover)) DrawHighlightFrame(dc, face, d->hover != 0);
    // The gradient fills a plain rectangle and the highlight reaches the border, so both can cover
    // the rounded outline. It must be whole again before the corners are filled.
    roundRect(dc, item, c, 1, p.outline, nullptr);

    if (c >= 4) {
        const QColor background = toQColor(TranslateColor(ambientBackColor()));
        const int left = std::max(item.left, 0), right = std::min(item.right, dc.width());
        const int top = std::max(item.top, 0), bottom = std::min(item.bottom, dc.height());
        auto fillRow = [&](int y) {
            // Runs inwards from each side and stops at the first pure black pixel, which is the
            // outline, or after 10 pixels. On rows where the outline is at the edge itself,
            // nothing is filled.
            for (int x = left; x < std::min(left + CornerFillPixels, right) && !isPureBlack(dc, x, y); ++x)
                plot(dc, x, y, background);
            for (int x = right - 1; x >= std::max(right - CornerFillPixels, left) && !isPureBlack(dc, x, y); --x)
                plot(dc, x, y, background);
        };
        for (int i = 0; i < CornerFillRows; ++i) {
            if (top + i < bottom) fillRow(top + i);
            if (bottom - 1 - i >= top) fillRow(bottom - 1 - i);
        }
    }
    // Comes after the corner fill, which could otherwise stop at black text or paint over it.
    DrawCaption(dc, face, itemState);
}

void VIDoziza::DrawGradientFace(QImage& dc, const Rect& face, unsigned itemState)
{
    const bool pressed = itemState & ItemSelected;
    const FaceState state = pressed ? FaceState::Pressed : d->hover ? FaceState::Hover : FaceState::Normal;
    const std::vector<QColor> brushes = MakeGradientBrushes(state, d->background.index);
    if (brushes.empty()) return;
    // One more than the number of face rows, the value GradientBrushIndex expects.
    const int n = face.bottom - face.top + 1;
    const int w = face.right - face.left;
    // The bounds n + 2 and w + 2 rely on the face starting at (2, 2), as it does for an item at
    // the origin. In a button 23 pixels high the face spans rows 2 to 20 and n is 20: a normal row
    // 2 takes brush 12 and row 20 takes 127, while row 21 gives 133 and is skipped.
    for (int y = face.top; y < n + 2; ++y) {
        const int index = GradientBrushIndex(y, face.top, n, pressed);
        if (index < 0 || index >= static_cast<int>(brushes.size())) continue;
        for (int x = face.left; x < w + 2; ++x)
            plot(dc, x, y, brushes[static_cast<std::size_t>(index)]);
    }
}

void VIDoziza::DrawHighlightFrame(QImage& dc, const Rect& face, bool hot)
{
    const ButtonPalette& p = d->palette;
    const QColor& left = hot ? p.hotLeft : p.focusLeft;
    const QColor& top = hot ? p.hotTop : p.focusTop;
    const QColor& right = hot ? p.hotRight : p.focusRight;
    const QColor& bottom = hot ? p.hotBottom : p.focusBottom;
    const int c = d->cornerSize;
    const auto [o, e] = HighlightFrameOffsets(c);
    // From size 10 on, straight lines alone leave the corners open, so a rounded ring 2 pixels
    // wide is drawn first in the left colour.
    if (c >= 10) {
        const Rect round{face.left - 2, face.top - 2, face.right - 1 + 2, face.bottom + 2};
        roundRect(dc, round, c, 2, left, nullptr);
    }
    // The offsets keep the lines clear of the corners. Size 8 runs from face.bottom - 2 to
    // face.top + 1, size 14 from face.bottom - 5 to face.top + 4.
    verticalLine(dc, face.left, face.bottom + o - 3, face.top - o + 2, left);
    verticalLine(dc, face.right, face.bottom + o - 3, face.top - o + 2, right);
    // With size 14, e is 2 and the line covers face.left + 2 to face.right - 3; up to size 12 it
    // starts at face.left.
    horizontalLine(dc, face.top, face.left + e, face.right - e - 1, top);
    horizontalLine(dc, face.bottom, face.left + e, face.right - e - 1, bottom);
}

void VIDoziza::DrawFlatFocusFrame(QImage& dc, const Rect& item) { rectangle(dc, item, FlatFocusColor, nullptr); }

void VIDoziza::DrawCaption(QImage& dc, const Rect& item, unsigned itemState)
{
    if (d->text.isEmpty()) return;
    QPainter painter(&dc);
    painter.setFont(font());
    const QFontMetrics metrics = painter.fontMetrics();
    const int cx = metrics.horizontalAdvance(d->text); // "&" characters included
    const int cy = metrics.height();
    int x = (item.left + item.right) / 2 - cx / 2;
    int y = (item.top + item.bottom) / 2 - cy / 2;
    // A pressed caption moves one pixel right and down, together with its embossed copy if the
    // button is disabled.
    if (itemState & ItemSelected) {
        ++x;
        ++y;
    }
    // Qt hides the "&" and underlines the next character. The measured width still includes it, so
    // the text box is wider than the drawn text.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (itemState & ItemDisabled) {
        // Embossed: the highlight one pixel down and right, the shadow on top.
        painter.setPen(toQColor(TranslateColor(ButtonHighlight)));
        painter.drawText(QRect(x + 1, y + 1, cx, cy), flags, d->text);
        painter.setPen(toQColor(TranslateColor(ButtonShadow)));
        painter.drawText(QRect(x, y, cx, cy), flags, d->text);
    } else {
        painter.setPen(toQColor(TranslateColor(d->textColor)));
        painter.drawText(QRect(x, y, cx, cy), flags, d->text);
    }
}
