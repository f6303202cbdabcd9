/*
 * Signs a built file by writing a batch file of signing command lines and then running it, with
 * the runner's output passed on to the build's status list. SignFile comes first: it checks the
 * project's signing options, picks the tool and the algorithm and has the batch written.
 * RunSignBatchFile then starts it, watches for cancel and time-out, and deletes the batch and the
 * temporary PFX however it ends, so each run needs a fresh SignFile. Both files lie in a private
 * folder named after this process, which lets RemoveStaleSigningFiles clear what ended processes
 * left behind. The tool path and the pause flag travel between the steps in signRunState().
 */
#include "editor/builder/CodeSign.h"

#include "editor/builder/BuildJob.h"
#include "editor/builder/CodeSignInternal.h"
#include "editor/builder/CodeSign_UsbToken.h"
#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"
#include "platform/FileIo.h"
#include "platform/Prefix.h"
#include "platform/Process.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <optional>

namespace fs = std::filesystem;

namespace ov::CodeSign {

namespace {

using text::S;

// The writers, the signal handler, the deletes and the stale sweep all find the files by these
// names, so a change has to hold for all of them.
constexpr const char* BatchName = "OVSIGNFILE.BAT";
constexpr const char* PfxName = "OVPFX.PFX";
constexpr const char* HalfWrittenPrefix = ".OVSIGNFILE-";

// Holds an empty function until setPasswordAsker fills it; GetSigningPassword tests for that
// before calling.
PasswordAsker& asker()
{
    static PasswordAsker a;
    return a;
}

// A folder we made, ours alone: no link, our own, mode 0700 (set when it is not).
bool madePrivate(const std::string& folder)
{
    // An existing entry is no error here, since every call after the first meets the folder made
    // earlier; the lstat check then decides whether it is acceptable.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // A link or someone else's folder would hand the password to whoever made it.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    return (st.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

// "OVSIGN" below the temporary folder, where every process keeps its signing files in a
// folder of its own. Without create, "" when it is not there.
std::string signRoot(bool create)
{
    namespace P = orvane::platform;
    // Lookups without create build the path from prefixDir(), so the deletes find the files only
    // as long as this is the same folder that tempDir() gives.
    const std::string root = ((create ? P::tempDir() : P::prefixDir() / "temp") / "OVSIGN").string();
    if (create) return madePrivate(root) ? root : std::string();
    struct stat st {};
    const bool ours = ::lstat(root.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
    return ours ? root : std::string();
}

// The process that made a signing folder: its pid and start time, which tell it from a later
// process given the same pid. A start time of 0: /proc could not tell it.
struct Owner {
    int pid = 0;
    unsigned long long start = 0;
};

Owner thisProcess() { return {::getpid(), orvane::platform::processStartTime(::getpid()).value_or(0)}; }

// Must stay the exact inverse of ownerOf: pid 4321 with start time 98765 gives "4321-98765".
std::string folderName(const Owner& owner) { return std::to_string(owner.pid) + "-" + std::to_string(owner.start); }

// Accepts a whole "pid-start" name and nothing else. "4321-98765" gives both numbers, while
// "4321-98765x" fails because parsing stops before the end, and "OVPFX.PFX" fails at its first
// letter.
std::optional<Owner> ownerOf(const std::string& name)
{
    Owner owner;
    const char* const end = name.data() + name.size();
    const auto [dash, pidError] = std::from_chars(name.data(), end, owner.pid);
    // A pid of zero or below is refused because kill() would take it for a process group instead
    // of one process.
    if (pidError != std::errc() || owner.pid <= 0 || dash == end || *dash != '-') return std::nullopt;
    const auto [last, startError] = std::from_chars(dash + 1, end, owner.start);
    if (startError != std::errc() || last != end) return std::nullopt;
    return owner;
}

// Whether the process has ended. When that cannot be told, it counts as running.
bool ownerGone(const Owner& owner)
{
    // Signal 0 delivers nothing and only tests for existence. Any error but ESRCH, such as EPERM
    // for another user's process, means the process is there.
    if (::kill(owner.pid, 0) != 0 && errno == ESRCH) return true;
    if (owner.start == 0) return false;
    const std::optional<unsigned long long> start = orvane::platform::processStartTime(owner.pid);
    // Not in /proc while /proc shows us: ended (a zombie) or never there.
    if (!start) return orvane::platform::processStartTime(::getpid()).has_value();
    // The pid is in use, but a different start time shows that it now belongs to a later process,
    // so the folder's maker has ended.
    return *start != owner.start;
}

// This process's folder, created private; "" when it cannot be made so.
std::string privateFolder()
{
    // Both levels are checked on every call, so a folder replaced by a link between two calls is
    // refused.
    const std::string root = signRoot(true);
    if (root.empty()) return std::string();
    const std::string folder = root + "/" + folderName(thisProcess());
    return madePrivate(folder) ? folder : std::string();
}

// This process's folder whether or not it exists (nothing is created); "" without the root.
std::string ownFolder()
{
    const std::string root = signRoot(false);
    return root.empty() ? std::string() : root + "/" + folderName(thisProcess());
}

// Goes through ownFolder, so deleting never creates a folder. A file that is not there is ignored.
void removeFromSignFolder(const char* name)
{
    const std::string folder = ownFolder();
    if (!folder.empty()) ::unlink((folder + "/" + name).c_str());
}

QString findSignToolBelow(const QString& sProgramFiles)
{
    // The first tool that exists wins, so the order of the list is the order of preference, with
    // SIGNCODE.EXE as the last resort. Each entry begins with a backslash, so sProgramFiles is
    // joined without one.
    for (const char* tool :
         {"\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe", "\\Windows Kits\\10\\bin\\x86\\signtool.exe",
          "\\Windows Kits\\8.1\\bin\\x86\\signtool.exe", "\\Microsoft SDKs\\Windows\\v7.1A\\bin\\signtool.exe",
          "\\Microsoft SDKs\\Windows\\v7.0A\\bin\\signtool.exe", "\\Microsoft SDKs\\Windows\\v6.0A\\bin\\signtool.exe",
          "\\Microsoft Visual Studio\\Common\\IDE\\IDE98\\SIGNCODE.EXE"}) {
        const QString sPath = sProgramFiles + QString::fromLatin1(tool);
        if (KORB2000::FileExists(sPath) != 0) return sPath;
    }
    return QString();
}

// A failed lookup counts as a missing file, so SignFile turns the build's signing down instead of
// letting an exception through.
bool fileExists(const QString& sPath)
{
    try {
        return KORB2000::FileExists(sPath) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The conversion line and the PFX the sign lines use; the password for both.
struct Certificate {
    QString sPfx;
    QString sConversionLine;
    QString sPassword;
};

// Certificate check, password and tool path of the three SignTool writers; false when the
// project's certificate data cannot be used.
bool prepareSignTool(Certificate& cert)
{
    const ProjectOptionsData& p = optionsData();
    const bool bPfx = !p.sSignPFXFilename.isEmpty();
    // A PFX file is enough by itself; without one, both the SPC and the PVK file are needed to
    // make one.
    if (!bPfx && (p.sSignSPCFilename.isEmpty() || p.sSignPVKFilename.isEmpty())) return false;
    cert.sPassword = GetSigningPassword();
    SignRunState& state = signRunState();
    // CutPauseSwitch resets bSignBatchPause, so the extended-messages setting has to be applied
    // after it or it would be lost.
    state.sSignToolPath = CutPauseSwitch(p.sSignerProgram);
    if (editorSettings().bShowExtendedMessages) state.bSignBatchPause = true;
    if (bPfx) {
        cert.sPfx = p.sSignPFXFilename;
        return true;
    }
    // The conversion line does not ask pvk2pfx to overwrite, so a PFX left from an earlier call
    // has to go first.
    DeleteTempPfxFile();
    cert.sPfx = GetTempPfxFilePath();
    if (cert.sPfx.isEmpty()) return false;
    // The same password opens the PVK (-pi) and protects the new PFX (-po), which is why the sign
    // lines can use it for /p.
    const QString sPassword = QuotedArgument(cert.sPassword);
    // pvk2pfx.exe is looked for in the folder of the sign tool.
    cert.sConversionLine = QuotedArgument(KORB2000::ExtractDirectory(state.sSignToolPath) + S("\\pvk2pfx.exe")) +
                           S(" -pvk ") + QuotedArgument(p.sSignPVKFilename) + S(" -pi ") + sPassword + S(" -spc ") +
                           QuotedArgument(p.sSignSPCFilename) + S(" -pfx ") + QuotedArgument(cert.sPfx) + S(" -po ") +
                           sPassword;
    return true;
}

// The items shared by both SignTool lines. With an empty password /p is left out altogether rather
// than given an empty argument.
QString certificateItems(const Certificate& cert)
{
    QString items = detail::hashItems() + S(" /f ") + QuotedArgument(cert.sPfx);
    if (!cert.sPassword.isEmpty()) items += S(" /p ") + QuotedArgument(cert.sPassword);
    return items;
}

// The option brings its own spaces, as in " /du " or " -i ", because the result is appended
// directly to the line; without a URL the option disappears too.
QString urlItem(const char* option)
{
    const QString& sUrl = optionsData().sSignURL;
    return sUrl.isEmpty() ? QString() : S(option) + QuotedArgument(sUrl);
}

// Uses /t, the older Authenticode time stamp, so its server comes from the SHA-1 list.
QString signToolSha1Line(const Certificate& cert, const QString& sFile)
{
    return QuotedArgument(signRunState().sSignToolPath) + S(" sign") + certificateItems(cert) + S(" /t ") +
           detail::timeStampSha1() + urlItem(" /du ") + S(" /v ") + QuotedArgument(sFile);
}

// Uses /tr, an RFC 3161 time stamp, with /td after it for the digest of that stamp. /as appends
// the signature instead of replacing the one already there, so in a dual batch the SHA-1 signature
// survives.
QString signToolSha2Line(const Certificate& cert, const QString& sFile)
{
    return QuotedArgument(signRunState().sSignToolPath) + S(" sign") + certificateItems(cert) + S(" /fd sha256 /tr ") +
           detail::timeStampSha2() + urlItem(" /du ") + S(" /td sha256 /as /v ") + QuotedArgument(sFile);
}

// The order of the lines matters: the conversion makes the PFX that the sign lines read, and SHA-1
// comes before the SHA-2 line that appends to it. A dual signature from SPC and PVK files gives
// three lines, a single one from a PFX file gives one.
bool writeSignTool(DlgCreate::BuildJob& dlg, const QString& sFile, bool bSha1, bool bSha2)
{
    Certificate cert;
    if (!prepareSignTool(cert)) return false;
    QStringList lines;
    if (!cert.sConversionLine.isEmpty()) lines << cert.sConversionLine;
    if (bSha1) lines << signToolSha1Line(cert, sFile);
    if (bSha2) lines << signToolSha2Line(cert, sFile);
    if (!detail::writeBatchFile(lines)) return false;
    detail::reportWritten(dlg, false);
    return true;
}

// --- the run ---

// What a signal handler may touch: precomputed paths and the runner's process group.
struct SignalCleanup {
    // Fixed arrays, because a signal handler must not allocate memory or build strings.
    char batch[4096] = {};
    char pfx[4096] = {};
    char folder[4096] = {};
    // 0 means no runner. The handler tests for that, since kill(-0) would hit this process's own
    // group.
    std::atomic<int> runnerGroup{0};
    struct sigaction previousInt {};
    struct sigaction previousTerm {};
};
SignalCleanup g_cleanup;

// The runner's group is killed first, so that it no longer uses the files when they are unlinked,
// and the folder goes last because rmdir needs it empty. Putting back the previous action and
// raising the signal again gives it the effect it would have had without this handler.
extern "C" void removeSecretsOnSignal(int signal)
{
    const int group = g_cleanup.runnerGroup.load();
    if (group > 0) ::kill(-group, SIGKILL);
    ::unlink(g_cleanup.batch);
    ::unlink(g_cleanup.pfx);
    ::rmdir(g_cleanup.folder);
    ::sigaction(signal, signal == SIGINT ? &g_cleanup.previousInt : &g_cleanup.previousTerm, nullptr);
    ::raise(signal);
}

// While a batch build signs, SIGINT and SIGTERM take the secret files with them.
class SignalGuard {
public:
    explicit SignalGuard(bool active) : m_active(active)
    {
        if (!m_active) return;
        // The paths are filled in before the handlers are installed, so a signal that arrives at
        // once already finds them complete.
        const std::string folder = privateFolder();
        copy(g_cleanup.batch, folder.empty() ? std::string() : folder + "/" + BatchName);
        copy(g_cleanup.pfx, folder.empty() ? std::string() : folder + "/" + PfxName);
        copy(g_cleanup.folder, folder);
        struct sigaction action {};
        action.sa_handler = removeSecretsOnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &g_cleanup.previousInt);
        ::sigaction(SIGTERM, &action, &g_cleanup.previousTerm);
    }
    ~SignalGuard()
    {
        // The earlier handlers come back before the group number is cleared, so our handler never
        // runs with a number from a finished guard.
        if (!m_active) return;
        ::sigaction(SIGINT, &g_cleanup.previousInt, nullptr);
        ::sigaction(SIGTERM, &g_cleanup.previousTerm, nullptr);
        g_cleanup.runnerGroup.store(0);
    }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

private:
    static void copy(char* target, const std::string& path)
    {
        // Cuts at 4095 bytes to leave room for the closing zero. The size of batch stands for all
        // three arrays, which must therefore stay equally long.
        const size_t n = std::min(path.size(), sizeof g_cleanup.batch - 1);
        std::memcpy(target, path.data(), n);
        target[n] = '\0';
    }
    bool m_active;
};

struct SecretsGoAtEnd {
    ~SecretsGoAtEnd() { DeleteSigningSecrets(); }
};

// Hands complete lines of the runner's output to the status list.
class OutputLines {
public:
    explicit OutputLines(DlgCreate::BuildJob& dlg) : m_dlg(dlg) {}
    void add(const char* bytes, size_t n)
    {
        // A line may be spread over several reads: "ab\r\ncd" reports "ab" and keeps "cd" until
        // its line feed or the final flush. Text is decoded only once a line is whole, so a UTF-8
        // character split between two reads stays intact.
        for (size_t i = 0; i < n; ++i) {
            if (bytes[i] == '\n') {
                flush();
            } else if (bytes[i] != '\r') {
                m_pending += bytes[i];
            }
        }
    }
    void flush()
    {
        if (!m_pending.empty()) m_dlg.AddStrToStatusWin(S("    ") + QString::fromUtf8(m_pending));
        m_pending.clear();
    }

private:
    DlgCreate::BuildJob& m_dlg;
    std::string m_pending;
};

// Reads what is there; false at the end of the output.
bool readAvailable(int fd, OutputLines& out, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    // A time-out is not the end of the output; the caller simply tries again.
    if (ready <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        out.add(buffer, static_cast<size_t>(n));
        return true;
    }
    // Zero bytes means that all writers have closed the pipe. An interrupted or empty read leaves
    // it open.
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// The negative pid addresses the whole group, so the programs the runner started end with it. They
// get two seconds to finish after SIGTERM before SIGKILL; the waits also collect the runner, so no
// zombie remains.
void endGroup(int pid)
{
    ::kill(-pid, SIGTERM);
    if (orvane::platform::waitForChild(pid, std::chrono::seconds(2))) {
        ::kill(-pid, SIGKILL); // its children may still hold the files
        return;
    }
    ::kill(-pid, SIGKILL);
    orvane::platform::waitForChild(pid, std::chrono::seconds(5));
}

} // namespace

// One state for the whole process. SignFile and the writers overwrite it, so its values belong to
// the file handled last.
SignRunState& signRunState()
{
    static SignRunState state;
    return state;
}

QString SignFolder()
{
    const std::string native = privateFolder();
    return native.empty() ? QString() : text::windowsPathOf(native);
}

// Native form for the process start, whereas GetTempPfxFilePath gives the Windows form for use
// inside the batch. Both create the folder when needed and return an empty path when they can't.
std::string GetSignBatchFilePath()
{
    const std::string folder = privateFolder();
    return folder.empty() ? std::string() : folder + "/" + BatchName;
}

QString GetTempPfxFilePath()
{
    const QString sFolder = SignFolder();
    return sFolder.isEmpty() ? QString() : sFolder + S("\\") + S(PfxName);
}

void DeleteSignBatchFile() { removeFromSignFolder(BatchName); }

void DeleteTempPfxFile() { removeFromSignFolder(PfxName); }

// The named files and half-written batches go first, as rmdir removes only an empty folder.
// Calling it again, or with nothing there, does no harm.
void DeleteSigningSecrets()
{
    DeleteSignBatchFile();
    DeleteTempPfxFile();
    const std::string folder = ownFolder();
    if (folder.empty()) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(HalfWrittenPrefix)) ::unlink(it->path().c_str());
    ::rmdir(folder.c_str());
}

// Folders whose process still runs are kept, this process's own among them, and names that fit no
// known pattern are left alone.
void RemoveStaleSigningFiles()
{
    const std::string root = signRoot(false);
    if (root.empty()) return;
    // Collected first and removed afterwards, because deleting entries during the iteration could
    // make it skip some.
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<Owner> owner = ownerOf(name);
        // Loose files are an earlier version's, which kept one folder for every process.
        if (owner ? ownerGone(*owner) : (name == BatchName || name == PfxName || name.starts_with(HalfWrittenPrefix)))
            stale.push_back(it->path());
    }
    for (const fs::path& path : stale)
        fs::remove_all(path, ec);
}

QString FindSignTool()
{
    try {
        return findSignToolBelow(KORB2000::GetProgramFilesDir());
    } catch (const BindingError&) {
        return QString(); // without the library no tool can be found
    }
}

// Besides returning the path, it sets the shared pause flag anew on each call.
// "C:\SDK\signtool.exe /pause" gives "C:\SDK\signtool.exe" and true; a path without the switch
// comes back unchanged, with false. Whatever follows the switch is dropped.
QString CutPauseSwitch(const QString& sPath)
{
    SignRunState& state = signRunState();
    state.bSignBatchPause = false;
    // The search runs on an upper-case copy so that case doesn't matter, while the cut is made in
    // the original text.
    const qsizetype at = text::ansiUpper(sPath).indexOf(S("/PAUSE"));
    if (at < 0) return sPath;
    state.bSignBatchPause = true;
    return sPath.left(at).trimmed();
}

// Takes the project's iSignTimeStampSystem. SignFile turns 0 away beforehand; other codes not
// listed give an empty text.
QString GetTimeStampUrlSha1(int iSystem)
{
    switch (iSystem) {
    case 1:
        return S("http://timestamp.verisign.com/scripts/timstamp.dll");
    case 2:
        return S("http://timestamp.globalsign.com/scripts/timstamp.dll");
    case 3:
        return S("http://timestamp.comodoca.com/authenticode");
    case 4:
        return S("http://timestamp.sectigo.com");
    default:
        return QString();
    }
}

QString GetTimeStampUrlSha2(int iSystem)
{
    switch (iSystem) {
    case 1:
        return S("http://sha256timestamp.ws.symantec.com/sha256/timestamp");
    case 2:
        return S("http://timestamp.globalsign.com/?signature=sha2");
    case 3:
        return S("http://timestamp.comodoca.com/rfc3161");
    case 4:
        return S("http://timestamp.sectigo.com");
    default:
        return QString();
    }
}

// Returns the previous asker so that a caller can put it back later.
PasswordAsker setPasswordAsker(PasswordAsker a)
{
    PasswordAsker before = std::move(asker());
    asker() = std::move(a);
    return before;
}

QString GetSigningPassword()
{
    const QString& sStored = optionsData().sSignP;
    if (!sStored.isEmpty()) return sStored;
    // A batch build has nobody to ask: it signs without "/p".
    if (bBatchBuildMode || !asker()) return QString();
    // Asks until the answer fits on a batch line. An empty answer fits, so it ends the loop, and
    // signing goes on without a password.
    for (;;) {
        const QString sTyped = asker()();
        if (!UnfitForLine(sTyped)) return sTyped;
        ErrorMessageWithLog::ShowOrLogMessage(UnfitPasswordText(S("the 'Code signing - Password' box")),
                                              MbIconExclamation, S("Invalid Character"));
    }
}

// A quotation mark would end the quoted argument early, and a line break would start a new command
// in the batch.
bool UnfitForLine(const QString& s)
{
    return s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

QString UnfitPasswordText(const QString& sWhere)
{
    return S("Invalid character found in the password!\r\n\r\nThe password that is specified in ") + sWhere +
           S(" can not contain a quotation mark or a line break. You need to create a new password, without a "
             "quotation mark or a line break.");
}

QString QuotedArgument(const QString& sValue)
{
    QString s = sValue;
    s.replace(QLatin1Char('%'), S("%%"));
    qsizetype trailing = 0;
    while (trailing < s.size() && s.at(s.size() - 1 - trailing) == QLatin1Char('\\'))
        ++trailing;
    s += QString(trailing, QLatin1Char('\\'));
    return S("\"") + s + S("\"");
}

// True means that the batch is written, not that the file is signed; RunSignBatchFile does that.
// On false, iStatus names a reason in two cases, a missing time-stamp choice and SignCode with a
// USB token; otherwise it stays SignStatusNone.
bool SignFile(DlgCreate::BuildJob& dlg, const QString& sAlgorithm, const QString& sFileToSign, qint16& iStatus)
{
    const ProjectOptionsData& p = optionsData();
    SignRunState& state = signRunState();
    iStatus = SignStatusNone;
    state.bSignBatchPause = false;
    if (sFileToSign.isEmpty() || p.sSignerProgram.isEmpty()) return false;
    if (!p.bSignUsbToken && p.sSignSPCFilename.isEmpty() && p.sSignPFXFilename.isEmpty() &&
        p.sSignPVKFilename.isEmpty())
        return false;
    if (p.iSignTimeStampSystem == 0) {
        iStatus = SignStatusNoTimeStamp;
        return false;
    }
    state.sSignToolPath = CutPauseSwitch(p.sSignerProgram);
    if (state.sSignToolPath.isEmpty() || !fileExists(state.sSignToolPath)) return false;
    // With a USB token the certificate files aren't used, so missing ones don't stop the signing.
    if (!p.bSignUsbToken) {
        for (const QString* name : {&p.sSignPFXFilename, &p.sSignSPCFilename, &p.sSignPVKFilename})
            if (!name->isEmpty() && !fileExists(*name)) return false;
    }
    // Has to come before any writer runs, since these values all end up in quoted arguments. A
    // typed password is checked separately in GetSigningPassword.
    for (const QString* value : {&p.sSignerProgram, &p.sSignPFXFilename, &p.sSignSPCFilename, &p.sSignPVKFilename,
                                 &p.sSignP, &p.sSignHash, &p.sSignURL, &sFileToSign})
        if (UnfitForLine(*value)) return false;
    // The tool is recognised by its file name in any case; another name gives ToolNone and ends
    // here.
    const QString sUpper = text::ansiUpper(state.sSignToolPath);
    state.iSignToolKind = sUpper.contains(S("SIGNTOOL.EXE"))   ? ToolSignTool
                          : sUpper.contains(S("SIGNCODE.EXE")) ? ToolSignCode
                                                               : ToolNone;
    if (state.iSignToolKind == ToolNone) return false;
    // SignCode has a single form of batch, so sAlgorithm plays no part on this route.
    if (state.iSignToolKind == ToolSignCode) {
        if (p.bSignUsbToken) {
            iStatus = SignStatusSignCodeWithToken;
            return false;
        }
        return WriteSignCodeBatch(dlg, sFileToSign);
    }
    const bool bToken = p.bSignUsbToken;
    if (sAlgorithm == S("SHA-1"))
        return bToken ? CodeSign_UsbToken::WriteUsbTokenSha1Batch(dlg, sFileToSign)
                      : WriteSignToolSha1Batch(dlg, sFileToSign);
    if (sAlgorithm == S("SHA-2"))
        return bToken ? CodeSign_UsbToken::WriteUsbTokenSha2Batch(dlg, sFileToSign)
                      : WriteSignToolSha2Batch(dlg, sFileToSign);
    if (sAlgorithm == S("SHA-1|SHA-2"))
        return bToken ? CodeSign_UsbToken::WriteUsbTokenDualBatch(dlg, sFileToSign)
                      : WriteSignToolDualBatch(dlg, sFileToSign);
    return false;
}

bool WriteSignCodeBatch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    const ProjectOptionsData& p = optionsData();
    // SignCode can't work from a PFX file, so a project that has only that passes SignFile's first
    // checks and ends here.
    if (p.sSignSPCFilename.isEmpty() || p.sSignPVKFilename.isEmpty()) return false;
    SignRunState& state = signRunState();
    state.sSignToolPath = CutPauseSwitch(p.sSignerProgram);
    const QString line = QuotedArgument(state.sSignToolPath) + S(" -t ") + detail::timeStampSha1() + urlItem(" -i ") +
                         S(" -spc ") + QuotedArgument(p.sSignSPCFilename) + S(" -v ") +
                         QuotedArgument(p.sSignPVKFilename) + S(" ") + QuotedArgument(sFileToSign);
    if (!detail::writeBatchFile({line})) return false;
    detail::reportWritten(dlg, true);
    return true;
}

bool WriteSignToolSha1Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    return writeSignTool(dlg, sFileToSign, true, false);
}

bool WriteSignToolSha2Batch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    return writeSignTool(dlg, sFileToSign, false, true);
}

bool WriteSignToolDualBatch(DlgCreate::BuildJob& dlg, const QString& sFileToSign)
{
    return writeSignTool(dlg, sFileToSign, true, true);
}

RunResult RunSignBatchFile(DlgCreate::BuildJob& dlg, std::chrono::milliseconds limit)
{
    // Runs on every way out, including the early returns before anything is started.
    SecretsGoAtEnd secretsGo;
    // Active in batch builds only; otherwise SIGINT and SIGTERM keep their present handling.
    SignalGuard onSignals(bBatchBuildMode);
    RunResult result;
    const std::string batch = GetSignBatchFilePath();
    const std::string runner = orvane::platform::batchRunner();
    if (batch.empty() || runner.empty()) return result;
    int fd = -1;
    const int pid = orvane::platform::startProcessWithOutput(runner, {batch}, &fd);
    if (pid == 0) return result;
    // From here on a signal also ends the runner. Its pid serves as the group number, as in
    // endGroup.
    g_cleanup.runnerGroup.store(pid);

    using Clock = std::chrono::steady_clock;
    // A steady clock, so that setting the system time neither shortens nor extends the limit.
    const Clock::time_point deadline = Clock::now() + limit;
    OutputLines out(dlg);
    bool open = true;
    std::optional<int> status;
    for (;;) {
        // Either branch waits up to 50 ms, so the loop doesn't spin once the pipe is closed while
        // the runner is still at work.
        if (open)
            open = readAvailable(fd, out, 50);
        else
            ::usleep(50 * 1000);
        orvane::platform::pumpMessages();
        // Asks without waiting. It comes before the cancel and time-out test, so a runner that has
        // already finished is judged by its exit code even if the limit has just passed.
        status = orvane::platform::waitForChild(pid, std::chrono::milliseconds(0));
        if (status) break;
        if (dlg.cancelRequested() || Clock::now() >= deadline) {
            // Status stays empty on this path, so the result set here is returned without an exit
            // code being worked out.
            result.end = dlg.cancelRequested() ? RunEnd::Cancelled : RunEnd::TimedOut;
            endGroup(pid);
            break;
        }
    }
    // What is left in the pipe; a child that still holds it open goes with the group below.
    ::kill(-pid, SIGKILL);
    // At most 64 reads of 4096 bytes, 256 KB in all, so a process still writing to the pipe can't
    // hold the build here.
    for (int i = 0; open && i < 64; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) break;
        open = readAvailable(fd, out, 0);
    }
    // Reports a last line that had no line feed.
    out.flush();
    ::close(fd);
    if (!status) return result;
    const int st = *status;
    // A runner killed by a signal gets 128 plus the signal number, the shell convention: SIGKILL,
    // 9, gives 137.
    result.exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    result.end = result.exitCode == 0 ? RunEnd::Succeeded : RunEnd::Failed;
    return result;
}

namespace detail {

QString timeStampSha1() { return GetTimeStampUrlSha1(optionsData().iSignTimeStampSystem); }

QString timeStampSha2() { return GetTimeStampUrlSha2(optionsData().iSignTimeStampSystem); }

// /sha1 selects the certificate by its thumbprint; it has nothing to do with the digest of the
// signature, so the SHA-2 line carries it as well.
QString hashItems()
{
    const QString& sHash = optionsData().sSignHash;
    return sHash.isEmpty() ? QString() : S(" /sha1 ") + QuotedArgument(sHash);
}

// Writes to a temporary name and renames it, so the batch appears under its real name only when
// complete. PAUSE goes last, to keep the window open after the sign lines.
bool writeBatchFile(QStringList lines)
{
    DeleteSignBatchFile();
    const std::string folder = privateFolder();
    if (folder.empty()) return false;
    if (signRunState().bSignBatchPause) lines << S("PAUSE");
    std::string bytes;
    for (const QString& line : lines)
        bytes += text::ansi(line) + "\r\n";
    // In the same folder as the batch, since rename can't cross file systems; the prefix lets the
    // deletes recognise a leftover.
    std::string temp = folder + "/" + HalfWrittenPrefix + "XXXXXX";
    // mkstemp makes a new file 0600 and never opens an existing name (nor a link).
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = orvane::platform::writeAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0600) == 0;
    // close comes first in the condition so that the descriptor is released in every case, and its
    // own error counts as a failed write.
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), (folder + "/" + BatchName).c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void reportWritten(DlgCreate::BuildJob& dlg, bool bSignCode)
{
    dlg.AddStrToStatusWin(S("  Opening command line tool"));
    dlg.AddStrToStatusWin(bSignCode ? S("  Code signing with SIGNCODE.EXE") : S("  Code signing with SIGNTOOL.EXE"));
}

} // namespace detail

} // namespace ov::CodeSign
