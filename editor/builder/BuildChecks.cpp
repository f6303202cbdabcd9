/*
 * Refuses a project that could not become a working setup package, and helps the user to the place
 * of the error. Apart from the small helpers, each check returns true when the build must stop and
 * false when it may go on, and ends at the first problem it meets. The checks report through
 * ShowOrLogMessage or a Yes/No question; FindReservedFileName instead hands the name back and
 * leaves the message to its caller. They read the shared project data and the main form's file
 * list. CheckSystemRuntimeFiles also rewrites source paths in that list, so a check that reads
 * those paths sees different values before and after it.
 */
#include "editor/builder/BuildChecks.h"

#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"

#include "editor/builder/BuildJob.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/RegistryValidation.h"
#include "editor/builder/RuntimeFiles.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "setup-engine/DestinationVariables.h"
#include "setup-engine/FileRowRules.h"
#include "setup-engine/IniEntryRules.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace ov::MainForm {

namespace {

// Holds the one selector of the process. As a function's static it is made on first use, so it can
// be set or called during start-up whatever the order in which other files' globals are built.
MainTabSelector& mainTabSelector()
{
    static MainTabSelector selector;
    return selector;
}

} // namespace

// Derives the folder from the command registered for opening a Visual Basic project. The result is
// empty when the key cannot be read or holds nothing, and CheckSystemRuntimeFiles takes that as
// "no redistributables here". A path that is returned has not been looked up on disk.
QString GetDirectoryToVB6RedistDir()
{
    constexpr qint32 HkeyClassesRoot = 1;
    QString command;
    if (KORB2000::GetRegKeyStr(HkeyClassesRoot, QStringLiteral("VisualBasic.Project\\shell\\open\\command"), QString(),
                               command) == 0)
        return {};
    command = KORB2000::TextBeforeNul(command);
    if (command.isEmpty()) return {};
    // The command normally opens with a quote; only a quote is dropped, so an unquoted command
    // keeps its drive. The folder is what comes before the program's name.
    if (command.startsWith(QLatin1Char('"'))) command.remove(0, 1);
    return General::GetFolderPart(command) + QStringLiteral("\\Wizards\\PDWizard\\Redist");
}

// Does nothing while no selector is set, so the checks can call it in a run that has no window.
void SelectMainTab(int index)
{
    if (mainTabSelector()) mainTabSelector()(index);
}

// Replaces the selector set before; an empty one turns tab switching off again.
void setMainTabSelector(MainTabSelector selector) { mainTabSelector() = std::move(selector); }

} // namespace ov::MainForm

namespace ov::CreateSetupFile {

namespace fs = std::filesystem;

namespace {

using ErrorMessageWithLog::ShowOrLogMessage;
using text::ansiUpper;

using text::S;

// Anything but Yes counts as No, including a box that was closed in another way.
bool isYes(int answer) { return answer == orvane::platform::IdYes; }

// A Yes/No question of the editor; never asked in batch mode.
int ask(const QString& sText, const QString& sTitle, qint32 icon)
{
    // The batch message handler answers a Yes/No box with No, which to "Do you want to cancel?"
    // would mean going on. Callers therefore look at bBatchBuildMode first and log or skip instead
    // of coming here.
    return orvane::platform::showMessage(text::ansi(sText), text::ansi(sTitle),
                                         orvane::platform::MbYesNo | unsigned(icon));
}

// A reference to the live list and no copy: a row changed by CheckSystemRuntimeFiles is seen
// changed by the next check that walks it.
const QList<FileListRow>& rows() { return mainForm().ListViewFiles.rows; }

// The comparison is exact, so the caller passes the name through ansiUpper first and the listed
// names are written in capitals.
bool isOneOf(const QString& sUpperName, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (sUpperName == QLatin1String(n)) return true;
    return false;
}

} // namespace

// The rule is the setup engine's own, applied to the ANSI form of the name, so the editor and the
// engine cannot disagree about which names are plain.
bool IsPlainFileName(const QString& sName) { return ovsetup::rowrules::isFolderSafeName(text::ansi(sName)); }

namespace {

// Returns true in every case, so that a check can report and stop in one statement. The field is
// the section and key of the project file, such as "[Language] LanguageFile", which lets the
// reader of a batch log find the value without opening the editor.
bool refuseName(const QString& sWhat, const char* field, const QString& sValue, const char* why)
{
    ShowOrLogMessage(S("The ") + sWhat + S(" '") + sValue + S("' (") + S(field) +
                         S(") is not a plain file name! A file name can not be empty, hold '\\', '/', ':' or '..' "
                           "or be a device name such as CON or NUL, because ") +
                         S(why) + S(" Change the name and try again."),
                     MbIconCritical, S("Bad filename"));
    return true;
}

// A destination folder as the per-file copies make it a folder below their target folder:
// one trailing backslash and a leading "%" dropped, each part a plain name.
bool mapsToFolderInside(QString sDestination)
{
    // "%APPDIR\Data\" becomes "APPDIR\Data" and is tested as "APPDIR" and "Data". "C:\Data" gives
    // the part "C:", whose colon makes it no plain name. Empty parts are skipped, so a doubled
    // backslash does no harm here and an empty destination passes, as it names the target folder
    // itself.
    if (sDestination.endsWith(QLatin1Char('\\'))) sDestination.chop(1);
    if (sDestination.startsWith(QLatin1Char('%'))) sDestination.remove(0, 1);
    for (const QString& part : sDestination.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        if (!IsPlainFileName(part)) return false;
    return true;
}

} // namespace

// The setup name and the language file are tested for every medium. The destination folders are
// tested last, and only where they really become folders of the package: a CD/DVD build that keeps
// its files apart, with the editor's folder structure setting on.
bool CheckPackageFileNames(qint16 iMedia, bool bKeepFilesApart)
{
    const ProjectData& p = projectData();
    const char* const inPackage = "the file is made in the folder of the setup package.";
    if (!IsPlainFileName(p.sSetupName))
        return refuseName(S("name of the setup program"), "[InstallOptions] SetupName", p.sSetupName, inPackage);
    if (!IsPlainFileName(p.sLanguageFile))
        return refuseName(S("language file"), "[Language] LanguageFile", p.sLanguageFile,
                          "the file is read from the language folder and copied into the folder of the setup "
                          "package.");
    // Only these two media use the self-extracting file's name, so a bad one left over in the
    // project does not stop a CD build. An empty name is let through here.
    const bool selfExtracting = iMedia == DlgCreate::MediaInternet || iMedia == DlgCreate::MediaUsb;
    if (selfExtracting && !p.sSelfExtractFilename.isEmpty() && !IsPlainFileName(p.sSelfExtractFilename))
        return refuseName(S("name of the self-extracting setup file"), "[InstallOptionsInternet] SelfExtractFilename",
                          p.sSelfExtractFilename, inPackage);

    if (iMedia != DlgCreate::MediaCdCompressed || !bKeepFilesApart ||
        !editorSettings().bCreateFolderStructureInFolderSetupFiles)
        return false;
    for (const FileListRow& row : rows()) {
        // A row without a source path has no file to copy, so its destination makes no folder in
        // the package.
        if (row.at(FileColumn::SourcePath).isEmpty() || mapsToFolderInside(row.at(FileColumn::Destination))) continue;
        ShowOrLogMessage(S("The destination folder '") + row.at(FileColumn::Destination) + S("' of the file '") +
                             ansiUpper(row.text) +
                             S("' does not map to a folder inside the setup package! When the files are copied into a "
                               "folder structure, each part of a destination folder must be a plain folder name: no "
                               "'/', ':', '.' or '..' and no device name such as CON or NUL. Change the destination "
                               "folder and try again."),
                         MbIconCritical, S("Bad destination folder"));
        return true;
    }
    return false;
}

namespace {

// The missing-file messages of the build, with the row's name in front.
bool refuseMissingSource(const FileListRow& row, const std::string& native)
{
    // The error code form of is_directory does not throw: a parent folder that cannot be read
    // counts as not there, and the user gets the missing folder message.
    std::error_code ec;
    const bool folderThere = !native.empty() && fs::is_directory(fs::path(native).parent_path(), ec);
    const QString start = S("The file '") + ansiUpper(row.text) + S("' is not at its source path '") +
                          row.at(FileColumn::SourcePath) + S("'. ");
    // An empty native path has no parent folder to blame, so it gets the missing file message
    // although folderThere is false.
    if (folderThere || native.empty())
        ShowOrLogMessage(start + S("One or more files in the file list are not in their specified source paths! "
                                   "Choose the menu item List-Refresh list and locate the file(s)."),
                         MbIconCritical, S("Missing file(s)"));
    else
        ShowOrLogMessage(start + S("One source folder to a file in the file list doesn't exists! Choose the menu item "
                                   "List-Refresh list and locate the file."),
                         MbIconCritical, S("Missing folder"));
    return true;
}

// The reason is set between a colon and an exclamation mark, so pass it without a closing mark of
// its own. Returns true in every case, for use in a return statement.
bool refuseRow(const FileListRow& row, const QString& sWhy)
{
    ShowOrLogMessage(S("The file '") + ansiUpper(row.text) +
                         S("' in the file list can not be installed by the setup: ") + sWhy +
                         S("! Aborting! Correct the file list and try again."),
                     MbIconCritical, S("Bad file in the file list"));
    return true;
}

} // namespace

// Tests each row that goes into the package for the target system against the rules the setup
// engine applies when it reads the list. The order matters: the source must exist before its size
// and short name are taken, and the single fields are tested before the whole line, so that the
// user gets the most exact reason. The caller's alias table is used for both short name steps, so
// they work from the same short names.
bool CheckFileListRows(ShortNames::AliasTable& aliases)
{
    namespace rules = ovsetup::rowrules;
    namespace destvars = ovsetup::destvars;
    // Blanks alone do not define a variable: a sReg2 of two blanks trims to nothing, and a
    // destination that uses that variable is then judged as using an undefined one.
    const ProjectData& p = projectData();
    // OVSETUP.INF carries the definitions as [RegPrivateVar] Reg1 to Reg5, read without the blanks around them.
    const destvars::UserDefined userDefined{!p.sReg1.trimmed().isEmpty(), !p.sReg2.trimmed().isEmpty(),
                                            !p.sReg3.trimmed().isEmpty(), !p.sReg4.trimmed().isEmpty(),
                                            !p.sReg5.trimmed().isEmpty()};
    for (const FileListRow& row : rows()) {
        // A row left out for the target system may be broken in any way without stopping the
        // build, since it does not get into the package.
        if (!IncludeFileForTargetOS(row.text)) continue;
        const QString& source = row.at(FileColumn::SourcePath);
        // A row that names a folder has no file behind it: it keeps size "0" and an empty source
        // folder, and the checks of the source are skipped.
        const bool folderRow = rules::isFolderName(text::ansi(row.text));
        QString size = S("0");
        QString folder;
        if (!folderRow) {
            const std::string native = source.isEmpty() ? std::string() : text::nativeOf(source);
            struct stat st {};
            // stat follows symbolic links, so a link to a regular file is accepted. A folder or a
            // device at the source path is refused in the same way as a missing file.
            if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return refuseMissingSource(row, native);
            size = QString::number(static_cast<qulonglong>(st.st_size));
            // Both separators are looked for, as either can stand in a path: in "C:\src\App.exe"
            // the last one is at 6, so the name starts at 7. With no separator both searches give
            // -1 and the whole text is the name.
            const QString sourceName =
                source.mid(std::max(source.lastIndexOf(QLatin1Char('\\')), source.lastIndexOf(QLatin1Char('/'))) + 1);
            if (ansiUpper(sourceName) != ansiUpper(row.text))
                return refuseRow(row, S("its name is not the name of its source file '") + sourceName + S("'"));
            // An empty result means no short form could be made. This has to be settled before
            // ShortSourceFolder is asked for the folder of the same path.
            if (DlgCreate::ConvertLongFilenameToShortFilename(source, aliases).isEmpty())
                return refuseRow(row, S("no short (8.3) form of its source path '") + source + S("' can be made"));
            folder = CreateSetupFile::ShortSourceFolder(source, aliases);
        }
        // An empty cell stands for component 0. The number parsed here is kept to be compared with
        // the one read back from the finished line below.
        const QString& cell = row.at(FileColumn::Component);
        const QString component = cell.isEmpty() ? S("0") : cell;
        int componentNumber = 0;
        if (!rules::parseComponent(text::ansi(component), componentNumber))
            return refuseRow(row, S("its component '") + component + S("' is not a number from 0 to 9"));
        std::string why = rules::nameProblem(text::ansi(row.text));
        // The destination is tested only when the name passed; otherwise its result would
        // overwrite the reason already found.
        if (why.empty()) why = rules::destinationProblem(text::ansi(row.at(FileColumn::Destination)));
        if (!why.empty()) return refuseRow(row, QString::fromStdString(why));
        // The setup engine expands the destination's variables by the same rule; a variable it
        // does not know would stop the setup after the package was built.
        const std::string variables =
            destvars::problem(destvars::read(text::ansi(row.at(FileColumn::Destination)), userDefined));
        if (!variables.empty())
            return refuseRow(row, S("its destination folder '") + row.at(FileColumn::Destination) + S("' ") +
                                      QString::fromStdString(variables));
        // What is left to go wrong lies between the fields: the line must read back as written.
        const std::string body = text::ansi(CreateSetupFile::FileListLineBody(row, size, folder));
        rules::RowFields fields;
        if (!rules::parseRow(body, fields, why)) return refuseRow(row, QString::fromStdString(why));
        // Catches a value that is fine by itself but shifts the others once they are joined in one
        // line. The line is built and parsed by the same functions as in real use, and name,
        // destination and component must come back unchanged.
        if (fields.name != text::ansi(row.text) || fields.destination != text::ansi(row.at(FileColumn::Destination)) ||
            fields.component != componentNumber)
            return refuseRow(row, S("its line in FILELIST.INF would not read back as written"));
    }
    return false;
}

// The verb completes the sentence "Can not ...", so it is passed in its plain form, such as
// "create". Only the first problem is named: an empty list hides a missing destination folder
// until files are added.
bool CheckProjectReady(const QString& sVerb)
{
    const MainFormState& m = mainForm();
    QString problem;
    if (m.ListViewFiles.rows.isEmpty())
        problem = S("! There are no files in the file list!");
    else if (m.tDestinationDirectory.isEmpty())
        problem = S("! No main destination folder is specified!");
    else if (m.tProjectName.isEmpty())
        problem = S("! You must first specify a project name!");
    if (problem.isEmpty()) return false;
    ShowOrLogMessage(S("Can not ") + sVerb + problem, MbIconInformation, S("Error"));
    return true;
}

// Looks only in the editor's language folder, not beside the project, which is why a project moved
// to another computer can fail here.
bool CheckLanguageFileExists()
{
    const ProjectData& p = projectData();
    if (KORB2000::FileExists(buildEnvironment().sLanguageFilesDir + S("\\") + p.sLanguageFile) != 0) return false;
    ShowOrLogMessage(S("Can not find specified language file (") + p.sLanguageFile +
                         S("). This error may occur if you have moved your project file (.OVP file) to another "
                           "computer, but you have not copied the language file to that computer. "),
                     MbIconExclamation, S("Error"));
    return true;
}

// Returns true only when the user answers Yes to cancelling. A batch build skips the question and
// goes on. A missing file is no finding here, as CheckLanguageFileExists reports it.
bool CheckLanguageFileIsAnsi()
{
    if (bBatchBuildMode) return false;
    const ProjectData& p = projectData();
    const QString path = buildEnvironment().sLanguageFilesDir + S("\\") + p.sLanguageFile;
    if (KORB2000::FileExists(path) == 0) return false;
    // -1 is the true value of this binding, so any other result leads to the question.
    if (KORB2000::IsAnsiTextFile(path) == -1) return false;
    const QString text =
        S("The specified language file (") + p.sLanguageFile +
        S(") is not in the ANSI text format. A language file that is used with Orvane must be in the ANSI text "
          "format.\r\n\r\nYou can convert the language file to the ANSI text format by opening the file in Notepad "
          "and select 'ANSI' in the 'Encoding' combo box in the 'Save As' dialog box, and save the file.\r\n\r\n"
          "Do you want to cancel the creation process?");
    return isYes(ask(text, S("Error"), MbIconExclamation));
}

// The plain "%PROGRAMFILES" passes because neither longer name is contained in it:
// "%PROGRAMFILES\App" goes through, while "%PROGRAMFILES64\App" is refused.
bool CheckMainFolderVariables(const QString& sMainFolder)
{
    if (!sMainFolder.contains(S("%PROGRAMFILES64")) && !sMainFolder.contains(S("%PROGRAMFILES32"))) return false;
    ShowOrLogMessage(S("The %PROGRAMFILES32 and %PROGRAMFILES64 variables can not be used with the main destination "
                       "folder! Only the %PROGRAMFILES variable is allowed. You must update the main destination "
                       "folder before you can create a setup package."),
                     MbIconExclamation, S("Bad variable"));
    return true;
}

// Ends at the first listed system file that goes elsewhere than "%SYSDIR". A batch build stops
// there with a message; in the editor No stops the build and Yes lets it go on.
bool CheckSystemFileDestinations()
{
    for (const FileListRow& row : rows()) {
        const QString name = ansiUpper(row.text);
        if (!isOneOf(name, {"OLEPRO32.DLL", "OLEAUT32.DLL", "MFC42.DLL", "MSVCRT.DLL", "COMCAT.DLL"})) continue;
        if (row.at(FileColumn::Destination) == S("%SYSDIR")) continue;
        const QString start = S("You have specified another folder than the system directory (%SYSDIR) for the "
                                "system file '") +
                              name + S("'. ");
        if (bBatchBuildMode) {
            ShowOrLogMessage(start + S("You should always copy a system file to the system directory in Windows to "
                                       "avoid problems."),
                             MbIconExclamation, S("Bad destination folder"));
            return true;
        }
        // Yes accepts this folder and every later one.
        return !isYes(ask(start + S("It is recommended to copy system files to the system directory in Windows. "
                                    "However Orvane allows copying to also another directories. Do you want to "
                                    "continue and use current destination directory?"),
                          S("Bad destination folder"), MbIconExclamation));
    }
    return false;
}

// Covers every row, also those left out for the target system. A row marked "<File is missing>"
// passes, because the mark stands in this same column; CheckNoMissingFiles finds it.
bool CheckEveryFileHasDestination()
{
    for (const FileListRow& row : rows()) {
        if (!row.at(FileColumn::Destination).isEmpty()) continue;
        ShowOrLogMessage(S("The file '") + ansiUpper(row.text) +
                             S("' has no destination folder! All files must have a destination folder. Aborting!"),
                         MbIconInformation, S("Error"));
        return true;
    }
    return false;
}

// The mark is text in the destination column, compared exactly. Whoever changes its wording where
// it is written must change it here too, or marked rows pass as having an ordinary destination.
bool CheckNoMissingFiles()
{
    for (const FileListRow& row : rows()) {
        if (row.at(FileColumn::Destination) != S("<File is missing>")) continue;
        ShowOrLogMessage(S("The file '") + ansiUpper(row.text) +
                             S("' is marked with '<File is missing>'! Aborting! Update the file list and try again."),
                         MbIconInformation, S("Error"));
        return true;
    }
    return false;
}

// The literal is two backslashes once its escapes are read, so "\\server\share\a.dll" is refused
// and "Z:\a.dll" passes, even when Z: is a mapped network drive.
bool CheckNoUncSourcePaths()
{
    for (const FileListRow& row : rows()) {
        if (!row.at(FileColumn::SourcePath).startsWith(S("\\\\"))) continue;
        ShowOrLogMessage(S("The source file path to the file '") + ansiUpper(row.text) +
                             S("' is a UNC path (starts with '\\\\')! Orvane does not support UNC paths. You must "
                               "choose the file from a drive that has a drive letter. If needed you can copy the file "
                               "to another drive. Or you can add (map) a drive letter to the drive (e.g. 'Z:')."),
                         MbIconInformation, S("Error"));
        return true;
    }
    return false;
}

// Looks for a listed file whose name the package needs for itself. sFound is the clashing name in
// capitals only when the result is true; after false it holds whatever row was looked at last, or
// nothing for an empty list, so test the result and not the text.
bool FindReservedFileName(QString& sFound)
{
    const ProjectData& p = projectData();
    QStringList reserved;
    // Rebuilt at each call because part of it comes from the project: with the setup name
    // "setup.exe" both "SETUP.EXE" and "SETUP.EXE.MANIFEST" are taken. Add new fixed names in
    // capitals, since the rows' names are compared in capitals.
    reserved << ansiUpper(p.sSetupName) << S("OVS32X.EXE") << S("OVS32X.BIN") << S("OVSETUP.INF") << S("FILELIST.INF")
             << p.sLanguageFile << S("DUNZIP32.DLL") << S("FILEDATA.DAT") << S("DESOBJ.DAT") << S("OVXREG2.EXE")
             << S("OVXREG2.BIN") << S("OVREG32.EXE") << S("OVREG32.BIN") << S("OVXUNIN.EXE") << S("OVXUNIN.BIN")
             << ansiUpper(p.sSetupName + S(".manifest")) << S("W5-OVS32X.EXE.MANIFEST") << S("W6-OVS32X.EXE.MANIFEST")
             << S("W5.MAN") << S("W6.MAN") << S("W5-OVXUNIN.EXE.MANIFEST") << S("W6-OVXUNIN.EXE.MANIFEST")
             << S("W5U.MAN") << S("W6U.MAN");
    sFound.clear();
    for (const FileListRow& row : rows()) {
        sFound = ansiUpper(row.text);
        if (reserved.contains(sFound)) return true;
    }
    return false;
}

// SHDOCVW.DLL is questioned on every Windows. The redistributables are looked at only on the older
// family, and only where the row takes its file straight from this machine's system folder: the
// source is then switched to the redistributable copy, or, with no such folder known, the user is
// asked.
bool CheckSystemRuntimeFiles()
{
    // Asked once: each answer reads the machine's profile.
    const bool olderWindowsFamily =
        KORB2000::IsWindowsXP() != 0 || KORB2000::IsWindowsServer2003() != 0 || KORB2000::IsWindowsVista() != 0;
    const QString redist = olderWindowsFamily ? MainForm::GetDirectoryToVB6RedistDir() : QString();
    QList<FileListRow>& list = mainForm().ListViewFiles.rows;
    if (list.isEmpty()) return false;

    struct Redistributable {
        const char* name;
        const char* fileName; // as it lies in the redistributables folder
    };
    static const Redistributable redistributables[] = {{"OLEAUT32.DLL", "\\OLEAUT32.dll"},
                                                       {"OLEPRO32.DLL", "\\OLEPRO32.dll"},
                                                       {"COMCAT.DLL", "\\COMCAT.dll"},
                                                       {"ASYCFILT.DLL", "\\ASYCFILT.dll"},
                                                       {"STDOLE2.TLB", "\\STDOLE2.tlb"}};
    // Taken by reference and not const, because the row's source path may be replaced below.
    for (FileListRow& row : list) {
        const QString name = ansiUpper(row.text);
        if (name == S("SHDOCVW.DLL")) {
            const QString text = S("You have added 'SHDOCVW.DLL' to the file list. This file should never be "
                                   "distributed to other versions of Windows because every Windows has its own "
                                   "version of the file.");
            if (bBatchBuildMode) {
                ShowOrLogMessage(text, MbIconExclamation, S("Bad system file"));
                return true;
            }
            if (isYes(ask(text + S(" Do you want to cancel?"), S("Bad system file"), MbIconExclamation))) return true;
        }
        if (!olderWindowsFamily) continue;
        const Redistributable* match = nullptr;
        for (const Redistributable& r : redistributables)
            if (name == QLatin1String(r.name)) match = &r;
        if (!match) continue;
        if (General::GetFolderPart(ansiUpper(row.at(FileColumn::SourcePath))) != ansiUpper(KORB2000::GetSystemDir()))
            continue;
        if (!redist.isEmpty()) {
            // With the folder "C:\VB98\Redist" the OLEAUT32.DLL row gets
            // "c:\vb98\redist\OLEAUT32.dll". The name still equals the row's apart from case,
            // which CheckFileListRows requires. Whether the file lies there is not tested here;
            // that check's stat finds out if it runs afterwards.
            row.at(FileColumn::SourcePath) = text::ansiLower(redist) + QLatin1String(match->fileName);
            // The source path is part of the project, so the change must be marked or the user
            // would not be told there is something to save.
            projectData().bProjectChanged = true;
            continue;
        }
        const QString text = S("You have added '") + name +
                             S("' from Windows system folder to the file list. This file should never be distributed "
                               "to other versions of Windows because every Windows has its own version of the file.");
        if (bBatchBuildMode) {
            ShowOrLogMessage(text, MbIconExclamation, S("Bad system file"));
            return true;
        }
        if (isYes(ask(text + S(" Do you want to cancel?"), S("Bad system file"), MbIconExclamation))) return true;
    }
    return false;
}

// An empty list passes, since CheckProjectReady has its own message for it. Otherwise one row
// whose shortcut placement starts with "ICON" or "IKON", in either case, is enough.
bool CheckUninstallIcon()
{
    const ProjectData& p = projectData();
    if (!p.bUninstallSupport || !p.bCreateUninstallIcon || rows().isEmpty()) return false;
    for (const FileListRow& row : rows()) {
        const QString placement = ansiUpper(row.at(FileColumn::ShortcutPlacement));
        if (placement.startsWith(S("ICON")) || placement.startsWith(S("IKON"))) return false;
    }
    ShowOrLogMessage(S("Can not create! You have chosen to create an uninstall icon (shortcut) but there are no icons "
                       "specified for others files in the file list. At least one more file must have an icon "
                       "(shortcut)."),
                     MbIconCritical, S("Bad combination"));
    return true;
}

bool CheckRegistryDoubleRoot()
{
    qint16 line = 0;
    if (!RegistryValidation::FindDoubleRootKeyLine(line)) return false;
    constexpr int RegistryTab = 3;
    // The tab is brought up before the box, so the user sees the faulty text behind the message. A
    // tab that is not shown is not selected.
    if (MainForm::isMainTabShown(RegistryTab)) MainForm::SelectMainTab(RegistryTab);
    ShowOrLogMessage(S("An error was found at line ") + QString::number(line) +
                         S(" in the 'Registry' tab. The line starts with two root keys! You must update the line "
                           "before you can continue."),
                     MbIconExclamation, S("An error was found in the 'Registry' tab"));
    return true;
}

namespace {

// Refuses the variable only where it opens a bracketed name or follows "-- ", each time with a
// backslash after it: "[%SYSDIR64\my.ini]" is refused, while "Path=%SYSDIR64\x" is a value and
// passes.
bool checkIniVariable(const char* variable)
{
    const QString& ini = mainForm().editINIList;
    if (ini.size() <= 1) return false;
    const QString var = QLatin1String(variable);
    if (!ini.contains(S("[") + var + S("\\")) && !ini.contains(S("-- ") + var + S("\\"))) return false;
    ShowOrLogMessage(S("The ") + var + S(" variable can not be used with an INI filename or INI file section! The ") +
                         var +
                         S(" variable can only be used when setting av value. You must update the contents of the "
                           "'INI files' tab."),
                     MbIconCritical, S("Bad variable found"));
    return true;
}

} // namespace

bool CheckIniSysDir64() { return checkIniVariable("%SYSDIR64"); }

bool CheckIniEntries()
{
    // The lines as the package carries them (one a CR LF); a lone CR or LF stays in its entry.
    const QStringList lines = mainForm().editINIList.split(S("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::string why = ovsetup::inirules::lineRefusal(text::ansi(lines[i]));
        if (why.empty()) continue;
        constexpr int IniFilesTab = 4;
        if (MainForm::isMainTabShown(IniFilesTab)) MainForm::SelectMainTab(IniFilesTab);
        ShowOrLogMessage(S("An error was found at line ") + QString::number(i + 1) + S(" in the 'INI files' tab (\"") +
                             lines[i] + S("\"): ") + QString::fromLatin1(why) +
                             S(". You must update the line before you can continue."),
                         MbIconExclamation, S("An error was found in the 'INI files' tab"));
        return true;
    }
    return false;
}

bool CheckIniProgramFiles64() { return checkIniVariable("%PROGRAMFILES64"); }

} // namespace ov::CreateSetupFile
