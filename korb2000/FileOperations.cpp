// File operations: single files by Windows path (existence, attributes, times, version
// resources), copying, moving and deleting by wildcard, searches, and the recent documents.
#include "FileOperations.h"
#include "Korb2000.h"
#include "RegistryFamily.h"

#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "platform/PeFile.h"
#include "platform/Prefix.h"
#include "platform/SystemProfile.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace ansi = orvane::ansi;
namespace platform = orvane::platform;
using namespace korb;
using orvane::platform::readUpTo;
using orvane::platform::UniqueFd;
using orvane::platform::writeAll;

namespace {

constexpr std::int32_t ClassesRoot = 1;
constexpr std::size_t RegistryBuffer = 850;
constexpr std::size_t VersionTextBuffer = 301;
constexpr std::size_t VersionTextLimit = 300;
constexpr std::int32_t MaxReadBytes = 2048;
constexpr std::size_t SearchBlock = 16384;
constexpr std::size_t MaxPattern = 256;
constexpr std::size_t RecentDocumentsLimit = 20;
// Linux cannot set a file's birth time; the creation time given is kept here.
constexpr const char* CreationTimeAttribute = "user.orvane.creationtime";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool endsWithSeparator(std::string_view path) { return !path.empty() && isSeparator(path.back()); }

std::size_t lastComponentStart(std::string_view path)
{
    std::size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? 0 : cut + 1;
}

// Native path of a non-empty path argument; empty when there is none.
std::string mapped(const char* path)
{
    if (!path || !*path) return std::string();
    return nativePath(path);
}

// The same for a path that must name a file: "name\" names no file on Windows.
std::string mappedFile(const char* path)
{
    if (!path || endsWithSeparator(path)) return std::string();
    return mapped(path);
}

std::optional<struct stat> statOf(const std::string& native, bool followLinks = true)
{
    struct stat st {};
    if (native.empty()) return std::nullopt;
    if ((followLinks ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st)) != 0) return std::nullopt;
    return st;
}

bool isRegularFile(const std::string& native)
{
    auto st = statOf(native);
    return st && S_ISREG(st->st_mode);
}

bool sameFile(const std::string& a, const std::string& b)
{
    auto sa = statOf(a, false);
    auto sb = statOf(b, false);
    return sa && sb && sa->st_dev == sb->st_dev && sa->st_ino == sb->st_ino;
}

// Opens an existing regular file; -1 for anything else (folders fail to open, as on Windows).
int openRegular(const std::string& native, int flags)
{
    if (!isRegularFile(native)) return -1;
    int fd = ::open(native.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opening for writing also fails on a file with the read-only attribute, as it does on
// Windows (and here even for root).
int openForWriting(const char* path)
{
    std::string native = mappedFile(path);
    if (native.empty() || isReadOnly(native)) return -1;
    return openRegular(native, O_WRONLY);
}

// The entry of `nameUtf8` in a folder: the exact name, else a name that differs only in
// case (Windows names are one file whatever their case), else the exact name to create.
fs::path findInFolder(const fs::path& folder, const std::string& nameUtf8)
{
    fs::path exact = folder / nameUtf8;
    std::error_code ec;
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found) return exact;
    std::string wanted = ansi::fromUtf8(nameUtf8, '\x01');
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (ansi::equalNoCase(ansi::fromUtf8(name, '\x02'), wanted)) return it->path();
    }
    return exact;
}

bool pathExists(const fs::path& p) { return statOf(p.string(), false).has_value(); }

// Windows refuses to delete or overwrite a file with the read-only attribute; a folder
// is never deleted as a file.
bool deleteFile(const std::string& native)
{
    auto st = statOf(native, false);
    if (!st || S_ISDIR(st->st_mode)) return false;
    if (S_ISREG(st->st_mode) && isReadOnly(native)) return false;
    return ::unlink(native.c_str()) == 0;
}

// Copies a file as Windows does (contents, attributes and last-write time), through a
// temporary file in the target's folder renamed into place, so a failed copy never leaves
// half a file where the old one stood.
bool copyFile(const std::string& from, const fs::path& to)
{
    UniqueFd in(openRegular(from, O_RDONLY));
    if (!in) return false;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return false;
    platform::ReplaceOptions options;
    options.sync = false; // copies come in bulk
    platform::AtomicFile out;
    if (!out.open(to, options)) return false;
    std::vector<char> buffer(65536);
    for (;;) {
        ssize_t r = readUpTo(in.get(), buffer.data(), buffer.size());
        if (r < 0) return false;
        if (r == 0) break;
        if (!out.write(buffer.data(), static_cast<std::size_t>(r))) return false;
    }
    // The copy takes the source's permissions and last-write time, not the old target's.
    out.setMode(st.st_mode);
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    return ::futimens(out.fd(), times) == 0 && out.commit();
}

// The Windows path with the extension of its last component replaced; none when that
// component has no dot (a dot in a folder name is not the file's extension).
std::optional<std::string> withExtension(std::string_view path, std::string_view extension)
{
    std::size_t nameStart = lastComponentStart(path);
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < nameStart) return std::nullopt;
    std::string out(path.substr(0, dot + 1));
    out += extension;
    return out;
}

// The renamed or copied file's place: its folder and the new last component.
struct NewName {
    std::string oldNative;
    fs::path exact;    // folder / new name as given
    fs::path existing; // the entry already holding that name (any case), or `exact`
};

std::optional<NewName> newNameFor(const char* path, const char* extension)
{
    if (!path || !*path || endsWithSeparator(path)) return std::nullopt;
    std::string_view ext = view(extension);
    if (ext.find_first_of("\\/") != std::string_view::npos) return std::nullopt;
    std::optional<std::string> renamed = withExtension(path, ext);
    if (!renamed) return std::nullopt;
    NewName n;
    n.oldNative = mapped(path);
    if (n.oldNative.empty() || !pathExists(n.oldNative)) return std::nullopt;
    std::string nameUtf8 = ansi::toUtf8(std::string_view(*renamed).substr(lastComponentStart(*renamed)));
    fs::path folder = fs::path(n.oldNative).parent_path();
    n.exact = folder / nameUtf8;
    n.existing = findInFolder(folder, nameUtf8);
    return n;
}

// ---- Times --------------------------------------------------------------------------------

// Local calendar time to a point in time, with the checks of the Windows conversion.
std::optional<struct timespec> fromLocalTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                                             std::int32_t minute, std::int32_t second)
{
    if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (day > platform::daysInMonth(year, month)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return timespec{t, 0};
}

std::int32_t setLastWriteTime(const char* path, std::optional<struct timespec> when)
{
    return guard(False, [&]() -> std::int32_t {
        UniqueFd fd(openForWriting(path));
        if (!fd) return False;
        // A date Windows cannot convert is refused rather than stamped as something else.
        if (!when) return False;
        struct timespec times[2] = {{0, UTIME_OMIT}, *when};
        ::futimens(fd.get(), times);
        return True;
    });
}

// ---- Version resource -----------------------------------------------------------------------

std::optional<platform::PeVersionInfo> versionInfo(const char* path)
{
    if (!FileExists(path)) return std::nullopt;
    std::optional<platform::PeInfo> pe = platform::readPeFile(mappedFile(path));
    if (!pe || !pe->version) return std::nullopt;
    return pe->version;
}

// A version string as the ANSI query gives it.
std::string toAnsi(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        unsigned char byte = '?';
        if (!ansi::fromUnicode(c, byte)) byte = '?';
        out += static_cast<char>(byte);
    }
    return out;
}

// ---- Associations -------------------------------------------------------------------------

std::int32_t readAssociation(const char* extension, char* output, const char* subkey)
{
    if (!extension || !*extension || !output) return False;
    return guard(False, [&]() -> std::int32_t {
        std::string key = extension[0] == '.' ? std::string(extension) : "." + std::string(extension);
        char className[RegistryBuffer + 1] = {};
        if (!GetRegKeyStr(ClassesRoot, key.c_str(), "", className)) return False;
        std::string cls(className, boundedLength(className, RegistryBuffer));
        if (cls.empty()) return False;
        char value[RegistryBuffer + 1] = {};
        if (!GetRegKeyStr(ClassesRoot, (cls + subkey).c_str(), "", value)) return False;
        copyOut(output, std::string_view(value, boundedLength(value, RegistryBuffer)), RegistryBuffer);
        return True;
    });
}

// ---- Search -------------------------------------------------------------------------------

// Searches in overlapping blocks: the offset of the first occurrence, or the number of them.
std::int32_t searchFile(const char* path, const char* pattern, std::int32_t exactCase, bool count)
{
    if (!path || !pattern) return -1;
    std::size_t patternLength = boundedLength(pattern, MaxPattern + 1);
    if (patternLength == 0 || patternLength > MaxPattern) return -1;
    return guard(-3, [&]() -> std::int32_t {
        std::string wanted(pattern, patternLength);
        if (!exactCase) wanted = ansi::upper(wanted);
        UniqueFd fd(openRegular(mappedFile(path), O_RDONLY));
        if (!fd) return -2;
        std::vector<char> block(SearchBlock + 1);
        std::int64_t blockStart = 0;
        std::int64_t position = 0;
        std::int32_t found = 0;
        while (true) {
            std::fill(block.begin(), block.end(), '\0');
            if (::lseek(fd.get(), position, SEEK_SET) < 0) return -3;
            ssize_t got = readUpTo(fd.get(), block.data(), SearchBlock);
            if (got < 0) return -3;
            if (got == 0) break;
            std::size_t n = static_cast<std::size_t>(got);
            if (n >= patternLength) {
                for (std::size_t i = 0; i < n; ++i) {
                    if (block[i] == '\0') block[i] = '\xFF';
                    if (!exactCase) block[i] = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(block[i])));
                }
                for (std::size_t i = 0; i + patternLength <= n; ++i) {
                    if (std::memcmp(block.data() + i, wanted.data(), patternLength) != 0) continue;
                    if (!count) return static_cast<std::int32_t>(blockStart + static_cast<std::int64_t>(i));
                    ++found;
                }
            }
            if (n < SearchBlock) break;
            // The next block repeats the last pattern length - 1 bytes, so an occurrence across
            // the boundary is found there, once.
            position += static_cast<std::int64_t>(SearchBlock - (patternLength - 1));
            blockStart += static_cast<std::int64_t>(SearchBlock + 1 - patternLength);
        }
        return count ? found : 0;
    });
}

// ---- Wildcards ------------------------------------------------------------------------------

struct Matches {
    fs::path folder;
    std::vector<std::string> names; // native (UTF-8) names of the matching files
};

// Files (not folders) of the wildcard's folder whose names match, in name order.
Matches listMatches(const char* wildcard)
{
    Matches m;
    std::string_view w = view(wildcard);
    if (w.empty()) return m;
    std::size_t cut = lastComponentStart(w);
    std::string_view pattern = w.substr(cut);
    if (pattern.empty()) return m;
    std::string folderText(cut == 0 ? std::string_view(".") : w.substr(0, cut > 1 ? cut - 1 : cut));
    if (folderText.size() == 2 && folderText[1] == ':') folderText += '\\';
    m.folder = folderText == "." ? fs::path(".") : fs::path(nativePath(folderText.c_str()));
    if (m.folder.empty()) return m;
    std::error_code ec;
    std::vector<std::pair<std::string, std::string>> found; // (ANSI name, native name)
    for (fs::directory_iterator it(m.folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        if (!it->is_regular_file(sec)) continue;
        std::string name = it->path().filename().string();
        std::string ansiName = ansi::fromUtf8(name);
        if (wildcardMatch(pattern, ansiName)) found.emplace_back(ansiName, name);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        int c = ansi::compareNoCase(a.first, b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (auto& f : found)
        m.names.push_back(std::move(f.second));
    return m;
}

enum class Transfer { Copy, Move };

std::int32_t transferFiles(const char* wildcard, const char* targetFolder, Transfer kind)
{
    return guard(False, [&]() -> std::int32_t {
        Matches m = listMatches(wildcard);
        if (m.names.empty()) return False;
        std::string target = mapped(targetFolder);
        if (target.empty()) return False;
        for (const std::string& name : m.names) {
            std::string from = (m.folder / name).string();
            fs::path to = findInFolder(target, name);
            if (kind == Transfer::Copy) {
                // Never onto itself (the target folder is the source folder), nor over a folder
                // or a read-only file.
                auto st = statOf(to.string(), false);
                if (st && (sameFile(from, to.string()) || S_ISDIR(st->st_mode) ||
                           (S_ISREG(st->st_mode) && isReadOnly(to.string()))))
                    return False;
                if (!copyFile(from, to)) return False;
            } else {
                if (pathExists(to)) return False;
                if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) continue;
                if (errno == EINVAL && !pathExists(to) && ::rename(from.c_str(), to.c_str()) == 0) continue;
                if (errno != EXDEV) return False;
                // Across file systems a move is a copy and a delete.
                if (!copyFile(from, to)) return False;
                if (::unlink(from.c_str()) != 0) return False;
            }
        }
        return True;
    });
}

fs::path recentDocumentsFile() { return platform::prefixDir() / "recent-documents.txt"; }

} // namespace

namespace korb {

bool isReadOnly(const std::string& nativePath)
{
    auto st = statOf(nativePath);
    return st && (st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool setReadOnly(const std::string& nativePath, bool readOnly)
{
    auto st = statOf(nativePath);
    if (!st) return false;
    mode_t mode = st->st_mode & 07777;
    mode_t wanted = readOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                             : ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? mode : mode | S_IWUSR);
    return wanted == mode || ::chmod(nativePath.c_str(), wanted) == 0;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) { return ansi::wildcardMatch(pattern, name); }

std::vector<std::string> recentDocuments()
{
    std::vector<std::string> out;
    std::ifstream in(recentDocumentsFile(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

} // namespace korb

// ---- Existence, attributes, times ---------------------------------------------------------

ORVANE_EXPORT(std::int32_t, FileExists, (const char* path))
{
    // A folder and a path ending in a backslash do not open as files.
    if (!path || !*path || endsWithSeparator(path)) return False;
    return guard(False, [&] {
        UniqueFd fd(openRegular(mappedFile(path), O_RDONLY));
        return yesNo(static_cast<bool>(fd));
    });
}

ORVANE_EXPORT(std::int32_t, ForceDeleteFile, (const char* path))
{
    return guard(False, [&] {
        std::string native = mappedFile(path);
        auto st = statOf(native, false);
        if (!st || S_ISDIR(st->st_mode)) return False;
        if (S_ISREG(st->st_mode)) setReadOnly(native, false);
        return yesNo(deleteFile(native));
    });
}

ORVANE_EXPORT(std::int32_t, RemoveWriteProtAttribute, (const char* path))
{
    return guard(False, [&] {
        std::string native = mapped(path);
        if (!statOf(native)) return False;
        setReadOnly(native, false);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, SetWriteProtAttribute, (const char* path))
{
    return guard(False, [&] {
        std::string native = mapped(path);
        if (!statOf(native)) return False;
        setReadOnly(native, true);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, SetFileDateTime,
              (const char* path, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
               std::int32_t minute, std::int32_t second))
{
    return setLastWriteTime(path, fromLocalTime(year, month, day, hour, minute, second));
}

ORVANE_EXPORT(std::int32_t, SetFileDateTime_Creation,
              (const char* path, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
               std::int32_t minute, std::int32_t second))
{
    return guard(False, [&]() -> std::int32_t {
        UniqueFd fd(openForWriting(path));
        if (!fd) return False;
        auto when = fromLocalTime(year, month, day, hour, minute, second);
        if (!when) return False;
        // Best effort: a file system without user attributes keeps no creation time.
        std::string text = std::to_string(static_cast<long long>(when->tv_sec));
        ::fsetxattr(fd.get(), CreationTimeAttribute, text.data(), text.size(), 0);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, SetFileDateTime_Now, (const char* path))
{
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(platform::now().time_since_epoch()).count();
    struct timespec when {};
    when.tv_sec = static_cast<std::time_t>(ms / 1000);
    when.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    if (when.tv_nsec < 0) {
        when.tv_nsec += 1000000000;
        --when.tv_sec;
    }
    return setLastWriteTime(path, when);
}

ORVANE_EXPORT(std::uint32_t, FileSpace, (std::uint32_t size, std::uint32_t clusterSize))
{
    if (clusterSize == 0) return 0;
    return clusterSize * (size / clusterSize + 1);
}

// ---- Renaming, copying, deleting ------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, ChangeFileExt, (const char* path, const char* extension))
{
    // Only the last component's extension changes, nothing is deleted unless the file to
    // rename exists, and a file never replaces itself.
    return guard(False, [&]() -> std::int32_t {
        std::optional<NewName> n = newNameFor(path, extension);
        if (!n) return False;
        std::string existing = n->existing.string();
        std::string exact = n->exact.string();
        if (pathExists(existing)) {
            if (sameFile(existing, n->oldNative)) {
                if (existing != n->oldNative) {
                    // Two names of one file: drop the old name, keep the file under the new one.
                    if (::unlink(n->oldNative.c_str()) != 0) return False;
                    return yesNo(existing == exact || ::rename(existing.c_str(), exact.c_str()) == 0);
                }
                // The new name differs at most in case.
                return yesNo(existing == exact || ::rename(existing.c_str(), exact.c_str()) == 0);
            }
            auto st = statOf(existing, false);
            if (!st || S_ISDIR(st->st_mode)) return False;
            if (S_ISREG(st->st_mode) && isReadOnly(existing)) return False;
            if (existing != exact && ::unlink(existing.c_str()) != 0) return False;
        }
        return yesNo(::rename(n->oldNative.c_str(), exact.c_str()) == 0);
    });
}

ORVANE_EXPORT(std::int32_t, MakeFileBackup, (const char* path, const char* extension))
{
    return guard(False, [&]() -> std::int32_t {
        std::optional<NewName> n = newNameFor(path, extension);
        if (!n || !isRegularFile(n->oldNative)) return False;
        std::string target = n->existing.string();
        if (auto st = statOf(target, false)) {
            // A copy onto the file itself would destroy it.
            if (sameFile(target, n->oldNative) || S_ISDIR(st->st_mode)) return False;
            if (S_ISREG(st->st_mode) && isReadOnly(target)) return False;
        }
        return yesNo(copyFile(n->oldNative, n->existing));
    });
}

ORVANE_EXPORT(std::int32_t, AppendFile, (const char* target, const char* source))
{
    if (!target || !source || !*target || !*source) return False;
    return guard(False, [&]() -> std::int32_t {
        if (ansi::equalNoCase(target, source)) return False;
        UniqueFd in(openRegular(mappedFile(source), O_RDONLY));
        if (!in) return False;
        UniqueFd out(openForWriting(target));
        if (!out) return False;
        // Two texts can name one file; appending a file to itself would never end.
        struct stat a {
        }, b{};
        if (::fstat(in.get(), &a) != 0 || ::fstat(out.get(), &b) != 0) return False;
        if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return False;
        if (::lseek(out.get(), 0, SEEK_END) < 0) return False;
        std::vector<char> buffer(65536);
        while (true) {
            ssize_t r = readUpTo(in.get(), buffer.data(), buffer.size());
            if (r < 0) return False;
            if (r == 0) break;
            if (!writeAll(out.get(), buffer.data(), static_cast<std::size_t>(r))) return False;
        }
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, MultiFileCopy, (const char* wildcard, const char* targetFolder))
{
    return transferFiles(wildcard, targetFolder, Transfer::Copy);
}

ORVANE_EXPORT(std::int32_t, MultiFileMove, (const char* wildcard, const char* targetFolder))
{
    return transferFiles(wildcard, targetFolder, Transfer::Move);
}

ORVANE_EXPORT(std::int32_t, MultiFileDelete, (const char* wildcard))
{
    return guard(False, [&]() -> std::int32_t {
        Matches m = listMatches(wildcard);
        if (m.names.empty()) return False;
        for (const std::string& name : m.names)
            if (!deleteFile((m.folder / name).string())) return False;
        return True;
    });
}

// ---- Version resource -----------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, GetFileVersionNumber, (const char* path, std::int32_t* high, std::int32_t* low))
{
    if (high) *high = 0;
    if (low) *low = 0;
    return guard(False, [&]() -> std::int32_t {
        auto info = versionInfo(path);
        if (!info || !info->fixed) return False;
        if (high) *high = static_cast<std::int32_t>(info->fixed->fileVersionMS);
        if (low) *low = static_cast<std::int32_t>(info->fixed->fileVersionLS);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, GetFileVersionData,
              (const char* path, char* companyName, char* productName, char* productVersion, char* fileDescription,
               char* fileVersion, char* internalName, char* legalCopyright, char* comments))
{
    return guard(False, [&]() -> std::int32_t {
        auto info = versionInfo(path);
        if (!info || info->translations.empty()) return False;
        std::uint32_t first = info->translations.front();
        auto language = static_cast<std::uint16_t>(first & 0xFFFF);
        auto codePage = static_cast<std::uint16_t>(first >> 16);
        struct {
            char* output;
            const char16_t* name;
        } fields[] = {{companyName, u"CompanyName"},       {productName, u"ProductName"},
                      {productVersion, u"ProductVersion"}, {fileDescription, u"FileDescription"},
                      {fileVersion, u"FileVersion"},       {internalName, u"InternalName"},
                      {legalCopyright, u"LegalCopyright"}, {comments, u"Comments"}};
        for (auto& f : fields) {
            if (!f.output) continue;
            f.output[0] = '\0';
            const platform::PeVersionString* s = info->findString(language, codePage, f.name);
            if (!s) continue;
            std::string text = toAnsi(s->value);
            // The stated length usually counts the terminating zero.
            std::size_t stated = s->reportedLength > s->value.size() ? s->reportedLength - 1u : s->reportedLength;
            if (stated > VersionTextLimit || text.size() > VersionTextLimit) text = "-";
            copyOut(f.output, text, VersionTextBuffer);
        }
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, FileContainsVersionData, (const char* path))
{
    return guard(False, [&] {
        auto info = versionInfo(path);
        return yesNo(info && !info->translations.empty());
    });
}

ORVANE_EXPORT(std::int32_t, FileSupportsRegSvr32Registration, (const char* path))
{
    return guard(False, [&] {
        auto info = versionInfo(path);
        if (!info || info->translations.empty()) return False;
        std::uint32_t first = info->translations.front();
        return yesNo(info->findString(static_cast<std::uint16_t>(first & 0xFFFF),
                                      static_cast<std::uint16_t>(first >> 16), u"OLESelfRegister") != nullptr);
    });
}

// ---- Associations ---------------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, GetAssociatedApp, (const char* extension, char* output))
{
    return readAssociation(extension, output, "\\shell\\open\\command");
}

ORVANE_EXPORT(std::int32_t, GetFilenameExtDescription, (const char* extension, char* output))
{
    return readAssociation(extension, output, "");
}

// ---- Reading and searching ------------------------------------------------------------------

ORVANE_EXPORT(std::int32_t, ReadFileDataBytes,
              (const char* path, std::int32_t position, std::int32_t count, char* output))
{
    if (!output || count < 1 || count > MaxReadBytes || position < 1) return False;
    return guard(False, [&]() -> std::int32_t {
        UniqueFd fd(openRegular(mappedFile(path), O_RDONLY));
        if (!fd) return False;
        if (::lseek(fd.get(), static_cast<off_t>(position) - 1, SEEK_SET) < 0) return False;
        ssize_t got = readUpTo(fd.get(), output, static_cast<std::size_t>(count));
        std::size_t n = got < 0 ? 0 : static_cast<std::size_t>(got);
        // The zero after the bytes goes only where the caller's count leaves room for it.
        if (n < static_cast<std::size_t>(count)) output[n] = '\0';
        return yesNo(got >= 0);
    });
}

ORVANE_EXPORT(std::int32_t, FindTextInFile, (const char* path, const char* pattern, std::int32_t exactCase))
{
    return searchFile(path, pattern, exactCase, false);
}

ORVANE_EXPORT(std::int32_t, CountTextInFile, (const char* path, const char* pattern, std::int32_t exactCase))
{
    return searchFile(path, pattern, exactCase, true);
}

// ---- Recent documents -----------------------------------------------------------------------

ORVANE_EXPORT(void, AddFileToRecentDocsInWindows, (const char* path))
{
    if (!path || !*path) return;
    guard([&] {
        if (!platform::systemProfile().hasFunction("SHAddToRecentDocs")) return;
        std::string native = mapped(path);
        if (native.empty() || !pathExists(native)) return;
        std::error_code ec;
        fs::path absolute = fs::absolute(native, ec);
        if (ec) return;
        std::string entry = platform::toWindowsPath(absolute.lexically_normal());
        std::vector<std::string> list{entry};
        for (std::string& old : recentDocuments())
            if (!ansi::equalNoCase(old, entry) && list.size() < RecentDocumentsLimit) list.push_back(std::move(old));
        std::string text;
        for (const std::string& e : list)
            text += e + "\r\n";

        fs::path file = recentDocumentsFile();
        platform::ensurePrefixDir();
        platform::ReplaceOptions options;
        options.newMode = 0600; // the user's own list
        platform::AtomicFile out;
        if (out.open(file, options) && out.write(text.data(), text.size())) out.commit();
    });
}
