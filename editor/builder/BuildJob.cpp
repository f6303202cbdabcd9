/*
 * Runs one build of a setup package from its checks to its closing line. CreateSetup resets the
 * job, and runSteps then checks the project, prepares the folders, fills a work folder, swaps it
 * into place and uploads the result. A step returns an empty Ending to let the build go on, or the
 * outcome that ends it. The steps share sPackageFolder, which names the work folder while the
 * package is being filled and the final folder before and after, and bBuildError, which lets the
 * build run on but end as Aborting. Status lines go to a list of limited length; failures are also
 * kept in a list of their own.
 */
#include "editor/builder/BuildJob.h"

#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"

#include "editor/builder/Archives.h"
#include "editor/builder/BuildChecks.h"
#include "editor/builder/CodeSign.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/FtpUpload.h"
#include "editor/builder/PackageFolder.h"
#include "editor/builder/RuntimeFiles.h"
#include "editor/builder/SelfExtractingProgram.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/PathCache.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ov {

// The single environment of the process, constructed on the first call. It is handed out by
// reference, so what initBuildEnvironment or a caller changes is seen by every later build.
BuildEnvironment& buildEnvironment()
{
    static BuildEnvironment env;
    return env;
}

// Must run before the first build: copyLanguageFile takes its source folder from here, and the
// heading and the log removal look at the switches. Calling it again puts both switches back to
// off.
void initBuildEnvironment()
{
    BuildEnvironment& env = buildEnvironment();
    env.sEditorFolder = text::windowsPathOf(orvane::platform::editorDir());
    env.sLanguageFilesDir = text::editorFolderOf(env.sEditorFolder, QStringLiteral("Language"));
    env.bCreateZipLogFile = false;
    env.bUseTempZipPath = false;
    env.sTempZipPath = KORB2000::IsWindowsVista() != 0
                           ? KORB2000::GetSysAppDataDirectory() + QStringLiteral("\\Tarnwick\\Orvane\\ZipTemp")
                           : env.sEditorFolder + QStringLiteral("\\TEMP");
}

} // namespace ov

namespace ov::DlgCreate {

namespace {

using text::S;

using ErrorMessageWithLog::ShowOrLogMessage;

using text::nativeOf;

using text::ansi;
using text::windowsPathOf;

// Acts on whatever folder sPackageFolder names at the moment of the call. A file that is not there
// or can not be removed is passed over silently, because the error code is dropped, and an empty
// native path does nothing.
void deleteInPackage(BuildJob& dlg, const char* name)
{
    const std::string native = nativeOf(dlg.sPackageFolder + S("\\") + QString::fromUtf8(name));
    std::error_code ec;
    if (!native.empty()) fs::remove(native, ec);
}

bool isCdMedia(qint16 media) { return media == MediaCdCompressed || media == MediaCdTree; }
// Both media end in one program that takes in the whole folder, so they share the icon and name
// checks, the test for other files and the packed archive.
bool isSelfExtractingMedia(qint16 media) { return media == MediaInternet || media == MediaUsb; }

// A value that is none of the four media gives an empty string; the heading line then simply lacks
// the name of the medium.
QString mediaLabel(qint16 media)
{
    switch (media) {
    case MediaCdCompressed:
        return S("CD / DVD (compressed)");
    case MediaCdTree:
        return S("CD / DVD (tree, uncompressed)");
    case MediaInternet:
        return S("Internet");
    case MediaUsb:
        return S("USB flash drive");
    default:
        return QString();
    }
}

// A plain question of the editor (never asked in batch mode).
bool askYes(const QString& sText, const QString& sTitle, qint32 icon)
{
    // Buttons and icon travel in one flags argument, so they are combined with OR. Any answer
    // other than Yes counts as no.
    return orvane::platform::showMessage(ansi(sText), ansi(sTitle), orvane::platform::MbYesNo | unsigned(icon)) ==
           orvane::platform::IdYes;
}

// Names a build of the medium writes into the package folder (any case), and what interrupted
// writes of them leave. Such an entry of the folder belongs to the old package: it is replaced
// as a whole, never carried into the new one. Everything else in the folder is the author's.
bool isPackageEntry(const QString& sName, qint16 media)
{
    const ProjectData& p = projectData();
    static const char* const fixed[] = {"OVSETUP.INF", "FILELIST.INF", "FILEDATA.DAT", "DESOBJ.DAT",   "INSTALL.ZIP",
                                        "INSTALL.ADX", "AUTORUN.INF",  "OVS32X.BIN",   "DUNZIP32.DLL", "OVREG32.BIN",
                                        "OVXREG.BIN",  "OVXREG2.BIN",  "OVXUNIN.BIN",  "LICENSE.RTF",  "W5.man",
                                        "W6.man",      "W5U.man",      "W6U.man",      "SetupFiles"};
    QStringList names;
    for (const char* name : fixed)
        names << S(name);
    names << p.sSetupName << p.sSetupName + S(".manifest") << p.sLanguageFile;
    if (isSelfExtractingMedia(media)) {
        // With an empty program name the signature entry would shrink to ".p7s" and the program
        // entry would be skipped; the default name keeps both entries usable.
        const QString program = p.sSelfExtractFilename.isEmpty() ? S("MYFILES-setup.exe") : p.sSelfExtractFilename;
        // The signature of our own program lies beside it.
        names << program << program + S(".p7s");
    }
    const QString upper = sName.toUpper();
    for (const QString& name : names) {
        // A name the project leaves empty must not be compared: the length test below would then
        // take any seven-character name with a leading dot, such as ".abcdef", for a leftover of
        // the package.
        if (name.isEmpty()) continue;
        const QString own = name.toUpper();
        if (upper == own) return true;
        // The archive engine's temporary "<name>.XXXXXX" and a copy's ".<name>.part-...".
        if (upper.size() == own.size() + 7 && upper.startsWith(own + QLatin1Char('.'))) return true;
        if (upper.startsWith(QLatin1Char('.') + own + S(".PART-"))) return true;
    }
    // A file packed on its own ("<name>_").
    return upper.endsWith(QLatin1Char('_'));
}

// Files of the package folder as the folder-not-empty test counts them: no folders, no hidden
// files (a leading dot), and none of the old package's, which the new package replaces.
bool folderHoldsOtherFiles(const std::filesystem::path& folder, qint16 media)
{
    // Errors end the loop instead of throwing. A folder that can not be opened gives the end
    // iterator at once and so counts as holding no other files.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() != '.' && it->is_regular_file(ec) &&
            !isPackageEntry(QString::fromStdString(name), media))
            return true;
    }
    return false;
}

// Locks the package folder and makes the work folder; anything but Ready has been reported.
BuildOutcome openPackageFolder(BuildJob& job, PackageFolder& folder, const QString& sFolder)
{
    // An empty native path is never handed to open; it is reported in the same way as a folder
    // that could not be prepared.
    const std::string native = nativeOf(sFolder);
    const PackageFolder::Status status =
        native.empty() ? PackageFolder::Status::Failed : folder.open(std::filesystem::path(native));
    QString line;
    QString text;
    QString title = S("Error");
    switch (status) {
    case PackageFolder::Status::Ready:
        return BuildOutcome::Ready;
    case PackageFolder::Status::InUse:
        line = S("The build folder is in use by another build: ") + sFolder;
        text = line + S("\r\nWait until that build has ended, or choose another folder.");
        title = S("Build folder in use");
        break;
    case PackageFolder::Status::NotMovable:
        line = S("The build folder can not be a drive or the root of a drive: ") + sFolder;
        text = line + S("\r\nChoose a folder on the drive.");
        break;
    case PackageFolder::Status::Failed:
        line = S("Can not prepare the build folder '") + sFolder + S("'!");
        text = line + (folder.error().empty() ? QString() : S(" ") + QString::fromStdString(folder.error()));
        break;
    }
    // The failure is noted before the message is shown. noteFailure stores the message count of
    // that moment, and failureToldByMessage looks for a higher count later, so the reverse order
    // would make this failure seem untold.
    job.AddFailureToStatusWin(line);
    job.AddStrToStatusWin(S("Aborting!"));
    ShowOrLogMessage(text, MbIconCritical, title);
    // A folder in use or a drive root is for the author to resolve and ends as Stopped; only a
    // folder that could not be prepared ends as Failed.
    return status == PackageFolder::Status::Failed ? BuildOutcome::Failed : BuildOutcome::Stopped;
}

// True for a file as well as for a folder. A path whose state can not be read counts as absent.
bool somethingExists(const QString& sPath)
{
    const std::string native = nativeOf(sPath);
    std::error_code ec;
    return !native.empty() && fs::exists(native, ec);
}

// The file list sorted by its destination-folder column, ascending, as the list view sorts:
// text without regard to case, equal keys keeping their order.
void sortFileListByDestination()
{
    FileListView& list = mainForm().ListViewFiles;
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const FileListRow& a, const FileListRow& b) {
        return QString::compare(a.at(FileColumn::Destination), b.at(FileColumn::Destination), Qt::CaseInsensitive) < 0;
    });
    // The rows were moved in the main form's own list, so the new order outlasts the build. The
    // sort fields are set along with it to keep the list's recorded sorting in step with its rows.
    list.sortKey = 1;
    list.sortOrder = 0;
    list.sorted = true;
}

} // namespace

// Reads the project into a settings object, but also changes the project: a target system of -1 is
// replaced by 0 there as well, so both agree from then on.
BuildSettings settingsFromProject()
{
    ProjectData& p = projectData();
    BuildSettings s;
    if (p.iTargetOperatingSystem == -1) p.iTargetOperatingSystem = 0;
    s.iOSListIndex = p.iTargetOperatingSystem;
    s.iUseCompression = p.bCompressFiles ? 1 : 0;
    s.iKeepCompressedFilesOneAndOne = p.iCompressionKeepCompressedFilesOneAndOne;
    // The range test relies on the media constants running without a gap from MediaCdCompressed to
    // MediaUsb. A stored value outside them becomes 0.
    s.iSelectedMedia = p.iTargetMedia >= MediaCdCompressed && p.iTargetMedia <= MediaUsb ? p.iTargetMedia : 0;
    s.tDestinationDir = p.sCreatationDestDir;
    return s;
}

// The way back from settingsFromProject. A medium out of range leaves the project's medium as it
// was, and a system index of -1 is stored as 0. Unlike takeDialogSettings this also stores the
// destination folder, and it does not switch compression off when files are kept apart.
void copySettingsToProject(const BuildSettings& settings)
{
    ProjectData& p = projectData();
    p.sCreatationDestDir = settings.tDestinationDir;
    p.bCompressFiles = settings.iUseCompression == 1;
    p.iCompressionKeepCompressedFilesOneAndOne = settings.iKeepCompressedFilesOneAndOne;
    if (settings.iSelectedMedia >= MediaCdCompressed && settings.iSelectedMedia <= MediaUsb)
        p.iTargetMedia = settings.iSelectedMedia;
    p.iTargetOperatingSystem = settings.iOSListIndex == -1 ? 0 : settings.iOSListIndex;
}

// The job works on its own copy of the settings, which takeDialogSettings may change without
// touching the caller's. The sink may be empty; lines are then only collected.
BuildJob::BuildJob(const BuildSettings& s, StatusSink sink) : settings(s), m_sink(std::move(sink)) {}

void BuildJob::AddStrToStatusWin(const QString& sText)
{
    if (m_lines.size() >= m_capacity) {
        // A full list takes no more: the two oldest lines go, and this one is lost.
        for (int i = 0; i < 2 && !m_lines.isEmpty(); ++i)
            m_lines.removeFirst();
        return;
    }
    m_lines.append(sText);
    // The sink gets exactly the lines the list took in. A failure line dropped by a full list is
    // still found in the failure list, which noteFailure fills separately.
    if (m_sink) m_sink(sText);
}

void BuildJob::noteFailure(const QString& sText)
{
    // An empty failure list marks the first failure, and only then is the message count stored;
    // later failures must not move that mark. CreateSetup therefore empties the list at the start
    // of each run.
    if (m_failureLines.isEmpty()) m_messagesAtFirstFailure = ErrorMessageWithLog::messageCount();
    m_failureLines.append(sText.trimmed());
}

void BuildJob::AddFailureToStatusWin(const QString& sText)
{
    noteFailure(sText);
    AddStrToStatusWin(sText);
}

// Three system errors mean that there is no room: a full disk, a used-up quota and a file beyond
// the allowed size. Every other value, 0 included, gives an empty string, which AddNoSpaceFailure
// takes as nothing to add.
QString noSpaceLine(int systemError, const QString& sFolder)
{
    if (systemError != ENOSPC && systemError != EDQUOT && systemError != EFBIG) return {};
    return S("There is not enough space on the disk: ") + sFolder;
}

// Adds the disk-full line after a step's own failure line and tells whether it did. The caller
// passes the errno it saved straight after the failing call, since the status output in between
// may change it.
bool BuildJob::AddNoSpaceFailure(int systemError, const QString& sFolder)
{
    const QString line = noSpaceLine(systemError, sFolder);
    if (line.isEmpty()) return false;
    AddFailureToStatusWin(line);
    return true;
}

// The stored count is -1 while nothing has failed. If 3 messages had been counted at the first
// failure and the count is now 4, a message followed the failure and the result is true; with the
// count still at 3 it is false.
bool BuildJob::failureToldByMessage() const
{
    return m_messagesAtFirstFailure >= 0 && ErrorMessageWithLog::messageCount() > m_messagesAtFirstFailure;
}

// Empties only the visible list. The failure lines and the stored message count stay, so a heading
// shown during a build does not lose what was noted before it.
void BuildJob::clearStatus(const QString& sCaption)
{
    m_lines.clear();
    m_caption = sCaption;
}

// More than a query: when it returns true it has already noted the cancel and written a status
// line. The caller must then end the build, because another call would report the cancel a second
// time.
bool BuildJob::cancelled()
{
    if (!cancelRequested()) return false;
    noteFailure(S("The build was cancelled."));
    AddStrToStatusWin(S("Aborting!"));
    return true;
}

BuildOutcome BuildJob::CreateSetup()
{
    // A process killed while it signed left the key-file password in clear; a build that does
    // not sign must not leave it there either.
    CodeSign::RemoveStaleSigningFiles();
    // Both values belong together and are reset before anything can fail, so that a job run a
    // second time does not report the failures of its first run.
    m_failureLines.clear();
    m_messagesAtFirstFailure = -1;
    takeDialogSettings();
    // The build looks each folder up once; what it resolved is forgotten when it ends.
    orvane::platform::PathCache folders;
    // Declared after the cache it uses and therefore destroyed before it, on the normal way out as
    // well as after an error.
    const orvane::platform::PathCacheUse useFolders(folders);
    removeOldCompressionLog();
    try {
        // When a handler below runs, the local objects of runSteps are already destroyed. Its
        // folder guards have done their work, and sPackageFolder names the final folder again if
        // the heading had been reached.
        return runSteps();
    } catch (const std::exception& e) {
        // The error ending: no closing line.
        Problems::note(ovBuild(), S("Build"), QString::fromLocal8Bit(e.what()));
        // The exception's own text goes to the failure list only; the status list gets the short
        // line that follows.
        noteFailure(QString::fromStdString(e.what()));
        AddFailureToStatusWin(S("Can not create!"));
        ShowOrLogMessage(S("Error! Can not write on the destination drive!"), MbIconCritical, S("Error"));
        return BuildOutcome::Error;
    }
}

// The dialog's settings into the project. Files kept apart are never compressed.
void BuildJob::takeDialogSettings()
{
    ProjectData& p = projectData();
    // Has to come before bCompressFiles is derived below: with both settings at 1, the project
    // ends up with files kept apart and compression off. The job's own setting is changed too, so
    // that settings and project do not disagree.
    if (settings.iKeepCompressedFilesOneAndOne == 1) settings.iUseCompression = 0;
    p.iCompressionKeepCompressedFilesOneAndOne = settings.iKeepCompressedFilesOneAndOne;
    p.bCompressFiles = settings.iUseCompression == 1;
    p.iTargetOperatingSystem = settings.iOSListIndex == -1 ? 0 : settings.iOSListIndex;
}

// An old compression log of the pre-Vista engine.
void BuildJob::removeOldCompressionLog()
{
    // A leftover log is no reason to stop a build, so an exception here becomes a problem note and
    // the build goes on.
    try {
        if (buildEnvironment().bCreateZipLogFile && KORB2000::IsWindowsVista() == 0) {
            // The folder text may hold a NUL with leftovers behind it. It is cut there before the
            // file name is appended, otherwise the name would stand behind the NUL.
            QString windows = KORB2000::GetWindowsDir().left(128);
            KORB2000::CutAtNul(windows);
            const std::string native = nativeOf(windows + S("\\DYNAZIP.LOG"));
            std::error_code ec;
            if (!native.empty()) fs::remove(native, ec);
        }
    } catch (const std::exception& e) {
        Problems::note(ovBuild(), S("Removing the old compression log"), QString::fromLocal8Bit(e.what()));
    }
}

BuildOutcome BuildJob::runSteps()
{
    // As the first local object it is destroyed last, after the guards and the package folder
    // below, whichever way the build ends.
    const SourcesDeflatedAhead deflatedAhead(*this);
    // An Ending counts as true as soon as it holds an outcome, whatever that outcome is. A step
    // that wants the build to go on must return an empty one.
    if (const Ending stop = checkProject()) return *stop;
    const QString finalFolder = General::RemoveTrailingBackslash(settings.tDestinationDir);
    // The package is built in a work folder beside the package folder and takes its place when
    // complete; on every other way out the work folder goes and the old package stays whole.
    PackageFolder folder;
    // A package folder this build made goes again, while the lock is still held, when the build
    // ends without a package and nothing else was put in it (rmdir takes only an empty folder).
    struct RemoveMadeFolder {
        // Stays empty unless makeDestinationFolder created the folder in this run; a folder that
        // was there before is therefore never removed here.
        std::string native;
        bool keep = false;
        ~RemoveMadeFolder()
        {
            if (!native.empty() && !keep) ::rmdir(native.c_str());
        }
    } madeFolder;
    if (const Ending stop = makeDestinationFolder(finalFolder, madeFolder.native)) return *stop;
    // Cancelling is looked for between the steps. At this point the build has at most created the
    // destination folder, which madeFolder removes again.
    if (cancelled()) return BuildOutcome::Cancelled;

    showBuildHeading(finalFolder);
    // Whatever way the build ends, the job then names the package folder.
    struct NameFinalFolder {
        // A reference to the job's member, because carryOverAuthorFiles points that member at the
        // work folder. Without this guard a build that fails or is cancelled would leave it naming
        // the work folder.
        QString& name;
        QString final;
        ~NameFinalFolder() { name = final; }
    } nameFinalFolder{sPackageFolder, finalFolder};
    if (const Ending stop = openWorkFolder(folder, finalFolder)) return *stop;
    if (const Ending stop = carryOverAuthorFiles(folder, finalFolder)) return *stop;
    if (cancelled()) return BuildOutcome::Cancelled;

    if (const Ending stop = copyRuntimeFiles()) return *stop;
    if (cancelled()) return BuildOutcome::Cancelled;
    if (const Ending stop = writeSetupTextFiles()) return *stop;
    if (cancelled()) return BuildOutcome::Cancelled;
    if (const Ending stop = copyLanguageFile()) return *stop;
    if (cancelled()) return BuildOutcome::Cancelled;
    if (const Ending stop = createArchives()) return *stop;
    if (const Ending stop = replaceOldPackage(folder, finalFolder)) return *stop;

    uploadPackage();
    const BuildOutcome outcome = closingLine();
    // After a failed upload keep stays false although the package is in place. The folder is not
    // empty then, so rmdir refuses and the package stays.
    madeFolder.keep = outcome == BuildOutcome::Ready;
    return outcome;
}

// The checks. Each has told the author why when it says stop.
BuildJob::Ending BuildJob::checkProject()
{
    using namespace CreateSetupFile;
    const ProjectData& p = projectData();
    const qint16 media = settings.iSelectedMedia;
    const QString& folderText = settings.tDestinationDir;
    // Cleared for every run, because replaceOldPackage, uploadPackage and closingLine all decide
    // by it.
    bBuildError = false;
    // The chain ends at the first check that returns true, so the author gets one reason at a time
    // and the later checks do not run. A new check belongs after those whose result it relies on.
    if (CheckProjectReady(S("create")) || CheckPackageFileNames(media, settings.iKeepCompressedFilesOneAndOne != 0) ||
        CheckLanguageFileExists() || CheckLanguageFileIsAnsi() || CheckSystemFileDestinations() ||
        CheckEveryFileHasDestination() || CheckNoMissingFiles() || CheckNoUncSourcePaths() ||
        CheckRegistryDoubleRoot() || CheckIniSysDir64() || CheckIniProgramFiles64() || CheckIniEntries())
        return BuildOutcome::Stopped;
    if (folderText.isEmpty()) {
        ShowOrLogMessage(S("You must specify a destination folder where your setup files will be created in. You can "
                           "click 'Browse' to choose an existing folder."),
                         MbIconInformation, S("Destination folder is missing"));
        return BuildOutcome::Stopped;
    }
    // The rows last: the runtime-file check may point a row at another source.
    aliases = ShortNames::AliasTable();
    // CheckFileListRows comes last since it fills aliases from the rows' sources, and
    // writeSetupTextFiles later hands that table to WriteFileListFile. A source changed after it
    // would no longer match the table.
    if (CheckMainFolderVariables(mainForm().tDestinationDirectory) || CheckSystemRuntimeFiles() ||
        CheckUninstallIcon() || CheckFileListRows(aliases))
        return BuildOutcome::Stopped;
    // The first three characters are the drive's root: "D:\Out\Setup" gives "D:\". Drive type 5 is
    // a CD or DVD drive, which can only be filled by burning.
    if (isCdMedia(media) && KORB2000::DriveType(folderText.left(3)) == 5) {
        ShowOrLogMessage(S("You can not create files directly on a CD or DVD. You must first create the files on your "
                           "harddisk, and then burn the files using a burning program."),
                         MbIconCritical, S("Error"));
        return BuildOutcome::Stopped;
    }
    if (isSelfExtractingMedia(media)) {
        if (!p.sSelfExtractIconFilename.isEmpty() && KORB2000::FileExists(p.sSelfExtractIconFilename) == 0) {
            ShowOrLogMessage(S("Can not find or open external icon file! Check if the icon file is missing."),
                             MbIconCritical, S("Icon file probably missing"));
            return BuildOutcome::Stopped;
        }
        // Compared without regard to case, as Windows treats file names: SETUP.EXE and setup.exe
        // would be one file in the package folder.
        if (QString::compare(p.sSetupName, p.sSelfExtractFilename, Qt::CaseInsensitive) == 0) {
            ShowOrLogMessage(S("The filename of the self-extracting setup file can not be the same as the name of the "
                               "preloader! You must change '") +
                                 p.sSelfExtractFilename + S("' to another filename!"),
                             MbIconCritical, S("Bad filename"));
            return BuildOutcome::Stopped;
        }
    }
    // Only files packed one by one and placed outside the SetupFiles folder lie beside the
    // package's own files, where an equal name would collide. With any other settings such a name
    // is accepted.
    if (media == MediaCdCompressed && p.iCompressionKeepCompressedFilesOneAndOne != 0 &&
        !editorSettings().bPlaceCompressedFilesInFolderSetupFiles) {
        QString found;
        if (FindReservedFileName(found)) {
            ShowOrLogMessage(S("The filename '") + text::ansiUpper(found) +
                                 S("' is reserved by Orvane and can not be included in the file list with the current "
                                   "setup settings!"),
                             MbIconCritical, S("Reserved filename found"));
            return BuildOutcome::Stopped;
        }
    }
    if (p.bRunAppAfterShowCheckBox && p.bShowDocAfterShowCheckBox) {
        ShowOrLogMessage(S("You have activated check boxes to both show documents and run programs in the "
                           "'Installation Completed' dialog box. Only one of these check boxes can be used at time. "
                           "You must deactivate one of these check boxes before a setup package can be created."),
                         MbIconExclamation, S("Conflict with settings"));
        return BuildOutcome::Stopped;
    }
    return std::nullopt;
}

// A folder that a killed build left swapped out comes back before it is taken as missing.
BuildJob::Ending BuildJob::makeDestinationFolder(const QString& sFinalFolder, std::string& sMadeFolder)
{
    const QString& folderText = settings.tDestinationDir;
    if (const std::string native = nativeOf(sFinalFolder); !native.empty()) PackageFolder::restoreInterrupted(native);
    // A bare drive root ("C:\") is never created.
    if (!somethingExists(folderText) && folderText.size() > 3) {
        if (bBatchBuildMode) {
            KORB2000::DirCreate(folderText);
        } else {
            // Declining ends the build as Stopped while nothing is locked or created yet. A batch
            // build has nobody to ask and creates the folder directly.
            if (!askYes(S("The destination folder '") + folderText +
                            S("' doesn't exists on the harddisk! Do you want to create it now?"),
                        S("Folder doesn't exists"), MbIconInformation))
                return BuildOutcome::Stopped;
            if (KORB2000::DirCreate(folderText) == 0) {
                orvane::platform::showMessage(ansi(S("Can not create the folder ") + folderText + S("!")), "Error",
                                              orvane::platform::MbOk | MbIconInformation);
                return BuildOutcome::Stopped;
            }
        }
        // Recorded only when the folder is really there, which also covers batch mode, where the
        // result of DirCreate is not looked at. The recorded name is what allows runSteps to
        // remove the folder again.
        if (somethingExists(sFinalFolder)) sMadeFolder = nativeOf(sFinalFolder);
    }
    return std::nullopt;
}

// The work begins: the status list shows what is built.
void BuildJob::showBuildHeading(const QString& sFinalFolder)
{
    const ProjectData& p = projectData();
    const BuildEnvironment& env = buildEnvironment();
    sPackageFolder = sFinalFolder;
    // Reached only after the checks have passed, so a build that they stop leaves the earlier
    // lines of the list standing.
    clearStatus(S("Status"));
    AddStrToStatusWin(S("** Creating ") + (p.iBitness_UserProg_32or64 == 64 ? S("64") : S("32")) +
                      S(" bit installation for ") + mediaLabel(settings.iSelectedMedia) + S(" **"));
    if (env.bCreateZipLogFile) AddStrToStatusWin(S("- Using compression log"));
    if (env.bUseTempZipPath) AddStrToStatusWin(S("- Using temporary compression folder"));
}

// Locks the package folder and makes the work folder; a large list is sorted for the uninstaller.
BuildJob::Ending BuildJob::openWorkFolder(PackageFolder& folder, const QString& sFinalFolder)
{
    // Ready is turned into an empty Ending here. Passed on as it is, it would end the build at
    // once with the outcome of a finished one.
    if (const BuildOutcome refused = openPackageFolder(*this, folder, sFinalFolder); refused != BuildOutcome::Ready)
        return refused;

    // A list below 1000 rows, or a project without uninstall support, keeps the author's order.
    // The sorting comes before writeSetupTextFiles, so FILELIST.INF is written from the sorted
    // rows.
    if (mainForm().ListViewFiles.rows.size() >= 1000 && projectData().bUninstallSupport) {
        AddStrToStatusWin(S("Sorting file list by destination folder"));
        sortFileListByDestination();
    }
    return std::nullopt;
}

// A self-extracting program takes in the whole folder, so it must hold nothing but the old
// package, which the new one replaces.
BuildJob::Ending BuildJob::carryOverAuthorFiles(PackageFolder& folder, const QString& sFinalFolder)
{
    const qint16 media = settings.iSelectedMedia;
    if (isSelfExtractingMedia(media)) {
        // Looks into the existing package folder, not the work folder. The old package's own files
        // do not count, so building again into the same folder raises no question.
        if (folderHoldsOtherFiles(folder.target(), media)) {
            const QString start = S("The folder '") + sPackageFolder +
                                  S("', where the self-extracing setup file will be created in is not empty! ");
            if (bBatchBuildMode) {
                ShowOrLogMessage(start + S("If you want to create a self-extracing setup file the folder must be empty "
                                           "before creation."),
                                 MbIconExclamation, S("Folder is not empty"));
                return BuildOutcome::Stopped;
            }
            if (!askYes(start + S("The folder should be empty because all files in the folder will be added to the "
                                  "self-extracing setup file! Do you want to continue?"),
                        S("Folder is not empty"), MbIconExclamation)) {
                // A declined question shows no further message, so the failure list gets a wording
                // of its own while the status list only says that the build ends.
                noteFailure(S("The package folder is not empty."));
                AddStrToStatusWin(S("Aborting!"));
                return BuildOutcome::Stopped;
            }
        }
    }
    // The author's own files of the folder go into the new package folder (and into the
    // self-extracting program) as they did when the package was built in place.
    if (!folder.carryOver(
            [media](const std::string& name) { return !isPackageEntry(QString::fromStdString(name), media); })) {
        AddFailureToStatusWin(S("Can not prepare the build folder '") + sFinalFolder + S("'!"));
        ShowOrLogMessage(S("Can not prepare the build folder '") + sFinalFolder + S("'! ") +
                             QString::fromStdString(folder.error()),
                         MbIconCritical, S("Error"));
        return BuildOutcome::Failed;
    }
    // From here on the steps write into the work folder, because they build their paths from this
    // member. replaceOldPackage sets it back once the package has been moved.
    sPackageFolder = windowsPathOf(folder.work());
    return std::nullopt;
}

// The setup engine's runtime files, then AUTORUN.INF.
BuildJob::Ending BuildJob::copyRuntimeFiles()
{
    ProjectData& p = projectData();
    const qint16 media = settings.iSelectedMedia;
    // The steps run in the listed order, and the first that returns false ends the build as
    // Failed. Nothing is reported here, so a step added to the list has to report its own failure.
    for (bool (*step)(BuildJob&) :
         {&CopySetupProgram, &CopySetupProgramManifest, &CopySetupEngine, &CopySetupEngineManifests, &CopyUnzipLibrary,
          &CopyRegistrationProgram, &CopyExtendedRegistrationProgram, &CopyUninstallProgram, &CopyUninstallManifests,
          &CopyLicenseRtf})
        if (!step(*this)) return BuildOutcome::Failed;
    // Thrown instead of returned, so it reaches the handler in CreateSetup and the build ends as
    // Error with the message about the destination drive.
    if (p.bCreateAutorunFile && !WriteAutorunFile(*this)) throw std::runtime_error("AUTORUN.INF can not be written.");
    // The project takes over the medium only here. takeDialogSettings leaves it out, so a build
    // that ends earlier does not change the project's medium.
    if (media >= MediaCdCompressed && media <= MediaUsb) p.iTargetMedia = media;
    return std::nullopt;
}

// The two text files of the setup engine.
BuildJob::Ending BuildJob::writeSetupTextFiles()
{
    using namespace CreateSetupFile;
    ProjectData& p = projectData();
    p.nFileListInfoFiles = 0;
    DeleteOldFileListInf(*this);
    AddStrToStatusWin(S("Creating FILELIST.INF"));
    // Cleared before the call and read straight after it. A value left by an earlier step can then
    // not pass for the cause, and the status calls below can not overwrite the real one.
    errno = 0;
    const qint16 fileListResult = WriteFileListFile(sPackageFolder + S("\\FILELIST.INF"), &aliases);
    const int fileListError = errno;
    // These two results, a missing file and a missing folder, are ones the author can mend by
    // refreshing the list, so they get a message that says so. Any other result except 0 is
    // reported below by its number.
    if (fileListResult == 53 || fileListResult == 76) {
        if (fileListResult == 53) {
            AddFailureToStatusWin(S("File is missing! Aborting."));
            ShowOrLogMessage(S("One or more files in the file list are not in their specified source paths! Choose the "
                               "menu item List-Refresh list and locate the file(s)."),
                             MbIconCritical, S("Missing file(s)"));
        } else {
            AddFailureToStatusWin(S("Source folder doesn't exists! Aborting."));
            ShowOrLogMessage(S("One source folder to a file in the file list doesn't exists! Choose the menu item "
                               "List-Refresh list and locate the file."),
                             MbIconCritical, S("Missing folder"));
        }
        DeleteOldSetupInf(*this);
        return BuildOutcome::Failed;
    }
    if (fileListResult != 0) {
        AddFailureToStatusWin(S("Error #") + QString::number(fileListResult) +
                              S(" inträffade när FILELIST.INF skulle skapas."));
        AddNoSpaceFailure(fileListError, sPackageFolder);
        return BuildOutcome::Failed;
    }
    DeleteOldSetupInf(*this);
    AddStrToStatusWin(S("Creating OVSETUP.INF"));
    errno = 0;
    const qint16 setupInfResult = WriteSetupInfFile(sPackageFolder + S("\\OVSETUP.INF"), false, false);
    if (setupInfResult != 0) {
        const int error = errno;
        AddFailureToStatusWin(S("Error #") + QString::number(setupInfResult) +
                              S(" occurred when OVSETUP.INF was created."));
        AddNoSpaceFailure(error, sPackageFolder);
        // Among the OVSETUP.INF failures only this one shows a message here; the others leave just
        // status lines.
        if (setupInfResult == ErrSetupPasswordNotScrambled)
            ShowOrLogMessage(QString::fromUtf8(SetupPasswordNotScrambledText), MbIconCritical, S("Error"));
        return BuildOutcome::Failed;
    }
    return std::nullopt;
}

// The language file.
BuildJob::Ending BuildJob::copyLanguageFile()
{
    const ProjectData& p = projectData();
    const BuildEnvironment& env = buildEnvironment();
    AddStrToStatusWin(S("Copying ") + p.sLanguageFile);
    const QString languageSource = env.sLanguageFilesDir + S("\\") + p.sLanguageFile;
    errno = 0;
    if (!copyFileReplacing(languageSource, sPackageFolder + S("\\") + p.sLanguageFile)) {
        const int error = errno;
        AddFailureToStatusWin(S("Can not copy language file!"));
        AddNoSpaceFailure(error, sPackageFolder);
        // Looked up after the failure only to choose the wording. CheckLanguageFileExists found
        // the file at the start, but it may have gone since.
        const bool missing = KORB2000::FileExists(languageSource) == 0;
        ShowOrLogMessage(missing ? S("Can not copy language file! It doesn't exists at specified source path.")
                                 : S("An error occurred when the language file was copied!"),
                         MbIconCritical, S("Error"));
        return BuildOutcome::Failed;
    }
    return std::nullopt;
}

// DESOBJ.DAT, then the files' archives of the medium (and the self-extracting program).
BuildJob::Ending BuildJob::createArchives()
{
    const ProjectData& p = projectData();
    const qint16 media = settings.iSelectedMedia;
    // A cancel reaches inside the archives (the engine stops); the build then ends here.
    if (!CreateDesignObjectsArchive(*this)) return cancelled() ? BuildOutcome::Cancelled : BuildOutcome::Failed;
    if (cancelled()) return BuildOutcome::Cancelled;
    // MediaCdTree takes neither branch: for uncompressed files this step makes no archive besides
    // DESOBJ.DAT.
    if (media == MediaCdCompressed) {
        if (settings.iKeepCompressedFilesOneAndOne != 0)
            CreatePerFileArchives(*this);
        else
            CreatePackedFilesArchive(*this);
        // Neither archive call hands back a result here. The build goes on, and replaceOldPackage
        // decides by bBuildError whether the package may take its place.
        if (cancelled()) return BuildOutcome::Cancelled;
    } else if (isSelfExtractingMedia(media)) {
        // FILEDATA.DAT is deflated for the program while it is written; what is kept goes with the step.
        struct FreeDeflatedAhead {
            ~FreeDeflatedAhead()
            {
                // The destructor also runs while an exception is passing through, and one that
                // leaves a destructor ends the process. It must therefore be caught here.
                try {
                    OVDZAPI::IfcDeflateAhead(0);
                } catch (const std::exception&) {
                    // No library, so nothing kept.
                }
            }
        } freeDeflatedAhead;
        CreatePackedFilesArchive(*this);
        if (cancelled()) return BuildOutcome::Cancelled;
        errno = 0;
        if (!CreateSelfExtractingProgram(*this, media == MediaUsb)) {
            const int error = errno;
            AddFailureToStatusWin(S("Can not create ") + text::ansiUpper(p.sSelfExtractFilename) + S("!"));
            AddNoSpaceFailure(error, sPackageFolder);
            return BuildOutcome::Failed;
        }
    }
    return std::nullopt;
}

// The complete package takes the old one's place; a package that failed to pack does not.
BuildJob::Ending BuildJob::replaceOldPackage(PackageFolder& folder, const QString& sFinalFolder)
{
    // With bBuildError set nothing is moved, yet the Ending stays empty. runSteps goes on,
    // uploadPackage returns at once and closingLine ends the build as Aborting, with the old
    // package still in place.
    if (!bBuildError) {
        // Waited for before the commit, while sPackageFolder still names the work folder that
        // holds the program.
        if (isSelfExtractingMedia(settings.iSelectedMedia) && projectData().bSaveVerInfoInSetupPackage)
            WaitForVersionStamp(*this);
        // The last look for a cancel. Once commit has succeeded the old package has been replaced,
        // and runSteps does not ask again.
        if (cancelled()) return BuildOutcome::Cancelled;
        if (!folder.commit()) {
            AddFailureToStatusWin(S("Can not move the new package into the build folder '") + sFinalFolder + S("'!"));
            ShowOrLogMessage(S("Can not move the new package into the build folder '") + sFinalFolder + S("'! ") +
                                 QString::fromStdString(folder.error()),
                             MbIconCritical, S("Error"));
            return BuildOutcome::Failed;
        }
        // Set at once and not left to the guard in runSteps, which acts only at the end:
        // uploadPackage builds the program's path from it before that.
        sPackageFolder = sFinalFolder;
    }
    return std::nullopt;
}

// The upload of an Internet package. Nothing leaves a build that failed: no half-built or
// unsigned program reaches the server.
void BuildJob::uploadPackage()
{
    const ProjectData& p = projectData();
    const qint16 media = settings.iSelectedMedia;
    // An upload needs server, folder, user name and password. If one of them is empty the upload
    // is skipped without a status line, and the build can still end as Ready.
    if (bBuildError || media != MediaInternet || !settings.cDoFTPTransfer || p.sFTPTransferServer.isEmpty() ||
        p.sFTPTransferServerPath.isEmpty() || p.sFTPTransferUsername.isEmpty() || p.sFTPTransferPassword.isEmpty())
        return;
    const QString upper = text::ansiUpper(p.sSelfExtractFilename);
    AddStrToStatusWin(S("- - -"));
    AddStrToStatusWin(S("Uploading ") + upper + S(" to a server on the Internet... It can take a few minutes..."));
    AddStrToStatusWin(S("  Protocol: FTP"));
    AddStrToStatusWin(S("  Server: ") + p.sFTPTransferServer);
    AddStrToStatusWin(S("  Folder on server: ") + p.sFTPTransferServerPath);
    const FtpUpload::Result r =
        FtpUpload::RunUpload(p.sSelfExtractFilename, sPackageFolder + S("\\") + p.sSelfExtractFilename);
    if (!r.bWasError) {
        AddStrToStatusWin(S("The setup package ") + upper + S(" has now been uploaded to '") + p.sFTPTransferServer +
                          S("'!"));
        return;
    }
    AddFailureToStatusWin(S("Error occurred!"));
    for (const QString& line : {r.sErrorText1, r.sErrorText2, r.sErrorText3, r.sErrorText4})
        if (!line.isEmpty()) AddFailureToStatusWin(S("  ") + line);
    // Makes the build end as Aborting although the new package is complete and already in its
    // folder; only the upload has to be repeated.
    bBuildError = true;
}

// The closing line.
BuildOutcome BuildJob::closingLine()
{
    // Aborting means that the steps ran to the end with bBuildError set. A step that returned
    // Failed, Stopped or Cancelled has left runSteps before this line.
    AddStrToStatusWin(bBuildError ? S("Aborting!") : S("Ready!"));
    return bBuildError ? BuildOutcome::Aborting : BuildOutcome::Ready;
}

// Called from writeSetupTextFiles while sPackageFolder names the work folder, so the old package
// keeps its own copy until the swap.
void DeleteOldFileListInf(BuildJob& dlg) { deleteInPackage(dlg, "FILELIST.INF"); }

void DeleteOldSetupInf(BuildJob& dlg) { deleteInPackage(dlg, "OVSETUP.INF"); }

// Replaces the status list with a short summary of the chosen medium. The medium comes from the
// job's settings, the names from the project: the setup name for CD and DVD media, the
// self-extracting program's name for Internet and USB. An unknown medium leaves the list empty
// under its caption.
void ShowMediaInformation(BuildJob& dlg)
{
    const ProjectData& p = projectData();
    dlg.clearStatus(S("Information"));
    switch (dlg.settings.iSelectedMedia) {
    case MediaCdCompressed:
    case MediaCdTree:
        dlg.AddStrToStatusWin(S("Media type: CD / DVD / USB flash drive"));
        dlg.AddStrToStatusWin(S("Setup program name: ") + p.sSetupName);
        break;
    case MediaInternet:
        dlg.AddStrToStatusWin(S("Media type: Internet"));
        dlg.AddStrToStatusWin(S("Setup program name: ") + p.sSelfExtractFilename);
        break;
    case MediaUsb:
        dlg.AddStrToStatusWin(S("Media type: USB flash drive"));
        dlg.AddStrToStatusWin(S("Setup program name: ") + p.sSelfExtractFilename);
        break;
    default:
        break;
    }
}

} // namespace ov::DlgCreate
