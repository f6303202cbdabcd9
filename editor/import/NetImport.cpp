/*
 * Turns a chosen .NET project and its built program into file list rows. Import is the entry
 * point: it checks the choice, lets the member's namespace add COM references and library DLLs
 * from the project text, then adds the program, the DLLs beside it and a shortcut. Both Visual
 * Basic formats share readProject and importReference and differ mainly in their line parsers.
 * Rows enter the list through AddDataToFileListView, while the folder memory lives in
 * editorSettings() and the selected row in mainForm(). The order matters, because the DLLs need
 * the program's destination and the shortcut needs its selected row.
 */
#include "editor/import/NetImport.h"

#include "editor/contents/AddDataToFileListView.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/Say.h"
#include "editor/import/DlgImportVB6Project.h"
#include "editor/import/NetProjectFiles.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/Text.h"

#include <QDir>

#include <exception>

namespace ov {

namespace A = AddDataToFileListView;
namespace F = NetProjectFiles;

namespace {

void information(const QString& text)
{
    contents::say(text, QStringLiteral("Information"), contents::MbIconInformation);
}
void error(const QString& text) { contents::say(text, QStringLiteral("Error"), contents::MbIconCritical); }

QString readMessage() { return QStringLiteral("Can not open or read Visual Basic project file!"); }
QString format2005Message()
{
    return QStringLiteral("Can not recognize the file format! The project file is probably not a Visual Basic "
                          "2005-2022 project file.");
}
QString format2002Message()
{
    return QStringLiteral("Can not recognize the file format! The project file is probably not a .NET project file.");
}
QString solutionFormatMessage()
{
    return QStringLiteral("Can not recognize the file format! The file is probably not a Visual Studio solution file.");
}

// Trimming and lowercasing let an extension typed as "SLN " match the bare lowercase "sln" or
// "exe" that Import compares with.
QString trimmedLowerExtension(const QString& sPath)
{
    return text::ansiLower(KORB2000::ExtractFilenameExt(sPath).trimmed());
}

// One COM reference: the file its type library is registered with, into the file list.
// bAddOutside: a file outside the system folder is added with destination %SYSDIR too.
void importReference(const F::ComReference& ref, const QString& sSystemLower, bool cUseDepFile, bool bAddOutside)
{
    QString path;
    // With major 2 and minor 8 the key ends in "\2.8\0\win32". The 0 is the language-neutral entry
    // and win32 the 32-bit path, so a library registered only for another language or only under
    // win64 is not found.
    const QString key = QStringLiteral("TypeLib\\") + ref.guid + QLatin1Char('\\') + ref.major + QLatin1Char('.') +
                        ref.minor + QStringLiteral("\\0\\win32");
    // A reference that is not registered on this machine is skipped without a message, and the
    // caller goes on with the next one.
    if (KORB2000::GetRegKeyStr(1, key, QString(), path) == 0 || path.isEmpty()) return;
    // Without a backslash lastIndexOf gives -1, so mid(0) keeps the whole string as the name.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    const QString upperName = text::ansiUpper(name);
    // These two belong to Windows itself (OLE Automation and the web browser control), so they are
    // never listed.
    if (upperName == QLatin1String("STDOLE2.TLB") || upperName == QLatin1String("SHDOCVW.DLL")) return;
    const QString lowerPath = text::ansiLower(path);
    const bool ocx = lowerPath.contains(QStringLiteral(".ocx"));
    const bool selfRegistering = KORB2000::FileSupportsRegSvr32Registration(path) != 0;
    // sSystemLower must already be lowercase, since only the path is lowered here. The folder may
    // match anywhere in the path, so files in its subfolders also take this branch.
    if (lowerPath.contains(sSystemLower)) {
        // A file that is already listed also skips the dependency step below, so its DEP file is
        // not processed again from here.
        if (A::IsFileNameInFileList(name)) return;
        // An .ocx gets the flag even when the registration check says no; any other file depends
        // on that check.
        A::AddSystemFileToFileList(name, ocx || selfRegistering);
        if (cUseDepFile && text::ansiLower(name).contains(QStringLiteral(".ocx")))
            DlgImportVB6Project::AddControlDependencies(name);
        return;
    }
    if (!bAddOutside || A::IsFileNameInFileList(name)) return;
    // A file that is registered but gone is named by the service; the later references follow.
    A::AddFileToFileListView(name, path, QStringLiteral("%SYSDIR"), false, true, false, QStringLiteral("0"), true,
                             true);
}

void importReferences(const QList<F::ComReference>& refs, bool cUseDepFile, bool bAddOutside)
{
    // Lowered once for the whole loop, in the form importReference expects.
    const QString system = text::ansiLower(KORB2000::GetSystemDir());
    for (const F::ComReference& ref : refs)
        importReference(ref, system, cUseDepFile, bAddOutside);
}

void addLibraries(const QStringList& files)
{
    // The loop variable is a copy, so whatever the service does to its argument leaves the
    // caller's list alone.
    for (QString file : files)
        A::AddSystemFileToFileList(file, false);
}

// The project's lines when it can be read and is of the member's format; otherwise the read
// or the format message, and none.
std::optional<QStringList> readProject(NetImportFamily::Member member, const QString& sPath)
{
    const bool vb2005 = member == NetImportFamily::Member::VBNet2005;
    F::Lines read = F::ReadLines(sPath);
    if (read.status == F::ReadStatus::Unreadable) {
        error(readMessage());
        return std::nullopt;
    }
    // A file that could be read but has another bad status gets the format message, not the read
    // message. FirstReferences gives a position, so 0 is a valid hit and only a negative value
    // means that the format was not recognised.
    if (read.status != F::ReadStatus::Ok ||
        !(vb2005 ? F::IsVbproj2005(read.lines) : F::FirstReferences(read.lines) >= 0)) {
        error(vb2005 ? format2005Message() : format2002Message());
        return std::nullopt;
    }
    // A member of a local variable is not moved implicitly on return; std::move hands the lines
    // over instead of copying them.
    return std::move(read.lines);
}

// ImportComReferences of both Visual Basic formats: a run-time error while reading shows the
// read message and ends the step.
void importComReferencesOf(NetImportFamily::Member member, const QString& sProjectFile, bool cUseDepFile)
{
    const bool vb2005 = member == NetImportFamily::Member::VBNet2005;
    try {
        // The last argument is true only for the 2005 format, which is what lets files outside the
        // system folder in. The try block covers the adding as well as the parsing: rows added
        // before an exception stay in the list, and the caller is not told that the step ended
        // early.
        if (const auto lines = readProject(member, sProjectFile))
            importReferences(vb2005 ? F::ComReferences2005(*lines) : F::ComReferences2002(*lines), cUseDepFile, vb2005);
    } catch (const std::exception&) {
        error(readMessage());
    }
}

// The status bar and the list's views follow the rows added so far.
void showProgress(const NetImportFamily::Hooks& hooks)
{
    if (hooks.updateStatusBar) hooks.updateStatusBar();
    announceChange(ModelPart::FileList, MarksProject::No);
}

} // namespace

// ---- The family ------------------------------------------------------------------------

namespace NetImportFamily {

// Both Visual Basic members start in the same remembered folder, while C# has its own. The C# case
// leaves the switch for the final return, so the function returns a picker on every path.
Picker ProjectPicker(Member member)
{
    const EditorSettings& s = editorSettings();
    switch (member) {
    case Member::VBNet2005:
        return {PickerFlags, s.sLastVBNETProjDir, QStringLiteral("*.vbproj"),
                QStringLiteral("Visual Basic projects (*.vbproj)|*.vbproj|Visual Studio solutions (*.sln)|*.sln"),
                QStringLiteral("Select Visual Basic project")};
    case Member::VBNet2002:
        return {PickerFlags, s.sLastVBNETProjDir, QStringLiteral("*.vbproj"),
                QStringLiteral("Visual Basic projects (*.vbproj)|*.vbproj"),
                QStringLiteral("Select Visual Basic project")};
    case Member::CSharp:
        break;
    }
    return {PickerFlags, s.sLastCSNETProjDir, QStringLiteral("*.csproj"),
            QStringLiteral("C# projects (*.csproj)|*.csproj|Visual Studio solutions (*.sln)|*.sln"),
            QStringLiteral("Select C# project")};
}

// The conditional selects which setting is assigned, so choosing a project of either Visual Basic
// format moves the start folder of both.
void ProjectChosen(Member member, const QString& sPath)
{
    (member == Member::CSharp ? editorSettings().sLastCSNETProjDir : editorSettings().sLastVBNETProjDir) =
        General::GetFolderPart(sPath);
}

Picker ProgramPicker(Member member, const QString& sProjectFile)
{
    Picker p;
    p.Flags = PickerFlags;
    // Without a project InitDir stays empty.
    if (!sProjectFile.isEmpty()) p.InitDir = General::GetFolderPart(sProjectFile) + QStringLiteral("\\bin");
    p.FileName = QStringLiteral("*.exe");
    // The two members that also accept a DLL here are the ones for which Import tests the
    // extension before it makes a shortcut.
    p.Filter = member == Member::VBNet2002 ? QStringLiteral("Program files (*.exe)|*.exe")
                                           : QStringLiteral("Program files (*.exe)|*.exe|DLL files (*.dll)|*.dll");
    p.DialogTitle = QStringLiteral("Select program file");
    return p;
}

QString ShowNetCheckStatus(bool bNET_TestIfInstalled)
{
    return bNET_TestIfInstalled ? QStringLiteral("Check that .NET Framework is installed")
                                : QStringLiteral("Do not check that .NET Framework is installed");
}

// Keeps two answers apart: ok tells Import whether to go on, added tells AddProgramShortcut
// whether there is a new row to work on. A program that is already listed gives ok without added.
ProgramRow AddProgramFile(const QString& sEXEfile, const Hooks& hooks)
{
    ProgramRow result;
    const QString name = KORB2000::ExtractFilename(sEXEfile);
    // A missing hook counts as Cancel, and the result then goes back with ok false and no
    // destination.
    const std::optional<QString> destination =
        hooks.askDestination ? hooks.askDestination(QStringLiteral("Select destination folder for ") + name)
                             : std::nullopt;
    if (!destination) return result;
    // Set before the add, so it is filled even when the add fails; Import takes it over only when
    // ok is true.
    result.destination = *destination;
    const A::AddResult added =
        A::AddFileToFileListView(name, sEXEfile, *destination, true, true, false, QString(), true, false);
    switch (added.outcome) {
    case A::Outcome::Added:
        result.added = true;
        result.ok = true;
        break;
    case A::Outcome::NotAdded: // listed already, or hidden: the import goes on without a row
        result.ok = true;
        break;
    case A::Outcome::Failed:
        error(QStringLiteral("Can not add '") + name + QStringLiteral("' to the file list! Error #") +
              QString::number(added.error) + QStringLiteral(" occurred."));
        break;
    // Both leave ok false, so Import ends as Cancelled, without a second message from here.
    case A::Outcome::Refused: // the service has said why
    case A::Outcome::ListFull:
        break;
    }
    return result;
}

void AddProgramShortcut(const QString& sEXEfile, const ProgramRow& program, const Hooks& hooks)
{
    // Only the row this import added: a program listed before keeps its own shortcut.
    if (!program.added) return;
    // Only the program path and the editor hook are filled in; the other fields of both structures
    // keep their defaults.
    DlgImportVB6Project::Form form;
    form.sEXEfile = sEXEfile;
    DlgImportVB6Project::Windows windows;
    windows.openIconDialog = hooks.editShortcut;
    // The row is the current selection, not an index kept in program. Import adds the DLLs between
    // the two calls, so those adds must leave the selection on the program's row.
    DlgImportVB6Project::AddProgramShortcut(form, mainForm().ListViewFiles.selectedRow, windows);
}

void ShowSignedColumn()
{
    // When the column may not be shown, its width is left as it is, not set to zero.
    if (editorSettings().bAllowedToShowSignedColumn) mainForm().ListViewFiles.columnWidth[9] = 990;
}

// Only Failed gives false. A DLL that is not added for another reason, such as being listed
// already, does not stop the files after it. sFolder comes without a trailing backslash, because
// one is inserted here.
bool AddDllFile(const QString& sFileName, const QString& sFolder, const QString& sDestination, bool bAnalyzeVersion)
{
    const A::AddResult r = A::AddFileToFileListView(sFileName, sFolder + QLatin1Char('\\') + sFileName, sDestination,
                                                    false, true, false, QString(), bAnalyzeVersion, false);
    return r.outcome != A::Outcome::Failed;
}

void AddDllFilesBesideProgram(const QString& sEXEfile, const QString& sDestination, bool bAnalyzeVersion)
{
    const QString folder = KORB2000::ExtractDirectory(sEXEfile);
    const std::string native = text::nativeOf(folder);
    // An empty path would make QDir list the current working directory and add unrelated DLLs.
    if (native.empty()) return;
    QStringList names;
    // "Other.DLL" is a DLL as much as "other.dll".
    for (const QString& name : QDir(QString::fromStdString(native)).entryList(QDir::Files | QDir::Hidden))
        if (text::ansiLower(name).endsWith(QStringLiteral(".dll"))) names.append(name);
    // Fixes the order in which the rows are added, independent of the order of the directory
    // listing.
    FileListRows::sortNames(names);
    for (const QString& name : names)
        if (!AddDllFile(name, folder, sDestination, bAnalyzeVersion)) return;
}

// Refused is returned only before any row is added. After that, a Cancelled ending keeps the
// reference and library rows already in the list, as nothing here takes them back.
Ending Import(Member member, const Choice& choice, const Hooks& hooks, QString& sProgramDestinationDirectory)
{
    const bool noProject = choice.sProjectFile.isEmpty(), noProgram = choice.sEXEfile.isEmpty();
    // Tested before the single cases, so that a user who chose nothing gets one message naming
    // both files.
    if (noProject && noProgram) {
        information(QStringLiteral("You must first choose a project file and program file!"));
        return Ending::Refused;
    }
    if (noProgram) {
        information(QStringLiteral("You have not selected a program file (.EXE)."));
        return Ending::Refused;
    }
    if (noProject) {
        information(member == Member::CSharp ? QStringLiteral("You have not selected a C# project file.")
                                             : QStringLiteral("You have not selected a Visual Basic project file."));
        return Ending::Refused;
    }

    switch (member) {
    case Member::VBNet2005:
        if (trimmedLowerExtension(choice.sProjectFile) == QLatin1String("sln")) {
            const F::Lines read = F::ReadLines(choice.sProjectFile);
            if (read.status == F::ReadStatus::Unreadable) {
                error(readMessage());
                return Ending::Refused;
            }
            // Only an unreadable solution is caught above; any other read status comes through
            // here and gets the format message if no project path is found.
            const QStringList projects = DlgImportVBNetProject2::ReadSolutionProjects(read.lines, choice.sProjectFile);
            if (projects.isEmpty()) {
                error(solutionFormatMessage());
                return Ending::Refused;
            }
            // A project that can't be read or recognised shows its message inside
            // ImportComReferences, and the loop goes on with the next one. A single chosen project
            // in that state refuses the whole import instead.
            for (const QString& project : projects) {
                DlgImportVBNetProject2::ImportComReferences(project, choice.cUseDepFile);
                DlgImportVBNetProject2::ImportLibraryModules(project);
            }
        } else {
            // The chosen project is read and recognised before the first change.
            if (!readProject(member, choice.sProjectFile)) return Ending::Refused;
            DlgImportVBNetProject2::ImportComReferences(choice.sProjectFile, choice.cUseDepFile);
            DlgImportVBNetProject2::ImportLibraryModules(choice.sProjectFile);
        }
        break;
    case Member::VBNet2002:
        // The lines are dropped here, as this call only decides whether to go on; both steps below
        // read the file again by its path.
        if (!readProject(member, choice.sProjectFile)) return Ending::Refused;
        DlgImportVBNetProject::ImportComReferences(choice.sProjectFile, choice.cUseDepFile);
        DlgImportVBNetProject::ImportLibraryModules(choice.sProjectFile);
        break;
    case Member::CSharp: // the project is a required choice, never read
        break;
    }

    if (hooks.hideDialog) hooks.hideDialog();
    showProgress(hooks);
    // Keeps the folder of an earlier import from surviving a cancelled one, since the field
    // belongs to the dialog.
    sProgramDestinationDirectory.clear();
    const ProgramRow program = AddProgramFile(choice.sEXEfile, hooks);
    if (program.ok) sProgramDestinationDirectory = program.destination;
    if (!program.ok) {
        // Shows the rows added from the project even though the import stops here.
        showProgress(hooks);
        return Ending::Cancelled;
    }
    showProgress(hooks);
    // An empty folder accepted in the dialog still gives the DLLs below a destination.
    if (sProgramDestinationDirectory.isEmpty()) sProgramDestinationDirectory = QStringLiteral("%DESTDIR");
    AddDllFilesBesideProgram(choice.sEXEfile, sProgramDestinationDirectory, member != Member::VBNet2002);
    ShowSignedColumn();
    showProgress(hooks);
    // The 2002 member gets a shortcut without a test of the extension. For the others "App.EXE"
    // passes and "Lib.dll" does not, as a DLL can't be started from a shortcut.
    if (member == Member::VBNet2002 || trimmedLowerExtension(choice.sEXEfile) == QLatin1String("exe"))
        AddProgramShortcut(choice.sEXEfile, program, hooks);
    contents::say(QStringLiteral("The import is ready! If you use functions in third-party libraries you must add "
                                 "these DLL files manually to the file list."),
                  QStringLiteral("Import ready"), contents::MbIconInformation);
    return Ending::Ready;
}

} // namespace NetImportFamily

// ---- Visual Basic .NET 2005-2022 -------------------------------------------------------

namespace DlgImportVBNetProject2 {

QStringList ReadSolutionProjects(const QStringList& lines, const QString& sSolutionPath)
{
    // The solution's own folder goes along as the base for the project paths.
    return F::SolutionProjectPaths(lines, KORB2000::ExtractDirectory(sSolutionPath));
}

void ImportComReferences(const QString& sProjectFile, bool cUseDepFile)
{
    importComReferencesOf(NetImportFamily::Member::VBNet2005, sProjectFile, cUseDepFile);
}

// Stays silent when the file can't be read or an exception occurs. Import calls
// ImportComReferences on the same project just before, and that step reports an unreadable file.
// Rows added before an exception are kept.
void ImportLibraryModules(const QString& sProjectFile)
{
    try {
        const F::Lines read = F::ReadLines(sProjectFile);
        if (read.status != F::ReadStatus::Ok) return;
        QStringList files = F::LibraryFilesOf(F::CompileLines2005(read.lines));
        if (F::IsSdkStyle(read.lines)) {
            // Such a project compiles in every .vb file below its folder without naming it.
            files += F::LibraryFilesOf(F::DefaultCompileFiles(KORB2000::ExtractDirectory(sProjectFile)));
            // An SDK-style project can also name a file explicitly, so one library may come from
            // both lists. The first occurrence is kept, and names that differ only in case count
            // as different.
            files.removeDuplicates();
        }
        addLibraries(files);
    } catch (const std::exception&) {
    }
}

} // namespace DlgImportVBNetProject2

// ---- Visual Basic .NET 2002-2003 -------------------------------------------------------

namespace DlgImportVBNetProject {

void ImportComReferences(const QString& sProjectFile, bool cUseDepFile)
{
    importComReferencesOf(NetImportFamily::Member::VBNet2002, sProjectFile, cUseDepFile);
}

// Silent on failure like its 2005 counterpart, but the project's RelPath lines are the only
// source: there is no folder scan, and so no second list to merge.
void ImportLibraryModules(const QString& sProjectFile)
{
    try {
        const F::Lines read = F::ReadLines(sProjectFile);
        if (read.status != F::ReadStatus::Ok) return;
        addLibraries(F::LibraryFilesOf(F::RelPathLines2002(read.lines)));
    } catch (const std::exception&) {
    }
}

} // namespace DlgImportVBNetProject

} // namespace ov
