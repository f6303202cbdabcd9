// Folders, special folders and drives. Windows' own folders live in the prefix's drive_c;
// the user's folders (documents, pictures, desktop, templates, application data) are the
// user's XDG folders, given in Windows form (Z:\home\u\Documents). Walks over folders
// never step through a symbolic link: a link is removed as an entry, its target is left.
#include "Folders.h"
#include "Korb2000.h"

#include "RegistryFamily.h"
#include "WindowsVersion.h"

#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "platform/SystemProfile.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace korb;
namespace fs = std::filesystem;
namespace platform = orvane::platform;
namespace ansi = orvane::ansi;

namespace {

// Folders handed out by the shell fit MAX_PATH with their zero. Values read from the
// registry get the same bound, since callers pass buffers of that size; a longer value
// would be a cut (wrong) path, so it counts as not found.
constexpr std::size_t FolderBuffer = 260;
constexpr std::size_t SystemFolderRoom = 200;
constexpr std::size_t VariableRoom = 256;
constexpr std::size_t TempPathRoom = 255;
constexpr std::size_t VolumeTextBuffer = 128;
constexpr std::size_t RegistryReadBuffer = 851;
constexpr std::size_t DelTreeFilterLimit = 512;

constexpr std::int32_t CurrentUser = 2;
constexpr std::int32_t LocalMachine = 3;
const char* const ShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const CurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path homeDir()
{
    std::string home = env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the default below home.
fs::path xdgBase(const char* variable, const char* belowHome)
{
    std::string v = env(variable);
    if (!v.empty() && v.front() == '/') return v;
    return homeDir() / belowHome;
}

// Windows form of a native path; none when the name has characters the ANSI code page
// lacks (the Windows path would not lead back to the folder).
std::optional<std::string> windowsForm(const fs::path& native)
{
    const std::string utf8 = native.string();
    if (ansi::toUtf8(ansi::fromUtf8(utf8)) != utf8) return std::nullopt;
    return platform::toWindowsPath(native);
}

// A folder of the Windows installation in drive_c, in Windows form ("C:\Windows").
std::string driveCFolder(const char* relative) { return platform::toWindowsPath(platform::driveCRoot() / relative); }

bool nt6OrLater() { return IsWindowsVersion6OrNewer() != 0; }
bool windows95Family() { return IsWindows95() != 0; }

// Writes a folder into a caller's buffer of FolderBuffer bytes; a folder that does not fit
// leaves the buffer empty.
bool putFolder(char* output, std::string_view folder)
{
    if (folder.size() >= FolderBuffer) {
        output[0] = '\0';
        return false;
    }
    copyOut(output, folder, FolderBuffer);
    return true;
}

std::optional<std::string> registryText(std::int32_t root, const char* key, const char* name)
{
    std::array<char, RegistryReadBuffer> buf{};
    if (GetRegKeyStr(root, key, name, buf.data()) == 0) return std::nullopt;
    return std::string(buf.data(), boundedLength(buf.data(), buf.size()));
}

// --- the user's folders (what the shell answers) ---

enum class UserFolder { Documents, Pictures, Desktop, AppData, LocalAppData, Templates, Fonts };

fs::path userFolderNative(UserFolder which)
{
    switch (which) {
    case UserFolder::Documents:
        return xdgUserDir("DOCUMENTS", "Documents");
    case UserFolder::Pictures:
        return xdgUserDir("PICTURES", "Pictures");
    case UserFolder::Desktop:
        return xdgUserDir("DESKTOP", "Desktop");
    case UserFolder::Templates:
        return xdgUserDir("TEMPLATES", "Templates");
    case UserFolder::AppData:
        return xdgBase("XDG_DATA_HOME", ".local/share");
    // Local application data persists (programs keep settings and databases there), so it
    // is the XDG state folder, not the cache, which may be emptied at any time.
    case UserFolder::LocalAppData:
        return xdgBase("XDG_STATE_HOME", ".local/state");
    case UserFolder::Fonts:
        return platform::driveCRoot() / "Windows" / "Fonts";
    }
    return {};
}

// The shell's answer: none when the folder has no Windows form that fits MAX_PATH.
std::optional<std::string> shellFolder(UserFolder which)
{
    auto w = windowsForm(userFolderNative(which));
    if (!w || w->size() >= FolderBuffer) return std::nullopt;
    return w;
}

// A value of the user's "Shell Folders" key. Where the registry holds none, the value a
// Windows installation keeps there: the same folder the shell knows.
std::optional<std::string> userShellFolderValue(const char* valueName, UserFolder which)
{
    if (auto v = registryText(CurrentUser, ShellFoldersKey, valueName)) return v;
    return windowsForm(userFolderNative(which));
}

// Registry value first; from Windows Vista on, the shell's folder replaces it.
std::int32_t specialFolder(char* output, const char* valueName, UserFolder which)
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        if (auto v = userShellFolderValue(valueName, which)) putFolder(output, *v);
        if (!nt6OrLater()) return 0;
        auto shell = shellFolder(which);
        if (!shell || shell->size() < 2) return 0;
        putFolder(output, *shell);
        return static_cast<std::int32_t>(shell->size() + 1);
    });
}

// --- environment variables as a Windows program sees them ---

// The process environment wins (a variable set to nothing expands to nothing); otherwise
// the value Windows of the reported version defines. None when it expands to nothing or
// to more than the room the callers give it.
std::optional<std::string> windowsVariable(const char* name)
{
    std::optional<std::string> value;
    if (const char* v = std::getenv(name)) {
        value = ansi::fromUtf8(v);
    } else if (std::string_view(name) == "ALLUSERSPROFILE") {
        if (nt6OrLater())
            value = driveCFolder("ProgramData");
        else if (!windows95Family())
            value = "C:\\Documents and Settings\\All Users";
    } else if (std::string_view(name) == "PUBLIC") {
        if (nt6OrLater()) value = driveCFolder("Users/Public");
    } else if (std::string_view(name) == "HOMEDRIVE" || std::string_view(name) == "HOMEPATH") {
        auto home = windowsForm(homeDir());
        if (!windows95Family() && home && home->size() >= 2) {
            if (std::string_view(name) == "HOMEDRIVE")
                value = home->substr(0, 2);
            else
                value = home->size() > 2 ? home->substr(2) : std::string("\\");
        }
    }
    if (!value || value->empty() || value->size() >= VariableRoom) return std::nullopt;
    return value;
}

std::string homePath()
{
    auto path = windowsVariable("HOMEPATH");
    if (!path) return std::string();
    if (path->find(':') != std::string::npos) return *path;
    auto drive = windowsVariable("HOMEDRIVE");
    if (!drive) return std::string();
    return *drive + *path;
}

bool isFolder(const std::string& windowsPath) { return DirExists(windowsPath.c_str()) != 0; }

// --- walks ---

std::vector<fs::directory_entry> listFolder(const fs::path& folder, bool& ok)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    ok = !ec;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    return entries;
}

// A real folder, not a link to one.
bool isRealFolder(const fs::directory_entry& e)
{
    std::error_code ec;
    return e.symlink_status(ec).type() == fs::file_type::directory;
}

void delTree(const fs::path& folder, const std::string& filter, std::int32_t mode)
{
    bool ok = false;
    for (const fs::directory_entry& e : listFolder(folder, ok)) {
        const std::string name = ansi::lower(ansi::fromUtf8(e.path().filename().string()));
        const bool named = filter.empty() || name.find(filter) != std::string::npos;
        if (isRealFolder(e)) {
            delTree(e.path(), named ? std::string() : filter, mode);
            if ((mode & 2) && named) ::rmdir(e.path().c_str());
        } else if ((mode & 1) && named) {
            ::unlink(e.path().c_str()); // a link goes; what it points to stays
        }
    }
}

// A folder in use as the current folder is left for the root of the Windows drive first.
void leaveFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) return;
    fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) return;
    auto [fi, ci] = std::mismatch(f.begin(), f.end(), cwd.begin(), cwd.end());
    if (fi == f.end()) fs::current_path(platform::driveCRoot(), ec);
}

// --- drives ---

// The drive of a root given as "X:\" or "X:" (or a native drive root such as "/"); the
// current folder's drive for an empty root. Drive C: is given with its created root.
std::optional<platform::DriveInfo> driveOfRoot(const char* root)
{
    std::string_view r = view(root);
    char letter = 0;
    std::error_code ec;
    if (r.empty()) {
        std::string w = platform::toWindowsPath(fs::current_path(ec));
        if (!ec && !w.empty()) letter = w[0];
    } else if (platform::isNativePath(r)) {
        std::string w = platform::toWindowsPath(ansi::toUtf8(r));
        if (w.size() == 3) letter = w[0];
    } else if (r.size() >= 2 && r[1] == ':' && (r.size() == 2 || (r.size() == 3 && (r[2] == '\\' || r[2] == '/')))) {
        letter = r[0];
    }
    if (!letter) return std::nullopt;
    auto d = platform::drive(letter);
    if (d && d->letter == 'C') d->root = platform::driveCRoot();
    return d;
}

// A drive whose root can be read (a configured drive whose folder is missing has no volume).
std::optional<platform::DriveInfo> readableVolume(const char* root)
{
    auto d = driveOfRoot(root);
    std::error_code ec;
    if (!d || !fs::is_directory(d->root, ec)) return std::nullopt;
    return d;
}

std::optional<struct statvfs> volumeStats(const char* root)
{
    std::string native = (root && *root) ? nativePath(root) : std::string(".");
    struct statvfs st {};
    if (native.empty() || ::statvfs(native.c_str(), &st) != 0) return std::nullopt;
    return st;
}

std::uint64_t diskBytes(const char* root, bool total)
{
    return guard(std::uint64_t{0}, [&]() -> std::uint64_t {
        auto st = volumeStats(root);
        if (!st) return 0;
        std::uint64_t clusters = total ? st->f_blocks : st->f_bfree;
        std::uint64_t cluster = st->f_frsize;
        if (!platform::systemProfile().hasFunction("GetDiskFreeSpaceExA")) {
            // The older call counts in 32-bit numbers of clusters and bytes per cluster.
            clusters = std::min<std::uint64_t>(clusters, 0xFFFFFFFFu);
            cluster = std::min<std::uint64_t>(cluster, 0xFFFFFFFFu);
        }
        return clusters * cluster;
    });
}

std::string unescapeMountField(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3') {
            out += static_cast<char>(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// File system type of the mount holding the path, from the mount table.
std::string mountType(const fs::path& path)
{
    std::error_code ec;
    const std::string target = fs::weakly_canonical(path, ec).string();
    std::ifstream in("/proc/self/mountinfo");
    std::string line, best;
    std::size_t bestLen = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t pos = 0;
        while (pos < line.size()) {
            std::size_t sp = line.find(' ', pos);
            if (sp == std::string::npos) sp = line.size();
            fields.push_back(line.substr(pos, sp - pos));
            pos = sp + 1;
        }
        std::size_t dash = 0;
        while (dash < fields.size() && fields[dash] != "-")
            ++dash;
        if (fields.size() < 5 || dash + 1 >= fields.size()) continue;
        const std::string mountPoint = unescapeMountField(fields[4]);
        bool inside = mountPoint == "/" || target == mountPoint ||
                      (target.size() > mountPoint.size() && target.compare(0, mountPoint.size(), mountPoint) == 0 &&
                       target[mountPoint.size()] == '/');
        // A later mount over the same point hides the earlier one.
        if (inside && mountPoint.size() >= bestLen) {
            bestLen = mountPoint.size();
            best = fields[dash + 1];
        }
    }
    return best;
}

std::int32_t cdDoor(bool open)
{
    return guard(False, [&]() -> std::int32_t {
        if (!platform::systemProfile().allowDesktopChanges) return False;
        char root[4] = {};
        GetFirstCdRomDrive(root);
        auto d = driveOfRoot(root);
        if (!root[0] || !d) return False;
        const std::string eject = platform::resolveProgram("eject");
        if (eject.empty()) return False;
        std::vector<std::string> args;
        if (!open) args.push_back("-t");
        args.push_back(d->root.string());
        const int pid = platform::startProcess(eject, args, platform::WindowMode::Hidden);
        if (pid == 0) return False;
        const std::optional<int> status = platform::waitForChild(pid);
        return yesNo(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    });
}

} // namespace

namespace korb {

std::int32_t clusterSizeFor(std::string_view fileSystem, std::int32_t sizeKB, std::int32_t reportedBytesPerCluster)
{
    if (fileSystem != "FAT32") return reportedBytesPerCluster;
    if (sizeKB < 8388608) return 4096;
    if (sizeKB < 16777216) return 8192;
    if (sizeKB < 33554432) return 16384;
    return 32768;
}

std::string windowsFileSystemName(std::string_view linuxType)
{
    static const struct {
        const char* mounted;
        const char* windows;
    } names[] = {{"vfat", "FAT32"}, {"msdos", "FAT"},  {"iso9660", "CDFS"}, {"udf", "UDF"},
                 {"ntfs", "NTFS"},  {"ntfs3", "NTFS"}, {"exfat", "exFAT"}};
    for (const auto& n : names)
        if (linuxType == n.mounted) return n.windows;
    return std::string(linuxType);
}

std::string xdgUserDir(std::string_view name, std::string_view fallback)
{
    const fs::path home = homeDir();
    const std::string key = "XDG_" + std::string(name) + "_DIR";
    std::ifstream in(xdgBase("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    std::string line, found;
    while (std::getline(in, line)) {
        std::size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos || line.compare(p, key.size(), key) != 0) continue;
        p = line.find_first_not_of(" \t", p + key.size());
        if (p == std::string::npos || line[p] != '=') continue;
        std::string raw = line.substr(p + 1);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r'))
            raw.pop_back();
        std::string value;
        if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
            for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
                if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
                value += raw[i];
            }
        } else {
            value = raw;
        }
        // Only "$HOME/..." and absolute paths are valid; the last valid line wins, as when
        // the file is read by a shell.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            found = home.string() + value.substr(5);
        else if (!value.empty() && value.front() == '/')
            found = value;
    }
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    if (!found.empty()) return found;
    return (home / fallback).string();
}

} // namespace korb

// --- folders ---

ORVANE_EXPORT(std::int32_t, DirExists, (const char* path))
{
    return guard(False, [&]() -> std::int32_t {
        if (!path || !*path) return False;
        std::string native = nativePath(path);
        struct stat st {};
        if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return False;
        // Could it be made the current folder? That needs search permission.
        return yesNo(::access(native.c_str(), X_OK) == 0);
    });
}

ORVANE_EXPORT(std::int32_t, DirCreate, (const char* path))
{
    return guard(False, [&]() -> std::int32_t {
        if (!path) return False;
        const std::size_t len = boundedLength(path, 256);
        if (len < 4 || len > 255) return False;
        const std::string p(path, len);
        auto make = [](const std::string& level) {
            std::string native = platform::toNativePath(level);
            if (!native.empty()) ::mkdir(native.c_str(), 0777);
        };
        // Every level from the fourth character on, existing ones and failures passed over.
        for (std::size_t i = 3; i < len; ++i)
            if (p[i] == '\\' || p[i] == '/') make(p.substr(0, i));
        make(p);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, ForceRemoveDir, (const char* path))
{
    // 0 when the folder was removed, -1 whenever it stays.
    return guard(True, [&]() -> std::int32_t {
        if (!path || !*path) return True;
        const std::string native = nativePath(path);
        struct stat st {};
        // A link is not the folder itself: what it points to is never emptied.
        if (native.empty() || ::lstat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return True;
        leaveFolder(native);
        if (::rmdir(native.c_str()) == 0) return False;
        bool ok = false;
        std::vector<fs::directory_entry> entries = listFolder(native, ok);
        if (!ok) return True;
        for (const fs::directory_entry& e : entries) {
            if (isRealFolder(e)) return True;
            if (::unlink(e.path().c_str()) != 0) return True;
        }
        return ::rmdir(native.c_str()) == 0 ? False : True;
    });
}

ORVANE_EXPORT(std::int32_t, DelTree, (const char* folder, const char* filter, std::int32_t mode))
{
    return guard(False, [&]() -> std::int32_t {
        if (!folder || !filter || mode < 1 || mode > 3) return False;
        // A cut filter would match more names than asked for.
        if (boundedLength(filter, DelTreeFilterLimit) >= DelTreeFilterLimit) return False;
        if (!DirExists(folder)) return False;
        delTree(nativePath(folder), ansi::lower(filter), mode);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, ExploreFolder, (const char* path))
{
    return guard(False, [&]() -> std::int32_t {
        if (!DirExists(path)) return False;
        return yesNo(platform::shellOpen(path, "", platform::WindowMode::Shown) != 0);
    });
}

// --- Windows and special folders ---

namespace {
std::int32_t systemFolder(char* output, const char* relative)
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        const std::string folder = driveCFolder(relative);
        if (folder.size() >= SystemFolderRoom) return static_cast<std::int32_t>(folder.size() + 1);
        copyOut(output, folder, SystemFolderRoom);
        return static_cast<std::int32_t>(folder.size());
    });
}

std::int32_t machineFolder(char* output, std::int32_t root, const char* key, const char* valueName,
                           const std::string& standIn)
{
    return guard(False, [&]() -> std::int32_t {
        if (!output) return False;
        output[0] = '\0';
        return yesNo(putFolder(output, registryText(root, key, valueName).value_or(standIn)));
    });
}

// A 32-bit program on 64-bit Windows is given the (x86) folders.
const char* programFilesFolder() { return platform::systemProfile().is64Bit ? "Program Files (x86)" : "Program Files"; }
} // namespace

ORVANE_EXPORT(std::int32_t, GetWindowsDir, (char* output)) { return systemFolder(output, "Windows"); }

ORVANE_EXPORT(std::int32_t, GetSystemDir, (char* output)) { return systemFolder(output, "Windows/System32"); }

ORVANE_EXPORT(std::int32_t, GetProgramFilesDir, (char* output))
{
    return machineFolder(output, LocalMachine, CurrentVersionKey, "ProgramFilesDir",
                         guard(std::string(), [] { return driveCFolder(programFilesFolder()); }));
}

ORVANE_EXPORT(std::int32_t, GetCommonFilesDir, (char* output))
{
    return machineFolder(output, LocalMachine, CurrentVersionKey, "CommonFilesDir", guard(std::string(), [] {
                             return driveCFolder((std::string(programFilesFolder()) + "/Common Files").c_str());
                         }));
}

ORVANE_EXPORT(std::int32_t, GetFontDir, (char* output))
{
    return machineFolder(output, CurrentUser, ShellFoldersKey, "Fonts",
                         guard(std::string(), [] { return driveCFolder("Windows/Fonts"); }));
}

ORVANE_EXPORT(std::int32_t, GetMyDocumentsDir, (char* output))
{
    return specialFolder(output, "Personal", UserFolder::Documents);
}

ORVANE_EXPORT(std::int32_t, GetMyPicturesDir, (char* output))
{
    return specialFolder(output, "My Pictures", UserFolder::Pictures);
}

ORVANE_EXPORT(std::int32_t, GetDesktopDir, (char* output))
{
    return specialFolder(output, "Desktop", UserFolder::Desktop);
}

ORVANE_EXPORT(std::int32_t, GetSysAppDataDirectory, (char* output))
{
    return specialFolder(output, "AppData", UserFolder::AppData);
}

ORVANE_EXPORT(std::int32_t, GetSysLocalAppDataDirectory, (char* output))
{
    return specialFolder(output, "Local AppData", UserFolder::LocalAppData);
}

ORVANE_EXPORT(std::int32_t, GetSysTemplatesDirectory, (char* output))
{
    return specialFolder(output, "Templates", UserFolder::Templates);
}

ORVANE_EXPORT(std::int32_t, GetSysAppDataAllUsersDirectory, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        if (windows95Family()) return True;
        auto folder = windowsVariable("ALLUSERSPROFILE");
        if (!folder) return 0;
        if (!nt6OrLater()) *folder += "\\Application Data";
        if (!putFolder(output, *folder)) return 0;
        return static_cast<std::int32_t>(folder->size() + 1);
    });
}

ORVANE_EXPORT(std::int32_t, GetSharedDocumentsDir, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        std::string folder = registryText(LocalMachine, ShellFoldersKey, "Common Documents")
                                 .value_or(driveCFolder("Users/Public/Documents"));
        if (nt6OrLater()) {
            auto pub = windowsVariable("PUBLIC");
            if (pub && pub->size() > 1) folder = *pub + "\\Documents";
        }
        putFolder(output, folder);
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, GetPublicDir, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        if (nt6OrLater()) {
            if (auto pub = windowsVariable("PUBLIC")) {
                putFolder(output, *pub);
                return 0;
            }
        }
        GetSharedDocumentsDir(output);
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, GetTemporaryDir, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        std::string folder = platform::toWindowsPath(platform::tempDir());
        while (!folder.empty() && folder.back() == '\\')
            folder.pop_back();
        // The system gives the folder with its backslash and zero in the room it is given.
        if (folder.size() + 2 <= TempPathRoom) copyOut(output, folder, TempPathRoom);
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, GetHomePath, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        if (windows95Family()) return True;
        putFolder(output, homePath());
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, GetDropboxFolder, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        if (windows95Family()) return True;
        const std::string home = homePath();
        if (!home.empty() && isFolder(home + "\\Dropbox")) {
            putFolder(output, home + "\\Dropbox");
            return 0;
        }
        std::array<char, RegistryReadBuffer> documents{};
        GetMyDocumentsDir(documents.data());
        const std::string inDocuments = std::string(documents.data()) + "\\Dropbox";
        if (documents[0] && isFolder(inDocuments)) putFolder(output, inDocuments);
        return 0;
    });
}

ORVANE_EXPORT(std::int32_t, GetOneDriveFolder, (char* output))
{
    return guard(0, [&]() -> std::int32_t {
        if (!output) return 0;
        output[0] = '\0';
        if (windows95Family()) return True;
        const std::string home = homePath();
        if (!home.empty() && isFolder(home + "\\OneDrive")) putFolder(output, home + "\\OneDrive");
        return 0;
    });
}

// --- drives and volumes ---

ORVANE_EXPORT(std::uint64_t, DiskSize, (const char* root)) { return diskBytes(root, true); }
ORVANE_EXPORT(std::uint64_t, DiskSizeKB, (const char* root)) { return diskBytes(root, true) >> 10; }
ORVANE_EXPORT(std::uint64_t, DiskSizeMB, (const char* root)) { return diskBytes(root, true) >> 20; }
ORVANE_EXPORT(std::uint64_t, DiskFree, (const char* root)) { return diskBytes(root, false); }
ORVANE_EXPORT(std::uint64_t, DiskFreeKB, (const char* root)) { return diskBytes(root, false) >> 10; }
ORVANE_EXPORT(std::uint64_t, DiskFreeMB, (const char* root)) { return diskBytes(root, false) >> 20; }

ORVANE_EXPORT(std::int32_t, ClusterSize, (const char* root))
{
    return guard(0, [&]() -> std::int32_t {
        std::array<char, VolumeTextBuffer> fileSystem{};
        if (!GetFileSystem(root, fileSystem.data())) return 0;
        auto st = volumeStats(root);
        const std::int32_t reported =
            st ? static_cast<std::int32_t>(std::min<unsigned long>(st->f_frsize, 0x7FFFFFFF)) : 0;
        const auto sizeKB = static_cast<std::int32_t>(static_cast<std::uint32_t>(DiskSizeKB(root)));
        return clusterSizeFor(fileSystem.data(), sizeKB, reported);
    });
}

ORVANE_EXPORT(std::int32_t, DriveType, (const char* root))
{
    return guard(0, [&]() -> std::int32_t {
        auto d = driveOfRoot(root);
        return d ? static_cast<std::int32_t>(d->type) : static_cast<std::int32_t>(platform::DriveType::NoRootDir);
    });
}

ORVANE_EXPORT(std::int32_t, IsFloppyDrive, (const char* root))
{
    return yesNo(DriveType(root) == static_cast<std::int32_t>(platform::DriveType::Removable));
}

ORVANE_EXPORT(std::int32_t, IsHarddiskDrive, (const char* root))
{
    return yesNo(DriveType(root) == static_cast<std::int32_t>(platform::DriveType::Fixed));
}

ORVANE_EXPORT(std::int32_t, IsNetworkDrive, (const char* root))
{
    return yesNo(DriveType(root) == static_cast<std::int32_t>(platform::DriveType::Remote));
}

ORVANE_EXPORT(std::int32_t, IsCdRomDrive, (const char* root))
{
    return yesNo(DriveType(root) == static_cast<std::int32_t>(platform::DriveType::CdRom));
}

ORVANE_EXPORT(void, GetFirstCdRomDrive, (char* output))
{
    if (!output) return;
    output[0] = '\0';
    guard([&] {
        for (const platform::DriveInfo& d : platform::drives()) {
            if (d.letter >= 'C' && d.letter <= 'Z' && d.type == platform::DriveType::CdRom) {
                const char root[4] = {d.letter, ':', '\\', '\0'};
                copyOut(output, root, 4);
                return;
            }
        }
    });
}

ORVANE_EXPORT(std::int32_t, GetFileSystem, (const char* root, char* output))
{
    return guard(False, [&]() -> std::int32_t {
        if (!output) return False;
        output[0] = '\0';
        auto d = readableVolume(root);
        if (!d) return False;
        const std::string type = mountType(d->root);
        if (type.empty()) return False;
        copyOut(output, windowsFileSystemName(type), VolumeTextBuffer);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, GetVolumeName, (const char* root, char* output))
{
    return guard(False, [&]() -> std::int32_t {
        if (!output) return False;
        output[0] = '\0';
        auto d = readableVolume(root);
        if (!d) return False;
        copyOut(output, d->volumeName, VolumeTextBuffer);
        return True;
    });
}

ORVANE_EXPORT(std::int32_t, SetVolumeName, (const char*, const char*))
{
    // Labels are the machine's configuration (platform.ini); relabelling a real volume is
    // not for a library to do here, so the call reports failure.
    return 0;
}

ORVANE_EXPORT(std::int32_t, VolumeSerialNumber, (const char* root))
{
    return guard(0, [&]() -> std::int32_t {
        auto d = readableVolume(root);
        if (!d) return 0;
        std::uint32_t serial = d->serial;
        if (serial == 0) {
            // Without a configured serial, the file system's own id stands in.
            struct statvfs st {};
            if (::statvfs(d->root.c_str(), &st) == 0) serial = static_cast<std::uint32_t>(st.f_fsid);
        }
        return static_cast<std::int32_t>(serial);
    });
}

// The CD door only moves when platform.ini allows changes to the machine:
//   [System]
//   AllowDesktopChanges = 1
ORVANE_EXPORT(std::int32_t, CDOpenDoor, ()) { return cdDoor(true); }
ORVANE_EXPORT(std::int32_t, CDCloseDoor, ()) { return cdDoor(false); }
