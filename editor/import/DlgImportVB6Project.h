#pragma once
// The core of the Visual Basic 6.0 import: the project file reader, the checks of the Import
// button and the procedures that fill the file list (runtime set, controls with their DEP
// files, database runtimes, own libraries, program file and shortcut). Rows come in only
// through the file list's adding services; messages go through the message seam. The window
// keeps its check boxes in a Form and lends the import its modal steps through Windows.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace ov::DlgImportVB6Project {

// Check box states as the window keeps them; only Ticked takes part in an import step.
inline constexpr qint16 Unticked = 0;
inline constexpr qint16 Ticked = 1;
inline constexpr qint16 Grey = 2;

// The dialog's values the procedures read and change.
struct Form {
    QString sVBPfile;
    QString sEXEfile;
    QString tVBDirectory;
    qint16 cImportActiveXSysFiles = Unticked;
    qint16 cUseDepFile = Ticked;
    qint16 cAddIcon = Ticked;
    qint16 cImportDAO35 = Unticked;
    qint16 cImportDAO36 = Unticked;
    qint16 cImportADO = Unticked;
    qint16 cImportRDO = Unticked;
    qint16 cInstallMDA = Unticked;
    bool bMDA_Added = false;
    // The installer question was asked in this import: an answer No is not asked again.
    bool bMDA_Asked = false;
};

// What only the window can do during an import.
struct Windows {
    std::function<void(bool busy)> setBusy; // hourglass pointer
    std::function<void()> hide;             // the dialog disappears before the program file is asked for
    // DlgDestinationDirectory with the caption and preset of the program file: the folder, or
    // nothing after Cancel.
    std::function<std::optional<QString>(const QString& caption)> chooseDestination;
    // The shortcut editor on the selected row.
    std::function<void(const QString& caption)> openIconDialog;
};

// The Visual Basic 6.0 folder registered for project files: the program's folder of
// HKEY_CLASSES_ROOT "VisualBasic.Project\shell\open\command"; "" when none.
QString DefaultVBDirectory();
// The redistributable files below the typed folder (one trailing backslash of it ignored).
QString GetRedistFolder(const Form& form);

// The project file's lines when it can be read and is a Visual Basic 6.0 project (a line
// begins with "Type="); otherwise what is wrong.
enum class ReadProblem { None, Unreadable, NotAProject };
struct ProjectFile {
    QStringList lines;
    ReadProblem problem = ReadProblem::None;
};
ProjectFile ReadVbp(const QString& sPath);
QString UnreadableMessage();
QString NotRecognisedMessage();

// The control file names of the project's lines: after the first "; " of each line that
// holds "Object=" (exact case) and "; ".
QStringList ControlNames(const QStringList& lines);
// The 25 ActiveX controls of our own that need MFC42.DLL and MSVCRT.DLL.
bool IsOwnControl(const QString& sFileName);

void MarkActiveXSystemFilesNeeded(Form& form, const QString& sFileName);
// After a project file is chosen: ticks what its controls call for (never unticks).
void PreselectOptionsFromVbp(Form& form);

// The checks of the Import button before anything changes: the six input checks, then the
// project file read and recognised. The lines of the project on success.
std::optional<QStringList> CheckBeforeImport(const Form& form);

void AddVB6RuntimeFiles(const Form& form);
void AddControlsFromVbp(Form& form, const QStringList& lines);
void AddControlDependencies(const QString& sFileName);
void AddActiveXSystemFiles();
void AddLibrariesFromVbpModules(const QStringList& lines);
// The program's row (selected) after the destination dialog's OK; nothing after Cancel or a
// failed add.
std::optional<int> AddProgramFile(const Form& form, const Windows& windows);
void AddProgramShortcut(const Form& form, int row, const Windows& windows);

// The Import button: checks, then the whole import.
void Import(Form& form, const Windows& windows);

// The database runtimes.
void AddDao35Files(const Form& form);
void AddDao36Files(const Form& form);
void AddAdoFiles(Form& form, bool bWithDataControl);
void AddRdoFiles(Form& form, bool bWithDataControl);
void AskToAddMdac(Form& form);
void AddMdacPackage(Form& form);
void HandleAdoDataControl(Form& form, const QString& sFileName);
void HandleRdoDataControl(Form& form, const QString& sFileName);
// Where the installer's copy MDAC_TYP.ZIP is kept.
QString MdacWorkFolder();

// Adds a file as the import's flagged adds do (selected, errors trapped or not), sets the
// "Inst" column of the new row only and deselects it unless keepSelected; the new row's index,
// nothing when no row was added. failed tells whether the add failed with an error.
std::optional<int> AddFlagged(const QString& sName, const QString& sSrcPath, const QString& sDestPath,
                              const QString& sInst, bool bTrapErrors, bool keepSelected = false,
                              bool* failed = nullptr);

} // namespace ov::DlgImportVB6Project
