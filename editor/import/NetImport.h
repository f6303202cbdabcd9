#pragma once
// The .NET importers as functions of their dialog's values: one family of three dialogs
// (Visual Basic .NET 2005-2022, Visual Basic .NET 2002-2003, C#) with one layout and one
// sequence of steps. What differs between the members is in the family table below; the
// reading of each project format is in the namespace of its dialog.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace ov::NetImportFamily {

enum class Member { VBNet2005, VBNet2002, CSharp };

// The settings of a file picker of the dialog (the main window's common dialog control).
struct Picker {
    qint32 Flags = 0;
    QString InitDir;
    QString FileName;
    QString Filter;
    QString DialogTitle;
    bool operator==(const Picker&) const = default;
};
// Hide read-only, path must exist, file must exist, long names.
inline constexpr qint32 PickerFlags = 2103300;

// The project picker, starting in the member's folder memory.
Picker ProjectPicker(Member member);
// After a project was chosen: its folder becomes the member's folder memory.
void ProjectChosen(Member member, const QString& sPath);
// The program picker: its folder starts in the project's "bin" folder.
Picker ProgramPicker(Member member, const QString& sProjectFile);

// "Check that .NET Framework is installed" or "Do not check that .NET Framework is installed".
QString ShowNetCheckStatus(bool bNET_TestIfInstalled);

// What the dialog holds when Import is pressed.
struct Choice {
    QString sProjectFile; // sVBPfile or sCSPfile
    QString sEXEfile;
    bool cUseDepFile = true;
};

// The windows the import opens or closes, supplied by the dialog.
struct Hooks {
    // DlgDestinationDirectory with "%DESTDIR", oUserDirectory, the caption given and the frame
    // "Destination folder": the folder after OK, none after Cancel.
    std::function<std::optional<QString>(const QString& caption)> askDestination;
    // MainForm.OpenIconDialogBox on the selected row.
    std::function<void(const QString& caption)> editShortcut;
    std::function<void()> hideDialog;      // hides the dialog and lets pending messages through
    std::function<void()> updateStatusBar; // MainForm.UpdateStatusBar
};

// How the Import button's run ended.
enum class Ending {
    Refused,   // a check message; the dialog stays open, nothing changed
    Cancelled, // the destination folder dialog was cancelled, or the program row failed
    Ready,     // "The import is ready!" was shown
};

// The Import button: the checks, the member's reading, the program file, the DLLs beside it,
// the "Signed" column, the shortcut and the closing message. sProgramDestinationDirectory is
// the dialog's field of the same name.
Ending Import(Member member, const Choice& choice, const Hooks& hooks, QString& sProgramDestinationDirectory);

// The program row (AddProgramFile). ok false: the destination dialog was cancelled or the row
// could not be added (the message is shown); added: this import added it, as the selected row.
struct ProgramRow {
    bool ok = false;
    bool added = false;
    QString destination;
};
ProgramRow AddProgramFile(const QString& sEXEfile, const Hooks& hooks);
// The shortcut of the program row that AddProgramFile added; nothing when it added none.
void AddProgramShortcut(const QString& sEXEfile, const ProgramRow& program, const Hooks& hooks);
// The "Signed" column (header 9) gets its width when the column may be shown.
void ShowSignedColumn();

// Every DLL in the program's folder (the extension in any case), added with that destination.
void AddDllFilesBesideProgram(const QString& sEXEfile, const QString& sDestination, bool bAnalyzeVersion);
// One DLL; false when adding it failed (the listing then ends).
bool AddDllFile(const QString& sFileName, const QString& sFolder, const QString& sDestination, bool bAnalyzeVersion);

} // namespace ov::NetImportFamily

namespace ov::DlgImportVBNetProject2 {

// The project paths of a solution's first project lines (at most 20).
QStringList ReadSolutionProjects(const QStringList& lines, const QString& sSolutionPath);
// The referenced COM files inside the system folder and elsewhere; the messages of an
// unreadable or unrecognised project file.
void ImportComReferences(const QString& sProjectFile, bool cUseDepFile);
// The KORB library DLLs that the project compiles in.
void ImportLibraryModules(const QString& sProjectFile);

} // namespace ov::DlgImportVBNetProject2

namespace ov::DlgImportVBNetProject {

// The same for the 2002-2003 format; COM files outside the system folder are skipped.
void ImportComReferences(const QString& sProjectFile, bool cUseDepFile);
void ImportLibraryModules(const QString& sProjectFile);

} // namespace ov::DlgImportVBNetProject
