#pragma once
// The rules behind the design dialogs, one namespace per dialog: the setup window and its
// percentage, minimum-width and absolute-size sub-dialogs, the setup window of a new project,
// the background and the logotype. The windows map controls to these values and back.

#include "editor/design/DesignLayout.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ov {

struct ProjectDesignData;

// The four window types of the setup-window dialog (None: no option selected).
enum class SetupWindowType { None, Maximized, Percent50, UserSize, NoScreen };
enum class SetupWindowSizeMode { None, Percent, Absolute };

// The setup-window dialog's values while it is open.
struct SetupWindowChoice {
    SetupWindowType type = SetupWindowType::Maximized;
    SetupWindowSizeMode sizeMode = SetupWindowSizeMode::None;
    qint16 iCurrentPercentSizeValue = 50;
    QString sCurrentAbsWidth;
    QString sCurrentAbsHeight;
    bool showCaption = false;
    QString caption;
    int position = 0; // list index of cbPosition, -1 none
};

// Which controls of the setup-window dialog are enabled.
struct SetupWindowEnabled {
    bool sizeFrame = false; // frame "Size" and its two options
    bool cShowCaption = false;
    bool CmdSetSizePercent = false;
    bool CmdSetSizeAbsolute = false;
    bool position = false; // frame "Position", its label and list
    bool operator==(const SetupWindowEnabled&) const = default;
};

// A rectangle of twips in a dialog.
struct DialogRect {
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool operator==(const DialogRect&) const = default;
};

// "Center", "Top Left", "Top Right", "Bottom Left", "Bottom Right".
QStringList screenPositionNames();

namespace DlgDesWindow {

// The dialog filled from the project. A project with neither size flag gets bSetSizePercent at
// once (it stays after Cancel).
SetupWindowChoice FromProject(ProjectDesignData& d);
// OK: the window type, sizes, title text, position and the percent gauge's placement.
// Sets projectChanged as well.
void StoreInProject(ProjectDesignData& d, bool& projectChanged, const SetupWindowChoice& choice);
// A click on a type option: the 50 % option makes the percentage 50 in percentage mode.
void TypeClicked(SetupWindowChoice& choice, SetupWindowType type);
// The frame, button and position rules.
SetupWindowEnabled EnabledControls(SetupWindowType type, SetupWindowSizeMode sizeMode);
// "Percentage si&ze: 70 %"
QString PercentCaption(qint16 percent);
// "&Absolute size: 800 x 600 pixels", or "&Absolute size: <Not specified>" when either is empty.
QString AbsoluteCaption(const QString& width, const QString& height);

} // namespace DlgDesWindow

namespace DlgDesWindowPercGauge {
inline constexpr DialogRect ShapeScreen{2205 - 1920, 1425 - 1155, 3840, 2310};
// ShapeSetupWin for a slider value: p x the screen's size, centred on the screen.
DialogRect SetupWinShape(int sliderValue);
} // namespace DlgDesWindowPercGauge

namespace DlgDesWindowAbsSize {
// Lost focus of a size box: empty stays empty; a negative number "0", above 2048 "2048", other
// numbers as typed; a text that is no 16-bit number "".
QString SizeRule(const QString& text);
} // namespace DlgDesWindowAbsSize

namespace DlgDesWindowMore {
// OK's check, after trimming: empty or a number passes.
bool IsAcceptedMinWidth(const QString& trimmed);
MessageText BadFormatMessage();
} // namespace DlgDesWindowMore

namespace DlgNewProjectSettings {
inline constexpr char UserValueDesignCaption[] = "The &setup window should cover %x% of the screen";
// Every "%x%" of the design caption replaced by the percentage and "%".
QString UserValueCaption(int percent);
} // namespace DlgNewProjectSettings

namespace DlgDesBackground {
// "No blend" .. "Square blend", in list order.
QStringList BlendDirectionNames();
inline constexpr int SquareBlend = 5;
// The depth box after a change of direction: enabled only for a square blend, where an empty
// depth becomes "100"; other directions keep the text.
struct DepthState {
    bool enabled = false;
    QString text;
};
DepthState DepthRule(int directionIndex, const QString& depthText);
inline constexpr char PictureFilter[] =
    "All picture files (*.bmp;*.jpg)|*.bmp;*.jpg|Bitmaps (*.bmp)|*.bmp|JPEG files (*.jpg)|*.jpg";
inline constexpr char PictureTitle[] = "Select background picture";
} // namespace DlgDesBackground

namespace DlgSound {
inline constexpr char SoundFilter[] = "Sound (*.wav;*.mid;*.mp3)|*.wav;*.mid;*.mp3";
inline constexpr char SoundTitle[] = "Select sound file";
} // namespace DlgSound

namespace DlgDesLogotype {
// "Yellow" .. "White", the transparent colours in list order.
QStringList TransparentColorNames();
// Lost focus (and OK): a whole number 1 to 800 stays, anything else becomes "100".
QString WidthRule(const QString& text);
// The same with 1 to 600 and "50".
QString HeightRule(const QString& text);
inline constexpr char PictureFilter[] =
    "All picture files|*.bmp;*.wmf;*.jpg|Bitmaps (*.bmp)|*.bmp|Meta files (*.wmf)|*.wmf|JPEG files (*.jpg)|*.jpg";
inline constexpr char PictureTitle[] = "Select picture";
} // namespace DlgDesLogotype

} // namespace ov
