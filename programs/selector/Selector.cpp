/*
 * Gathers the Windows key, country code and language number, moves to the medium's root, and lets
 * Type in SELECTOR.SEL decide which of the three is looked up. The country and language lookups
 * fall back to the Default key, the OS lookup does not. Both kinds end in start(), which launches
 * the command line or names the reason it could not. Such a failure does not change the exit code:
 * run() returns 1 just for a Type it does not know.
 */
#include "Selector.h"

#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/Locale.h"
#include "platform/Prefix.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/WinPath.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;
using orvane::platform::IniFile;
using orvane::platform::SystemProfile;

namespace Selector {

namespace {

// Windows reads these values into fixed buffers: the type and the country code with room for
// 127 characters, a command line for 199.
constexpr std::size_t MaxKeyText = 127;
constexpr std::size_t MaxCommandLine = 199;

bool IsNT6OrLater(const SystemProfile& s) { return s.platformId == 2 && s.major >= 6; }
// The kernel's own version call is bound at run time: a Windows without it has no true version.
bool IsWin10(const SystemProfile& s)
{
    // The plain major number is not enough, as it can stay at 6 while trueMajor is 10. Without
    // RtlGetVersion such a system falls through to the later tests in GetOsKey().
    return IsNT6OrLater(s) && s.hasTrueVersion && s.hasFunction("RtlGetVersion") && s.trueMajor == 10;
}
bool IsWin8Workstation(const SystemProfile& s)
{
    return s.platformId == 2 && s.major == 6 && s.minor >= 2 && s.productType == 1;
}
bool IsVistaOr7Workstation(const SystemProfile& s) { return s.platformId == 2 && s.major == 6 && s.productType == 1; }
bool IsNT5(const SystemProfile& s) { return s.platformId == 2 && s.major == 5; }
bool IsWindowsNT(const SystemProfile& s) { return s.platformId == 2; }
bool IsWin98OrMe(const SystemProfile& s) { return s.platformId == 1 && s.major == 4 && s.minor >= 10; }

void complain(const std::string& ansiText)
{
    std::fprintf(stderr, "Selector: %s\n", orvane::ansi::toUtf8(ansiText).c_str());
}

// Messages are put together in ANSI, like the configured values, and complain() turns the whole
// line into UTF-8.
std::string shown(const fs::path& file) { return orvane::ansi::fromUtf8(file.string()); }

bool start(const std::string& commandLine, const std::string& what, const fs::path& configFile)
{
    if (commandLine.empty()) {
        complain("no command line for " + what + " in " + shown(configFile));
        return false;
    }
    if (orvane::platform::startCommandLine(commandLine, orvane::platform::WindowMode::Shown) == 0) {
        complain("cannot start " + commandLine);
        return false;
    }
    return true;
}

std::string readValue(const IniFile& ini, std::string_view section, std::string_view key)
{
    // A longer line is cut without a message: of 250 characters the last 51 are lost.
    return ini.value(section, key, "").substr(0, MaxCommandLine);
}

bool runWithDefault(std::string_view section, const std::string& key, const fs::path& configFile)
{
    IniFile ini = IniFile::load(configFile);
    std::string value = readValue(ini, section, key);
    // An empty value counts like a missing key, so "46=" also leads to Default.
    if (value.empty()) value = readValue(ini, section, "Default");
    return start(value, "[" + std::string(section) + "] \"" + key + "\" or \"Default\"", configFile);
}

} // namespace

std::string GetOsKey(const SystemProfile& system)
{
    // The tests overlap, so the narrow ones come first: 6.2 on a workstation also passes the Vista
    // or 7 test, and platform 2 alone passes the NT test. A 6.x server whose true major is not 10
    // fails the workstation tests and gets "WinNT".
    if (IsWin10(system)) return "Win10";
    if (IsWin8Workstation(system)) return "Win8";
    if (IsVistaOr7Workstation(system)) return "WinVista";
    if (IsNT5(system)) return "Win2000";
    if (IsWindowsNT(system)) return "WinNT";
    if (IsWin98OrMe(system)) return "Win98";
    return std::string();
}

std::string GetCountryCode()
{
    using namespace orvane::platform::registry;
    Value value;
    if (getValue(Root::CurrentUser, "Control Panel\\International", "iCountry", value) == ErrorSuccess &&
        (value.type == RegSz || value.type == RegExpandSz)) {
        // The data may carry its closing zero, which would spoil the comparison with a key.
        // Without a zero, find() gives npos and the whole text is kept.
        std::string text = value.data.substr(0, value.data.find('\0'));
        if (!text.empty()) return text.substr(0, MaxKeyText);
    }
    return orvane::platform::systemLocale().countryId;
}

std::string GetLanguageNumber()
{
    // The id is hexadecimal text and its low ten bits are the primary language: 041D for Swedish
    // gives 0x1D, so "29".
    unsigned long id = std::strtoul(orvane::platform::systemLocale().languageId.c_str(), nullptr, 16);
    return std::to_string(id & 0x3FF);
}

fs::path GetProgramFolder() { return orvane::platform::editorDir(); }

fs::path GetPathBesideProgram(std::string_view name)
{
    return orvane::platform::fileInFolder(GetProgramFolder(), name);
}

fs::path GetDriveRoot(const fs::path& folder)
{
    std::string windows = orvane::platform::toWindowsPath(folder);
    if (windows.size() >= 2 && windows[1] == ':' && orvane::ansi::upper(windows.substr(0, 1)) != "Z") {
        std::string root = orvane::platform::toNativePath(windows.substr(0, 2) + "\\");
        if (!root.empty()) return root;
    }
    // Z: is the whole Linux tree: the medium is the file system the program lies on.
    struct stat here {};
    // An empty path tells run() to leave the current folder alone.
    if (::stat(folder.c_str(), &here) != 0) return fs::path();
    fs::path mount = folder;
    // Climbs while the parent lies on the same device, so the last folder kept is the mount point.
    // The condition stops at "/", whose parent is itself.
    while (mount.has_relative_path()) {
        struct stat up {};
        if (::stat(mount.parent_path().c_str(), &up) != 0 || up.st_dev != here.st_dev) break;
        mount = mount.parent_path();
    }
    return mount;
}

bool RunForOs(const std::string& key, const fs::path& configFile)
{
    IniFile ini = IniFile::load(configFile);
    // An empty key means no known Windows; it is not looked up, and start() reports it as having
    // no command line.
    std::string value = key.empty() ? std::string() : readValue(ini, "OS", key);
    return start(value, "[OS] \"" + key + "\"", configFile);
}

bool RunForCountry(const std::string& code, const fs::path& configFile)
{
    return runWithDefault("Country", code, configFile);
}

bool RunForLanguage(const std::string& number, const fs::path& configFile)
{
    return runWithDefault("Language", number, configFile);
}

int run()
{
    const std::string osKey = GetOsKey(orvane::platform::systemProfile());
    const std::string country = GetCountryCode();
    const std::string language = GetLanguageNumber();
    const fs::path folder = GetProgramFolder();
    const fs::path configFile = GetPathBesideProgram("SELECTOR.SEL");

    // A relative command line is found from the medium's root; when the root cannot be
    // entered, the current folder stays as it was.
    fs::path root = GetDriveRoot(folder);
    std::error_code ec;
    if (!root.empty()) fs::current_path(root, ec);

    // Type is compared exactly, so "os" ends in the last branch.
    const std::string type = IniFile::load(configFile).value("Selector", "Type", "").substr(0, MaxKeyText);
    if (type == "OS") {
        RunForOs(osKey, configFile);
    } else if (type == "Country") {
        RunForCountry(country, configFile);
    } else if (type == "Language") {
        RunForLanguage(language, configFile);
    } else {
        complain("[Selector] Type \"" + type + "\" in " + shown(configFile) + " is none of OS, Country, Language");
        return 1;
    }
    return 0;
}

} // namespace Selector
