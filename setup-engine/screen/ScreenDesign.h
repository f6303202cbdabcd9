#pragma once
// The setup screen as OVSETUP.INF describes it, and the rules of the engine's screen: where its
// window goes, where the logotype and the gauge stand, which switchable picture shows, which
// colour is transparent. Qt Core only; the painter and the window draw what this decides.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

namespace ovscreen {

// A value of OVSETUP.INF: [section] key, nothing when absent.
using InfValue = std::function<std::optional<QString>(const char* section, const char* key)>;

// Colours are Windows RGB values: red in the low byte.
struct FontSpec {
    QString name;
    int points = 0;
    bool bold = false;
    bool italic = false;
};

struct PictureSpec {
    QString file;
    bool transparent = false;
    bool stretch = false;
    QRect rect; // position and size in screen pixels
};

struct ScreenDesign {
    // [DesScreen]
    QSize canvas;
    bool userDimensions = false;
    bool sizePercent = true;
    int percent = 50;
    int userWidth = 0;
    int userHeight = 0;
    int minWidth = 0;
    int position = 0; // 0 centre, 1 top left, 2 top right, 3 bottom left, 4 bottom right
    bool showCaption = false;
    QString caption;
    // [DesBackground]
    int backgroundType = 1; // 1 colour blend, 2 picture
    quint32 backColor1 = 0xFF0000;
    quint32 backColor2 = 0;
    int blendDirection = 4;
    int blendDepth = 100;
    QString backgroundPicture;
    bool stretchBackground = true;
    // [DesTitle], [DesTitleUnderline], [DesSubTitle]
    QString title;
    quint32 titleColor = 0x00FFFF;
    int titleAlignment = 1;
    bool titleShadow = true;
    int charInterSpace = 0;
    FontSpec titleFont;
    int underlineType = 0;
    quint32 underlineColor1 = 0;
    quint32 underlineColor2 = 0;
    int underlineHeight = 3;
    bool underlineTextOnly = true;
    QString subTitle;
    // [DesTextBox]
    bool showTextBox = false;
    QString boxTitle;
    QString boxText; // line breaks as "\n"
    quint32 boxTitleColor = 0;
    quint32 boxTextColor = 0;
    quint32 boxBackColor = 0xFFFF00;
    bool boxUseBackColor = true;
    bool boxCenter = false;
    bool boxBelowTitle = false;
    QRect box;
    FontSpec boxTitleFont;
    FontSpec boxTextFont;
    // [DesRTFbox]
    bool showRTFbox = false;
    QString rtfFile;
    quint32 rtfBackColor = 0xFFFFFF;
    QRect rtfBox;
    // [DesPictures]
    std::array<PictureSpec, 3> pictures;
    int picturesTransparentColorNr = 8;
    // [DesPicturesAnim]
    QStringList switchPictures;
    bool switchStretch = false;
    QRect switchBox;
    int intervalSeconds = 5;
    // [DesLogotype]
    QString logotype;
    int logotypeAlignment = 3; // 1 left, 3 right
    bool logotypeTransparent = false;
    int logotypeTransparentColorNr = 8;
    QSize logotypeWmfSize{200, 50};
    // [DesPercentGauge]
    int gaugeAlignmentH = 2;
    int gaugeAlignmentV = 2;
    // [DesSound]
    QString sound;
};

// The design as OVSETUP.INF gives it; an absent or unreadable value keeps the default above.
ScreenDesign readScreenDesign(const InfValue& value);

// Where the window goes on a screen of `screen` pixels.
struct WindowPlace {
    bool fullScreen = true;
    QRect rect;
};
WindowPlace windowPlace(const ScreenDesign& d, QSize screen);

// The transparent colour of the pictures' colour list (0 "Yellow" .. 11 "White") as 0xRRGGBB;
// a number outside the list gives black, the list's default.
quint32 transparentColor(int number);

// The switchable picture shown `elapsedMs` after the screen opened: the next one every
// `intervalSeconds` (at least 1), round and round; -1 when there is none.
int switchPictureIndex(qint64 elapsedMs, int intervalSeconds, int count);

// The logotype of `size` in its bottom corner of a window of `window` pixels.
QRect logotypeRect(int alignment, QSize size, QSize window);

// The percent gauge at its alignment in the window.
inline constexpr QSize GaugeSize{400, 22};
inline constexpr int GaugeSampleValue = 40;
QRect gaugeRect(int alignmentH, int alignmentV, QSize window);

// The text box where it shows: centred in the window and snapped below the title section
// (`titleSectionEnd`, window pixels) when the design asks.
QRect textBoxRect(const ScreenDesign& d, QSize window, int titleSectionEnd);

} // namespace ovscreen
