#include "setup-engine/screen/ScreenDesign.h"

#include <algorithm>
#include <climits>

namespace ovscreen {

namespace {

// The line break the editor writes into a one-line value: character 0x9D and the one after it.
constexpr QChar EncodedLineBreak{char16_t(0x009D)};

class Reader {
public:
    explicit Reader(const InfValue& value) : m_value(value) {}

    QString text(const char* section, const char* key, const QString& fallback = QString()) const
    {
        return m_value(section, key).value_or(fallback);
    }
    int number(const char* section, const char* key, int fallback) const
    {
        const auto v = m_value(section, key);
        if (!v) return fallback;
        bool ok = false;
        const qlonglong n = v->trimmed().toLongLong(&ok);
        return ok ? int(std::clamp<qlonglong>(n, INT_MIN, INT_MAX)) : fallback;
    }
    quint32 color(const char* section, const char* key, quint32 fallback) const
    {
        const auto v = m_value(section, key);
        if (!v) return fallback;
        bool ok = false;
        const qlonglong n = v->trimmed().toLongLong(&ok);
        return ok ? quint32(n) & 0xFFFFFFu : fallback;
    }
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
        if (text.at(i) == EncodedLineBreak) {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QByteArray numbered(const char* key, int n) { return QByteArray(key) + QByteArray::number(n); }

} // namespace

ScreenDesign readScreenDesign(const InfValue& value)
{
    const Reader r(value);
    ScreenDesign d;
    d.canvas = QSize(r.number("DesScreen", "DesWidth", 0), r.number("DesScreen", "DesHeight", 0));
    d.userDimensions = r.flag("DesScreen", "SetUserDimensions", false);
    d.sizePercent = r.flag("DesScreen", "SetSizePercent", true);
    d.percent = r.number("DesScreen", "User_DesSizeInPercent", 50);
    d.userWidth = r.number("DesScreen", "User_DesWidth", 0);
    d.userHeight = r.number("DesScreen", "User_DesHeight", 0);
    d.minWidth = r.number("DesScreen", "User_DesMinWidth", 0);
    d.position = r.number("DesScreen", "User_ScreenPosition", 0);
    d.showCaption = r.flag("DesScreen", "User_ShowCap", false);
    d.caption = r.text("DesScreen", "User_Cap");

    d.backgroundType = r.number("DesBackground", "Type", 1);
    d.backColor1 = r.color("DesBackground", "BackColor1", d.backColor1);
    d.backColor2 = r.color("DesBackground", "BackColor2", d.backColor2);
    d.blendDirection = r.number("DesBackground", "BlendDirection", 4);
    d.blendDepth =
        r.text("DesBackground", "BlendDepth").trimmed().isEmpty() ? 100 : r.number("DesBackground", "BlendDepth", 100);
    d.backgroundPicture = r.text("DesBackground", "PictureFilename");
    d.stretchBackground = r.flag("DesBackground", "StretchPicture", true);

    d.title = r.text("DesTitle", "TitleText", QStringLiteral("Title"));
    d.titleColor = r.color("DesTitle", "TitleForeColor", d.titleColor);
    d.titleAlignment = r.number("DesTitle", "TitleAlignment", 1);
    d.titleShadow = r.flag("DesTitle", "TitleShadow", true);
    d.charInterSpace = r.number("DesTitle", "TitleCharInterSpace", 0);
    d.titleFont = r.font("DesTitle", "TitleFontName", "TitleFontSize", "TitleFontBold", "TitleFontItalic",
                         FontSpec{QStringLiteral("Times New Roman"), 26, true, true});
    d.underlineType = r.number("DesTitleUnderline", "UnderlineType", 0);
    d.underlineColor1 = r.color("DesTitleUnderline", "UnderlineColor1", 0);
    d.underlineColor2 = r.color("DesTitleUnderline", "UnderlineColor2", 0);
    d.underlineHeight = r.number("DesTitleUnderline", "UnderlineHeight", 3);
    d.underlineTextOnly = r.number("DesTitleUnderline", "UnderlineTextOnly", 1) != 0;
    d.subTitle = r.text("DesSubTitle", "SubTitleText");

    d.showTextBox = r.flag("DesTextBox", "ShowTextBox", false);
    d.boxTitle = r.text("DesTextBox", "BoxTitle");
    d.boxText = decodeLineBreaks(r.text("DesTextBox", "BoxText"));
    d.boxTitleColor = r.color("DesTextBox", "BoxTitleColor", 0);
    d.boxTextColor = r.color("DesTextBox", "BoxTextColor", 0);
    d.boxBackColor = r.color("DesTextBox", "BoxBackColor", d.boxBackColor);
    d.boxUseBackColor = r.flag("DesTextBox", "BoxUseBackColor", true);
    d.boxCenter = r.flag("DesTextBox", "BoxCenter", false);
    d.boxBelowTitle = r.flag("DesTextBox", "BoxPlaceBelowTitle", false);
    d.box = QRect(r.number("DesTextBox", "BoxXPos", 27), r.number("DesTextBox", "BoxYPos", 197),
                  r.number("DesTextBox", "BoxWidth", 200), r.number("DesTextBox", "BoxHeight", 100));
    d.boxTitleFont = r.font("DesTextBox", "BoxTitleFontName", "BoxTitleFontSize", "BoxTitleFontBold",
                            "BoxTitleFontItalic", FontSpec{QStringLiteral("Arial"), 12, true, false});
    d.boxTextFont = r.font("DesTextBox", "BoxTextFontName", "BoxTextFontSize", "BoxTextFontBold", "BoxTextFontItalic",
                           FontSpec{QStringLiteral("Arial"), 9, false, false});

    d.showRTFbox = r.flag("DesRTFbox", "ShowRTFbox", false);
    d.rtfFile = r.text("DesRTFbox", "RTFfilename");
    d.rtfBackColor = r.color("DesRTFbox", "RTFboxBackColor", d.rtfBackColor);
    d.rtfBox = QRect(r.number("DesRTFbox", "RTFboxXPos", 27), r.number("DesRTFbox", "RTFboxYPos", 187),
                     r.number("DesRTFbox", "RTFboxWidth", 200), r.number("DesRTFbox", "RTFboxHeight", 110));

    for (int n = 1; n <= 3; ++n) {
        PictureSpec& p = d.pictures[std::size_t(n - 1)];
        p.file = r.text("DesPictures", numbered("PictureFilename", n).constData());
        p.transparent = r.flag("DesPictures", numbered("UseTransparentBkg", n).constData(), false);
        p.stretch = r.flag("DesPictures", numbered("StretchPicture", n).constData(), false);
        p.rect = QRect(r.number("DesPictures", numbered("PictureXPos", n).constData(), 0),
                       r.number("DesPictures", numbered("PictureYPos", n).constData(), 0),
                       r.number("DesPictures", numbered("PictureWidth", n).constData(), 200),
                       r.number("DesPictures", numbered("PictureHeight", n).constData(), 100));
    }
    d.picturesTransparentColorNr = r.number("DesPictures", "TransparentColorNr", 8);

    // A hand-edited count above 20 reads no more than the 20 the editor can write.
    const int count = std::clamp(r.number("DesPicturesAnim", "NrAnimPictures", 0), 0, 20);
    for (int n = 1; n <= count; ++n)
        d.switchPictures << r.text("DesPicturesAnim", numbered("P", n).constData());
    d.switchStretch = r.flag("DesPicturesAnim", "StretchPicture", false);
    d.switchBox =
        QRect(r.number("DesPicturesAnim", "PictureXPos", 36), r.number("DesPicturesAnim", "PictureYPos", 96),
              r.number("DesPicturesAnim", "PictureWidth", 200), r.number("DesPicturesAnim", "PictureHeight", 100));
    d.intervalSeconds = std::max(1, r.number("DesPicturesAnim", "IntervalSeconds", 5));

    d.logotype = r.text("DesLogotype", "LogotypeFilename");
    d.logotypeAlignment = r.number("DesLogotype", "LogotypeAlignment", 3);
    d.logotypeTransparent = r.flag("DesLogotype", "UseTransparentBkg", false);
    d.logotypeTransparentColorNr = r.number("DesLogotype", "TransparentColorNr", 8);
    d.logotypeWmfSize =
        QSize(r.number("DesLogotype", "LogotypeWMFWidth", 200), r.number("DesLogotype", "LogotypeWMFHeight", 50));

    d.gaugeAlignmentH = r.number("DesPercentGauge", "GaugeAlignmentH", 2);
    d.gaugeAlignmentV = r.number("DesPercentGauge", "GaugeAlignmentV", 2);
    d.sound = r.text("DesSound", "BackSoundFilename");
    return d;
}

WindowPlace windowPlace(const ScreenDesign& d, QSize screen)
{
    if (!d.userDimensions) return WindowPlace{true, QRect(QPoint(0, 0), screen)};
    QSize size;
    if (d.sizePercent) {
        const int percent = std::clamp(d.percent, 1, 100);
        size = QSize(int(qint64(screen.width()) * percent / 100), int(qint64(screen.height()) * percent / 100));
        if (d.minWidth > size.width()) size.setWidth(std::min(d.minWidth, screen.width()));
    } else {
        size = QSize(d.userWidth, d.userHeight);
    }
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
    default:
        at = QPoint(right / 2, bottom / 2);
    }
    return WindowPlace{false, QRect(at, size)};
}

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

int switchPictureIndex(qint64 elapsedMs, int intervalSeconds, int count)
{
    if (count <= 0) return -1;
    const qint64 step = qint64(std::max(1, intervalSeconds)) * 1000;
    return int((std::max<qint64>(0, elapsedMs) / step) % count);
}

// The logotype's margins: 380 and 200 twips at 15 twips per pixel.
constexpr int LogotypeSide = 25;
constexpr int LogotypeBottom = 13;
constexpr int GaugeMargin = 20;

QRect logotypeRect(int alignment, QSize size, QSize window)
{
    const int left = alignment == 1 ? LogotypeSide : window.width() - size.width() - LogotypeSide;
    const int top = window.height() - size.height() - LogotypeBottom;
    return QRect(std::max(0, left), std::max(0, top), size.width(), size.height());
}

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

QRect textBoxRect(const ScreenDesign& d, QSize window, int titleSectionEnd)
{
    QRect r = d.box;
    if (d.boxCenter) {
        const int c = window.width() / 2;
        const int b = r.width() / 2;
        r.moveLeft(b < c ? c - b : 0);
    }
    if (d.boxBelowTitle) r.moveTop(titleSectionEnd);
    return r;
}

} // namespace ovscreen
