/*
 * Prepares a folder from which the setup engine can run in test mode, then starts it. The project
 * is checked first; then the file list and setup information are written while the project's media
 * is switched for a moment, and the language file, licence, manifest and engine are put beside
 * them. A failure up to the language file shows a message and ends the run, while the later copies
 * may fail silently. The process number of the last start is kept for the whole module and is 0
 * until a start succeeds.
 */
#include "editor/builder/TestInstallation.h"

#include "editor/project/Text.h"

#include "editor/builder/BuildChecks.h"
#include "editor/builder/BuildJob.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/RuntimeFiles.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "platform/WinPath.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace ov::DlgTest {

namespace {

int g_lastPid = 0;

using text::S;

using text::ansi;

using text::nativeOf;

void fail(const QString& sText, const char* title = "Can not test")
{
    orvane::platform::showMessage(ansi(sText), title, orvane::platform::MbOk | orvane::platform::MbIconCritical);
}

bool isVistaOrLater() { return KORB2000::IsWindowsVista() != 0; }

// Gives the project its media back on every way out, thrown errors included.
class MediaGuard {
public:
    // Takes the value when constructed, so the guard must stand before the line that changes the
    // media.
    MediaGuard() : m_saved(projectData().iTargetMedia) {}
    ~MediaGuard() { restore(); }
    MediaGuard(const MediaGuard&) = delete;
    MediaGuard& operator=(const MediaGuard&) = delete;
    void restore() { projectData().iTargetMedia = m_saved; }

private:
    qint16 m_saved;
};

// 53 and 76 get a text of their own; any other number, such as 75, is shown as "Error #75 occurred
// when ...".
QString fileListMessage(qint16 n)
{
    if (n == 53)
        return S("An error occurred when the file list (FILELIST.INF) was created! One or more files can not be found "
                 "on the harddisk. They have probably been moved or renamed.");
    if (n == 76)
        return S("An error occurred when the file list (FILELIST.INF) was created! One or more files can not be found "
                 "on the harddisk. Probably have folders been moved or renamed.");
    return S("Error #") + QString::number(n) + S(" occurred when the file list (FILELIST.INF) was created!");
}

// Copies a file the run needs; the run-time error number, 0 when copied.
int copyNumbered(const QString& sSource, const QString& sTarget)
{
    // With an error code the check does not throw: a missing file, a folder and an unreadable path
    // all count as not found and give 53. A copy that fails after that gives 75.
    std::error_code ec;
    if (!fs::is_regular_file(nativeOf(sSource), ec)) return 53;
    return DlgCreate::copyFileReplacing(sSource, sTarget) ? 0 : 75;
}

// A missing engine and one that does not start both end up as process number 0 and so give the
// same message, whose number depends only on the Windows version.
void startEngine(const QString& sFolder, bool vista)
{
    const std::string engine = nativeOf(sFolder + S("\\OVS32X.EXE"));
    std::error_code ec;
    const int pid = fs::is_regular_file(engine, ec)
                        ? orvane::platform::startProcess(engine, {"/TEST"}, orvane::platform::WindowMode::Shown)
                        : 0;
    if (pid != 0) {
        g_lastPid = pid;
        return;
    }
    // Through the shell from Vista on, whose "file not found" is 2; the run-time error 53 before.
    if (vista)
        fail(S("Error #2 occurred when 'OVS32X.EXE' was run!"), "Can not test (Windows Vista)");
    else
        fail(S("Error #53 occurred when 'OVS32X.EXE' was run!"));
}

} // namespace

// Only names the folder; StartSimulation creates it.
QString TestFolder()
{
    if (isVistaOrLater()) return text::windowsPathOf(orvane::platform::tempDir()) + S("\\OVTEST");
    return buildEnvironment().sEditorFolder + S("\\Test");
}

int LastEnginePid() { return g_lastPid; }

void StartSimulation()
{
    // Cleared before the checks, so every early return leaves 0 and not the number of an earlier
    // run.
    g_lastPid = 0;
    try {
        // A true result from either check ends the run here, before anything is written to the
        // test folder.
        if (CreateSetupFile::CheckProjectReady(S("simulate"))) return;
        // The test folder gets the language file under its own name, as a package does.
        if (CreateSetupFile::CheckPackageFileNames(DlgCreate::MediaCdCompressed, false)) return;
    } catch (const std::exception&) {
        fail(S("Unexpected error #5 occurred!"));
        return;
    }

    ProjectData& p = projectData();
    const bool vista = isVistaOrLater();
    QString sFolder;
    {
        // The block ends the guard's life right after the two files are written, so the copies and
        // the engine start below already see the project's own media. The returns inside it
        // restore the media as well.
        MediaGuard media;
        p.iTargetMedia = DlgCreate::MediaCdCompressed;
        // Not covered by the guard, which puts back the media alone.
        p.nFileListInfoFiles = 0;
        try {
            sFolder = TestFolder();
            if (vista) {
                std::error_code ec;
                // An existing folder is no error. If it cannot be created, the result is ignored
                // here and the writing of the file list below has to report it.
                fs::create_directory(nativeOf(sFolder), ec);
            }
            const qint16 nList = CreateSetupFile::WriteFileListFile(sFolder + S("\\FILELIST.INF"));
            if (nList != 0) {
                fail(fileListMessage(nList));
                return;
            }
            const qint16 nInf = CreateSetupFile::WriteSetupInfFile(sFolder + S("\\OVSETUP.INF"), true, false);
            if (nInf != 0) {
                fail(S("Error #") + QString::number(nInf) +
                     S(" occurred when the setup information file OVSETUP.INF was created!"));
                return;
            }
        } catch (const std::exception&) {
            fail(S("Unexpected error #5 occurred!"));
            return;
        }
    }

    const int nLang = copyNumbered(buildEnvironment().sLanguageFilesDir + S("\\") + p.sLanguageFile,
                                   sFolder + S("\\") + p.sLanguageFile);
    if (nLang != 0) {
        fail(S("Error #") + QString::number(nLang) + S(" occurred when '") + p.sLanguageFile + S("' was copied!"));
        return;
    }

    // From here on a missing extra is passed over; the engine start reports for itself.
    std::error_code ec;
    // The test folder is used again from run to run, so without the removal a project that no
    // longer has a licence would still find the one copied earlier.
    if (!p.sLicenseFilenameRtf.isEmpty())
        copyNumbered(p.sLicenseFilenameRtf, sFolder + S("\\LICENSE.RTF"));
    else
        fs::remove(nativeOf(sFolder + S("\\LICENSE.RTF")), ec);

    const QString sRelease = text::editorFolderOf(buildEnvironment().sEditorFolder, S("Release")) + u'\\';
    QString sManifest;
    // Vista is asked first and gets its own manifest. On a system that matches none of these the
    // name stays empty and no manifest is copied.
    if (vista)
        sManifest = S("W6-S-OVS32X.EXE.manifest");
    else if (KORB2000::IsWindowsXP() != 0 || KORB2000::IsWindowsServer2003() != 0)
        sManifest = S("W5-OVS32X.EXE.manifest");
    if (!sManifest.isEmpty())
        copyNumbered(sRelease + S("Manifest\\") + sManifest, sFolder + S("\\OVS32X.EXE.manifest"));
    // Before Vista the engine is already in the editor's own test folder; the temporary folder has
    // to be given one.
    if (vista) copyNumbered(sRelease + S("Full32\\OVS32X.EXE"), sFolder + S("\\OVS32X.EXE"));

    startEngine(sFolder, vista);
}

} // namespace ov::DlgTest
