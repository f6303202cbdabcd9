#pragma once
// Code signing of the build's program. The build writes the batch file "OVSIGNFILE.BAT" with
// the signing tool's lines, runs it in the batch runner and waits for it. The batch file and
// the temporary key file "OVPFX.PFX" hold the key-file password: they live only in the
// process's private folder "OVSIGN/<pid>-<start time>" (0700) below the user's temporary
// folder, are written 0600, and go as soon as the run has ended, on every other way out, and on
// SIGINT/SIGTERM of a batch build. What a killed process left goes at the next editor start or
// build of any process (RemoveStaleSigningFiles).

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <string>

namespace ov::DlgCreate {
class BuildJob;
}

namespace ov::CodeSign {

// SignStatusCode: what SignFile hands back besides its answer.
inline constexpr qint16 SignStatusNone = 0;
inline constexpr qint16 SignStatusNoTimeStamp = 1;
inline constexpr qint16 SignStatusSignCodeWithToken = 2;

// iSignToolKind
inline constexpr int ToolNone = 0;
inline constexpr int ToolSignCode = 1;
inline constexpr int ToolSignTool = 2;

// The state of one signing run.
struct SignRunState {
    QString sSignToolPath;
    bool bSignBatchPause = false;
    int iSignToolKind = ToolNone;
};
SignRunState& signRunState();

// This process's folder "OVSIGN/<pid>-<start time>" below the user's temporary folder, both
// created 0700 when missing; "" when they cannot be made private (a link, another owner's).
QString SignFolder();
// The native path of the signing batch file in that folder; "" without the folder.
std::string GetSignBatchFilePath();
QString GetTempPfxFilePath();

// Delete "OVSIGNFILE.BAT" and "OVPFX.PFX" of that folder; every error is passed over.
void DeleteSignBatchFile();
void DeleteTempPfxFile();
// Both, any half-written batch file, and the emptied folder of this process.
void DeleteSigningSecrets();
// The signing folders of processes that no longer run (one killed while it signed), with
// everything in them; another process's folder stays while it runs. Creates nothing.
void RemoveStaleSigningFiles();

// The full path of the newest signing tool installed below the Program Files folder, tried from
// the Windows 10 SDK down to the old signcode tool; "" when none exists.
QString FindSignTool();

// The tool path without a "/PAUSE" switch (any case, anywhere; everything from it on goes);
// sets bSignBatchPause when there was one.
QString CutPauseSwitch(const QString& sPath);

// The time-stamp addresses of iSignTimeStampSystem 1 to 4; "" for any other code.
QString GetTimeStampUrlSha1(int iSystem);
QString GetTimeStampUrlSha2(int iSystem);

// How the password of the key file is asked when the project keeps none: the typed text, ""
// for Cancel. The editor installs its input box; without one (a batch build) nothing is asked.
// A typed password UnfitForLine is refused with a message and asked for again.
using PasswordAsker = std::function<QString()>;
PasswordAsker setPasswordAsker(PasswordAsker asker);
QString GetSigningPassword();

// A quotation mark, CR or LF, which would end a value early in the signer's line: paths and
// passwords that hold one are refused.
bool UnfitForLine(const QString& s);
// The message for a password that is UnfitForLine; sWhere names where it was given ("the
// 'Code Signing' tab").
QString UnfitPasswordText(const QString& sWhere);

// Checks the settings and writes the batch file for the algorithm text ("SHA-1", "SHA-2",
// "SHA-1|SHA-2"). True when a batch file was written; false (iStatus 1 or 2 in two cases) when
// signing was refused or the certificate data cannot be used.
bool SignFile(DlgCreate::BuildJob& dlg, const QString& sAlgorithm, const QString& sFileToSign, qint16& iStatus);

// The seven writers; each answers whether it wrote the batch file.
bool WriteSignCodeBatch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);
bool WriteSignToolSha1Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);
bool WriteSignToolSha2Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);
bool WriteSignToolDualBatch(DlgCreate::BuildJob& dlg, const QString& sFileToSign);

// How a run of the batch file ended.
enum class RunEnd { Succeeded, Failed, TimedOut, Cancelled, NotStarted };
struct RunResult {
    RunEnd end = RunEnd::NotStarted;
    int exitCode = 0;
};

// Runs the batch file in the batch runner without a terminal and waits for it, letting window
// messages through. Its output goes to the status list after four blanks. A cancel request or
// the time limit end its process group. The secret files are gone when this returns.
RunResult RunSignBatchFile(DlgCreate::BuildJob& dlg, std::chrono::milliseconds limit = std::chrono::minutes(10));

// One line item: the value in double quotes, percent signs doubled and the backslashes before
// the closing quote doubled, so the tool gets the value unchanged.
QString QuotedArgument(const QString& sValue);

} // namespace ov::CodeSign
