/*
 * Fills the installation's file list from a Visual Basic 6.0 project: the runtime files, the
 * controls and libraries named in the .VBP file, the chosen database runtimes and finally the
 * program itself. Import runs the whole sequence, and CheckBeforeImport must succeed before it
 * empties the list. The tick boxes of the form steer the steps, and earlier steps change them, so
 * their order matters. Rows are added through the file list service, which selects the new row;
 * the code here then finds it through selectedRow to set further columns.
 */
#include "editor/import/DlgImportVB6Project.h"

#include "editor/builder/BuildChecks.h"
#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/DependencyFiles.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/import/ProjectText.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/Text.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace ov::DlgImportVB6Project {

namespace A = AddDataToFileListView;
using contents::say;

namespace {

// DefaultVBDirectory cuts this ending off and GetRedistFolder puts it back, so both must use the
// same text.
const QString kRedistSuffix = QStringLiteral("\\Wizards\\PDWizard\\Redist");

QString upper(const QString& s) { return text::ansiUpper(s); }

void inform(const QString& message)
{
    say(message, QStringLiteral("Information"), orvane::platform::MbOk | contents::MbIconInformation);
}

void error(const QString& message)
{
    say(message, QStringLiteral("Error"), orvane::platform::MbOk | contents::MbIconCritical);
}

void addSystemFile(const char* name, bool bRegister)
{
    QString sName = QString::fromLatin1(name);
    A::AddSystemFileToFileList(sName, bRegister);
}

} // namespace

// Turns C:\\VB98\\Wizards\\PDWizard\\Redist into C:\\VB98. A folder that does not end this way, in
// the same letter case, gives an empty string, and the user has to type one.
QString DefaultVBDirectory()
{
    const QString redist = MainForm::GetDirectoryToVB6RedistDir();
    return redist.endsWith(kRedistSuffix) ? redist.chopped(kRedistSuffix.size()) : QString();
}

QString GetRedistFolder(const Form& form)
{
    // A folder typed with its trailing backslash names the same folder.
    QString folder = form.tVBDirectory;
    if (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder + kRedistSuffix;
}

QString UnreadableMessage() { return QStringLiteral("Can not open or read Visual Basic project file!"); }

QString NotRecognisedMessage()
{
    return QStringLiteral("Can not recognize the file format! The project file is probably not a Visual Basic 6.0 "
                          "project file.");
}

// Reads the whole file and splits it into lines, reporting trouble in the problem field instead of
// showing a message, so each caller decides what to say. The lines are kept even when the file is
// not recognised as a project.
ProjectFile ReadVbp(const QString& sPath)
{
    ProjectFile file;
    const std::string native = text::nativeOf(sPath);
    QFile in(QString::fromStdString(native));
    if (native.empty() || !in.open(QIODevice::ReadOnly)) {
        file.problem = ReadProblem::Unreadable;
        return file;
    }
    const QByteArray bytes = in.readAll();
    // A read can break off after a successful open; the part already read is then not used.
    if (in.error() != QFileDevice::NoError) {
        file.problem = ReadProblem::Unreadable;
        return file;
    }
    const std::optional<QString> decoded = ProjectImport::decodeProjectText(bytes);
    if (decoded) file.lines = ProjectImport::projectLines(*decoded);
    // A line starting with "Type=", in exactly this letter case, is the sign of a project. Text
    // that can not be decoded leaves no lines and so ends as NotAProject too.
    const bool typed = std::any_of(file.lines.cbegin(), file.lines.cend(),
                                   [](const QString& line) { return line.startsWith(QLatin1String("Type=")); });
    if (!typed) file.problem = ReadProblem::NotAProject;
    return file;
}

// Takes the file name after the first "; " of each Object line: "Object={...}#1.0#0; MSADODC.OCX"
// gives MSADODC.OCX. A line without that separator is left out, and duplicates are kept.
QStringList ControlNames(const QStringList& lines)
{
    QStringList names;
    const QString separator = QStringLiteral("; ");
    for (const QString& line : lines) {
        if (!line.contains(QLatin1String("Object="))) continue;
        const qsizetype at = line.indexOf(separator);
        if (at >= 0) names.append(line.mid(at + separator.size()));
    }
    return names;
}

bool IsOwnControl(const QString& sFileName)
{
    // The size must follow the entries when the table changes: one name too many does not compile,
    // and one too few leaves a null entry at the end.
    static const std::array<const char*, 25> table = {
        "GLOWKEY.OCX",  "FERRYLINK.OCX", "HUEFADE2.OCX",  "TARNGRID.OCX",  "TARNTREE.OCX",
        "TARNTABS.OCX", "TARNBAR.OCX",   "TARNCAL.OCX",   "TARNCOMBO.OCX", "TARNEDIT.OCX",
        "TARNLIST.OCX", "TARNMENU.OCX",  "TARNSPLIT.OCX", "TARNSTAT.OCX",  "TARNTOOL.OCX",
        "TARNPROG.OCX", "TARNSLIDE.OCX", "TARNSPIN.OCX",  "TARNLABEL.OCX", "TARNFRAME.OCX",
        "TARNPICT.OCX", "TARNCHART.OCX", "TARNRTF.OCX",   "TARNHYPER.OCX", "TARNCOLOR.OCX",
    };
    const QString name = upper(sFileName);
    return std::any_of(table.cbegin(), table.cend(),
                       [&name](const char* entry) { return name == QLatin1String(entry); });
}

// Only ever ticks the box. A project without such controls leaves the user's own choice as it was.
void MarkActiveXSystemFilesNeeded(Form& form, const QString& sFileName)
{
    if (IsOwnControl(sFileName)) form.cImportActiveXSysFiles = Ticked;
}

// Ticks the boxes that the chosen project calls for, before the import is started. It clears none
// of them.
void PreselectOptionsFromVbp(Form& form)
{
    const ProjectFile file = ReadVbp(form.sVBPfile);
    // Only an unreadable file is reported here. One that is not recognised as a project passes
    // without a message, and CheckBeforeImport names the problem when the import starts.
    if (file.problem == ReadProblem::Unreadable) {
        error(UnreadableMessage());
        return;
    }
    for (const QString& name : ControlNames(file.lines)) {
        MarkActiveXSystemFilesNeeded(form, name);
        const QString u = upper(name);
        if (u == QLatin1String("MSADODC.OCX")) form.cImportADO = Ticked;
        if (u == QLatin1String("MSRDC20.OCX")) form.cImportRDO = Ticked;
    }
}

// Goes through the form from the cheapest test to reading the file and stops at the first problem
// with one message. On success it returns the project's lines, so Import works on exactly the text
// that was checked. Nothing in the file list is touched here.
std::optional<QStringList> CheckBeforeImport(const Form& form)
{
    // Tested before the single cases so that a form with neither file gets one message naming
    // both.
    if (form.sEXEfile.isEmpty() && form.sVBPfile.isEmpty()) {
        inform(QStringLiteral("You must first choose a project file (.VBP) and program file (.EXE)!"));
        return std::nullopt;
    }
    if (form.sEXEfile.isEmpty()) {
        inform(QStringLiteral("You have not selected a program file (.EXE)."));
        return std::nullopt;
    }
    if (form.sVBPfile.isEmpty()) {
        inform(QStringLiteral("You have not selected a Visual Basic project file (.VBP)."));
        return std::nullopt;
    }
    if (form.tVBDirectory.isEmpty()) {
        inform(QStringLiteral("The 'Visual Basic 6.0 folder' text box must contain a path to the folder with Visual "
                              "Basic 6.0 files!"));
        return std::nullopt;
    }
    // Tested before DirExists, so such a path gets its own explanation.
    if (form.tVBDirectory.startsWith(QLatin1Char(':'))) {
        say(QStringLiteral("The 'Visual Basic 6.0 folder' text box must contain a valid path to the folder with Visual "
                           "Basic 6.0 files! The path can not start with a colon."),
            QStringLiteral("Information"), orvane::platform::MbOk | contents::MbIconCritical);
        return std::nullopt;
    }
    if (KORB2000::DirExists(form.tVBDirectory) == 0) {
        error(QStringLiteral("The folder specified at 'Visual Basic 6.0 folder' doesn't exists! Can not import! Check "
                             "the path."));
        return std::nullopt;
    }
    // The project is read and recognised before the list is emptied: a file that is no
    // project leaves the list as it was.
    ProjectFile file = ReadVbp(form.sVBPfile);
    if (file.problem == ReadProblem::Unreadable) {
        error(UnreadableMessage());
        return std::nullopt;
    }
    if (file.problem == ReadProblem::NotAProject) {
        error(NotRecognisedMessage());
        return std::nullopt;
    }
    return file.lines;
}

// Adds a file, then writes the install flags into the row it got, since the add takes no such
// value. Returns the row's index, or nothing when no row was added: refused, already listed or
// failed. Callers that must know a failure from the rest pass the failed pointer, which is set on
// every call.
std::optional<int> AddFlagged(const QString& sName, const QString& sSrcPath, const QString& sDestPath,
                              const QString& sInst, bool bTrapErrors, bool keepSelected, bool* failed)
{
    const A::AddResult r =
        A::AddFileToFileListView(sName, sSrcPath, sDestPath, true, false, false, QString(), false, bTrapErrors);
    if (failed) *failed = r.outcome == A::Outcome::Failed;
    if (r.outcome != A::Outcome::Added) return std::nullopt;
    // The add selected its new row; that row alone takes the flags.
    FileListView& list = mainForm().ListViewFiles;
    const int row = list.selectedRow;
    // The index comes from shared list state, so it is tested before it is used to reach a row.
    if (row < 0 || row >= list.rows.size()) return std::nullopt;
    list.rows[row].at(FileColumn::InstallFlags) = sInst;
    // Only the row's own mark is cleared. The list's selectedRow still points here until something
    // else moves it.
    if (!keepSelected) list.rows[row].selected = false;
    return row;
}

void AddVB6RuntimeFiles(const Form& form)
{
    // The flags differ from file to file, so they stand beside the names and not in the loop.
    static const std::array<std::pair<const char*, const char*>, 5> files = {{
        {"ASYCFILT.dll", "VAWE"},
        {"COMCAT.dll", "VRAW"},
        {"OLEPRO32.dll", "VRAW"},
        {"OLEAUT32.dll", "VRAW"},
        {"STDOLE2.tlb", "VAW"},
    }};
    const QString redist = GetRedistFolder(form);
    for (const auto& [name, inst] : files) {
        const QString sName = QString::fromLatin1(name);
        AddFlagged(sName, redist + QLatin1Char('\\') + sName, QStringLiteral("%SYSDIR"), QString::fromLatin1(inst),
                   true);
    }
    // Added as a system file and registered, while the five above are taken from the Redist
    // folder.
    addSystemFile("MSVBVM60.dll", true);
}

// Adds the files a control depends on, as listed in a DEP file of the same name in the system
// directory: MSADODC.OCX leads to MSADODC.DEP.
void AddControlDependencies(const QString& sFileName)
{
    const QString system = KORB2000::GetSystemDir();
    const QString control = system + QLatin1Char('\\') + sFileName;
    QString dependencyFile = control;
    KORB2000::ChangeFilenameExt(dependencyFile, QStringLiteral("DEP"));
    // The control's own DEP file, then the DEP file of each file it uses (one level deep).
    A::BulkAdd bulk(mainForm().ListViewFiles);
    MainForm::AddFilesOfMainFile(dependencyFile, control, QStringLiteral("%SYSDIR"), bulk);
    bulk.Finish();
    A::ReportBulk(bulk);
}

// Adds each control of the project as a registered system file and lets it set off what else it
// needs: the ActiveX system files, ADO or RDO, and its DEP file. It may change several boxes of
// the form, so Import calls it before testing them.
void AddControlsFromVbp(Form& form, const QStringList& lines)
{
    for (const QString& found : ControlNames(lines)) {
        // The web browser control is part of Windows and is not carried along.
        if (upper(found) == QLatin1String("SHDOCVW.DLL")) continue;
        QString name = found;
        // A control that can not be added brings this message but is not skipped: the steps below
        // still run for its name.
        if (!A::AddSystemFileToFileList(name, true))
            inform(QStringLiteral("All ActiveX files that are used in a Visual Basic project must be placed in the "
                                  "system directory if they should be automatically imported to the file list. If an "
                                  "ActiveX file is placed in another directory you can add it manually to the file "
                                  "list."));
        MarkActiveXSystemFilesNeeded(form, name);
        HandleAdoDataControl(form, name);
        HandleRdoDataControl(form, name);
        if (form.cUseDepFile == Ticked) AddControlDependencies(name);
    }
    MainForm::UpdateStatusBar();
}

void AddActiveXSystemFiles()
{
    addSystemFile("Mfc42.dll", true);
    addSystemFile("Msvcrt.dll", false);
}

void AddLibrariesFromVbpModules(const QStringList& lines)
{
    // The DLL name can not be derived from the module name: KORBFORMULA32 belongs to
    // KORBFORMU32.DLL and OLDVBRN to KORB32.DLL.
    static const std::array<std::pair<const char*, const char*>, 6> libraries = {{
        {"MODULE=KORB2000", "KORB2000.DLL"},
        {"MODULE=KORB2000X", "KORB2000X.DLL"},
        {"MODULE=KORBDLGS32", "KORBDLGS32.DLL"},
        {"MODULE=KORBFORMULA32", "KORBFORMU32.DLL"},
        {"MODULE=OLDVBRN", "KORB32.DLL"},
        {"MODULE=KORBNET", "KORBNET.DLL"},
    }};
    for (const QString& line : lines) {
        // The table is in capitals, so the line is raised to match a "Module=" in any letter case.
        const QString u = upper(line);
        // A quick way past other lines; the prefix test below decides, and it needs the word at
        // the start of the line.
        if (!u.contains(QLatin1String("MODULE="))) continue;
        // Every prefix is tested: a KORB2000X module also begins like KORB2000.
        for (const auto& [prefix, dll] : libraries)
            if (u.startsWith(QLatin1String(prefix))) addSystemFile(dll, false);
    }
    MainForm::UpdateStatusBar();
}

// Asks for the destination folder and adds the program, returning its row for the shortcut step.
// It returns nothing when there is no window to ask, when the choice is cancelled, or when no row
// was added.
std::optional<int> AddProgramFile(const Form& form, const Windows& windows)
{
    const QString name = KORB2000::ExtractFilename(form.sEXEfile);
    const std::optional<QString> destination =
        windows.chooseDestination ? windows.chooseDestination(QStringLiteral("Select destination folder for ") + name)
                                  : std::nullopt;
    if (!destination) return std::nullopt;
    const A::AddResult r =
        A::AddFileToFileListView(name, form.sEXEfile, *destination, true, true, false, QString(), true, false);
    // Unlike the bulk of the import, the program is added without trapped errors, and a failure is
    // shown with its number.
    if (r.outcome == A::Outcome::Failed) {
        error(QStringLiteral("Can not add '") + name + QStringLiteral("' to the file list! Error #") +
              QString::number(r.error) + QStringLiteral(" occurred."));
        return std::nullopt;
    }
    // Refused or already listed: the service has said why, and there is no row of the
    // program to give a shortcut.
    if (r.outcome != A::Outcome::Added) return std::nullopt;
    const int row = mainForm().ListViewFiles.selectedRow;
    if (row < 0 || row >= mainForm().ListViewFiles.rows.size()) return std::nullopt;
    return row;
}

// Gives the program's row provisional shortcut values, lets the user fill in the details, and
// takes the values back if no description was entered.
void AddProgramShortcut(const Form& form, int row, const Windows& windows)
{
    FileListView& list = mainForm().ListViewFiles;
    if (row < 0 || row >= list.rows.size()) return;
    list.rows[row].at(FileColumn::ShortcutPlacement) = QStringLiteral("Icon");
    list.rows[row].at(FileColumn::DocumentViewer) = QStringLiteral("<No>");
    FileListRows::selectOnly(list, row);
    // Announced before the dialog opens, so that whoever follows the list sees the new values and
    // the selection first.
    announceChange(ModelPart::FileList, MarksProject::No);
    if (windows.openIconDialog)
        windows.openIconDialog(QStringLiteral("Enter shortcuts details for ") +
                               KORB2000::ExtractFilename(form.sEXEfile));
    // The dialog may have changed the list while it was open. The index is tested again, and the
    // reference to the row is taken only now, since one from before could have become invalid.
    if (row >= list.rows.size()) return;
    FileListRow& program = list.rows[row];
    // An empty description means that no shortcut is wanted. This is also the outcome when no
    // dialog is set and the row had no description.
    if (program.at(FileColumn::ShortcutDescription).isEmpty()) {
        program.at(FileColumn::ShortcutPlacement).clear();
        program.at(FileColumn::DocumentViewer).clear();
    }
}

// Runs the import from the checks to the closing message. Up to the first return nothing is
// changed; after that the old list is gone, even if the user later cancels the program's
// destination.
void Import(Form& form, const Windows& windows)
{
    const std::optional<QStringList> lines = CheckBeforeImport(form);
    if (!lines) return;

    // Both marks hold for one import only. Without this a second import would neither ask about
    // the package nor add it.
    form.bMDA_Added = false;
    form.bMDA_Asked = false;
    if (windows.setBusy) windows.setBusy(true);
    FileListView& list = mainForm().ListViewFiles;
    list.rows.clear();
    // The old index would point into an emptied list.
    list.selectedRow = -1;

    AddVB6RuntimeFiles(form);
    // Comes before the tests of the boxes: a data control sets its box to Grey here, so the ADO
    // and RDO steps below do not repeat its files.
    AddControlsFromVbp(form, *lines);
    if (form.cImportDAO35 == Ticked) AddDao35Files(form);
    if (form.cImportDAO36 == Ticked) AddDao36Files(form);
    if (form.cImportADO == Ticked) AddAdoFiles(form, true);
    if (form.cImportRDO == Ticked) AddRdoFiles(form, true);
    // After ADO and RDO, because their question may have ticked this box. A package already added
    // with a control is not added again.
    if (form.cInstallMDA == Ticked) AddMdacPackage(form);
    // Tested after the controls, as one of them may have ticked it.
    if (form.cImportActiveXSysFiles == Ticked) AddActiveXSystemFiles();
    AddLibrariesFromVbpModules(*lines);

    // The busy state ends and the import window goes away before AddProgramFile opens its own
    // question.
    if (windows.setBusy) windows.setBusy(false);
    if (windows.hide) windows.hide();
    announceChange(ModelPart::FileList, MarksProject::No);
    MainForm::UpdateStatusBar();
    if (editorSettings().bAllowedToShowSignedColumn) list.columnWidth[9] = 990;

    const std::optional<int> program = AddProgramFile(form, windows);
    announceChange(ModelPart::FileList, MarksProject::No);
    // Without a program row the import ends quietly: the files gathered so far stay in the list,
    // and there is no shortcut and no closing message.
    if (!program) return;
    MainForm::UpdateStatusBar();
    if (form.cAddIcon == Ticked) AddProgramShortcut(form, *program, windows);
    announceChange(ModelPart::FileList, MarksProject::No);
    say(QStringLiteral(
            "The import is ready! If you use functions in third-party libraries you must add these DLL files "
            "manually to the file list."),
        QStringLiteral("Import ready"), orvane::platform::MbOk | contents::MbIconInformation);
}

} // namespace ov::DlgImportVB6Project
