/*
 * Turns a finished package folder into one self-extracting program, then has it stamped with
 * version data and signed. CreateSelfExtractingProgram fills a project file through the
 * SelfExtractor instance, has the folder packed into the program, and removes the intermediate
 * files once that has worked. Signing has to come last, because a stamp written afterwards would
 * change the signed file. Progress and failures go to the status window of the BuildJob, while a
 * failed signing reaches the driver through bBuildError, not through the return value. The project
 * options are shared state: they are read throughout, and an empty program name is filled in
 * there.
 */
#include "editor/builder/SelfExtractingProgram.h"

#include "editor/project/Text.h"

#include "editor/builder/BuildChecks.h"
#include "editor/builder/BuildJob.h"
#include "editor/builder/CodeSign.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/builder/SelfExtractor.h"
#include "editor/builder/VerInfoUpdate.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectOptionsData.h"

#include <QVariantList>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace ov::DlgCreate {

namespace {

using text::S;

constexpr int IconNotOpened = SelfExtractor::IconNotOpened;

// Only a blank brings the quotes: C:\My Files\INSTALL.ZIP is enclosed, C:\Out\INSTALL.ZIP stays as
// it is. SelfExtractor takes one such pair off again.
QString quotedWhenBlank(const QString& s) { return s.contains(QLatin1Char(' ')) ? S("\"") + s + S("\"") : s; }

// Best effort: the error_code overload of remove does not throw, so a file that is missing or
// cannot be deleted goes unnoticed and the build carries on.
void deleteFile(const QString& sPath)
{
    const std::string native = text::nativeOf(sPath);
    std::error_code ec;
    if (!native.empty()) fs::remove(native, ec);
}

// The preloader message of the language file copied into the package folder; "" for none.
QString preloaderMessage(const BuildJob& dlg)
{
    try {
        // ReadIniString is given only a key and a number, so the file and the section must be
        // selected first, in this order.
        HandleINI::SetIniFile(dlg.sPackageFolder + S("\\") + optionsData().sLanguageFile);
        HandleINI::SetIniSection(S("PreLoader"));
        return HandleINI::ReadIniString(S("Msg_Extract"), 201);
    } catch (const std::exception&) {
        // A failure counts as no message; the caller then leaves the preloader settings out and
        // the build goes on.
        return QString();
    }
}

// The icon line is added for one error number only, whereas the hint about blanks depends on the
// folder name alone and can follow any number.
void reportBuildError(BuildJob& dlg, int n)
{
    dlg.AddFailureToStatusWin(S("Error #") + QString::number(n) +
                              S(" occurred when self-extracting installation was created!"));
    if (n == IconNotOpened) dlg.AddFailureToStatusWin(S(" - Can not open icon file!"));
    if (dlg.sPackageFolder.contains(QLatin1Char(' ')))
        ErrorMessageWithLog::ShowOrLogMessage(
            S("The destination folder path (where setup package is created in) can not contain space characters if "
              "a self-extracting installation will be created. Remove the space characters and try again."),
            MbIconCritical, S("Information"));
}

// The package's intermediate files. A name that is also the program's (possible only through
// odd project names) is kept: deleting it would delete the product of the build.
void deleteIntermediateFiles(BuildJob& dlg, const QString& sProgramName)
{
    const ProjectOptionsData& p = optionsData();
    const QStringList names{S("INSTALL.ZIP"),  S("INSTALL.ADX"), p.sSetupName,      S("OVSETUP.INF"),
                            S("FILELIST.INF"), p.sLanguageFile,  S("DUNZIP32.DLL"), S("FILEDATA.DAT"),
                            S("DESOBJ.DAT"),   S("OVS32X.BIN"),  S("OVXREG.BIN"),   S("OVXREG2.BIN"),
                            S("OVREG32.BIN"),  S("OVXUNIN.BIN"), S("LICENSE.RTF"),  p.sSetupName + S(".manifest"),
                            S("W5.man"),       S("W6.man"),      S("W5U.man"),      S("W6U.man")};
    for (const QString& name : names) {
        // The setup name and the language file come from the options and may be empty; the path
        // would then name the package folder itself. Case is ignored because Windows treats such
        // names as the same file.
        if (name.isEmpty() || name.compare(sProgramName, Qt::CaseInsensitive) == 0) continue;
        deleteFile(dlg.sPackageFolder + S("\\") + name);
    }
}

void handOffVersionInformation(BuildJob& dlg, const QString& sProgram, bool bSigningFollows)
{
    dlg.AddStrToStatusWin(S("Updating version information"));
    // Verstamp is started without arguments, so what it has to stamp must be written down before
    // it starts.
    VerInfoUpdate::WriteVersionHandoff(sProgram);
    try {
        KORB2000::RunApplicationInvisible(buildEnvironment().sEditorFolder + S("\\UpdateVerInfo\\Verstamp.exe"),
                                          QString());
    } catch (const std::exception& e) {
        // A stamp tool that cannot be started is only noted as a problem; the build still counts
        // as done.
        Problems::note(ovBuild(), S("Starting Verstamp"), QString::fromLocal8Bit(e.what()));
    }
    // The signature must be made on the stamped file.
    if (bSigningFollows) WaitForVersionStamp(dlg);
}

// False when the program is not signed: the build then ends without the package.
bool signProgram(BuildJob& dlg, const QString& sProgram)
{
    const ProjectOptionsData& p = optionsData();
    // Both tables are indexed by iSignShaAlgorithm - 1 and must keep the same order: option 3
    // gives index 2, the status line for both algorithms and the text "SHA-1|SHA-2".
    static const char* const lines[] = {"  Algorithm: SHA-1", "  Algorithm: SHA-2", "  Algorithm: SHA-1 and SHA-2"};
    static const char* const algorithms[] = {"SHA-1", "SHA-2", "SHA-1|SHA-2"};
    // This check keeps the index within 0 to 2. An option that was never set ends here, and the
    // caller turns the false into bBuildError.
    if (p.iSignShaAlgorithm < 1 || p.iSignShaAlgorithm > 3) {
        dlg.AddFailureToStatusWin(S("Can not code sign. No SHA algorithm has been specified."));
        return false;
    }
    const int i = p.iSignShaAlgorithm - 1;
    dlg.AddStrToStatusWin(S("Code signing setup file"));
    dlg.AddStrToStatusWin(S(lines[i]));
    if (p.bSignUsbToken) dlg.AddStrToStatusWin(S("  The digital certificate is on a USB token"));
    return SignSelfExtractingProgram(dlg, S(algorithms[i]), sProgram);
}

} // namespace

// Comes back when the process is gone, on Cancel, at the deadline or after an exception, and does
// not tell the caller which it was.
void WaitForVersionStamp(const BuildJob& dlg, std::chrono::milliseconds limit)
{
    // A deadline rather than a count of polls: each look at the process list takes its own time.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    try {
        while (!dlg.cancelRequested() && KORB2000::IsExeFileRunning(S("Verstamp.exe")) != 0) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline) break;
            // The last pause is cut to the time left: with 20 ms to go it sleeps 20 ms, not 50.
            // The check above guarantees that the difference is positive.
            std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(50), deadline - now));
        }
    } catch (const std::exception& e) {
        Problems::note(ovBuild(), S("Waiting for Verstamp"), QString::fromLocal8Bit(e.what()));
    }
}

// Built at the first call and kept until the editor ends. Reuse carries no settings from one build
// to the next, since they live in the project file and not in the object.
SelfExtractor& ActiveDelivery()
{
    static SelfExtractor control;
    return control;
}

bool CreateSelfExtractingProgram(BuildJob& dlg, bool bUSB)
{
    ProjectOptionsData& p = optionsData();
    SelfExtractor& control = ActiveDelivery();
    if (p.sSelfExtractFilename.isEmpty()) p.sSelfExtractFilename = S("MYFILES-setup.exe");

    dlg.AddStrToStatusWin(S("Creating ") + text::ansiUpper(p.sSelfExtractFilename) +
                          S(" (self-extracting installation package)"));
    if (bUSB) dlg.AddStrToStatusWin(S("  Wait... It will take a while..."));

    const QString folder = dlg.sPackageFolder;
    // No zip is written at this path, yet it is still needed: the build refuses a project whose
    // setting 100 is blank, and a file of this name is kept out of the package.
    const QString archive = folder + S("\\INSTALL.ZIP");
    const QString project = folder + S("\\INSTALL.ADX");
    const QString program = folder + S("\\") + p.sSelfExtractFilename;
    // Leftovers go first, so that a build that fails later does not leave an older program looking
    // like its result.
    for (const QString& path : {archive, project, program})
        deleteFile(path);

    // n holds the result of creating the project and later that of the build; a value other than 0
    // from either ends in reportBuildError.
    int n = control.Dispatch(SelfExtractor::DispCreateProject, {project});
    if (n == 0) {
        auto number = [&](int setting, int value) {
            return control.Dispatch(SelfExtractor::DispSetNumber, {project, setting, value});
        };
        auto text = [&](int setting, const QString& value) {
            return control.Dispatch(SelfExtractor::DispSetText, {project, setting, value});
        };

        // The settings that make the program what it is: the first refusal ends the step.
        if (number(0, 0) != 0 || number(200, 4) != 0 || text(202, S("<WinTemp>\\OVEXPAND")) != 0 ||
            text(100, quotedWhenBlank(archive)) != 0 || text(101, program) != 0)
            return false;
        // Without an icon name setting 103 stays absent, and the build then skips loading an icon.
        if (!p.sSelfExtractIconFilename.isEmpty() && text(103, p.sSelfExtractIconFilename + S(";0")) != 0) return false;

        static constexpr std::pair<int, int> fixedNumbers[] = {{300, -1}, {301, 0}, {302, 1}, {303, 0},
                                                               {600, 0},  {500, 0}, {502, 0}, {501, -1}};
        // The answers are dropped here: a refused number does not end the step, and writeProgram
        // reads none of these settings.
        for (const auto& [setting, value] : fixedNumbers)
            number(setting, value);
        // The folder must be the one given as setting 202, because the setup program is started
        // from where it was unpacked. SETUP.EXE gives 0;<WinTemp>\OVEXPAND\SETUP.EXE. A refusal is
        // not checked here, but a blank setting 8500 makes the build answer BadValue.
        text(8500, S("0;<WinTemp>\\OVEXPAND\\") + p.sSetupName);

        const QString message = preloaderMessage(dlg);
        if (!message.isEmpty()) {
            number(72500, 1);
            text(72501, QString());
            text(72502, message);
        }
        number(72400, 2);
        number(700, 0);

        // The folder is packed straight into the program: no INSTALL.ZIP is written and copied.
        n = control.BuildProgramPacking(project, quotedWhenBlank(folder + S("\\*.*")));
    }
    if (n != 0) {
        reportBuildError(dlg, n);
        return false;
    }

    // Reached only after a successful build, when the package files are already inside the
    // program; a failed build leaves them in the folder.
    dlg.AddStrToStatusWin(S("Deleting temporary files"));
    deleteIntermediateFiles(dlg, p.sSelfExtractFilename);

    if (p.bSaveVerInfoInSetupPackage) handOffVersionInformation(dlg, program, p.bSignSelfExtractFile);
    // The result stays true because the program does exist; bBuildError alone tells that it is
    // unsigned.
    if (p.bSignSelfExtractFile && !signProgram(dlg, program)) dlg.bBuildError = true;
    return true;
}

// Returns a reference, so an assignment to the call changes the limit for the signing runs that
// follow.
std::chrono::milliseconds& signRunLimit()
{
    static std::chrono::milliseconds limit = std::chrono::minutes(10);
    return limit;
}

bool SignSelfExtractingProgram(BuildJob& dlg, const QString& sAlgorithm, const QString& sFilePath)
{
    // What a crashed run left must not linger, nor be taken for this run's key.
    CodeSign::DeleteSigningSecrets();
    // Filled by SignFile and used only to add a more exact reason below the general failure line.
    qint16 iStatus = CodeSign::SignStatusNone;
    if (!CodeSign::SignFile(dlg, sAlgorithm, sFilePath, iStatus)) {
        CodeSign::DeleteSigningSecrets();
        dlg.AddFailureToStatusWin(S("  Error occurred. Can not code sign. Data is wrong or missing."));
        if (iStatus == CodeSign::SignStatusNoTimeStamp)
            dlg.AddFailureToStatusWin(S("  No time stamp has been specified!"));
        if (iStatus == CodeSign::SignStatusSignCodeWithToken)
            dlg.AddFailureToStatusWin(S("  Wrong sign tool was specified!"));
        return false;
    }
    const CodeSign::RunResult run = CodeSign::RunSignBatchFile(dlg, signRunLimit());
    switch (run.end) {
    case CodeSign::RunEnd::Succeeded:
        return true;
    case CodeSign::RunEnd::Cancelled:
        return false; // the build says "Aborting!"
    case CodeSign::RunEnd::TimedOut:
        dlg.AddFailureToStatusWin(S("  Error occurred. Code signing did not end in time."));
        return false;
    case CodeSign::RunEnd::NotStarted:
    case CodeSign::RunEnd::Failed:
        break;
    }
    // A run that never started has no exit code of its own, so the message shows the fixed number
    // 9009 instead.
    const int code = run.end == CodeSign::RunEnd::NotStarted ? 9009 : run.exitCode;
    dlg.AddFailureToStatusWin(S("  Error occurred. Code signing failed (exit code ") + QString::number(code) + S(")."));
    return false;
}

} // namespace ov::DlgCreate
