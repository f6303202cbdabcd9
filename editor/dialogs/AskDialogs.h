#pragma once
// Implemented in AskDialogs.cpp. The rules of the setup dialog boxes that ask the end user:
// the user options' OK check, the same-program question of the programs run after
// installation, the main program list of the program group, the drive list of the drive
// preview, the update and per-user OK checks, the main folder suggestions and the values that
// live only while a preview is built.

#include "editor/options/InstallOptions.h"
#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/PreviewData.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ov {
struct ProjectDialogsData;
}

namespace ov::DialogBoxes {

// The typing limits of the boxes; the project reader takes one more character than each.
inline constexpr int UserOptionsTitleMax = 60, UserOptionsTextMax = 256, OptionTextMax = 80;
inline constexpr int ReferenceFileMax = 80, UserDirTextMax = 200, UserDirInfoMax = 255;
// Boxes without a limit of their own take what the reader gives back.
inline constexpr int PasswordMax = 199, ProgramTextMax = 199, ProgramGroupNameMax = 99, SubMenuMax = 64;
inline constexpr int AdvSubKeyMax = 254, AdvValueNameMax = 199, RegistrationFieldMax = 100;

} // namespace ov::DialogBoxes

namespace ov::DlgPassword {

// The dialog text is stored as one line: line breaks typed or pasted become blanks, so what the
// author sees is what is saved.
QString OneLine(const QString& sText);

} // namespace ov::DlgPassword

namespace ov::DlgUserOptions {

struct Boxes {
    QString tDialogTitle;
    QString tDialogText;
    std::array<QString, 10> tText;  // 1..9
    std::array<bool, 10> cOption{}; // 1..9
};
struct Refusal {
    Notice notice;
    int focusOption = 0; // 0: the title box, else the option text box
};
// OK: trims the title, the text and the nine option texts (in `b`), then the first refusal.
std::optional<Refusal> CheckOK(Boxes& b);

// The options of the preview (PreviewData.h), from the editor's boxes and the project's default
// choice.
std::array<PreviewOption, 10> PreviewOptions(const Boxes& b, const ProjectDialogsData& d, bool windowsInstaller,
                                             bool radioButtons);
// The preview's caption: the title as typed, "<Title is missing>" when empty.
QString PreviewCaption(const QString& tDialogTitle);

} // namespace ov::DlgUserOptions

namespace ov::DlgRunAppAfter {

// OK's question when both programs are given and equal, parameters included (case-sensitive).
bool AsksSameProgram(const QString& name1, const QString& param1, const QString& name2, const QString& param2);
inline constexpr const char* SameProgramQuestion =
    "You have set Program 1 and Program 2 to the same program. Is this correct?";
// The check box of "Installation completed" goes when no program is named.
bool KeepsShowCheckBox(const QString& name1, const QString& name2, bool cShowCheckBox);

} // namespace ov::DlgRunAppAfter

namespace ov::DlgProgramGroup_Extended {

inline constexpr const char* NotSelected = "<Not selected>";
inline constexpr const char* NotRelevant = "<Not relevant>";
// The entries of the main program list: the two fixed ones and the collected names, at most 30
// of them, empty names left out, in file-list order.
QStringList MainProgramEntries(const QStringList& aExeFilesWithIcons, int nNumberOfExeFilesWithIcons);
// How many rows the drop-down part shows.
int VisibleRows(const QStringList& entries);
// The entry selected at the first activation; -1 for none.
int InitialSelection(const QStringList& entries, const QString& sMainProgram, bool bExeFileNotRelevant);
// OK by the chosen text ("" for no selection).
struct MainProgram {
    QString sMainProgram;
    bool bExeFileNotRelevant = false;
    bool operator==(const MainProgram&) const = default;
};
MainProgram FromChoice(const QString& chosen);

} // namespace ov::DlgProgramGroup_Extended

namespace ov::InstDlgDestDrive {

// The drive list from C to Z: fixed disks, network drives when asked for; "C: - 'SYSTEM'" for a
// readable label, the letter and ":" when it cannot be read.
QStringList DriveList(bool bShowNetworkDrives);

} // namespace ov::InstDlgDestDrive

namespace ov::DlgMainFolderSuggestions {

// The list's entries: variable with its backslash, a tab, the description.
QStringList Entries();
// The main folder after "Select": the entry up to its first "\"; nullopt keeps the main folder.
std::optional<QString> ChosenFolder(bool OKPressed, const QString& selectedEntry);

} // namespace ov::DlgMainFolderSuggestions

namespace ov::DlgDestDirDlgUpdates {

// OK: refused when updates are on without a reference file and without both advanced names.
std::optional<Notice> CheckOK(bool cHandleUpdate, const QString& tUpdateReferenceFile, const ProjectDialogsData& d);
// Leaving the reference file box: capitals.
QString ReferenceFileAfterLeaving(const QString& sText);

} // namespace ov::DlgDestDirDlgUpdates

namespace ov::DlgDestDirAdvUpdate {

// The root list's selection for a stored position; -1 (none) outside 0 to 5.
int RootSelection(qint16 iAdvUpdateRegHKEYIndex);
// The stored position after OK: the selection, or the stored number when nothing is chosen.
qint16 RootAfterOK(int selected, qint16 iAdvUpdateRegHKEYIndex);

} // namespace ov::DlgDestDirAdvUpdate

namespace ov::DlgDestDirDlgUsers {

// "User &Folders...": the default option texts in the project when empty, then the boxes with
// the texts trimmed and the main folder for an empty all-users folder.
Boxes Open(ProjectDialogsData& d, const QString& tDestinationDirectory);
// OK: trims texts and folders, fills empty option texts, then refuses missing folders.
std::optional<Notice> CheckOK(Boxes& b);
void ToProject(const Boxes& b, ProjectDialogsData& d);
// The preview's text by the dialog style.
QString PreviewText(bool windowsInstaller);

} // namespace ov::DlgDestDirDlgUsers
