#pragma once
// The rules of the design-object dialogs (title, underline, text box, RTF box, pictures,
// switchable pictures), the design overview's rows and the setup screen preview's checks and
// file set. The windows map controls to these values and back.

#include "editor/design/DesignLayout.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace ov {

struct ProjectDesignData;

// A lost-focus rule's result: the box text and, where the dialog has arrows, their value.
struct RuledValue {
    QString text;
    int arrows = 0;
    bool operator==(const RuledValue&) const = default;
};

// The whole-number value of a box as the dialogs read it (blanks around allowed); nothing
// for an empty or non-numeric text, or one beyond 32 bits.
std::optional<qint64> wholeNumber(const QString& text);

namespace DlgDesTitle {
inline constexpr int MinInterSpace = -10;
inline constexpr int MaxInterSpace = 100;
// Empty is "0"; below -10 "-10", above 100 "100", else as typed; no number "0".
RuledValue InterSpaceRule(const QString& text);
// A chosen font size, rounded and held to 8..100.
qint16 FontSizeRule(double size);
} // namespace DlgDesTitle

namespace DlgUnderline {
// What choosing a kind does to the dialog. A colour or height left unset stays unchanged.
struct KindRow {
    bool color1Enabled = false;
    bool color2Enabled = false;
    std::optional<qint32> color1;
    std::optional<qint32> color2;
    std::optional<QString> height;
    std::optional<int> arrowsMinimum;
};
KindRow Kind(int type, qint32 titleColor);
inline constexpr int MaxHeight = 50;
// Lost focus: empty "3"; misty below 10 "10", other kinds below 4 "3"; above 50 "50"; no number "3".
RuledValue HeightRule(const QString& text, bool misty);
// OK: the height stored from the box (empty or no number counts as 3).
qint16 StoredHeight(const QString& text);
// The project's height when the dialog opens: below 3 becomes 3.
qint16 OpeningHeight(qint16 stored);
} // namespace DlgUnderline

namespace DlgDesTextbox {
// Lost focus: empty "0" then "50"; below 50 or no number "50"; above the canvas side in pixels
// that side (rounded).
QString SizeRule(const QString& text, double canvasPixels);
} // namespace DlgDesTextbox

namespace DlgDesRTFbox {
QString WidthRule(const QString& text, double canvasWidthPixels);
QString HeightRule(const QString& text, double canvasHeightPixels);
// The name offered for a project file without an RTF box ("Demo.ovp" gives "Demo.rtf"); ""
// for a project that was never saved.
QString SuggestedName(const QString& sProjectFilePath);
// ".rtf" appended unless the lower-case name holds ".rtf".
QString WithRtfExtension(const QString& name);
// A bare name a file can bear: not empty, no \ / : * ? " < > | and no control character.
bool IsUsableFileName(const QString& name);
inline constexpr char MissingNameText[] = "You must specify a filename for the RTF file!";
inline constexpr char MissingNameTitle[] = "Filename missing";
inline constexpr char BadFilenameText[] = "Bad filename!";
inline constexpr char RemoveQuestion[] = "Do you want to remove the RTF file from the project?";
QString NotFoundText(const QString& sRTFfilename);
} // namespace DlgDesRTFbox

namespace DlgDesPictures {
// Lost focus of a size box: empty "0" then "10"; 9 or less or no number "10"; above 2000 "2000".
QString SizeRule(const QString& text);
inline constexpr int ResetWidth = 200;
inline constexpr int ResetHeight = 100;
inline constexpr char PictureFilter[] =
    "All picture files|*.bmp;*.wmf;*.jpg|Bitmaps (*.bmp)|*.bmp|Meta files (*.wmf)|*.wmf|JPEG files (*.jpg)|*.jpg";
inline constexpr char PictureTitle[] = "Select picture";
// The RGB of a transparent colour number (0..11): full intensity but for Darkred, Darkblue,
// Gray and Lightgray; black for any other number.
qint32 TransparentColorRgb(int number);
} // namespace DlgDesPictures

namespace DlgDesPicturesAnim {
inline constexpr int MaxPictures = 20;
// The same bounds as a picture's size box.
QString SizeRule(const QString& text);
// Empty, no number or below 1: "1"; anything else stays.
QString IntervalRule(const QString& text);
// The list as the project holds it: a count beyond the array reads no further than 20.
QStringList StoredList(const ProjectDesignData& d);
// OK: the count and the first elements; later elements keep their texts.
void StoreList(ProjectDesignData& d, const QStringList& list);
inline constexpr char TooManyText[] = "You can add max 20 pictures!";
inline constexpr char PictureFilter[] =
    "All picture files (*.bmp;*.jpg)|*.bmp;*.jpg|Bitmaps (*.bmp)|*.bmp|JPEG files (*.jpg)|*.jpg";
inline constexpr char PictureTitle[] = "Select picture";
} // namespace DlgDesPicturesAnim

namespace DlgDesOverview {
struct Row {
    QString object;
    QString filename;
    QString size;
    bool operator==(const Row&) const = default;
};
// "### ### ###" without leading blanks; 0 gives "".
QString FormatSize(qint64 bytes);
inline constexpr char FileNotFound[] = "(file not found)";
// A file's length, nothing when it cannot be read.
using FileLength = std::function<std::optional<qint64>(const QString& windowsPath)>;
std::optional<qint64> DiskFileLength(const QString& windowsPath);
// The rows, sorted by "Object" as text.
std::vector<Row> Rows(const ProjectDesignData& d, const QString& rtfFolder, const FileLength& length = DiskFileLength);
} // namespace DlgDesOverview

namespace PreviewSetupScreen {
// True when the setup window is too small to preview (or there is none).
bool IsTooSmall(const ProjectDesignData& d);
inline constexpr char TooSmallText[] = "Can not preview setup screen. It is too small.";
inline constexpr char Title[] = "Preview";
inline constexpr char EngineName[] = "OVS32X.EXE";

struct FileCopy {
    QString source;
    QString target;
    bool operator==(const FileCopy&) const = default;
};
// Where the preview runs and what is put there, for the reported Windows.
struct Plan {
    QString folder; // no trailing "\"
    bool createFolder = false;
    std::vector<FileCopy> copies;
    QString setupFile;         // folder + "\OVSETUP.INF"
    QString engine;            // folder + "\OVS32X.EXE"
    bool throughShell = false; // Vista and later: the shell's "open"; else a command line
};
Plan MakePlan(bool isVista, bool isXPor2003, const QString& appPath, const QString& tempDir);
// The window state the timer gives back: above 2 counts as normal (0).
int RestoredWindowState(int saved);
inline constexpr int NoStateKept = 999;
} // namespace PreviewSetupScreen

} // namespace ov
