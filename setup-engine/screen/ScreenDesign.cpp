/*
 * Turns the package's stored screen settings into a ScreenDesign and works out where its parts go.
 * Reading comes first: readScreenDesign() asks a callback for each key and puts a default where a
 * value is missing or unreadable. The functions after it take the design or single numbers from
 * it, together with the window's size, and return rectangles, a colour or a picture index. They
 * keep no state, so the same input gives the same layout each time. Most numbers are stored as
 * read, and limits are applied where a number is used.
 */
#include "setup-engine/screen/ScreenDesign.h"

#include "setup-engine/SetupInfKeys.h"

#include <algorithm>
#include <climits>

namespace ovscreen {

namespace {

// The line break the editor writes into a one-line value: character 0x9D and the one after it.
constexpr QChar EncodedLineBreak{char16_t(0x009D)};

// Typed access to the settings, with a fallback for each read. It holds only a reference to the
// callback, so it must not outlive it.
class Reader {
public:
    explicit Reader(const InfValue& value) : m_value(value) {}

    // The fallback stands in for a missing key only; a value that is present but empty stays
    // empty.
    QString text(const char* section, const char* key, const QString& fallback = QString()) const
    {
        return m_value(section, key).value_or(fallback);
    }
    // Parsed in 64 bits and then limited to the range of int, so "3000000000" becomes 2147483647
    // instead of wrapping to a negative number. Text that is not wholly a number, such as "12px",
    // gives the fallback.
    int number(const char* section, const char* key, int fallback) const
    {
        const auto v = m_value(section, key);
        if (!v) return fallback;
        bool ok = false;
        const qlonglong n = v->trimmed().toLongLong(&ok);
        return ok ? int(std::clamp<qlonglong>(n, INT_MIN, INT_MAX)) : fallback;
    }
    // Colours are stored as decimal numbers, of which the low 24 bits are kept: -1 becomes
    // 0xFFFFFF and 16777216 becomes 0.
    quint32 color(const char* section, const char* key, quint32 fallback) const
    {
        const auto v = m_value(section, key);
        if (!v) return fallback;
        bool ok = false;
        const qlonglong n = v->trimmed().toLongLong(&ok);
        return ok ? quint32(n) & 0xFFFFFFu : fallback;
    }
    // Accepts true and false in any case, then whole numbers, where everything but 0 is true, -1
    // included. Other text, such as "yes", gives the fallback.
    bool flag(const char* section, const char* key, bool fallback) const
    {
        const auto v = m_value(section, key);
        if (!v) return fallback;
        const QString t = v->trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        bool ok = false;
        const int n = t.toInt(&ok);
        return ok ? n != 0 : fallback;
    }
    // The four parts fall back one by one, so a package that sets just the size keeps the default
    // name, weight and slant.
    FontSpec font(const char* section, const char* name, const char* size, const char* bold, const char* italic,
                  const FontSpec& fallback) const
    {
        return FontSpec{text(section, name, fallback.name), number(section, size, fallback.points),
                        flag(section, bold, fallback.bold), flag(section, italic, fallback.italic)};
    }

private:
    const InfValue& m_value;
};

QString decodeLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after the marker is dropped unseen, whatever it is. A marker at the very
        // end still yields a break, and the extra step only ends the loop.
        if (text.at(i) == EncodedLineBreak) {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// Builds keys such as the stem followed by 2. The result is a temporary, so its constData() may be
// used only within the same expression, as the calls below do.
QByteArray numbered(const char* key, int n) { return QByteArray(key) + QByteArray::number(n); }

} // namespace

// Never fails: with no keys at all, it returns a design made of defaults.
ScreenDesign readScreenDesign(const InfValue& value)
{
    using namespace ovsetup::inf;
    const Reader r(value);
    ScreenDesign d;
    d.canvas = QSize(r.number(section::DesScreen, DesScreen::DesWidth, 0),
                     r.number(section::DesScreen, DesScreen::DesHeight, 0));
    d.userDimensions = r.flag(section::DesScreen, DesScreen::SetUserDimensions, false);
    d.sizePercent = r.flag(section::DesScreen, DesScreen::SetSizePercent, true);
    d.percent = r.number(section::DesScreen, DesScreen::User_DesSizeInPercent, 50);
    d.userWidth = r.number(section::DesScreen, DesScreen::User_DesWidth, 0);
    d.userHeight = r.number(section::DesScreen, DesScreen::User_DesHeight, 0);
    d.minWidth = r.number(section::DesScreen, DesScreen::User_DesMinWidth, 0);
    d.position = r.number(section::DesScreen, DesScreen::User_ScreenPosition, 0);
    d.showCaption = r.flag(section::DesScreen, DesScreen::User_ShowCap, false);
    d.caption = r.text(section::DesScreen, DesScreen::User_Cap);

    d.backgroundType = r.number(section::DesBackground, DesBackground::Type, 1);
    // The fallback is the value the field already has, so these default colours are set in
    // ScreenDesign itself. The same goes for the title, text box and RTF box backgrounds read this
    // way.
    d.backColor1 = r.color(section::DesBackground, DesBackground::BackColor1, d.backColor1);
    d.backColor2 = r.color(section::DesBackground, DesBackground::BackColor2, d.backColor2);
    d.blendDirection = r.number(section::DesBackground, DesBackground::BlendDirection, 4);
    d.blendDepth = r.text(section::DesBackground, DesBackground::BlendDepth).trimmed().isEmpty()
                       ? 100
                       : r.number(section::DesBackground, DesBackground::BlendDepth, 100);
    d.backgroundPicture = r.text(section::DesBackground, DesBackground::PictureFilename);
    d.stretchBackground = r.flag(section::DesBackground, DesBackground::StretchPicture, true);

    d.title = r.text(section::DesTitle, DesTitle::TitleText, QStringLiteral("Title"));
    d.titleColor = r.color(section::DesTitle, DesTitle::TitleForeColor, d.titleColor);
    d.titleAlignment = r.number(section::DesTitle, DesTitle::TitleAlignment, 1);
    d.titleShadow = r.flag(section::DesTitle, DesTitle::TitleShadow, true);
    d.charInterSpace = r.number(section::DesTitle, DesTitle::TitleCharInterSpace, 0);
    d.titleFont = r.font(section::DesTitle, DesTitle::TitleFontName, DesTitle::TitleFontSize, DesTitle::TitleFontBold,
                         DesTitle::TitleFontItalic, FontSpec{QStringLiteral("Times New Roman"), 26, true, true});
    d.underlineType = r.number(section::DesTitleUnderline, DesTitleUnderline::UnderlineType, 0);
    d.underlineColor1 = r.color(section::DesTitleUnderline, DesTitleUnderline::UnderlineColor1, 0);
    d.underlineColor2 = r.color(section::DesTitleUnderline, DesTitleUnderline::UnderlineColor2, 0);
    d.underlineHeight = r.number(section::DesTitleUnderline, DesTitleUnderline::UnderlineHeight, 3);
    d.underlineTextOnly = r.number(section::DesTitleUnderline, DesTitleUnderline::UnderlineTextOnly, 1) != 0;
    d.subTitle = r.text(section::DesSubTitle, DesSubTitle::SubTitleText);

    d.showTextBox = r.flag(section::DesTextBox, DesTextBox::ShowTextBox, false);
    d.boxTitle = r.text(section::DesTextBox, DesTextBox::BoxTitle);
    d.boxText = decodeLineBreaks(r.text(section::DesTextBox, DesTextBox::BoxText));
    d.boxTitleColor = r.color(section::DesTextBox, DesTextBox::BoxTitleColor, 0);
    d.boxTextColor = r.color(section::DesTextBox, DesTextBox::BoxTextColor, 0);
    d.boxBackColor = r.color(section::DesTextBox, DesTextBox::BoxBackColor, d.boxBackColor);
    d.boxUseBackColor = r.flag(section::DesTextBox, DesTextBox::BoxUseBackColor, true);
    d.boxCenter = r.flag(section::DesTextBox, DesTextBox::BoxCenter, false);
    d.boxBelowTitle = r.flag(section::DesTextBox, DesTextBox::BoxPlaceBelowTitle, false);
    // Position and size are taken as written, with no check against the canvas or the window.
    d.box = QRect(r.number(section::DesTextBox, DesTextBox::BoxXPos, 27),
                  r.number(section::DesTextBox, DesTextBox::BoxYPos, 197),
                  r.number(section::DesTextBox, DesTextBox::BoxWidth, 200),
                  r.number(section::DesTextBox, DesTextBox::BoxHeight, 100));
    d.boxTitleFont = r.font(section::DesTextBox, DesTextBox::BoxTitleFontName, DesTextBox::BoxTitleFontSize,
                            DesTextBox::BoxTitleFontBold, DesTextBox::BoxTitleFontItalic,
                            FontSpec{QStringLiteral("Arial"), 12, true, false});
    d.boxTextFont = r.font(section::DesTextBox, DesTextBox::BoxTextFontName, DesTextBox::BoxTextFontSize,
                           DesTextBox::BoxTextFontBold, DesTextBox::BoxTextFontItalic,
                           FontSpec{QStringLiteral("Arial"), 9, false, false});

    d.showRTFbox = r.flag(section::DesRTFbox, DesRTFbox::ShowRTFbox, false);
    d.rtfFile = r.text(section::DesRTFbox, DesRTFbox::RTFfilename);
    d.rtfBackColor = r.color(section::DesRTFbox, DesRTFbox::RTFboxBackColor, d.rtfBackColor);
    d.rtfBox = QRect(r.number(section::DesRTFbox, DesRTFbox::RTFboxXPos, 27),
                     r.number(section::DesRTFbox, DesRTFbox::RTFboxYPos, 187),
                     r.number(section::DesRTFbox, DesRTFbox::RTFboxWidth, 200),
                     r.number(section::DesRTFbox, DesRTFbox::RTFboxHeight, 110));

    // Keys count from 1 to 3, the array from 0, hence n - 1 for the slot and n for the key.
    for (int n = 1; n <= 3; ++n) {
        PictureSpec& p = d.pictures[std::size_t(n - 1)];
        p.file = r.text(section::DesPictures, numbered(DesPictures::PictureFilename, n).constData());
        p.transparent = r.flag(section::DesPictures, numbered(DesPictures::UseTransparentBkg, n).constData(), false);
        p.stretch = r.flag(section::DesPictures, numbered(DesPictures::StretchPicture, n).constData(), false);
        p.rect = QRect(r.number(section::DesPictures, numbered(DesPictures::PictureXPos, n).constData(), 0),
                       r.number(section::DesPictures, numbered(DesPictures::PictureYPos, n).constData(), 0),
                       r.number(section::DesPictures, numbered(DesPictures::PictureWidth, n).constData(), 200),
                       r.number(section::DesPictures, numbered(DesPictures::PictureHeight, n).constData(), 100));
    }
    d.picturesTransparentColorNr = r.number(section::DesPictures, DesPictures::TransparentColorNr, 8);

    // A hand-edited count above 20 reads no more than the 20 the editor can write.
    const int count = std::clamp(r.number(section::DesPicturesAnim, DesPicturesAnim::NrAnimPictures, 0), 0, 20);
    // An entry without a file name still adds an empty string, so the list always has count items
    // and item n - 1 belongs to key n. A negative count was raised to 0 above and leaves the list
    // empty.
    for (int n = 1; n <= count; ++n)
        d.switchPictures << r.text(section::DesPicturesAnim, numbered(DesPicturesAnim::P, n).constData());
    d.switchStretch = r.flag(section::DesPicturesAnim, DesPicturesAnim::StretchPicture, false);
    d.switchBox = QRect(r.number(section::DesPicturesAnim, DesPicturesAnim::PictureXPos, 36),
                        r.number(section::DesPicturesAnim, DesPicturesAnim::PictureYPos, 96),
                        r.number(section::DesPicturesAnim, DesPicturesAnim::PictureWidth, 200),
                        r.number(section::DesPicturesAnim, DesPicturesAnim::PictureHeight, 100));
    // At least one second, whatever the package says, since the interval later divides the elapsed
    // time.
    d.intervalSeconds = std::max(1, r.number(section::DesPicturesAnim, DesPicturesAnim::IntervalSeconds, 5));

    d.logotype = r.text(section::DesLogotype, DesLogotype::LogotypeFilename);
    d.logotypeAlignment = r.number(section::DesLogotype, DesLogotype::LogotypeAlignment, 3);
    d.logotypeTransparent = r.flag(section::DesLogotype, DesLogotype::UseTransparentBkg, false);
    d.logotypeTransparentColorNr = r.number(section::DesLogotype, DesLogotype::TransparentColorNr, 8);
    d.logotypeWmfSize = QSize(r.number(section::DesLogotype, DesLogotype::LogotypeWMFWidth, 200),
                              r.number(section::DesLogotype, DesLogotype::LogotypeWMFHeight, 50));

    d.gaugeAlignmentH = r.number(section::DesPercentGauge, DesPercentGauge::GaugeAlignmentH, 2);
    d.gaugeAlignmentV = r.number(section::DesPercentGauge, DesPercentGauge::GaugeAlignmentV, 2);
    d.sound = r.text(section::DesSound, DesSound::BackSoundFilename);
    return d;
}

// Without user dimensions the window covers the whole screen and the other size settings are
// ignored. Otherwise the size is settled first, because the position is worked out from the space
// left over. On a 1920 x 1080 screen, 50 percent with no minimum width and position 0 gives 960 x
// 540 at (480, 270).
WindowPlace windowPlace(const ScreenDesign& d, QSize screen)
{
    if (!d.userDimensions) return WindowPlace{true, QRect(QPoint(0, 0), screen)};
    QSize size;
    if (d.sizePercent) {
        const int percent = std::clamp(d.percent, 1, 100);
        // The product is formed in 64 bits, so it cannot overflow before the division; fractions
        // of a pixel are dropped.
        size = QSize(int(qint64(screen.width()) * percent / 100), int(qint64(screen.height()) * percent / 100));
        // Only the width grows, and no further than the screen: with a minimum of 1200, the 960 x
        // 540 window becomes 1200 x 540.
        if (d.minWidth > size.width()) size.setWidth(std::min(d.minWidth, screen.width()));
    } else {
        // Fixed sizes are not held to the screen. When one is larger, right or bottom below turns
        // negative and the window can start outside the screen's left or top edge.
        size = QSize(d.userWidth, d.userHeight);
    }
    // Raises a missing, zero or negative width or height to 1, so the rectangle is never empty.
    size = size.expandedTo(QSize(1, 1));
    const int right = screen.width() - size.width();
    const int bottom = screen.height() - size.height();
    QPoint at;
    switch (d.position) {
    case 1:
        at = QPoint(0, 0);
        break;
    case 2:
        at = QPoint(right, 0);
        break;
    case 3:
        at = QPoint(0, bottom);
        break;
    case 4:
        at = QPoint(right, bottom);
        break;
    // Position 0, the default, and any number outside 1 to 4 centre the window.
    default:
        at = QPoint(right / 2, bottom / 2);
    }
    return WindowPlace{false, QRect(at, size)};
}

// The stored number is the index into this table, so the order must stay as it is: moving an entry
// would change the colour existing packages get. Number 8, the readers' default, is black, and so
// is the answer to any number outside 0 to 11.
quint32 transparentColor(int number)
{
    static constexpr std::array<quint32, 12> Colors = {
        0xFFFF00, // Yellow
        0xFF0000, // Red
        0x0000FF, // Blue
        0x00FF00, // Green
        0x00FFFF, // Cyan
        0xFF00FF, // Magenta
        0x800000, // Darkred
        0x000080, // Darkblue
        0x000000, // Black
        0x808080, // Gray
        0xC0C0C0, // Lightgray
        0xFFFFFF, // White
    };
    return number >= 0 && number < int(Colors.size()) ? Colors[std::size_t(number)] : 0x000000;
}

// Counts the whole intervals that have passed and wraps around at the end of the list. With 5
// seconds and 3 pictures, 12000 ms gives 12000 / 5000 = 2, the third picture, and 17000 ms gives 3
// % 3 = 0, the first again.
int switchPictureIndex(qint64 elapsedMs, int intervalSeconds, int count)
{
    // An empty list gives -1, which callers must not use as an index; it also keeps the modulo
    // below from dividing by zero.
    if (count <= 0) return -1;
    // The interval is widened before the multiplication, so a very large number of seconds does
    // not overflow int.
    const qint64 step = qint64(std::max(1, intervalSeconds)) * 1000;
    return int((std::max<qint64>(0, elapsedMs) / step) % count);
}

// The logotype's margins: 380 and 200 twips at 15 twips per pixel.
constexpr int LogotypeSide = 25;
// Both divisions drop the fraction: 200 / 15 is 13.3 and becomes 13, and 380 / 15 is 25.3 and
// becomes 25.
constexpr int LogotypeBottom = 13;
constexpr int GaugeMargin = 20;

// Alignment 1 is left and every other number is right; the logotype always sits at the bottom. In
// an 800 x 600 window, a 200 x 50 picture aligned right lands at (575, 537). One too large for the
// window is held at 0, so its top left corner stays in view.
QRect logotypeRect(int alignment, QSize size, QSize window)
{
    const int left = alignment == 1 ? LogotypeSide : window.width() - size.width() - LogotypeSide;
    const int top = window.height() - size.height() - LogotypeBottom;
    return QRect(std::max(0, left), std::max(0, top), size.width(), size.height());
}

// On each axis 1 means the near edge, 3 the far edge and any other number the centre. With 3 in an
// 800 pixel wide window, the gauge ends 20 pixels before the right edge. The result is not held at
// 0, so a window smaller than the gauge gives negative coordinates.
QRect gaugeRect(int alignmentH, int alignmentV, QSize window)
{
    const int x = alignmentH == 1   ? GaugeMargin
                  : alignmentH == 3 ? window.width() - GaugeSize.width() - GaugeMargin
                                    : (window.width() - GaugeSize.width()) / 2;
    const int y = alignmentV == 1   ? GaugeMargin
                  : alignmentV == 3 ? window.height() - GaugeSize.height() - GaugeMargin
                                    : (window.height() - GaugeSize.height()) / 2;
    return QRect(QPoint(x, y), GaugeSize);
}

// Starts from the stored rectangle and moves it without changing its size. Each setting overrides
// one axis, so the two can be combined; titleSectionEnd matters only when the box goes below the
// title.
QRect textBoxRect(const ScreenDesign& d, QSize window, int titleSectionEnd)
{
    QRect r = d.box;
    if (d.boxCenter) {
        const int c = window.width() / 2;
        const int b = r.width() / 2;
        // A 200 pixel box in an 800 pixel window gets 400 - 100 = 300. A box as wide as the window
        // or wider starts at 0, so its left edge is not cut off.
        r.moveLeft(b < c ? c - b : 0);
    }
    if (d.boxBelowTitle) r.moveTop(titleSectionEnd);
    return r;
}

} // namespace ovscreen
