/*
 * Fills the package folder with the files a setup needs at run time, and offers the path and
 * folder helpers that go with it. A copy step first decides from the project's data whether its
 * file is needed and under which name; a step with nothing to do counts as success. Release files
 * then pass through copyFromRelease to copyStep, which writes the status line, copies and reports
 * a failure in the build's status window. The copying itself writes a replacement and puts it in
 * place only at the final commit. The steps share the project data and the main form's state,
 * which they only read.
 */
#include "editor/builder/RuntimeFiles.h"

#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"
#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/WinPath.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace ov::DlgCreate {

namespace {

using text::S;

using text::nativeOf;

// The trailing backslash lets callers append a relative name such as
// "Manifest\W5-OVS32X.EXE.manifest" directly.
QString releaseFolder() { return text::editorFolderOf(buildEnvironment().sEditorFolder, S("Release")) + u'\\'; }

// One runtime file: its status line, then the copy; the failure line names `failName`.
bool copyStep(BuildJob& dlg, const QString& sStatus, const QString& sSource, const QString& sTargetName,
              const QString& sFailName)
{
    dlg.AddStrToStatusWin(sStatus);
    // copyFileReplacing can give false without any failed system call, for example when the source
    // is a folder. Without this reset, an error number left by earlier work would then be passed
    // to AddNoSpaceFailure.
    errno = 0;
    if (copyFileReplacing(sSource, dlg.sPackageFolder + S("\\") + sTargetName)) return true;
    // Saved at once, because writing the failure line may itself change errno.
    const int error = errno;
    dlg.AddFailureToStatusWin(S("Error! Can not copy ") + sFailName + S("!"));
    dlg.AddNoSpaceFailure(error, dlg.sPackageFolder);
    return false;
}

bool copyFromRelease(BuildJob& dlg, const QString& sStatus, const QString& sRelative, const QString& sTargetName,
                     const QString& sFailName)
{
    return copyStep(dlg, sStatus, releaseFolder() + sRelative, sTargetName, sFailName);
}

// The "Inst" column (FileInstallFlags) of some row holds every one of the letters.
bool anyRowHasFlags(const QString& sLetters)
{
    // The letters must all stand in the same row: for "RA", one row with "R" and another with "A"
    // do not count. The comparison is case-sensitive, and a list without rows gives false.
    for (const FileListRow& row : mainForm().ListViewFiles.rows) {
        bool all = true;
        for (QChar c : sLetters)
            all = all && row.at(FileColumn::InstallFlags).contains(c);
        if (all) return true;
    }
    return false;
}

} // namespace

bool copyFileReplacing(const QString& sSource, const QString& sTarget)
{
    const std::string source = nativeOf(sSource);
    const std::string target = nativeOf(sTarget);
    if (source.empty() || target.empty()) return false;
    orvane::platform::UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // Type and permissions are read from the open descriptor, so they belong to the very file
    // being copied even if the path is changed meanwhile. A folder can be opened for reading too,
    // and is refused here.
    if (!in || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    orvane::platform::ReplaceOptions options;
    options.sync = false; // a plain copy, as before: no flush to the disk for every file
    orvane::platform::AtomicFile out;
    if (!out.open(target, options)) return false;
    std::string buffer(std::size_t{1} << 16, '\0');
    // Each round handles at most 65536 bytes, so memory use does not grow with the file. A count
    // of 0 ends the loop; a negative one must be caught before the cast, which would turn it into
    // a huge size.
    for (ssize_t n; (n = orvane::platform::readUpTo(in.get(), buffer.data(), buffer.size())) != 0;)
        if (n < 0 || !out.write(buffer.data(), static_cast<std::size_t>(n))) return false;
    out.setMode(st.st_mode); // the copy takes its source's permissions
    return out.commit();
}

bool CopySetupProgram(BuildJob& dlg)
{
    const QString& name = projectData().sSetupName;
    if (!copyFromRelease(dlg, S("Copying ") + name, S("SETUP32.EXE"), name, name)) return false;
    if (editorSettings().bUpdateSetupExeDateTime) {
        // A BindingError becomes a note and the step still succeeds; an exception of another type
        // would leave the function.
        try {
            KORB2000::SetFileDateTime_Now(dlg.sPackageFolder + S("\\") + name);
        } catch (const BindingError& e) {
            // Only the time stamp is missing; the copy is there.
            Problems::note(ovBuild(), S("Time stamp of ") + name, QString::fromLocal8Bit(e.what()));
        }
    }
    return true;
}

bool CopySetupProgramManifest(BuildJob& dlg)
{
    // The program's source is SETUP32.EXE whatever the setup is called, but the manifest is looked
    // up under the chosen name: "SETUP.EXE" needs Manifest\SETUP.EXE.manifest in the release
    // folder.
    const QString name = projectData().sSetupName + S(".manifest");
    return copyFromRelease(dlg, S("Copying ") + name, S("Manifest\\") + name, name, name);
}

bool CopySetupEngine(BuildJob& dlg)
{
    // One JPEG among the pictures in use selects Full32, otherwise Small32 is taken. Both variants
    // land as OVS32X.BIN, so the package holds one engine; a failure line names the source,
    // OVS32X.EXE.
    bool jpeg = false;
    IsAnyDesignPictureJpeg(jpeg);
    return copyFromRelease(dlg, S("Copying OVS32X.EXE") + (jpeg ? S("  (Full Version)") : S("  (Small Version)")),
                           (jpeg ? S("Full32\\") : S("Small32\\")) + S("OVS32X.EXE"), S("OVS32X.BIN"), S("OVS32X.EXE"));
}

bool CopySetupEngineManifests(BuildJob& dlg)
{
    // The second manifest is not tried once the first has failed.
    return copyFromRelease(dlg, S("Copying W5-OVS32X.EXE.manifest (W5.man)"), S("Manifest\\W5-OVS32X.EXE.manifest"),
                           S("W5.man"), S("W5-OVS32X.EXE.manifest")) &&
           copyFromRelease(dlg, S("Copying W6-OVS32X.EXE.manifest (W6.man)"), S("Manifest\\W6-OVS32X.EXE.manifest"),
                           S("W6.man"), S("W6-OVS32X.EXE.manifest"));
}

bool CopyUnzipLibrary(BuildJob& dlg)
{
    return copyFromRelease(dlg, S("Copying DUNZIP32.DLL"), S("DUNZIP32.DLL"), S("DUNZIP32.DLL"), S("DUNZIP32.DLL"));
}

bool CopyRegistrationProgram(BuildJob& dlg)
{
    const ProjectData& p = projectData();
    // Skipped only when no row has "R" and both scripts are empty; a single script is enough to
    // need the program.
    if (!anyRowHasFlags(S("R")) && p.sRunScriptBefore.isEmpty() && p.sRunScriptAfter.isEmpty()) return true;
    return copyFromRelease(dlg, S("Copying OVREG32.EXE"), S("OVREG32.EXE"), S("OVREG32.BIN"), S("OVREG32.EXE"));
}

bool CopyExtendedRegistrationProgram(BuildJob& dlg)
{
    // A row with both letters also satisfies the "R" test above, so a package that needs this
    // program gets OVREG32.BIN from its own step as well.
    if (!anyRowHasFlags(S("RA"))) return true;
    return copyFromRelease(dlg, S("Copying OVXREG2.EXE"), S("OVXREG2.EXE"), S("OVXREG2.BIN"), S("OVXREG2.EXE"));
}

bool CopyUninstallProgram(BuildJob& dlg)
{
    if (!projectData().bUninstallSupport) return true;
    return copyFromRelease(dlg, S("Copying OVXUNIN.EXE"), S("OVXUNIN.EXE"), S("OVXUNIN.BIN"), S("OVXUNIN.EXE"));
}

bool CopyUninstallManifests(BuildJob& dlg)
{
    // The same condition as in CopyUninstallProgram, so that the program and its manifests are
    // included or left out together.
    if (!projectData().bUninstallSupport) return true;
    return copyFromRelease(dlg, S("Copying W5-OVXUNIN.EXE.manifest (W5U.man)"), S("Manifest\\W5-OVXUNIN.EXE.manifest"),
                           S("W5U.man"), S("W5-OVXUNIN.EXE.manifest")) &&
           copyFromRelease(dlg, S("Copying W6-OVXUNIN.EXE.manifest (W6U.man)"), S("Manifest\\W6-OVXUNIN.EXE.manifest"),
                           S("W6U.man"), S("W6-OVXUNIN.EXE.manifest"));
}

bool CopyLicenseRtf(BuildJob& dlg)
{
    const QString& rtf = projectData().sLicenseFilenameRtf;
    if (mainForm().cLicenseInfoRtfDlg != 1 || rtf.isEmpty()) return true;
    // The source is the project's own file, so the release folder is not put in front; whatever
    // its name, it becomes LICENSE.RTF.
    return copyStep(dlg, S("Copying LICENSE.RTF"), rtf, S("LICENSE.RTF"), S("LICENSE.RTF"));
}

bool WriteAutorunFile(BuildJob& dlg)
{
    // Unlike the copy steps, this one adds no failure line; the caller learns of a failure from
    // the result alone.
    dlg.AddStrToStatusWin(S("Creating AUTORUN.INF"));
    return writeAnsiFileReplacing(dlg.sPackageFolder + S("\\AUTORUN.INF"),
                                  S("[AutoRun]\r\nOPEN=") + projectData().sSetupName + S("\r\n"));
}

void IsAnyDesignPictureJpeg(bool& bResult)
{
    const ProjectData& p = projectData();
    QStringList names{p.sDesBackgroundPictureFilename, p.aPictureFilename[0], p.aPictureFilename[1],
                      p.aPictureFilename[2], p.sLogotypeFilename};
    // The stored count is limited to the array's size, and a negative one becomes 0, so the loop
    // stays inside the array. Names left in slots beyond the count do not influence the choice of
    // engine.
    const int inUse = std::clamp<int>(p.iNrAnimPictures, 0, int(p.aDesPicturesAnimP.size()));
    for (int i = 0; i < inUse; ++i)
        names << p.aDesPicturesAnimP[std::size_t(i)];
    bResult = false;
    // Unset pictures have empty names, which match neither ending and need no test of their own.
    for (const QString& name : names)
        if (name.contains(S(".jpg"), Qt::CaseInsensitive) || name.contains(S(".jpeg"), Qt::CaseInsensitive))
            bResult = true;
}

namespace {

// The answer is at most 199 characters (the archive's list takes an item of up to 256). A long
// path is no reason to fail: its short form is what counts.
QString limitedShortForm(const std::optional<QString>& shortForm)
{
    // A short form of 199 characters passes and one of 200 gives "". Missing, empty and overlong
    // forms look alike to the caller.
    if (!shortForm || shortForm->isEmpty() || shortForm->size() >= 200) return {};
    return text::ansiLower(*shortForm);
}

} // namespace

QString ConvertLongFilenameToShortFilename(const QString& sPath, ShortNames::Cache* cache)
{
    if (sPath.isEmpty()) return {};
    return limitedShortForm(ShortNames::shortPath(sPath, cache));
}

QString ConvertLongFilenameToShortFilename(const QString& sPath, ShortNames::AliasTable& aliases)
{
    if (sPath.isEmpty()) return {};
    return limitedShortForm(aliases.shortPath(sPath));
}

void CreateTempZipFolder()
{
    try {
        if (KORB2000::IsWindowsVista() == 0) return;
        const QString& folder = buildEnvironment().sTempZipPath;
        if (KORB2000::DirExists(folder) != 0) return;
        const std::string native = nativeOf(folder);
        std::error_code ec;
        // Only the last level is created, so a missing parent is an error too. It ends up in ec
        // and is dropped; only exceptions reach the note below.
        if (!native.empty()) fs::create_directory(native, ec);
    } catch (const std::exception& e) {
        // The engine then reports the folder itself.
        Problems::note(ovBuild(), S("Compression work folder"), QString::fromLocal8Bit(e.what()));
    }
}

} // namespace ov::DlgCreate
