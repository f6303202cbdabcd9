#pragma once
// What the setup dialog windows are filled with: plain values, so the editor's previews and the
// setup engine fill the same windows.

#include <QByteArray>
#include <QString>

#include <array>

namespace ov::DialogBoxes {

// The native path of a file the project names by its Windows path.
QString nativeFileOf(const QString& windowsPath);
// Windows-1252 bytes as text; every byte has a character.
QString textOfAnsi(const QByteArray& bytes);

// The buttons of InstDlgGeneral for a type.
struct PreviewButtons {
    bool prevVisible = true;
    bool nextVisible = true;
    QString nextCaption;
    QString closeCaption;
    bool showDocVisible = false;
    QString showDocCaption; // when visible
};

// Why the licence window could not load its RTF file.
inline constexpr int ErrPathFileAccess = 75; // missing, locked or unreadable
inline constexpr int ErrNotRtfOrText = 321;  // neither RTF nor text
// Shows the window's message for an error number.
void ReportRtfLoadFailure(int error);

} // namespace ov::DialogBoxes

namespace ov::DlgUserOptions {

// One option of the user options box: shown, caption and state. The own style shows options 1
// to 7 only.
struct PreviewOption {
    bool visible = false;
    QString caption;
    bool selected = false;
};

} // namespace ov::DlgUserOptions

namespace ov::DlgDestDirDlgUsers {

struct Boxes {
    bool cActivateFunction = false;
    bool cCanChangeFolders = false;
    QString tOptionText1, tDestinationFolder1, tAdditionalInfo1;
    QString tOptionText2, tDestinationFolder2, tAdditionalInfo2;
    bool cDefault1 = true;
    bool cDefault2 = false;
    bool operator==(const Boxes&) const = default;
};

} // namespace ov::DlgDestDirDlgUsers

namespace ov::InstDlgDestDrive {

// The folder box for an entry of the drive list: its drive and "\MyDirectory".
QString FolderOf(const QString& entry);

} // namespace ov::InstDlgDestDrive
