// Windows version, system information and .NET detection. Every answer comes from the
// reported system (platform/SystemProfile.h) and the registry stand-in, asked again on
// each call.
#include "WindowsVersion.h"
#include "Korb2000.h"

#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/Loader.h"
#include "platform/Registry.h"
#include "platform/SystemProfile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
// Marks the processors whose time-stamp counter can be read with __rdtsc. Elsewhere the macro
// stays undefined and GetCentralProcessorSpeed compiles to a plain 0.0.
#define ORVANE_HAS_TSC 1
#endif

// POSIX leaves it to the program to declare this. requestShutdown passes it on so that the child
// gets this process's environment.
extern char** environ;

using namespace korb;
namespace reg = orvane::platform::registry;
using orvane::platform::SystemProfile;

namespace {

// The library's registry reads take at most this many bytes; a longer value is not read.
constexpr std::size_t DefaultViewLimit = 850;
// Applies to reads through the 64-bit view, which GetWindowsRegisteredOwner asks for on a 64-bit
// system.
constexpr std::size_t View64Limit = 256;
// The editor hands GetWindowsRegisteredOwner two buffers of this size.
constexpr std::size_t OwnerBuffer = 256;
// The longest names in GetWinVersionAsStr, such as "Windows Server 2019", have 19 characters and
// fill this exactly with the closing zero. A longer name in that table needs a larger buffer from
// every caller.
constexpr std::size_t VersionNameBuffer = 20;

// These paths carry no root; each use pairs them with LocalMachine.
const char* const CurrentVersionNtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const char* const ProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
const char* const NetKey = "SOFTWARE\\Microsoft\\NET Framework Setup";
const char* const Net4FullKey = "SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full";

// Fetches a value's bytes without looking at its type. An absent value, a failed read and a value
// over the view's limit all give nullopt, so callers cannot tell them apart. An oversized value is
// refused whole and never cut: 300 bytes pass in the default view but not in the 64-bit one.
std::optional<std::string> readRaw(reg::Root root, std::string_view path, std::string_view name,
                                   reg::View view = reg::View::Default)
{
    reg::Value v;
    if (reg::getValue(root, path, name, v, view) != reg::ErrorSuccess) return std::nullopt;
    if (v.data.size() > (view == reg::View::Key64 ? View64Limit : DefaultViewLimit)) return std::nullopt;
    return v.data;
}

// The stored bytes up to their first zero, whatever the value's type.
std::optional<std::string> readText(reg::Root root, std::string_view path, std::string_view name,
                                    reg::View view = reg::View::Default)
{
    auto raw = readRaw(root, path, name, view);
    if (!raw) return std::nullopt;
    // Stored strings usually include their closing zero. Without this cut it would count as part
    // of the text, and a comparison such as the one with "6.2" in win81 would fail.
    std::size_t zero = raw->find('\0');
    if (zero != std::string::npos) raw->resize(zero);
    return raw;
}

// A number read into a 32-bit variable that starts at 0: up to its first four bytes.
std::optional<std::uint32_t> readNumber(reg::Root root, std::string_view path, std::string_view name)
{
    auto raw = readRaw(root, path, name);
    if (!raw) return std::nullopt;
    std::uint32_t n = 0;
    // Puts the bytes together lowest first, so the result does not depend on the host's byte
    // order: 60 09 00 00 (hex) gives 0x960, which is 2400. A shorter value leaves the upper bytes
    // 0, and an empty one gives 0, not nullopt. The cast to unsigned char keeps bytes from 0x80 up
    // from being sign-extended over the higher ones.
    for (std::size_t i = 0; i < raw->size() && i < 4; ++i)
        n |= static_cast<std::uint32_t>(static_cast<unsigned char>((*raw)[i])) << (8 * i);
    return n;
}

// Any result other than success counts as absent, so a key that exists but cannot be opened reads
// as not there.
bool machineKeyExists(std::string_view path)
{
    return reg::keyExists(reg::Root::LocalMachine, path) == reg::ErrorSuccess;
}

// --- version tests over one snapshot of the reported system ---

bool nt(const SystemProfile& p) { return p.platformId == 2; }
// Tests only the reported major version, so workstations, servers and systems with an unread
// product type all pass.
bool nt6OrLater(const SystemProfile& p) { return nt(p) && p.major >= 6; }
// The product type comes from the extended record; 0 means it could not be read.
bool workstation(const SystemProfile& p) { return p.productType == 1; }
// A product type of 0 is excluded here and in workstation, so a system whose type could not be
// read is neither. At version 6 it then fails the named workstation and server tests and
// GetWinVersionAsStr falls through to "Windows NT".
bool server(const SystemProfile& p) { return p.productType != 0 && p.productType != 1; }
// The true version fields may be used only after this passes: the profile must hold them, and the
// reported Windows must have RtlGetVersion to ask for them.
bool trueVersionKnown(const SystemProfile& p) { return p.hasTrueVersion && p.hasFunction("RtlGetVersion"); }

// The tests below are cumulative within a family: a later release also passes the tests of the
// earlier ones. A reported 4.90 passes win95, win98 and winME; 4.10 passes the first two.
bool win95(const SystemProfile& p) { return p.platformId == 1; }
bool win98(const SystemProfile& p) { return p.platformId == 1 && p.major == 4 && p.minor >= 10; }
bool winME(const SystemProfile& p) { return p.platformId == 1 && p.major == 4 && p.minor >= 90; }
bool win2000(const SystemProfile& p) { return nt(p) && p.major == 5; }
// Of the 5.x versions only 5.0 is turned away, so 5.2 passes this, win2000 and server2003
// together.
bool winXP(const SystemProfile& p) { return nt(p) && p.major == 5 && p.minor != 0; }
bool server2003(const SystemProfile& p) { return nt(p) && p.major == 5 && p.minor == 2; }
// Base of the workstation chain: win7, win8, win81, win10 and win11 all go through it. It wants a
// reported major of exactly 6, so Windows 10 and 11 are recognised only while the reported version
// stays at 6.x and the true version tells them apart.
bool vista(const SystemProfile& p) { return nt(p) && p.major == 6 && workstation(p); }
bool win7(const SystemProfile& p) { return vista(p) && p.minor >= 1; }
bool win8(const SystemProfile& p) { return vista(p) && p.minor >= 2; }
bool win81(const SystemProfile& p)
{
    if (!win8(p)) return false;
    // Without the value nothing shows 8.1, so it counts as not.
    auto v = readText(reg::Root::LocalMachine, CurrentVersionNtKey, "CurrentVersion");
    // Windows 8 stores "6.2" here and later releases store another text, such as "6.3", so any
    // readable text but "6.2" counts as 8.1 or later.
    return v && *v != "6.2";
}
// The reported version only has to reach 6.2; the decision rests on the true major. Without a
// known true version the answer is no, and the system can still pass as Windows 8 or 8.1.
bool win10(const SystemProfile& p) { return win8(p) && trueVersionKnown(p) && p.trueMajor == 10; }
// Windows 11 keeps the true major 10, so only the build number separates the two: 19045 is Windows
// 10, 22000 and up is Windows 11.
bool win11(const SystemProfile& p) { return win10(p) && p.trueBuild >= 22000; }
bool server2008(const SystemProfile& p) { return nt(p) && p.major == 6 && p.minor <= 1 && server(p); }
// A server that passes server10 may also be reported as 6.2 and then passes here too, so a caller
// looking for one name must ask server10's tests first.
bool server2012(const SystemProfile& p) { return nt(p) && p.major == 6 && p.minor == 2 && server(p); }
bool server10(const SystemProfile& p)
{
    return nt6OrLater(p) && trueVersionKnown(p) && p.trueMajor == 10 && p.trueMinor == 0 && server(p);
}
// This and server2019 split server10 at one build with no gap or overlap: 14393 falls here, 17763
// in the other. Both bounds must change together.
bool server2016(const SystemProfile& p) { return server10(p) && p.trueBuild < 17623; }
bool server2019(const SystemProfile& p) { return server10(p) && p.trueBuild >= 17623; }

// Shared body of the exported IsWindows functions. Each call takes a fresh profile, and the test
// sees only that one, so its conditions cannot mix two states of the system.
std::int32_t versionTest(bool (*test)(const SystemProfile&))
{
    return guard(False, [&] { return yesNo(test(orvane::platform::systemProfile())); });
}

// Is64BitWindows of the display family: NT 6 or later, 64-bit, and IsWow64Process present.
bool is64BitWindows(const SystemProfile& p) { return nt6OrLater(p) && p.is64Bit && p.hasFunction("IsWow64Process"); }

// --- .NET ---

bool net20() { return machineKeyExists(NetKey + std::string("\\NDP\\v2.0.50727")); }
// The .NET 3.0 key alone is not enough, since 3.0 runs on top of 2.0. IsNET35Installed builds on
// this in turn and so needs all three keys.
bool net30() { return machineKeyExists(NetKey + std::string("\\NDP\\v3.0")) && net20(); }
// A "Release" that cannot be read counts as 0.
bool net4Release(std::uint32_t above)
{
    // The comparison is strict, so callers pass the number just below the first release they
    // accept: with 378388 a stored 378389 passes and 378388 does not. A missing value becomes 0
    // and fails every threshold in use.
    return readNumber(reg::Root::LocalMachine, Net4FullKey, "Release").value_or(0) > above;
}

// --- shutdown ---

std::int32_t requestShutdown(const char* action)
{
    // Runs systemctl with one verb and waits for it. The result is 1 only when the command was
    // started, ended normally and returned exit code 0.
    return guard(0, [&]() -> std::int32_t {
        // Never act on the machine unless the reported system allows it.
        if (!orvane::platform::systemProfile().allowShutdown) return 0;
        // The argument list takes pointers to writable characters, hence the local array and the
        // string copy. Both must outlive the spawn call, and the closing null ends the list.
        char program[] = "systemctl";
        std::string verb(action);
        char* argv[] = {program, verb.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number itself and does not set errno, so the result is
        // compared with 0.
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 0;
        int status = 0;
        // A signal can interrupt the wait before the child ends; only that case is retried.
        // Leaving early would abandon an uncollected child and lose its exit code.
        while (waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return 0;
        // The exit code has meaning only when the child ended by itself, so WIFEXITED has to be
        // asked first. A child ended by a signal gives 0.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
    });
}

// --- memory ---

// The figures are 32-bit numbers; like the system's memory status for a program that is
// not large-address aware, anything from 2 GB up reads as 2 GB less one byte.
std::int32_t clamp32(std::uint64_t bytes)
{
    // The comparison is made in 64 bits before narrowing; otherwise 3 GB would turn negative and 4
    // GB would become 0. 1 GB passes unchanged as 1,073,741,824, while 4 GB gives 2,147,483,647.
    return bytes > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(bytes);
}

std::uint64_t totalVirtual()
{
    // The address space is bounded by the process's resource limit. With no limit, or when it
    // cannot be read, the largest 64-bit number stands for unlimited and clamp32 brings it down to
    // the cap.
    rlimit lim{};
    if (getrlimit(RLIMIT_AS, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return lim.rlim_cur;
}

std::uint64_t usedVirtual()
{
    // The first number in statm is the process's whole virtual size in pages. If it cannot be read
    // the use counts as 0, so GetMemoryAvailVirtual then reports the full total.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages)) return 0;
    long pageSize = sysconf(_SC_PAGESIZE);
    return pages * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
}

std::uint64_t availablePhysical()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kb = 0;
    std::string unit;
    // Reads entries of the form "MemAvailable: 8000000 kB" and stops at the first that does not
    // fit. The kernel's figure already includes the cache it could give back, which the fallback
    // below cannot know.
    while (meminfo >> key >> kb >> unit)
        if (key == "MemAvailable:") return kb * 1024;
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // The counts are in blocks of mem_unit bytes. Widening before the sum and product keeps them
    // from overflowing where long has 32 bits.
    return (static_cast<std::uint64_t>(info.freeram) + info.bufferram) * info.mem_unit;
}

// Milliseconds since the system started, as the 32-bit tick count holds them (wrapping).
std::uint32_t tickCount()
{
    std::ifstream uptime("/proc/uptime");
    double seconds = 0;
    if (!(uptime >> seconds)) {
        struct sysinfo info {};
        seconds = sysinfo(&info) == 0 ? static_cast<double>(info.uptime) : 0.0;
    }
    // Goes through 64 bits first because converting a double too large for 32 bits directly is
    // undefined. The mask then makes the count wrap at 4,294,967,296 ms, about 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::floor(seconds * 1000.0)) & 0xFFFFFFFFu);
}

// --- run-time lookups ---

// The system libraries and the functions of theirs this system looks up or calls; a
// function counts only when the reported Windows has it too.
struct SystemLibrary {
    // Must be lower case and without ".dll", since systemLibrary brings the caller's name to that
    // form and then compares exactly.
    const char* name;
    // Spelled exactly as exported; APIFunctionAvailable compares them with case.
    std::vector<const char*> functions;
};

const std::vector<SystemLibrary>& systemLibraries()
{
    // Built once on first use and never changed afterwards, so the pointers systemLibrary hands
    // out stay valid.
    static const std::vector<SystemLibrary> all = {
        {"kernel32",
         {"GetDiskFreeSpaceExA", "GetDiskFreeSpaceA", "IsWow64Process", "GetBinaryTypeA", "GetVersionExA",
          "GetTickCount", "GlobalMemoryStatus", "GetWindowsDirectoryA", "GetSystemDirectoryA", "GetTempPathA",
          "GetVolumeInformationA", "GetDriveTypeA", "LoadLibraryA", "GetProcAddress", "FreeLibrary"}},
        {"advapi32",
         {"RegDeleteKeyExA", "RegOpenKeyExA", "RegQueryValueExA", "RegSetValueExA", "RegCreateKeyExA", "RegDeleteKeyA",
          "RegDeleteValueA", "RegCloseKey", "OpenProcessToken", "LookupPrivilegeValueA", "AdjustTokenPrivileges"}},
        {"ntdll", {"RtlGetVersion"}},
        {"shell32", {"SHAddToRecentDocs", "SHGetFolderPathA", "SHGetSpecialFolderPathA", "ShellExecuteA"}},
        {"user32", {"ExitWindowsEx", "GetSystemMetrics", "MessageBoxA", "FindWindowA", "SetWindowPos"}},
        {"gdi32", {"GetDeviceCaps", "CreateFontIndirectA", "EnumFontFamiliesExA"}},
    };
    return all;
}

const SystemLibrary* systemLibrary(std::string_view library)
{
    std::string name = orvane::ansi::lower(library);
    // "KERNEL32.DLL" and "kernel32" both end up as "kernel32". A bare ".dll" is left alone, as
    // removing the ending would leave no name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.resize(name.size() - 4);
    for (const SystemLibrary& lib : systemLibraries())
        if (name == lib.name) return &lib;
    return nullptr;
}

} // namespace

ORVANE_EXPORT(std::int32_t, IsWindows95, ()) { return versionTest(win95); }
ORVANE_EXPORT(std::int32_t, IsWindows98, ()) { return versionTest(win98); }
ORVANE_EXPORT(std::int32_t, IsWindowsME, ()) { return versionTest(winME); }
ORVANE_EXPORT(std::int32_t, IsWindowsNT, ()) { return versionTest(nt); }
ORVANE_EXPORT(std::int32_t, IsWindows2000, ()) { return versionTest(win2000); }
ORVANE_EXPORT(std::int32_t, IsWindowsXP, ()) { return versionTest(winXP); }
ORVANE_EXPORT(std::int32_t, IsWindowsServer2003, ()) { return versionTest(server2003); }
ORVANE_EXPORT(std::int32_t, IsWindowsVista, ()) { return versionTest(vista); }
ORVANE_EXPORT(std::int32_t, IsWindows7, ()) { return versionTest(win7); }
ORVANE_EXPORT(std::int32_t, IsWindows8, ()) { return versionTest(win8); }
ORVANE_EXPORT(std::int32_t, IsWindows81, ()) { return versionTest(win81); }
ORVANE_EXPORT(std::int32_t, IsWindows10, ()) { return versionTest(win10); }
ORVANE_EXPORT(std::int32_t, IsWindows11, ()) { return versionTest(win11); }
ORVANE_EXPORT(std::int32_t, IsWindowsServer2008, ()) { return versionTest(server2008); }
ORVANE_EXPORT(std::int32_t, IsWindowsServer2012, ()) { return versionTest(server2012); }
ORVANE_EXPORT(std::int32_t, IsWindowsServer2016, ()) { return versionTest(server2016); }
ORVANE_EXPORT(std::int32_t, IsWindowsServer2019, ()) { return versionTest(server2019); }
ORVANE_EXPORT(std::int32_t, IsWindowsVersion6OrNewer, ()) { return versionTest(nt6OrLater); }

// Picks the first matching name from a table. The output is emptied before anything can fail, so a
// failure or a system that matches nothing leaves an empty string.
ORVANE_EXPORT(void, GetWinVersionAsStr, (char* output))
{
    if (!output) return;
    output[0] = '\0';
    guard([&] {
        static const struct {
            bool (*test)(const SystemProfile&);
            const char* name;
        } names[] = {
            {winME, "Windows ME"},
            {win98, "Windows 98"},
            {win95, "Windows 95"},
            {server2019, "Windows Server 2019"},
            {server2016, "Windows Server 2016"},
            {server2008, "Windows Server 2008"},
            {server2012, "Windows Server 2012"},
            {win11, "Windows 11"},
            {win10, "Windows 10"},
            {win81, "Windows 8.1"},
            {win8, "Windows 8"},
            {win7, "Windows 7"},
            {vista, "Windows Vista"},
            {server2003, "Windows Server 2003"},
            {winXP, "Windows XP"},
            {win2000, "Windows 2000"},
            {nt, "Windows NT"},
        };
        // One snapshot serves the whole walk, so every row judges the same system.
        const SystemProfile p = orvane::platform::systemProfile();
        for (const auto& n : names) {
            if (n.test(p)) {
                copyOut(output, n.name, VersionNameBuffer);
                return;
            }
        }
    });
}

// Both outputs are emptied first, so a value that cannot be read leaves an empty string. The
// return value follows the organisation alone: a missing owner does not change it.
ORVANE_EXPORT(std::int32_t, GetWindowsRegisteredOwner, (char* owner, char* organization))
{
    if (owner) owner[0] = '\0';
    if (organization) organization[0] = '\0';
    return guard(False, [&] {
        const SystemProfile p = orvane::platform::systemProfile();
        const bool view64 = is64BitWindows(p);
        // On a 64-bit Windows the 64-bit view is named explicitly, because a 32-bit program's
        // default view may be redirected to a separate branch of the registry.
        const reg::View view = view64 ? reg::View::Key64 : reg::View::Default;
        const char* key = win95(p) ? "Software\\Microsoft\\Windows\\CurrentVersion"
                                   : "Software\\Microsoft\\Windows NT\\CurrentVersion";
        // Whatever the view's read limit, the callers' buffers hold 256 bytes.
        if (auto v = readText(reg::Root::LocalMachine, key, "RegisteredOwner", view)) copyOut(owner, *v, OwnerBuffer);
        auto org = readText(reg::Root::LocalMachine, key, "RegisteredOrganization", view);
        if (org) copyOut(organization, *org, OwnerBuffer);
        return yesNo(org.has_value());
    });
}

ORVANE_EXPORT(void, GetSystemStartupTime,
              (std::int32_t * year, std::int32_t* month, std::int32_t* day, std::int32_t* hour, std::int32_t* minute,
               std::int32_t* second))
{
    guard([&] {
        // The start is not stored anywhere; it is worked out as the current time less the tick
        // count.
        const auto started = orvane::platform::now() - std::chrono::milliseconds(tickCount());
        const std::tm t =
            orvane::platform::toLocalTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(started));
        // The tm structure counts years from 1900 and months from 0, so March 2024 arrives as 124
        // and 2. This list and the one of outputs below must keep the same order; a null output is
        // skipped.
        const std::int32_t fields[] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
        std::int32_t* outs[] = {year, month, day, hour, minute, second};
        for (int i = 0; i < 6; ++i)
            if (outs[i]) *outs[i] = fields[i];
    });
}

ORVANE_EXPORT(std::int32_t, SetAutoStartApp, (const char* valueName, const char* commandLine, std::int32_t kind))
{
    if (!valueName || !*valueName || !commandLine || !*commandLine) return False;
    const char* key = kind == 1   ? "Software\\Microsoft\\Windows\\CurrentVersion\\Run"
                      : kind == 2 ? "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"
                                  : nullptr;
    // Any other kind is refused before the registry is touched.
    if (!key) return False;
    return guard(False, [&] {
        // The value goes into the existing key only; a refused write is reported.
        return yesNo(reg::setValue(reg::Root::LocalMachine, key, valueName, reg::RegSz, reg::stringData(commandLine)) ==
                     reg::ErrorSuccess);
    });
}

ORVANE_EXPORT(std::int32_t, WindowsExit, ()) { return requestShutdown("poweroff"); }
ORVANE_EXPORT(std::int32_t, WindowsReboot, ()) { return requestShutdown("reboot"); }

ORVANE_EXPORT(std::int32_t, GetMemoryTotalPhys, ())
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // Widened before multiplying so that the product cannot overflow ahead of the clamp.
    return clamp32(static_cast<std::uint64_t>(info.totalram) * info.mem_unit);
}

ORVANE_EXPORT(std::int32_t, GetMemoryAvailPhys, ())
{
    return guard(0, [] { return clamp32(availablePhysical()); });
}

ORVANE_EXPORT(std::int32_t, GetMemoryTotalVirtual, ()) { return clamp32(totalVirtual()); }

ORVANE_EXPORT(std::int32_t, GetMemoryAvailVirtual, ())
{
    return guard(0, [] {
        const std::uint64_t total = totalVirtual(), used = usedVirtual();
        // Use above the total gives 0; the unsigned subtraction would otherwise wrap to a huge
        // number and be reported as the cap.
        return clamp32(total > used ? total - used : 0);
    });
}

// Works like GetWindowsRegisteredOwner: the outputs are emptied first, the two values are read
// independently, and only the vendor decides the result.
ORVANE_EXPORT(std::int32_t, GetCentralProcessorType, (char* identifier, char* vendor))
{
    if (identifier) identifier[0] = '\0';
    if (vendor) vendor[0] = '\0';
    return guard(False, [&] {
        if (auto v = readText(reg::Root::LocalMachine, ProcessorKey, "Identifier"))
            copyOut(identifier, *v, DefaultViewLimit);
        auto v = readText(reg::Root::LocalMachine, ProcessorKey, "VendorIdentifier");
        if (v) copyOut(vendor, *v, DefaultViewLimit);
        return yesNo(v.has_value());
    });
}

// Counts time-stamp ticks across a sleep of one second, so the calling thread is blocked for that
// long. ReadCentralProcessorSpeed answers at once from the registry instead.
ORVANE_EXPORT(double, GetCentralProcessorSpeed, ())
{
#ifdef ORVANE_HAS_TSC
    return guard(0.0, [] {
        const std::uint64_t a = __rdtsc();
        // Two readings in a row show what reading the counter itself costs; this is later taken
        // off the measured span.
        const std::uint64_t cost = __rdtsc() - a;
        const int type = orvane::platform::systemProfile().processorType;
        if (type == 386 || type == 486) return 0.0; // no time-stamp counter
        const std::uint64_t start = __rdtsc();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        const std::uint64_t elapsed = __rdtsc() - start;
        // Keeps the unsigned subtraction from wrapping should the span come out smaller than the
        // cost.
        const std::uint64_t ticks = elapsed > cost ? elapsed - cost : 0;
        // Whole division first drops everything below a hundredth of a MHz: 2,400,000,000 ticks
        // become 240,000 and then 2400.00.
        return static_cast<double>(ticks / 10000) / 100.0;
    });
#else
    return 0.0; // no counter to measure with
#endif
}

ORVANE_EXPORT(std::int32_t, ReadCentralProcessorSpeed, ())
{
    return guard(0, [] {
        return static_cast<std::int32_t>(readNumber(reg::Root::LocalMachine, ProcessorKey, "~MHz").value_or(0));
    });
}

ORVANE_EXPORT(std::int32_t, APIFunctionAvailable, (const char* function, const char* library))
{
    if (!function || !library) return False;
    return guard(False, [&] {
        // A listed system library is answered from the table and the reported system and is never
        // loaded, so a function missing from its list gives 0. Only other names go to the real
        // loader.
        if (const SystemLibrary* lib = systemLibrary(library)) {
            bool exported = false;
            for (const char* f : lib->functions)
                if (std::strcmp(f, function) == 0) exported = true;
            return yesNo(exported && orvane::platform::systemProfile().hasFunction(function));
        }
        auto loaded = orvane::platform::Library::load(library);
        return yesNo(loaded && loaded->find(function) != nullptr);
    });
}

ORVANE_EXPORT(std::int32_t, IsNETInstalled, ())
{
    return guard(False, [] { return yesNo(machineKeyExists(NetKey)); });
}

ORVANE_EXPORT(std::int32_t, IsNET11Installed, ())
{
    // Version 2.0 counts as well, so a system without the 1.1 key can still pass.
    return guard(False, [] { return yesNo(machineKeyExists(NetKey + std::string("\\NDP\\v1.1.4322")) || net20()); });
}

ORVANE_EXPORT(std::int32_t, IsNET20Installed, ())
{
    return guard(False, [] { return yesNo(net20()); });
}

ORVANE_EXPORT(std::int32_t, IsNET30Installed, ())
{
    return guard(False, [] { return yesNo(net30()); });
}

ORVANE_EXPORT(std::int32_t, IsNET35Installed, ())
{
    return guard(False, [] { return yesNo(machineKeyExists(NetKey + std::string("\\NDP\\v3.5")) && net30()); });
}

ORVANE_EXPORT(std::int32_t, IsNET40Installed, ())
{
    return guard(False, [] {
        // Either the Client or the Full key is enough here, while the later 4.x tests read
        // "Release" from the Full key only.
        return yesNo(machineKeyExists(NetKey + std::string("\\NDP\\v4\\Client")) || machineKeyExists(Net4FullKey));
    });
}

ORVANE_EXPORT(std::int32_t, IsNET45Installed, ())
{
    return guard(False, [] { return yesNo(net4Release(378388)); });
}

ORVANE_EXPORT(std::int32_t, IsNET46Installed, ())
{
    return guard(False, [] { return yesNo(net4Release(393294)); });
}

ORVANE_EXPORT(std::int32_t, IsNET47Installed, ())
{
    return guard(False, [] { return yesNo(net4Release(460797)); });
}

ORVANE_EXPORT(std::int32_t, IsNET48Installed, ())
{
    return guard(False, [] { return yesNo(net4Release(528039)); });
}
