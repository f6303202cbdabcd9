/*
 * Holds the rules of the design dialogs apart from their windows: what a choice means in the
 * project data, which controls are enabled and how typed text is corrected. For the setup window,
 * FromProject reads the project into a SetupWindowChoice, TypeClicked and EnabledControls serve
 * the dialog while it is open, and StoreInProject writes the choice back. The other functions are
 * small and independent, turning a slider value, a text or an index into a shape, a caption or a
 * corrected text.
 */
#include "editor/design/DesignDialogRules.h"

#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"

#include <QLocale>

#include <cmath>

namespace ov {

QStringList screenPositionNames()
{
    return {QStringLiteral("Center"), QStringLiteral("Top Left"), QStringLiteral("Top Right"),
            QStringLiteral("Bottom Left"), QStringLiteral("Bottom Right")};
}

namespace DlgDesWindow {

// Reads the choice and also repairs the project data on the way, which is why d is not const: a
// missing size mode becomes percent and a negative position becomes 0.
SetupWindowChoice FromProject(ProjectDesignData& d)
{
    SetupWindowChoice c;
    c.type = SetupWindowType::Maximized;
    // Percent50 needs all three conditions. A user screen with 50 in the percent field but an
    // absolute size is still UserSize.
    if (d.iUser_DesSizeInPercent == 50 && d.bScreenUserScreen && d.bSetSizePercent) {
        c.type = SetupWindowType::Percent50;
    } else if (d.bScreenUserScreen) {
        c.type = SetupWindowType::UserSize;
    }
    // Tested last so that it overrides the types chosen above.
    if (d.bNoScreen) c.type = SetupWindowType::NoScreen;

    c.sizeMode = SetupWindowSizeMode::None;
    if (d.bSetSizePercent) c.sizeMode = SetupWindowSizeMode::Percent;
    // If both size flags are set, absolute wins because it is tested second.
    if (d.bSetSizeAbsolute) c.sizeMode = SetupWindowSizeMode::Absolute;
    if (c.sizeMode == SetupWindowSizeMode::None) {
        d.bSetSizePercent = true;
        c.sizeMode = SetupWindowSizeMode::Percent;
    }

    c.iCurrentPercentSizeValue = d.iUser_DesSizeInPercent;
    c.sCurrentAbsWidth = d.sUser_DesWidth;
    c.sCurrentAbsHeight = d.sUser_DesHeight;
    c.showCaption = d.bUser_ShowCap;
    c.caption = d.sUser_Cap;
    if (d.iUser_ScreenPosition < 0) d.iUser_ScreenPosition = 0;
    // A position above 4 has no name in the list and becomes -1. The project keeps its number
    // until StoreInProject runs, which turns -1 into 0.
    c.position = d.iUser_ScreenPosition <= 4 ? d.iUser_ScreenPosition : -1;
    return c;
}

void StoreInProject(ProjectDesignData& d, bool& projectChanged, const SetupWindowChoice& c)
{
    // Set on every call, even if the choice equals what the project already held.
    projectChanged = true;
    // All four flags are cleared first so that nothing of the former type remains. Maximized has
    // no flag of its own: it is the state with both screen flags false.
    d.bScreenUserScreen = false;
    d.bNoScreen = false;
    d.bSetSizePercent = false;
    d.bSetSizeAbsolute = false;
    if (c.type != SetupWindowType::Maximized) {
        if (c.type == SetupWindowType::Percent50) {
            d.iUser_DesSizeInPercent = 50;
            d.bScreenUserScreen = true;
            d.bSetSizePercent = true;
        } else {
            if (c.type == SetupWindowType::NoScreen) d.bNoScreen = true;
            if (c.type == SetupWindowType::UserSize) d.bScreenUserScreen = true;
        }
    }
    // These lines take size and mode from the choice and replace what the Percent50 branch wrote.
    // That type is recognised again by FromProject only if the choice holds 50 and Percent, which
    // TypeClicked sees to.
    d.iUser_DesSizeInPercent = c.iCurrentPercentSizeValue;
    d.sUser_DesWidth = c.sCurrentAbsWidth;
    d.sUser_DesHeight = c.sCurrentAbsHeight;
    d.bSetSizePercent = c.sizeMode == SetupWindowSizeMode::Percent;
    d.bSetSizeAbsolute = c.sizeMode == SetupWindowSizeMode::Absolute;
    d.bUser_ShowCap = c.showCaption;
    d.sUser_Cap = c.caption;
    d.iUser_ScreenPosition = qint16(c.position < 0 ? 0 : c.position);
    // Percent50 and UserSize both set this flag and share one gauge alignment; Maximized and
    // NoScreen get the other.
    if (d.bScreenUserScreen) {
        d.iGaugeAlignmentH = 2;
        d.iGaugeAlignmentV = 2;
    } else {
        d.iGaugeAlignmentH = 1;
        d.iGaugeAlignmentV = 3;
    }
}

void TypeClicked(SetupWindowChoice& choice, SetupWindowType type)
{
    choice.type = type;
    // Choosing this type forces its size and mode. The other types leave both as they are, so
    // values entered earlier are kept.
    if (type == SetupWindowType::Percent50) {
        choice.iCurrentPercentSizeValue = 50;
        choice.sizeMode = SetupWindowSizeMode::Percent;
    }
}

SetupWindowEnabled EnabledControls(SetupWindowType type, SetupWindowSizeMode sizeMode)
{
    SetupWindowEnabled e;
    const bool user = type == SetupWindowType::UserSize;
    e.sizeFrame = user;
    e.cShowCaption = user || type == SetupWindowType::Percent50;
    // Each size button needs the UserSize type and its own mode. Percent50 has a fixed size, so it
    // enables only the caption and the position.
    e.CmdSetSizePercent = user && sizeMode == SetupWindowSizeMode::Percent;
    e.CmdSetSizeAbsolute = user && sizeMode == SetupWindowSizeMode::Absolute;
    e.position = user || type == SetupWindowType::Percent50;
    return e;
}

QString PercentCaption(qint16 percent)
{
    return QStringLiteral("Percentage si&ze: ") + QString::number(percent) + QStringLiteral(" %");
}

QString AbsoluteCaption(const QString& width, const QString& height)
{
    // Both numbers are needed; with just one of them the size counts as not specified.
    if (!width.isEmpty() && !height.isEmpty()) {
        return QStringLiteral("&Absolute size: ") + width + QStringLiteral(" x ") + height + QStringLiteral(" pixels");
    }
    return QStringLiteral("&Absolute size: <Not specified>");
}

} // namespace DlgDesWindow

namespace DlgDesWindowPercGauge {

// Scales a 3840 by 2310 area by the slider's percentage and keeps it centred on 2205, 1425. At 50
// the size is 1920 by 1155, left is 2205 - 960 = 1245 and top is 1425 - 577 = 848.
DialogRect SetupWinShape(int sliderValue)
{
    const double p = sliderValue / 100.0;
    DialogRect r;
    r.width = roundHalfEven(p * 3840);
    r.height = roundHalfEven(p * 2310);
    r.left = 2205 - r.width / 2; // integer division: toward zero
    r.top = 1425 - r.height / 2;
    return r;
}

} // namespace DlgDesWindowPercGauge

namespace DlgDesWindowAbsSize {

// Returns the text to keep in the field. Empty text stays, text that is no usable number becomes
// empty, and numbers outside 0 to 2048 are set to the nearer limit. The C locale is used, so the
// decimal sign is a point whatever the user's settings.
QString SizeRule(const QString& text)
{
    if (text.isEmpty()) return text;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return QString();
    // Limits the value before it is rounded into an integer. The bounds include the halves, so
    // 32767.5 passes here, rounds to 32768 and is refused by the next check, while -32768.5 rounds
    // to -32768 and ends as "0".
    if (value < -32768.5 || value > 32767.5) return QString();
    const qint32 rounded = roundHalfEven(value);
    if (rounded < -32768 || rounded > 32767) return QString();
    if (rounded < 0) return QStringLiteral("0");
    if (rounded > 2048) return QStringLiteral("2048");
    // Within the limits the typed text is returned as it was, blanks and decimals included.
    return text;
}

} // namespace DlgDesWindowAbsSize

namespace DlgDesWindowMore {

// Expects the caller to have trimmed the text. Empty is accepted, and otherwise only the success
// of the conversion counts, so "12.5" passes too.
bool IsAcceptedMinWidth(const QString& trimmed)
{
    if (trimmed.isEmpty()) return true;
    bool ok = false;
    QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

MessageText BadFormatMessage()
{
    return MessageText{QStringLiteral("The text that you enter in this dialog box can only contain digits!"),
                       QStringLiteral("Bad format")};
}

} // namespace DlgDesWindowMore

namespace DlgNewProjectSettings {

QString UserValueCaption(int percent)
{
    // The placeholder includes both its percent signs, so one is added behind the number: 40 gives
    // "40%".
    return QString::fromLatin1(UserValueDesignCaption)
        .replace(QStringLiteral("%x%"), QString::number(percent) + QLatin1Char('%'));
}

} // namespace DlgNewProjectSettings

namespace DlgDesBackground {

QStringList BlendDirectionNames()
{
    return {QStringLiteral("No blend"), QStringLiteral("Blend right"), QStringLiteral("Blend left"),
            QStringLiteral("Blend up"), QStringLiteral("Blend down"),  QStringLiteral("Square blend")};
}

// Depth applies only to the square blend. An empty depth is then filled with 100; for other
// directions the text is kept unchanged with the field disabled.
DepthState DepthRule(int directionIndex, const QString& depthText)
{
    DepthState s{directionIndex == SquareBlend, depthText};
    if (s.enabled && s.text.isEmpty()) s.text = QStringLiteral("100");
    return s;
}

} // namespace DlgDesBackground

namespace DlgDesLogotype {

QStringList TransparentColorNames()
{
    return {QStringLiteral("Yellow"),  QStringLiteral("Red"),       QStringLiteral("Blue"),
            QStringLiteral("Green"),   QStringLiteral("Cyan"),      QStringLiteral("Magenta"),
            QStringLiteral("Darkred"), QStringLiteral("Darkblue"),  QStringLiteral("Black"),
            QStringLiteral("Gray"),    QStringLiteral("Lightgray"), QStringLiteral("White")};
}

namespace {

// Unlike SizeRule, a number out of range is not moved to the limit but replaced by the fallback,
// as are empty text and decimals. An accepted text is returned as typed, with any blanks around
// it.
QString sizeRule(const QString& text, int highest, const QString& fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > highest) return fallback;
    return text;
}

} // namespace

// For example, 800 is kept as a width, while 801 and 0 both become 100.
QString WidthRule(const QString& text) { return sizeRule(text, 800, QStringLiteral("100")); }
QString HeightRule(const QString& text) { return sizeRule(text, 600, QStringLiteral("50")); }

} // namespace DlgDesLogotype

} // namespace ov
