/*
 * Translates paths between Windows text and native Linux form, and does arithmetic on Windows path
 * text alone. toNativePath picks a base folder from the drive table, splits the remainder into
 * components and walks them, matching names without regard to case; toWindowsPath goes back by
 * finding the longest drive root that holds the path. absoluteWindowsPath and relativeWindowsPath
 * work on text and look up no file. A PathCacheUse object puts a cache in force for the current
 * thread, and the drive table, the drive C folder and folders already resolved are then answered
 * from it. Without one, each call works them out afresh.
 */
#include "WinPath.h"

#include "Ansi.h"
#include "FileIo.h"
#include "IniFile.h"
#include "PathCache.h"
#include "PlatformIni.h"
#include "Prefix.h"
#include "ShortNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace orvane::platform {

// What a PathCache remembers. Every access to the fields takes the mutex, since threads may share
// one cache. Nothing here is dropped or refreshed while the State lives, so a cache suits a
// stretch of work during which drives and folders stay put.
struct PathCache::State {
    // Not recursive: drives() holds it while it fills the table, so code called from there must
    // not enter drives() or driveCRoot() again.
    std::mutex mutex;
    std::vector<DriveInfo> drives; // taken when first needed
    bool haveDrives = false;
    std::string driveC; // empty until first needed
    // "<folder's native path>\0<name as given>" -> the native path of the folder it names.
    std::unordered_map<std::string, std::string> folders;
};

namespace {

constexpr std::uint32_t DriveCSerial = 0x4F52564E;

// The cache in force on this thread, not owned; null means that nothing is cached. Other threads
// keep their own pointer, which may lead to the same cache.
thread_local PathCache* t_cache = nullptr;

// The zero byte cannot occur in a native path, so it keeps the two halves apart: without it, "/ab"
// with "c" and "/a" with "bc" would share a key.
std::string folderKey(const std::string& folder, const std::string& name)
{
    std::string key;
    key.reserve(folder.size() + 1 + name.size());
    key += folder;
    key += '\0';
    key += name;
    return key;
}

std::optional<std::string> knownFolder(PathCache::State& cache, const std::string& folder, const std::string& name)
{
    std::lock_guard lock(cache.mutex);
    const auto it = cache.folders.find(folderKey(folder, name));
    if (it == cache.folders.end()) return std::nullopt;
    // The copy is made while the lock is still held, so the caller's string does not depend on the
    // map afterwards.
    return it->second;
}

void rememberFolder(PathCache::State& cache, const std::string& folder, const std::string& name,
                    const std::string& resolved)
{
    std::lock_guard lock(cache.mutex);
    // emplace keeps an existing entry, so when two threads resolve the same name the first result
    // stays.
    cache.folders.emplace(folderKey(folder, name), resolved);
}

std::string trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// Any word not listed here, an empty one included, counts as a fixed disk.
DriveType parseType(const std::string& t)
{
    std::string l = ansi::lower(t);
    if (l == "removable") return DriveType::Removable;
    if (l == "cdrom" || l == "cd-rom" || l == "cd") return DriveType::CdRom;
    if (l == "network" || l == "remote") return DriveType::Remote;
    if (l == "ramdisk") return DriveType::RamDisk;
    return DriveType::Fixed;
}

// Reads the extra drives from the [Drives] section. A key may be "D" or "D:" in either case; other
// keys are passed over, and so are C and Z, which uncachedDrives() supplies itself.
std::vector<DriveInfo> configuredDrives()
{
    std::vector<DriveInfo> out;
    // Holding the shared pointer keeps the settings alive for as long as the reference below is
    // used.
    const std::shared_ptr<const IniFile> held = platformIni();
    const IniFile& ini = *held;
    for (const std::string& key : ini.keys("Drives")) {
        if (key.size() != 1 && !(key.size() == 2 && key[1] == ':')) continue;
        char letter = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(key[0])));
        if (letter < 'A' || letter > 'Z' || letter == 'C' || letter == 'Z') continue;
        std::string v = ini.value("Drives", key, "");
        std::vector<std::string> fields;
        size_t pos = 0;
        while (true) {
            size_t comma = v.find(',', pos);
            // At the last field comma is npos, and the huge count makes substr take all that is
            // left. An empty value still yields one empty field, so fields[0] below always exists.
            fields.push_back(trimmed(std::string_view(v).substr(pos, comma - pos)));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        DriveInfo d;
        d.letter = letter;
        d.root = fields[0];
        d.type = fields.size() > 1 ? parseType(fields[1]) : DriveType::Fixed;
        d.volumeName = fields.size() > 2 ? fields[2] : std::string();
        // Read as hexadecimal up to the first character that is no hex digit; text without any
        // gives 0.
        d.serial = fields.size() > 3 ? static_cast<std::uint32_t>(std::strtoul(fields[3].c_str(), nullptr, 16)) : 0;
        if (d.root.empty()) continue;
        out.push_back(d);
    }
    return out;
}

bool sameNameNoCase(const std::string& nativeName, const std::string& wanted)
{
    // Unequal UTF-8 lengths do not settle it, because the ANSI forms may still be equally long.
    // Equal byte lengths skip this extra conversion.
    if (nativeName.size() != wanted.size() && ansi::fromUtf8(nativeName).size() != ansi::fromUtf8(wanted).size())
        return false;
    return ansi::equalNoCase(ansi::fromUtf8(nativeName, '\x01'), ansi::fromUtf8(wanted, '\x02'));
}

// Appends one component to a native path as the path library joins them.
void appendComponent(std::string& path, std::string_view part)
{
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
}

// The folder entry whose name matches `part` without regard to case, else the entry whose
// short (8.3) alias it is; "" when none. `folder` is the folder's descriptor, `path` its
// native path.
std::string matchInFolder(int folder, const std::string& path, const std::string& part)
{
    // The walk's descriptor is opened with O_PATH and cannot be read, so "." is opened through it
    // a second time for listing.
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing) {
        if (DIR* dir = ::fdopendir(listing.get())) {
            // fdopendir has taken over the descriptor, and closedir will close it; keeping it in
            // the UniqueFd too would close it twice. When fdopendir fails, the UniqueFd still
            // closes it.
            listing.release();
            std::string found;
            while (const dirent* e = ::readdir(dir)) {
                std::string_view name = e->d_name;
                if (name == "." || name == "..") continue;
                // The first match in listing order wins, so if a folder holds both "Readme" and
                // "README", a request for "readme" gets whichever the system lists first.
                if (sameNameNoCase(std::string(name), part)) {
                    found = name;
                    break;
                }
            }
            ::closedir(dir);
            if (!found.empty()) return found;
        }
    }
    // Only a name with "~" is tried as a short alias, which spares other missing names the cost of
    // working out aliases for the whole folder.
    if (part.find('~') == std::string::npos) return std::string();
    // The listing goes through the descriptor, so its cost does not grow with the path.
    std::optional<std::vector<std::pair<std::string, std::string>>> entries =
        folderShortNames("/proc/self/fd/" + std::to_string(folder));
    if (!entries) entries = folderShortNames(path.empty() ? std::string(".") : path);
    if (!entries) return std::string();
    const std::string wanted = ansi::fromUtf8(part);
    for (const auto& [name, shortName] : *entries)
        if (!shortName.empty() && ansi::equalNoCase(shortName, wanted)) return name;
    return std::string();
}

// Appends the components to base, each matched without regard to case where the exact
// name does not exist. ".." and "." are kept for the system to resolve. The walk holds the
// descriptor of the folder reached so far and looks up one name in it at a time, so the work
// grows with the length of the path, not with its square; after the first name that cannot
// be looked up (missing, not a folder, no access, or a path the system would refuse as too
// long) the rest is kept as given.
std::string resolveComponents(std::string base, const std::vector<std::string>& parts)
{
    // A relative base is the working folder's, which may change: only absolute paths are cached.
    PathCache::State* cache = t_cache && !base.empty() && base.front() == '/' ? &t_cache->state() : nullptr;
    // Shared by both loops: the descriptor walk goes on at the component where the cached walk
    // stopped.
    std::size_t next = 0;
    if (cache) {
        // The folders resolved before, without a call to the system.
        for (; next < parts.size(); ++next) {
            const std::string& part = parts[next];
            if (part.empty()) continue;
            // Left to the descriptor walk: behind a symbolic link the real parent is not the
            // folder that the text suggests.
            if (part == "." || part == "..") break;
            std::optional<std::string> known = knownFolder(*cache, base, part);
            if (!known) break;
            base = std::move(*known);
        }
        while (next < parts.size() && parts[next].empty())
            ++next;
        // Only a name in a known folder is left: one look at it decides, as the walk would.
        if (next + 1 == parts.size() && parts[next] != "." && parts[next] != "..") {
            const std::string& part = parts[next];
            std::string path = base;
            appendComponent(path, part);
            struct stat st;
            // These are the cases in which the walk below would also keep the name as given: path
            // too long, entry present, or an error other than "not there". Only a missing name
            // goes on to the search without regard to case.
            if (path.size() >= PATH_MAX || ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
                return path;
        }
    }
    // O_PATH needs no read permission on the folder itself. If the base cannot be opened, all
    // remaining components are simply appended.
    UniqueFd folder(::open(base.empty() ? "." : base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    bool resolving = folder.ok();
    for (; next < parts.size(); ++next) {
        const std::string& part = parts[next];
        if (part.empty()) continue;
        if (!resolving) {
            appendComponent(base, part);
            continue;
        }
        if (part == "." || part == "..") {
            appendComponent(base, part);
            if (part == "..") {
                // The text keeps ".." while the descriptor moves to the real parent, so both name
                // the same place even after a symbolic link.
                folder.reset(::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
                resolving = folder.ok();
            }
            continue;
        }
        const std::size_t before = base.size();
        appendComponent(base, part);
        // Lookups through the descriptor would still succeed here, but the system would refuse the
        // finished path, so matching stops.
        if (base.size() >= PATH_MAX) {
            resolving = false;
            continue;
        }
        struct stat st;
        std::string name = part;
        if (::fstatat(folder.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) {
                resolving = false;
                continue;
            }
            // Takes the unmatched name off again, so that matchInFolder gets the folder's own
            // path. With base "/home/a" and part "DOCS", before is 7: "/home/a/DOCS" shrinks to
            // "/home/a", then becomes "/home/a/docs" if that entry is found, or "/home/a/DOCS"
            // again if not.
            base.resize(before);
            name = matchInFolder(folder.get(), base, part);
            appendComponent(base, name.empty() ? part : name);
            if (name.empty()) {
                resolving = false;
                continue;
            }
        }
        // Fails when the name is a file. That is the normal end for a last component; with more
        // components after it, they are kept as given.
        folder.reset(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        resolving = folder.ok();
        // Only names that opened as folders are remembered. Files and missing names are looked up
        // each time, so one created later is found.
        if (resolving && cache) rememberFolder(*cache, base.substr(0, before), part, base);
    }
    return base;
}

// Both separators split, and runs of them, leading or trailing ones too, leave no empty parts:
// "\a\\b/" gives "a" and "b". Whether the path was rooted is lost here, so the caller must express
// it in the base. In UTF-8 the bytes of a multi-byte character are never "\" or "/", so characters
// stay whole.
std::vector<std::string> splitComponents(std::string_view utf8)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : utf8) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// A failure is dropped on purpose of the signature: callers get no result and carry on.
void makeDir(const fs::path& p)
{
    std::error_code ec;
    fs::create_directories(p, ec);
}

// The signing tools stand where the Windows 10 SDK puts them. They are markers: a batch file's
// line that names them runs our stand-ins of the same names in the editor folder.
void placeSigningTools(const fs::path& root)
{
    for (const char* programFiles : {"Program Files", "Program Files (x86)"}) {
        const fs::path folder = root / programFiles / "Windows Kits/10/bin/10.0.22621.0/x86";
        makeDir(folder);
        for (const char* name : {"signtool.exe", "pvk2pfx.exe"}) {
            std::ofstream out(folder / name, std::ios::binary);
            out << "Stand-in: " << name << " runs the program of this name in the editor folder.\n";
        }
    }
}

} // namespace

namespace {

// Two folders serve as marks and are tested separately, so a prefix that has one set but lacks the
// other gets just the missing one. While a mark stands, its set is not gone through again, and a
// single folder deleted from it stays deleted.
fs::path uncachedDriveCRoot()
{
    fs::path root = prefixDir() / "drive_c";
    std::error_code ec;
    if (!fs::exists(root / "Program Files/Windows Kits", ec)) {
        ensurePrefixDir();
        placeSigningTools(root);
    }
    if (!fs::exists(root / "Windows" / "System32", ec)) {
        ensurePrefixDir();
        const std::string user = userName();
        for (const char* sub :
             {"Windows/System32", "Windows/SysWOW64", "Windows/Fonts", "Windows/Temp", "Program Files/Common Files",
              "Program Files (x86)/Common Files", "ProgramData", "Users/Public/Documents", "Users/Public/Desktop"})
            makeDir(root / sub);
        fs::path home = root / "Users" / user;
        for (const char* sub :
             {"Documents", "Pictures", "Music", "Videos", "Desktop", "Downloads", "AppData/Roaming", "AppData/Local",
              "AppData/Roaming/Microsoft/Windows/Templates", "AppData/Roaming/Microsoft/Windows/Recent"})
            makeDir(home / sub);
    }
    return root;
}

std::vector<DriveInfo> uncachedDrives()
{
    std::vector<DriveInfo> all;
    DriveInfo c;
    c.letter = 'C';
    // Taken from prefixDir() rather than driveCRoot(), which would lock the cache's mutex that
    // drives() already holds. Listing the drives therefore creates no folders on C:.
    c.root = prefixDir() / "drive_c";
    c.type = DriveType::Fixed;
    c.volumeName = "Windows";
    c.serial = DriveCSerial;
    all.push_back(c);
    for (const DriveInfo& d : configuredDrives())
        all.push_back(d);
    DriveInfo z;
    z.letter = 'Z';
    z.root = "/";
    z.type = DriveType::Fixed;
    all.push_back(z);
    // The configured drives come in the order of their keys, so the promised letter order is made
    // here.
    std::sort(all.begin(), all.end(), [](const DriveInfo& a, const DriveInfo& b) { return a.letter < b.letter; });
    return all;
}

} // namespace

fs::path driveCRoot()
{
    if (t_cache) {
        PathCache::State& cache = t_cache->state();
        {
            std::lock_guard lock(cache.mutex);
            if (!cache.driveC.empty()) return cache.driveC;
        }
        // Runs without the lock, as it may create many folders. Two threads can both get here;
        // creating folders that already exist does no harm, and each then stores its root.
        const fs::path root = uncachedDriveCRoot();
        std::lock_guard lock(cache.mutex);
        cache.driveC = root.string();
        return root;
    }
    return uncachedDriveCRoot();
}

std::vector<DriveInfo> drives()
{
    if (t_cache) {
        PathCache::State& cache = t_cache->state();
        // Held while the table is filled, so threads sharing the cache build it once and the
        // others wait for it.
        std::lock_guard lock(cache.mutex);
        if (!cache.haveDrives) {
            cache.drives = uncachedDrives();
            cache.haveDrives = true;
        }
        return cache.drives;
    }
    return uncachedDrives();
}

std::optional<DriveInfo> drive(char letter)
{
    letter = static_cast<char>(ansi::toUpper(static_cast<unsigned char>(letter)));
    for (const DriveInfo& d : drives())
        if (d.letter == letter) return d;
    return std::nullopt;
}

// Looks at one level only and does not try short aliases. An exact name wins; if the folder cannot
// be opened, the loop has no entries and the plain joined path comes back.
fs::path fileInFolder(const fs::path& folder, std::string_view name)
{
    fs::path exact = folder / std::string(name);
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (ansi::equalNoCase(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

bool isNativePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The order of the tests matters: a native path is taken first, then "\\" is refused before the
// single "\" case could accept it. A path with neither drive nor leading separator keeps an empty
// base, so it is looked up from the working folder and the result stays relative.
std::string toNativePath(std::string_view path)
{
    if (path.empty()) return std::string();
    if (isNativePath(path)) return resolveComponents("/", splitComponents(ansi::toUtf8(path)));
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return std::string(); // no network paths here
    std::string_view rest = path;
    fs::path base;
    if (path.size() >= 2 && path[1] == ':') {
        auto d = drive(path[0]);
        if (!d) return std::string();
        // Drive C goes through driveCRoot() so that its folders exist before the walk looks into
        // them.
        base = d->letter == 'C' ? driveCRoot() : d->root;
        // Since splitting drops separators, "D:x" and "D:\x" give the same result: both start at
        // the drive's root, as no current folder per drive is kept.
        rest = path.substr(2);
    } else if (path.front() == '\\') {
        base = "/"; // the current drive of a native process is Z:
    }
    std::string out = resolveComponents(base.string(), splitComponents(ansi::toUtf8(rest)));
    return out.empty() ? std::string(".") : out;
}

std::string toWindowsPath(const fs::path& native)
{
    std::error_code ec;
    fs::path abs = native.is_absolute() ? native : fs::absolute(native, ec);
    // Works on the text alone: "." and ".." are folded and symbolic links are not followed.
    abs = abs.lexically_normal();
    std::string s = abs.string();
    const DriveInfo* best = nullptr;
    // A local copy that must outlive best, which points into it.
    std::vector<DriveInfo> all = drives();
    size_t bestLen = 0;
    for (const DriveInfo& d : all) {
        // Z: is the fallback when no other root fits; the whole native path then becomes the part
        // after "Z:".
        if (d.letter == 'Z') continue;
        std::string root = d.root.lexically_normal().string();
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        // The character after the root must be "/", so that "/mnt/ab" is not taken to lie inside
        // "/mnt/a".
        if (s == root || (s.size() > root.size() && s.compare(0, root.size(), root) == 0 && s[root.size()] == '/')) {
            // The deepest root wins: with D: at "/mnt/a" and E: at "/mnt/a/b", the file
            // "/mnt/a/b/x" becomes "E:\x".
            if (root.size() > bestLen) {
                best = &d;
                bestLen = root.size();
            }
        }
    }
    std::string rest = best ? s.substr(bestLen) : s;
    while (rest.size() > 1 && rest.back() == '/')
        rest.pop_back();
    std::string out(1, best ? best->letter : 'Z');
    out += ':';
    // The path is the drive's root folder itself, which is written with its backslash, as in
    // "D:\".
    if (rest.empty()) rest = "/";
    for (char& ch : rest)
        if (ch == '/') ch = '\\';
    out += rest;
    return ansi::fromUtf8(out);
}

std::string absoluteWindowsPath(std::string_view base, std::string_view relative)
{
    // A native path has to be converted before the slashes are turned; afterwards "/home" would
    // read as "\home" on the base's drive.
    auto windowsForm = [](std::string_view p) {
        std::string s = isNativePath(p) ? toWindowsPath(std::string(p)) : std::string(p);
        std::replace(s.begin(), s.end(), '/', '\\');
        return s;
    };
    const std::string cur = windowsForm(base);
    const std::string rel = windowsForm(relative);

    std::string full;
    if (rel.size() >= 2 && rel[0] == '\\' && rel[1] == '\\') {
        full = rel;
    } else if (rel.size() >= 2 && rel[1] == ':') {
        const bool sameDrive = cur.size() >= 2 && cur[1] == ':' &&
                               orvane::ansi::toUpper(static_cast<unsigned char>(cur[0])) ==
                                   orvane::ansi::toUpper(static_cast<unsigned char>(rel[0]));
        if (rel.size() >= 3 && rel[2] == '\\')
            full = rel;
        else
            full = (sameDrive ? cur : rel.substr(0, 2)) + "\\" + rel.substr(2);
    } else if (!rel.empty() && rel[0] == '\\') {
        full = cur.substr(0, cur.size() >= 2 && cur[1] == ':' ? 2 : 0) + rel;
    } else {
        full = cur + "\\" + rel;
    }

    // The root is set aside so that ".." cannot remove it. For "\\srv\share\a" the separators
    // found are at 5 and 11, which leaves the root "\\srv\share" and the rest "\a".
    std::string root;
    std::string_view rest(full);
    if (full.size() >= 2 && full[1] == ':') {
        root = full.substr(0, 2);
        rest.remove_prefix(2);
    } else if (full.size() >= 2 && full[0] == '\\' && full[1] == '\\') {
        const std::size_t server = full.find('\\', 2);
        const std::size_t share = server == std::string::npos ? std::string::npos : full.find('\\', server + 1);
        root = full.substr(0, share);
        rest = share == std::string::npos ? std::string_view() : std::string_view(full).substr(share);
    }
    // Judged by the relative path only; a closing backslash on the base does not carry over.
    const bool trailing = !rel.empty() && rel.back() == '\\';
    // The views point into full, which must not change until the result is joined. Base "C:\a\b"
    // with "..\c\" gives the parts "a" and "c", and so "C:\a\c\".
    std::vector<std::string_view> parts;
    for (std::size_t pos = 0; pos <= rest.size();) {
        std::size_t next = rest.find('\\', pos);
        if (next == std::string_view::npos) next = rest.size();
        const std::string_view part = rest.substr(pos, next - pos);
        if (part == "..") {
            // With no part left, ".." is ignored, so the path stays at the root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::string result = root;
    for (std::string_view part : parts) {
        result += '\\';
        result += part;
    }
    if (parts.empty() || trailing) result += '\\';
    return result;
}

// --- Relative paths by the shell's rules, on Windows path text ---------------------------

namespace {

// The Windows limit counts the closing zero character, so the text itself may have at most 259.
constexpr std::size_t MaxPath = 260;

bool isUnc(std::string_view s) { return s.size() >= 2 && s[0] == '\\' && s[1] == '\\'; }

// The folder of a path: the text before the last "\" (a root keeps its "\").
std::string removeFileSpec(std::string s)
{
    std::size_t i = 0, spec = 0;
    if (i < s.size() && s[i] == '\\') spec = ++i;
    if (i < s.size() && s[i] == '\\') spec = ++i;
    while (i < s.size()) {
        if (s[i] == '\\') {
            spec = i;
        } else if (s[i] == ':') {
            spec = ++i;
            // The step at the end of the loop then passes over this backslash, so a drive root
            // keeps it: "C:\b.txt" gives "C:\", while "C:\a\b.txt" gives "C:\a".
            if (i < s.size() && s[i] == '\\') ++spec;
        }
        ++i;
    }
    if (spec < s.size()) s.resize(spec);
    return s;
}

// Length of the common leading path of two paths, whole components only; 0 when they have
// no common root. A common drive "C:" counts with its backslash.
std::size_t commonPrefix(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    if (isUnc(a)) {
        if (!isUnc(b)) return 0;
        i = 2;
    } else if (isUnc(b)) {
        return 0;
    }
    std::size_t len = 0;
    for (;; ++i) {
        const bool endA = i >= a.size() || a[i] == '\\';
        const bool endB = i >= b.size() || b[i] == '\\';
        // Recorded only where a component ends in both paths, so "C:\ab" and "C:\ac" share no more
        // than the drive although their next letters agree.
        if (endA && endB) len = i;
        if (i >= a.size() || i >= b.size()) break;
        if (ansi::toLower(static_cast<unsigned char>(a[i])) != ansi::toLower(static_cast<unsigned char>(b[i]))) break;
    }
    // Counts the backslash of a bare common drive. The result can exceed the length of a path that
    // is just "C:", which is why the caller limits it to each path's size.
    if (len == 2) ++len;
    return len;
}

// Index just after the next backslash, a doubled one taken as one, or the length of the text when
// none follows.
std::size_t nextComponent(std::string_view s, std::size_t i)
{
    std::size_t slash = s.find('\\', i);
    if (slash == std::string_view::npos) return s.size();
    if (slash + 1 < s.size() && s[slash + 1] == '\\') ++slash;
    return slash + 1;
}

} // namespace

std::optional<std::string> relativeWindowsPath(std::string_view fromFolder, std::string_view toFile)
{
    const std::string from(fromFolder.substr(0, MaxPath - 1));
    const std::string to(toFile.substr(0, MaxPath - 1));
    // The file's own name is removed first, so it can never count as a common folder. From
    // "C:\a\b" to "C:\a\c\x.txt" the common length is 4, one step up gives "..", and adding
    // "\c\x.txt" gives "..\c\x.txt".
    const std::size_t len = commonPrefix(from, removeFileSpec(to));
    if (len == 0) return std::nullopt;

    // Up from the "from" folder to the common root ...
    std::string path;
    std::size_t f = std::min(len, from.size());
    if (f == from.size()) path = ".";
    if (f < from.size() && from[f] == '\\') ++f;
    while (f < from.size()) {
        f = nextComponent(from, f);
        path += f < from.size() ? "..\\" : "..";
    }
    // ... and down to the file.
    std::size_t t = std::min(len, to.size());
    if (t < to.size()) {
        // When the common part is a drive root, len is already past the backslash; going back one
        // brings it into the result. For "C:\x.txt" seen from "C:\a", t goes from 3 to 2 and the
        // result is "..\x.txt".
        if (to[t] != '\\') --t;
        if (path.size() + (to.size() - t) >= MaxPath) return std::nullopt;
        path += to.substr(t);
    }
    return path;
}

PathCache::PathCache() : m_state(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State, which only this source
// file has.
PathCache::~PathCache() = default;

// Uses may nest: each one remembers the cache it replaces and puts it back at its end. They must
// end in reverse order on the thread that made them, and the cache must outlive its use.
PathCacheUse::PathCacheUse(PathCache& cache) : m_previous(t_cache) { t_cache = &cache; }
PathCacheUse::~PathCacheUse() { t_cache = m_previous; }

bool pathCacheInUse() { return t_cache != nullptr; }

} // namespace orvane::platform
