/*
 * Builds the bytes of the selector file and AUTORUN.INF and puts files in place. Both writers map
 * the Windows path to a native one, fill an AtomicFile and commit it; until the commit the earlier
 * file stands. A failing step returns at once with errno translated by errorNumber, so no other
 * call may come between the failing one and failure().
 */
#include "programs/chooserpad/SelectorFile.h"

#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/WinPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace chooserpad {

namespace P = orvane::platform;

namespace {

QByteArray toAnsi(const QString& text) { return QByteArray::fromStdString(orvane::ansi::fromUtf8(text.toStdString())); }

// Widgets hold LF line ends; the file keeps the text's lines with CR LF.
QByteArray multiLine(const QString& text)
{
    QString crlf = text;
    // Going to LF first keeps an existing CR LF from turning into CR CR LF.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toAnsi(crlf);
}

const char* typeName(SelectorType type)
{
    switch (type) {
    case SelectorType::OS:
        return "OS";
    case SelectorType::Country:
        return "Country";
    case SelectorType::Language:
        return "Language";
    case SelectorType::None:
        break;
    }
    return "";
}

std::string nativeOf(const QString& windowsPath) { return P::toNativePath(toAnsi(windowsPath).toStdString()); }

P::ReplaceOptions replaceOptions()
{
    P::ReplaceOptions options;
    // Makes a write-protected target fail with the access error instead of being replaced.
    options.refuseReadOnly = true;
    return options;
}

// A path that cannot be mapped names no folder we have.
int failure() { return errorNumber(errno); }

} // namespace

QByteArray selectorFileBytes(const SelectorSettings& s)
{
    // Runs parallel to SelectorSettings::os; a new entry has to go into both at the same index.
    static const char* const osKeys[6] = {"Win98", "WinNT", "Win2000", "WinVista", "Win8", "Win10"};
    const QByteArray crlf("\r\n");
    QByteArray out;
    out += "[Selector]" + crlf;
    out += QByteArray("Type=") + typeName(s.type) + crlf;
    out += crlf;
    out += "[OS]" + crlf;
    for (std::size_t i = 0; i < s.os.size(); ++i)
        out += QByteArray(osKeys[i]) + '=' + toAnsi(s.os[i]) + crlf;
    out += crlf;
    out += "[Country]" + crlf;
    // The text goes in as typed, with no check of its lines: "Default = \n46=Swe.exe" becomes two
    // CR LF lines, followed by the blank line that closes the section.
    out += multiLine(s.country) + crlf;
    out += crlf;
    out += "[Language]" + crlf;
    out += multiLine(s.language) + crlf;
    out += crlf;
    return out;
}

// Names the program without a folder, matching the SELECTOR.EXE that the form copies beside this
// file.
QByteArray autorunBytes() { return QByteArrayLiteral("[AutoRun]\r\nOPEN=SELECTOR.EXE\r\n"); }

int errorNumber(int systemError)
{
    switch (systemError) {
    case 0:
        return 0;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return ErrPathFileAccess;
    case ENOENT:
    case ENOTDIR:
        return ErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
        return ErrDiskFull;
    default:
        // Other codes pass through unchanged, so on Linux EISDIR shows up as 21 and EFBIG as 27.
        return systemError;
    }
}

int writeWholeFile(const QString& windowsPath, const QByteArray& bytes)
{
    const std::string native = nativeOf(windowsPath);
    if (native.empty()) return ErrPathNotFound;
    P::AtomicFile file;
    if (!file.open(native, replaceOptions())) return failure();
    // The commit runs only after a complete write. The return value is worked out before file is
    // destroyed, so its cleanup cannot change the errno that is reported.
    if (!file.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) || !file.commit()) return failure();
    return 0;
}

int copyWholeFile(const QString& sourceWindowsPath, const QString& targetWindowsPath)
{
    const std::string source = nativeOf(sourceWindowsPath);
    if (source.empty()) return ErrFileNotFound;
    P::UniqueFd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!in || ::fstat(in.get(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? ErrFileNotFound : failure();
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(info.st_mode)) return ErrFileNotFound;

    const std::string target = nativeOf(targetWindowsPath);
    if (target.empty()) return ErrPathNotFound;
    std::error_code ec;
    // Asked before the copy can exist under the target's name; afterwards a new file could not be
    // told from a replaced one.
    const bool replacing = std::filesystem::exists(target, ec);
    P::AtomicFile file;
    if (!file.open(target, replaceOptions())) return failure();
    // The mask drops the file type and keeps the permission bits: 0100750 becomes 0750.
    if (!replacing) file.setMode(info.st_mode & 07777);
    char buffer[65536];
    for (;;) {
        const ssize_t n = P::readUpTo(in.get(), buffer, sizeof buffer);
        // Returning without a commit leaves an existing target as it was, even after part of the
        // source has been read.
        if (n < 0) return failure();
        if (n == 0) break;
        if (!file.write(buffer, static_cast<std::size_t>(n))) return failure();
    }
    if (!file.commit()) return failure();
    return 0;
}

QString ExtractDir(const QString& sPath)
{
    // In "C:\Media\Selector.sel" the last backslash is at index 8, which gives "C:\Media".
    const qsizetype slash = sPath.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : sPath.left(slash);
}

} // namespace chooserpad
