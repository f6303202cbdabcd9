/*
 * Works out the folders the platform uses: the data prefix with its temp folder and ini file, and
 * the folders that belong to the running program. The prefix and user name come from the
 * environment first, then the account entry, then a fixed default. ensurePrefixDir and tempDir
 * create what is missing, while prefixDir and platformIniPath only build paths.
 */
#include "Prefix.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orvane::platform {

namespace {
// An unset variable and an empty one read the same, so both fall through to the next choice.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The account's entry, looked up once: each lookup reads the whole user database.
struct Account {
    std::string name;
    std::string home;
};

const Account& account()
{
    static const Account a = [] {
        Account found;
        // The entry lives in storage the C library reuses, so its strings are copied; with no
        // entry both stay empty.
        if (const passwd* pw = getpwuid(getuid())) {
            found.name = pw->pw_name;
            found.home = pw->pw_dir;
        }
        return found;
    }();
    return a;
}

std::string homeDir()
{
    std::string home = env("HOME");
    if (!home.empty()) return home;
    if (!account().home.empty()) return account().home;
    return "/tmp";
}
} // namespace

fs::path prefixDir()
{
    std::string p = env("ORVANE_PREFIX");
    if (!p.empty()) return fs::path(p);
    std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty()) return fs::path(xdg) / "orvane";
    return fs::path(homeDir()) / ".local" / "share" / "orvane";
}

fs::path ensurePrefixDir()
{
    fs::path p = prefixDir();
    std::error_code ec;
    // The mode is set only on a folder made here; an existing one keeps its permissions.
    if (!fs::exists(p, ec)) {
        fs::create_directories(p, ec);
        ::chmod(p.c_str(), 0700);
    }
    return p;
}

fs::path tempDir()
{
    fs::path t = ensurePrefixDir() / "temp";
    std::error_code ec;
    if (!fs::is_directory(t, ec)) {
        fs::create_directories(t, ec);
        ::chmod(t.c_str(), 0700);
    }
    return t;
}

fs::path platformIniPath() { return prefixDir() / "platform.ini"; }

std::string userName()
{
    std::string u = env("USER");
    if (!u.empty()) return u;
    if (!account().name.empty()) return account().name;
    return "user";
}

fs::path editorDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

namespace {
// True for /usr/bin when /usr/share/orvane exists; a build folder fails one of the two tests.
bool isInstalledLayout(const fs::path& programDir)
{
    std::error_code ec;
    return programDir.filename() == "bin" && fs::is_directory(programDir.parent_path() / "share" / "orvane", ec);
}
} // namespace

fs::path editorFolderIn(const fs::path& programDir, std::string_view name)
{
    if (!isInstalledLayout(programDir)) return programDir / name;
    const fs::path prefix = programDir.parent_path();
    // From /usr/bin, Release is /usr/lib/orvane/Release, and other names go under
    // /usr/share/orvane.
    if (name == "Release") return prefix / "lib" / "orvane" / name;
    return prefix / "share" / "orvane" / name;
}

fs::path editorFolder(std::string_view name) { return editorFolderIn(editorDir(), name); }

fs::path libraryDirIn(const fs::path& programDir)
{
    const fs::path lib = programDir.parent_path() / "lib";
    return isInstalledLayout(programDir) ? lib / "orvane" : lib;
}

} // namespace orvane::platform
