/*
 * Describes the Windows that programs are told they run on. systemProfile takes a row of a
 * built-in table by name and lays the settings of the ini's System section over it. The
 * profileRegistry functions answer a few registry values from that same profile, so version calls
 * and registry reads can agree. The profile is put together anew on each call and returned by
 * value, so callers share no mutable copy.
 */
#include "SystemProfile.h"

#include "Ansi.h"
#include "IniFile.h"
#include "PlatformIni.h"
#include "Prefix.h"

#include <cstdlib>

namespace orvane::platform {

namespace {

// The first version triple is the reported one, the second the true one. They are plain ints in a
// row, so the compiler will not notice a swap. The owner, organization and processor fields are
// not set here and keep their defaults.
SystemProfile make(std::string name, int platformId, int major, int minor, int build, int productType, bool hasTrue,
                   int tMajor, int tMinor, int tBuild, std::string currentVersion, std::string product, bool is64,
                   std::vector<std::string> missing = {})
{
    SystemProfile p;
    p.name = std::move(name);
    p.platformId = platformId;
    p.major = major;
    p.minor = minor;
    p.build = build;
    p.productType = productType;
    p.hasTrueVersion = hasTrue;
    p.trueMajor = tMajor;
    p.trueMinor = tMinor;
    p.trueBuild = tBuild;
    p.currentVersion = std::move(currentVersion);
    p.productName = std::move(product);
    p.is64Bit = is64;
    p.missingFunctions = std::move(missing);
    return p;
}

const std::vector<SystemProfile>& profiles()
{
    // These lists name functions that hasFunction denies; a row without a list denies none by
    // itself.
    const std::vector<std::string> win9x = {"RtlGetVersion", "IsWow64Process", "GetBinaryTypeA", "RegDeleteKeyExA"};
    const std::vector<std::string> preVista = {"RegDeleteKeyExA"};
    // Built once, on first use. The first row is also the fallback for an unknown profile name, so
    // its place matters. From Windows 8.1 on the reported version stays 6.2.9200 while the true
    // one moves on, as Windows itself answers programs that do not declare support for the newer
    // release. The registry's CurrentVersion likewise stops at "6.3", and the Windows 11 row keeps
    // the product name "Windows 10 Pro", as that system's registry does.
    static const std::vector<SystemProfile> all = {
        make("Windows10", 2, 6, 2, 9200, 1, true, 10, 0, 19045, "6.3", "Windows 10 Pro", true),
        make("Windows11", 2, 6, 2, 9200, 1, true, 10, 0, 22631, "6.3", "Windows 10 Pro", true),
        make("Windows81", 2, 6, 2, 9200, 1, true, 6, 3, 9600, "6.3", "Windows 8.1 Pro", true),
        make("Windows8", 2, 6, 2, 9200, 1, true, 6, 2, 9200, "6.2", "Windows 8 Pro", true),
        make("Windows7", 2, 6, 1, 7601, 1, true, 6, 1, 7601, "6.1", "Windows 7 Professional", true),
        make("WindowsVista", 2, 6, 0, 6002, 1, true, 6, 0, 6002, "6.0", "Windows Vista (TM) Business", false),
        make("WindowsXP", 2, 5, 1, 2600, 1, true, 5, 1, 2600, "5.1", "Microsoft Windows XP", false, preVista),
        make("Windows2000", 2, 5, 0, 2195, 1, true, 5, 0, 2195, "5.0", "Microsoft Windows 2000", false,
             {"RegDeleteKeyExA", "IsWow64Process"}),
        make("WindowsServer2003", 2, 5, 2, 3790, 3, true, 5, 2, 3790, "5.2", "Microsoft Windows Server 2003", false,
             preVista),
        make("WindowsServer2008", 2, 6, 0, 6003, 3, true, 6, 0, 6003, "6.0", "Windows Server (R) 2008 Standard", true),
        make("WindowsServer2012", 2, 6, 2, 9200, 3, true, 6, 2, 9200, "6.2", "Windows Server 2012 Standard", true),
        make("WindowsServer2016", 2, 6, 2, 9200, 3, true, 10, 0, 14393, "6.3", "Windows Server 2016 Standard", true),
        make("WindowsServer2019", 2, 6, 2, 9200, 3, true, 10, 0, 17763, "6.3", "Windows Server 2019 Standard", true),
        make("WindowsServer2022", 2, 6, 2, 9200, 3, true, 10, 0, 20348, "6.3", "Windows Server 2022 Standard", true),
        make("WindowsME", 1, 4, 90, 3000, 0, false, 4, 90, 3000, "4.90", "Microsoft Windows ME", false, win9x),
        make("Windows98", 1, 4, 10, 2222, 0, false, 4, 10, 2222, "4.10", "Microsoft Windows 98", false, win9x),
        make("Windows95", 1, 4, 0, 950, 0, false, 4, 0, 950, "4.0", "Microsoft Windows 95", false, win9x),
    };
    return all;
}

// Whatever is not one of these three counts as false, so a setting of "on" turns the option off.
bool truthy(const std::string& v) { return v == "1" || ansi::equalNoCase(v, "yes") || ansi::equalNoCase(v, "true"); }

int toInt(const std::string& v, int fallback)
{
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // The whole text must be a number: "9200" is taken, "9200x" gives the fallback. The test for
    // empty text is needed because strtol stops at once on its terminating zero, which would
    // otherwise pass as a valid 0.
    return (end && *end == '\0' && !v.empty()) ? static_cast<int>(n) : fallback;
}

std::vector<std::string> splitList(const std::string& v)
{
    std::vector<std::string> out;
    std::string cur;
    // The added comma closes the last item, so no extra step is needed after the loop.
    for (char c : v + ",") {
        if (c == ',') {
            size_t a = cur.find_first_not_of(" \t"), b = cur.find_last_not_of(" \t");
            // Blank items are dropped: " A, ,B" gives "A" and "B".
            if (a != std::string::npos) out.push_back(cur.substr(a, b - a + 1));
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

std::string normalPath(std::string_view path)
{
    // Brings the spellings of a key to one form, so that callers can compare with ==.
    // "\SOFTWARE\Wow6432Node\Microsoft\Windows NT\CurrentVersion\" ends as
    // "software\microsoft\windows nt\currentversion".
    std::string s = ansi::lower(path);
    while (!s.empty() && s.back() == '\\')
        s.pop_back();
    while (!s.empty() && s.front() == '\\')
        s.erase(0, 1);
    // Both views show these machine values.
    const std::string wow = "software\\wow6432node\\";
    if (s.rfind(wow, 0) == 0) s = "software\\" + s.substr(wow.size());
    return s;
}

// Key constants must be in lower case and without outer backslashes, the form normalPath returns;
// any other spelling would never match.
const char* const CurrentVersionKey = "software\\microsoft\\windows nt\\currentversion";
const char* const ProcessorKey = "hardware\\description\\system\\centralprocessor\\0";
// Keys every Windows has, though they may hold no values.
const char* const StandardKeys[] = {"software\\microsoft\\windows\\currentversion\\run",
                                    "software\\microsoft\\windows\\currentversion\\runonce"};

} // namespace

bool SystemProfile::hasFunction(std::string_view function) const
{
    // Only absences are listed, so a function nobody has heard of counts as present.
    for (const std::string& f : missingFunctions)
        if (ansi::equalNoCase(f, function)) return false;
    return true;
}

std::optional<SystemProfile> profileByName(std::string_view name)
{
    // The caller gets a copy and may change its fields without touching the table.
    for (const SystemProfile& p : profiles())
        if (ansi::equalNoCase(p.name, name)) return p;
    return std::nullopt;
}

std::vector<std::string> profileNames()
{
    std::vector<std::string> names;
    // In table order, each in a spelling that the Profile setting accepts.
    for (const SystemProfile& p : profiles())
        names.push_back(p.name);
    return names;
}

SystemProfile systemProfile()
{
    // Held: another thread's read of a changed file replaces the cached copy.
    const std::shared_ptr<const IniFile> held = platformIni();
    const IniFile& ini = *held;
    // A missing Profile setting means Windows10, and an unknown name falls back to the first row.
    // The major and minor numbers and the product name come from this choice alone; no setting
    // below changes them.
    SystemProfile p = profileByName(ini.value("System", "Profile", "Windows10")).value_or(profiles().front());
    // A default only, so it has to come before the RegisteredOwner setting is read.
    p.registeredOwner = userName();
    if (auto v = ini.value("System", "Is64Bit")) p.is64Bit = truthy(*v);
    // Number settings pass the present value as the fallback, so unreadable text leaves the
    // profile's own number. Build changes the reported build, TrueBuild the one shown in the
    // registry.
    if (auto v = ini.value("System", "Build")) p.build = toInt(*v, p.build);
    if (auto v = ini.value("System", "TrueBuild")) p.trueBuild = toInt(*v, p.trueBuild);
    if (auto v = ini.value("System", "ProductType")) p.productType = toInt(*v, p.productType);
    if (auto v = ini.value("System", "CurrentVersion")) p.currentVersion = *v;
    if (auto v = ini.value("System", "RegisteredOwner")) p.registeredOwner = *v;
    if (auto v = ini.value("System", "RegisteredOrganization")) p.registeredOrganization = *v;
    if (auto v = ini.value("System", "ProcessorIdentifier")) p.processorIdentifier = *v;
    if (auto v = ini.value("System", "ProcessorVendor")) p.processorVendor = *v;
    if (auto v = ini.value("System", "ProcessorMHz")) p.processorMHz = toInt(*v, p.processorMHz);
    if (auto v = ini.value("System", "ProcessorType")) p.processorType = toInt(*v, p.processorType);
    // The names are added to the row's own list and cannot remove from it: WindowsXP with the
    // setting "Foo" lacks both RegDeleteKeyExA and Foo.
    if (auto v = ini.value("System", "MissingFunctions")) {
        for (const std::string& f : splitList(*v))
            p.missingFunctions.push_back(f);
    }
    if (auto v = ini.value("System", "AllowShutdown")) p.allowShutdown = truthy(*v);
    if (auto v = ini.value("System", "AllowDesktopChanges")) p.allowDesktopChanges = truthy(*v);
    return p;
}

bool isProfileRegistryKey(std::string_view keyPath)
{
    // The path comes without its root, so the caller has to decide whether the root is one these
    // keys belong to.
    std::string k = normalPath(keyPath);
    for (const char* full : {CurrentVersionKey, ProcessorKey, StandardKeys[0], StandardKeys[1]}) {
        std::string_view f(full);
        if (k == f) return true;
        // Parents of a known key exist too. The match must end at a backslash:
        // "software\microsoft" counts, "software\micro" does not. The size test comes first and
        // keeps the index in range. Subkeys of a known key do not count.
        if (f.size() > k.size() && f.substr(0, k.size()) == k && f[k.size()] == '\\') return true;
    }
    return false;
}

std::optional<std::string> profileRegistryText(std::string_view keyPath, std::string_view valueName)
{
    std::string k = normalPath(keyPath);
    SystemProfile p = systemProfile();
    if (k == CurrentVersionKey) {
        if (ansi::equalNoCase(valueName, "CurrentVersion")) return p.currentVersion;
        if (ansi::equalNoCase(valueName, "ProductName")) return p.productName;
        // The true build is given, not the reported one: the Windows10 row answers "19045" here,
        // not "9200".
        if (ansi::equalNoCase(valueName, "CurrentBuild") || ansi::equalNoCase(valueName, "CurrentBuildNumber"))
            return std::to_string(p.trueBuild);
        if (ansi::equalNoCase(valueName, "RegisteredOwner")) return p.registeredOwner;
        if (ansi::equalNoCase(valueName, "RegisteredOrganization")) return p.registeredOrganization;
    } else if (k == ProcessorKey) {
        if (ansi::equalNoCase(valueName, "Identifier")) return p.processorIdentifier;
        if (ansi::equalNoCase(valueName, "VendorIdentifier")) return p.processorVendor;
    }
    // Also reached for a known key with another value name, so an empty result does not mean that
    // the key is absent; isProfileRegistryKey answers that.
    return std::nullopt;
}

std::optional<std::uint32_t> profileRegistryNumber(std::string_view keyPath, std::string_view valueName)
{
    // Both names are compared before the profile is built, so other reads do not cost a look at
    // the ini. This value is a number and is therefore not answered by profileRegistryText.
    if (normalPath(keyPath) == ProcessorKey && ansi::equalNoCase(valueName, "~MHz"))
        return static_cast<std::uint32_t>(systemProfile().processorMHz);
    return std::nullopt;
}

} // namespace orvane::platform
