/*
 * Runs the Windows version, registry, memory and processor calls against a simulated Windows and
 * checks their results and the text they write. useSystem sets up the reported system by rewriting
 * the platform ini file, and seed lays registry values on top of it. Both change state that stays
 * for the following steps, so within a test the order of the steps matters, and several checks
 * rely on values left by an earlier step. The long tables pair one setup with the full list of
 * tests that must answer -1, which also catches a test that answers -1 too often.
 */
#include "korb2000/WindowsVersion.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace reg = orvane::platform::registry;

namespace {

// Chooses the reported Windows: "Windows7", or a profile with more [System] lines.
void useSystem(const std::string& profile, const std::string& more = "")
{
    // `more` follows the Profile line directly and so lands in the [System] section; each line in
    // it has to bring its own line end.
    orvane::test::writeFile(orvane::platform::platformIniPath(), "[System]\r\nProfile = " + profile + "\r\n" + more);
}

// ASSERT_TRUE leaves only the function it stands in, so after a failed import the calling test is
// marked as failed but still runs on.
void seed(const std::string& regText, reg::View view = reg::View::Default)
{
    // The REGEDIT4 header is added here, so callers pass only key blocks, each key line closed
    // with its own line end.
    std::string error;
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n\r\n" + regText, &error, view)) << error;
}

using Test = std::int32_t (*)() noexcept;
// The name serves both as the word looked up in a `yes` list and as the trace text of a failure.
// It must not contain a blank, because expectOnly splits the list at blanks.
struct NamedTest {
    const char* name;
    Test fn;
};

const NamedTest VersionTests[] = {
    {"95", IsWindows95},
    {"98", IsWindows98},
    {"ME", IsWindowsME},
    {"NT", IsWindowsNT},
    {"2000", IsWindows2000},
    {"XP", IsWindowsXP},
    {"S2003", IsWindowsServer2003},
    {"Vista", IsWindowsVista},
    {"7", IsWindows7},
    {"8", IsWindows8},
    {"81", IsWindows81},
    {"10", IsWindows10},
    {"11", IsWindows11},
    {"S2008", IsWindowsServer2008},
    {"S2012", IsWindowsServer2012},
    {"S2016", IsWindowsServer2016},
    {"S2019", IsWindowsServer2019},
    {"V6", IsWindowsVersion6OrNewer},
};

const NamedTest NetTests[] = {
    {"NET", IsNETInstalled},  {"11", IsNET11Installed}, {"20", IsNET20Installed}, {"30", IsNET30Installed},
    {"35", IsNET35Installed}, {"40", IsNET40Installed}, {"45", IsNET45Installed}, {"46", IsNET46Installed},
    {"47", IsNET47Installed}, {"48", IsNET48Installed},
};

// Every test of the list gives -1 when named in `yes` (blank-separated) and 0 otherwise.
template <std::size_t N> void expectOnly(const NamedTest (&tests)[N], const std::string& yes)
{
    // Whole words are compared, not parts of the text: a plain search for "8" would also hit "81"
    // and "98".
    std::set<std::string> expected;
    std::size_t pos = 0;
    // For "NT 2000" the first round finds the blank at 2, stores "NT" and moves to 3; the second
    // finds no blank, takes the end 7, stores "2000" and leaves the loop with pos 8.
    while (pos < yes.size()) {
        std::size_t end = yes.find(' ', pos);
        if (end == std::string::npos) end = yes.size();
        // Doubled blanks give an empty piece, which is skipped. An empty `yes` never enters the
        // loop, so 0 is expected from the whole list.
        if (end > pos) expected.insert(yes.substr(pos, end - pos));
        pos = end + 1;
    }
    for (const NamedTest& t : tests) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.fn(), expected.count(t.name) ? -1 : 0);
    }
}

std::string versionName()
{
    char buf[128];
    // With the buffer full of 'x', the terminator has to come from the call itself; a zero byte
    // left on the stack cannot stand in for it.
    std::memset(buf, 'x', sizeof buf);
    GetWinVersionAsStr(buf);
    return buf;
}

} // namespace

TEST(WindowsVersion, TestsAndNameFollowTheReportedSystem)
{
    // On workstations the tests from Vista on mean "this one or newer", so the lists grow with the
    // system, while 2000 and XP end before Vista. On servers S2012 stays true on later ones, but
    // S2016 and S2019 exclude each other. The TrueBuild rows sit on both sides of a limit: 21999
    // is still 10 and 22000 is 11; 17622 is still Server 2016 and 17623 is Server 2019.
    struct Case {
        const char* profile; // nullptr: the default
        const char* more;
        const char* yes;
        const char* name;
    } cases[] = {
        {nullptr, "", "NT Vista 7 8 81 10 V6", "Windows 10"},
        {"Windows11", "", "NT Vista 7 8 81 10 11 V6", "Windows 11"},
        {"Windows10", "TrueBuild = 22000\r\n", "NT Vista 7 8 81 10 11 V6", "Windows 11"},
        {"Windows11", "TrueBuild = 21999\r\n", "NT Vista 7 8 81 10 V6", "Windows 10"},
        {"Windows81", "", "NT Vista 7 8 81 V6", "Windows 8.1"},
        {"Windows8", "", "NT Vista 7 8 V6", "Windows 8"},
        {"Windows7", "", "NT Vista 7 V6", "Windows 7"},
        {"WindowsVista", "", "NT Vista V6", "Windows Vista"},
        {"WindowsXP", "", "NT 2000 XP", "Windows XP"},
        {"Windows2000", "", "NT 2000", "Windows 2000"},
        {"WindowsServer2003", "", "NT 2000 XP S2003", "Windows Server 2003"},
        {"WindowsServer2008", "", "NT S2008 V6", "Windows Server 2008"},
        {"WindowsServer2012", "", "NT S2012 V6", "Windows Server 2012"},
        {"WindowsServer2016", "", "NT S2012 S2016 V6", "Windows Server 2016"},
        {"WindowsServer2016", "TrueBuild = 17623\r\n", "NT S2012 S2019 V6", "Windows Server 2019"},
        {"WindowsServer2019", "", "NT S2012 S2019 V6", "Windows Server 2019"},
        {"WindowsServer2019", "TrueBuild = 17622\r\n", "NT S2012 S2016 V6", "Windows Server 2016"},
        {"WindowsServer2022", "", "NT S2012 S2019 V6", "Windows Server 2019"},
        {"WindowsME", "", "95 98 ME", "Windows ME"},
        {"Windows98", "", "95 98", "Windows 98"},
        {"Windows95", "", "95", "Windows 95"},
        // Without the kernel's version call nothing after 8.1 can be told apart.
        {"Windows10", "MissingFunctions = RtlGetVersion\r\n", "NT Vista 7 8 81 V6", "Windows 8.1"},
        {"WindowsServer2019", "MissingFunctions = RtlGetVersion\r\n", "NT S2012 V6", "Windows Server 2012"},
        // A product type that cannot be read makes neither a workstation nor a server.
        {"Windows10", "ProductType = 0\r\n", "NT V6", "Windows NT"},
        {"Windows7", "ProductType = 2\r\n", "NT S2008 V6", "Windows Server 2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile ? c.profile : "default") + " " + c.more);
        // Removing the file first lets the nullptr row run with no ini at all, which must report
        // Windows 10. Removing a file that does not exist is no error.
        std::filesystem::remove(orvane::platform::platformIniPath());
        if (c.profile) useSystem(c.profile, c.more);
        // The name is checked apart from the single tests, since it has to pick one system where
        // several tests answer -1, such as "Windows 7" when NT, Vista, 7 and V6 all hold.
        expectOnly(VersionTests, c.yes);
        EXPECT_EQ(versionName(), c.name);
    }
}

TEST(WindowsVersion, Windows81TellsByTheCurrentVersionValue)
{
    // Windows 8 reports 6.2 in both places; from 8.1 on the value differs.
    useSystem("Windows81");
    // The profile says 8.1 but the value now says 6.2, so the two checks below show that the value
    // decides, for the test and for the name alike.
    seed("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n\"CurrentVersion\"=\"6.2\"\r\n");
    EXPECT_EQ(IsWindows81(), 0);
    EXPECT_EQ(versionName(), "Windows 8");

    // The seeded 6.2 is still in the registry. It keeps the 8.1 test at 0 even here, while the
    // test for 10 and the name do not depend on it.
    useSystem("Windows10");
    EXPECT_EQ(IsWindows81(), 0);
    EXPECT_EQ(IsWindows10(), -1);
    EXPECT_EQ(versionName(), "Windows 10");

    // An unreadable value (longer than a read takes) does not make 8.1.
    useSystem("Windows81");
    const std::string key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    // The 900 characters differ from "6.2", so a comparison with a partly read text would answer
    // -1. The expected 0 shows that a failed read is not taken as a difference.
    ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "CurrentVersion", reg::RegSz,
                            reg::stringData(std::string(900, '6'))),
              0);
    EXPECT_EQ(IsWindows81(), 0);
    // One trailing blank is enough to make the value differ from "6.2": the text is compared
    // exactly, without trimming.
    ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "CurrentVersion", reg::RegSz, reg::stringData("6.2 ")), 0);
    EXPECT_EQ(IsWindows81(), -1);
}

TEST(WindowsVersion, NameStaysWithinItsBuffer)
{
    useSystem("WindowsServer2019");
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    GetWinVersionAsStr(buf);
    EXPECT_STREQ(buf, "Windows Server 2019");
    // The name has 19 characters and its terminator is at index 19, so index 20 is the first byte
    // that must be left alone.
    for (std::size_t i = 20; i < sizeof buf; ++i)
        EXPECT_EQ(buf[i], 'x') << i;
    // There is nothing to compare here; the step passes when the call returns with a null buffer.
    GetWinVersionAsStr(nullptr);
}

TEST(WindowsVersion, RegisteredOwnerAndOrganization)
{
    // The arrays are 44 bytes longer than the 256 the call may fill, so that a write past the
    // limit shows up in the tail instead of damaging other variables.
    char owner[300], org[300];
    std::memset(owner, 'x', sizeof owner);
    std::memset(org, 'x', sizeof org);

    useSystem("Windows10", "RegisteredOwner = Anna\r\nRegisteredOrganization = Firma AB\r\n");
    EXPECT_EQ(GetWindowsRegisteredOwner(owner, org), -1);
    EXPECT_STREQ(owner, "Anna");
    EXPECT_STREQ(org, "Firma AB");

    // 64-bit Windows: read through the 64-bit view, not the redirected one.
    const char* ntKey = "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion]\r\n";
    // The same value gets a different text in each view, so the owner that comes back tells which
    // view was read.
    seed(std::string(ntKey) + "\"RegisteredOwner\"=\"Redirected\"\r\n");
    seed(std::string(ntKey) + "\"RegisteredOwner\"=\"Bertil\"\r\n", reg::View::Key64);
    EXPECT_EQ(GetWindowsRegisteredOwner(owner, org), -1);
    EXPECT_STREQ(owner, "Bertil");

    // Past the 64-bit view's read limit the owner is not read; the result follows the organisation.
    seed(std::string(ntKey) + "\"RegisteredOwner\"=\"" + std::string(300, 'o') + "\"\r\n", reg::View::Key64);
    // The organisation is still readable, which keeps the result at -1. The owner must come back
    // empty and not keep the text of the previous call.
    EXPECT_EQ(GetWindowsRegisteredOwner(owner, org), -1);
    EXPECT_STREQ(owner, "");
    EXPECT_STREQ(org, "Firma AB");

    // 32-bit Windows reads up to 850 bytes, but never writes past the callers' 256-byte buffers.
    useSystem("Windows7", "Is64Bit = 0\r\n");
    // The tail has to hold 'x' again before the check from index 256 on can prove anything.
    std::memset(owner, 'x', sizeof owner);
    seed(std::string(ntKey) + "\"RegisteredOwner\"=\"" + std::string(300, 'o') + "\"\r\n");
    EXPECT_EQ(GetWindowsRegisteredOwner(owner, org), -1);
    // Of the 300 characters 255 arrive, and the terminator takes index 255, the last byte of the
    // 256.
    EXPECT_EQ(std::string(owner), std::string(255, 'o'));
    for (std::size_t i = 256; i < sizeof owner; ++i)
        EXPECT_EQ(owner[i], 'x') << i;

    // The 95 family keeps them under Windows\CurrentVersion.
    useSystem("Windows98", "RegisteredOwner = Anna\r\n");
    // The owner seeded under the Windows NT key in the steps above does not count here, and both
    // outputs are emptied along with the result 0.
    EXPECT_EQ(GetWindowsRegisteredOwner(owner, org), 0);
    EXPECT_STREQ(owner, "");
    EXPECT_STREQ(org, "");
    seed("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]\r\n"
         "\"RegisteredOwner\"=\"Cecilia\"\r\n\"RegisteredOrganization\"=\"\"\r\n");
    // An empty organisation does not spoil the result as long as the owner was read.
    EXPECT_EQ(GetWindowsRegisteredOwner(owner, org), -1);
    EXPECT_STREQ(owner, "Cecilia");
    EXPECT_STREQ(org, "");
}

// Kind 1 writes to Run and kind 2 to RunOnce, with the first argument as value name and the second
// as its text. The test checks the stored values as well as the results.
TEST(WindowsVersion, SetAutoStartApp)
{
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string runOnce = run + "Once";
    // Every Windows has both keys.
    EXPECT_EQ(reg::keyExists(reg::Root::LocalMachine, run), 0);
    EXPECT_EQ(reg::keyExists(reg::Root::LocalMachine, runOnce), 0);
    EXPECT_EQ(SetAutoStartApp("Tool", "C:\\Tool\\tool.exe /min", 1), -1);
    EXPECT_EQ(SetAutoStartApp("Once", "C:\\Tool\\setup.exe", 2), -1);
    reg::Value v;
    // This must be an ASSERT: without a successful read the checks on `v` below would look at a
    // value that was never filled.
    ASSERT_EQ(reg::getValue(reg::Root::LocalMachine, run, "Tool", v), 0);
    EXPECT_EQ(v.type, reg::RegSz);
    // The command is stored as given, with its argument and without added quotes.
    EXPECT_EQ(v.data, reg::stringData("C:\\Tool\\tool.exe /min"));
    ASSERT_EQ(reg::getValue(reg::Root::LocalMachine, runOnce, "Once", v), 0);
    EXPECT_EQ(v.data, reg::stringData("C:\\Tool\\setup.exe"));
    // A 32-bit program's entries land in its own view of 64-bit Windows.
    EXPECT_EQ(reg::getValue(reg::Root::LocalMachine, run, "Tool", v, reg::View::Key64), reg::ErrorFileNotFound);

    // Each row breaks just one condition, so no row can be refused for another reason: a kind
    // other than 1 or 2, an empty or null name, an empty or null command.
    struct Case {
        const char* name;
        const char* command;
        std::int32_t kind;
    } refused[] = {
        {"Other", "x.exe", 3}, {"Other", "x.exe", 0}, {"", "x.exe", 1},
        {nullptr, "x.exe", 1}, {"Other", "", 1},      {"Other", nullptr, 2},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(SetAutoStartApp(c.name, c.command, c.kind), 0);
    }
    // A result of 0 does not prove that nothing was written. Listing the names shows that the
    // refused calls left no value behind in either key.
    std::vector<std::string> names;
    reg::valueNames(reg::Root::LocalMachine, run, names);
    EXPECT_EQ(names, std::vector<std::string>{"Tool"});
    reg::valueNames(reg::Root::LocalMachine, runOnce, names);
    EXPECT_EQ(names, std::vector<std::string>{"Once"});
}

TEST(WindowsVersion, ShutdownAndRestartNeverActUnlessAllowed)
{
    // The first pair runs before this test has written any setting, the second with AllowShutdown
    // = 0 spelled out; both must give 0.
    EXPECT_EQ(WindowsExit(), 0);
    EXPECT_EQ(WindowsReboot(), 0);
    useSystem("Windows10", "AllowShutdown = 0\r\n");
    EXPECT_EQ(WindowsExit(), 0);
    EXPECT_EQ(WindowsReboot(), 0);
}

TEST(WindowsVersion, SystemStartupTimeIsNowLessTheTickCount)
{
    // Local time is UTC here, so no daylight-saving change can fall between boot and now.
    const char* oldTz = std::getenv("TZ");
    // The text is copied because setenv may overwrite or move what getenv returned. After that
    // oldTz only serves to tell whether TZ was set at all.
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    // The C library takes up a changed TZ for certain only after tzset.
    tzset();
    // This pins the current time and must name the same moment as `now` below, which is in UTC
    // like the zone set above.
    setenv("ORVANE_NOW", "2024-05-01T12:00:00", 1);

    auto ticks = [] {
        std::ifstream in("/proc/uptime");
        double s = 0;
        in >> s;
        // Tick counts are 32 bits wide and start again after 2^32 ms, about 49.7 days, so the
        // uptime is cut the same way: 4294968 s are 4294968000 ms and become 704.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(std::floor(s * 1000.0)) & 0xFFFFFFFFu);
    };
    // The uptime goes on while the call runs. Reading it before and after encloses the tick count
    // the call itself used.
    const std::int64_t before = ticks();
    std::int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    GetSystemStartupTime(&y, &mo, &d, &h, &mi, &s);
    const std::int64_t after = ticks();

    std::tm tm{};
    // struct tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC, whereas mktime would apply the local zone.
    const std::int64_t started = static_cast<std::int64_t>(timegm(&tm)) * 1000;
    const std::int64_t now = 1714564800LL * 1000; // 2024-05-01 12:00:00 UTC
    // The fields carry whole seconds only, so up to a second is lost. With before = 5000 and after
    // = 5020, a start at now - 5010 is reported as now - 6000, which lies between now - 6020 and
    // now - 5000.
    EXPECT_GE(started, now - after - 1000);
    EXPECT_LE(started, now - before);
    EXPECT_TRUE(mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h <= 23 && mi <= 59 && s <= 60);

    // An unset TZ and an empty one mean different things, so a variable that was missing is
    // removed again and not set to "".
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(WindowsVersion, MemoryFiguresAreClampedTo32Bits)
{
    const std::int32_t totalPhys = GetMemoryTotalPhys(), availPhys = GetMemoryAvailPhys();
    EXPECT_GT(totalPhys, 0);
    EXPECT_GT(availPhys, 0);
    EXPECT_LE(availPhys, totalPhys);
    rlimit lim{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &lim), 0);
    // Only without an address-space limit is the total sure to exceed 32 bits and be clamped to
    // INT32_MAX; under a limit the figure may be smaller.
    if (lim.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(GetMemoryTotalVirtual(), INT32_MAX);
    }
    EXPECT_GT(GetMemoryAvailVirtual(), 0);
    EXPECT_LE(GetMemoryAvailVirtual(), GetMemoryTotalVirtual());

    // Under an address-space limit the process's figures follow it.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    // The first number in statm is the size of the address space in pages. With 4096-byte pages,
    // 50000 pages are 204800000 bytes, and 256 MiB on top give a limit of 473235456.
    const std::uint64_t used = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t limit = used + (256u << 20);
    // The limit has to stay below INT32_MAX, or clamping would hide the exact figure, and it
    // cannot be set above the hard limit.
    if (limit >= INT32_MAX || (lim.rlim_max != RLIM_INFINITY && lim.rlim_max < limit)) GTEST_SKIP();
    // The limit is set in a child because it would otherwise stay in force for the tests that run
    // later in this process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit small{static_cast<rlim_t>(limit), lim.rlim_max};
        // Exit code 2 tells a limit that could not be set from wrong figures, which give 1. _exit
        // skips the exit handlers and unwritten output buffers inherited from the parent.
        if (setrlimit(RLIMIT_AS, &small) != 0) _exit(2);
        const std::int64_t total = GetMemoryTotalVirtual(), avail = GetMemoryAvailVirtual();
        // Below INT32_MAX nothing is clamped, so the total must equal the limit to the byte. The
        // available part is smaller, since the child already uses some of it.
        _exit(total == static_cast<std::int64_t>(limit) && avail > 0 && avail < total ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(WindowsVersion, ProcessorFromTheRegistry)
{
    char id[900], vendor[900];
    EXPECT_EQ(GetCentralProcessorType(id, vendor), -1);
    EXPECT_STREQ(id, "Intel64 Family 6 Model 158 Stepping 10");
    EXPECT_STREQ(vendor, "GenuineIntel");
    EXPECT_EQ(ReadCentralProcessorSpeed(), 3600);

    useSystem("Windows10", "ProcessorMHz = 2400\r\nProcessorVendor = AuthenticAMD\r\n");
    EXPECT_EQ(ReadCentralProcessorSpeed(), 2400);
    EXPECT_EQ(GetCentralProcessorType(id, vendor), -1);
    EXPECT_STREQ(vendor, "AuthenticAMD");

    // The machine's own values win; one too long for a read leaves its output empty.
    const char* key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
    // The ini still says 2400, so 1800 can only come from the registry value.
    ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "~MHz", reg::RegDword, reg::dwordData(1800)), 0);
    EXPECT_EQ(ReadCentralProcessorSpeed(), 1800);
    // At 851 bytes the data is one byte over what a read takes, and the speed falls to 0 instead
    // of back to the 2400 of the ini.
    ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "~MHz", reg::RegBinary, std::string(851, '\1')), 0);
    EXPECT_EQ(ReadCentralProcessorSpeed(), 0);
    // The two texts sit on both sides of the limit: 849 characters and a terminator fill the 850
    // bytes of a read, while 850 characters need 851.
    ASSERT_EQ(
        reg::setValue(reg::Root::LocalMachine, key, "Identifier", reg::RegSz, reg::stringData(std::string(849, 'i'))),
        0);
    ASSERT_EQ(reg::setValue(reg::Root::LocalMachine, key, "VendorIdentifier", reg::RegSz,
                            reg::stringData(std::string(850, 'v'))),
              0);
    std::memset(id, 'x', sizeof id);
    std::memset(vendor, 'x', sizeof vendor);
    // The result is 0 although the identifier was read in full; it stays in its buffer, and the
    // vendor's buffer is emptied.
    EXPECT_EQ(GetCentralProcessorType(id, vendor), 0);
    EXPECT_EQ(std::string(id), std::string(849, 'i'));
    EXPECT_STREQ(vendor, "");
}

TEST(WindowsVersion, ProcessorSpeedIsMeasured)
{
#if defined(__x86_64__) || defined(__i386__)
    const double mhz = GetCentralProcessorSpeed();
    EXPECT_GT(mhz, 0.0);
    // The speed is rounded to two decimals, so a hundred times the value is a whole number. The
    // tolerance is there because most such decimals have no exact double.
    EXPECT_NEAR(mhz * 100.0, std::round(mhz * 100.0), 1e-6);
#else
    GTEST_SKIP() << "no time-stamp counter";
#endif
}

TEST(WindowsVersion, APIFunctionAvailable)
{
    // Library names match in any case and with or without ".dll", function names only exactly. For
    // the library's own exports the decorated stdcall form counts too, and the number after the @
    // must fit: @0 is found, @4 is not.
    struct Case {
        const char* function;
        const char* library;
        std::int32_t result;
    } cases[] = {
        {"GetDiskFreeSpaceExA", "kernel32.dll", -1},
        {"IsWow64Process", "KERNEL32", -1},
        {"GetBinaryTypeA", "Kernel32.DLL", -1},
        {"RegDeleteKeyExA", "advapi32.dll", -1},
        {"RtlGetVersion", "ntdll.dll", -1},
        {"SHAddToRecentDocs", "shell32.dll", -1},
        {"getdiskfreespaceexa", "kernel32.dll", 0}, // export names keep their case
        {"IsWow64Process", "advapi32.dll", 0},
        {"NoSuchFunction", "user32.dll", 0},
        {"KORBGetVersion", "KORB2000.DLL", -1},
        {"_KORBGetVersion@0", "korb2000", -1},
        {"_KORBGetVersion@4", "korb2000", 0},
        {"NoSuchFunction", "KORB2000.DLL", 0},
        {"KORBGetVersion", "NoSuchLibrary.dll", 0},
        {nullptr, "kernel32.dll", 0},
        {"IsWow64Process", nullptr, 0},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so the null rows get a substitute
        // text.
        SCOPED_TRACE(std::string(c.function ? c.function : "(null)") + " in " + (c.library ? c.library : "(null)"));
        EXPECT_EQ(APIFunctionAvailable(c.function, c.library), c.result);
    }

    // What the reported Windows lacks is not found.
    useSystem("WindowsXP", "MissingFunctions = SHAddToRecentDocs\r\n");
    // RegDeleteKeyExA was found before the switch to XP and now is not, without being listed as
    // missing: the profile alone takes it away. The next line covers a function removed by the
    // setting.
    EXPECT_EQ(APIFunctionAvailable("RegDeleteKeyExA", "advapi32.dll"), 0);
    EXPECT_EQ(APIFunctionAvailable("SHAddToRecentDocs", "shell32.dll"), 0);
    EXPECT_EQ(APIFunctionAvailable("IsWow64Process", "kernel32.dll"), -1);
}

TEST(WindowsVersion, NetFrameworkVersions)
{
    // The prefix ends inside the key's brackets; each use adds the subkey and the closing bracket.
    const std::string ndp = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup\\NDP\\";
    auto full = [&](const char* release) { return ndp + "v4\\Full]\r\n\"Release\"=dword:" + release + "\r\n"; };
    // The rows fix how versions depend on each other: 2.0 also counts as 1.1, 3.0 needs 2.0, and
    // 3.5 needs 3.0. Either v4 key makes 4.0 but none of the older ones, and from 4.5 on the
    // Release number decides, tested one below and at the limit for 4.5 and 4.8.
    struct Case {
        const char* label;
        std::string keys;
        const char* yes;
    } cases[] = {
        {"nothing", "", ""},
        {"setup key only", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\NET Framework Setup]\r\n", "NET"},
        {"1.1", ndp + "v1.1.4322]\r\n", "NET 11"},
        {"2.0 only", ndp + "v2.0.50727]\r\n", "NET 11 20"},
        {"3.5 without 3.0", ndp + "v2.0.50727]\r\n" + ndp + "v3.5]\r\n", "NET 11 20"},
        {"3.0 without 2.0", ndp + "v3.0]\r\n", "NET"},
        {"2.0 to 3.5", ndp + "v2.0.50727]\r\n" + ndp + "v3.0]\r\n" + ndp + "v3.5]\r\n", "NET 11 20 30 35"},
        {"4 client", ndp + "v4\\Client]\r\n", "NET 40"},
        {"4 full without release", ndp + "v4\\Full]\r\n", "NET 40"},
        {"4.5 boundary", full("0005c614"), "NET 40"},          // 378388
        {"4.5", full("0005c615"), "NET 40 45"},                // 378389
        {"4.6", full("0006004f"), "NET 40 45 46"},             // 393295
        {"4.7.x", full("000707fe"), "NET 40 45 46 47"},        // 460798
        {"4.8 boundary", full("00080ea7"), "NET 40 45 46 47"}, // 528039
        {"4.8", full("00080ea8"), "NET 40 45 46 47 48"},       // 528040
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Importing only adds keys. Without this the 2.0 key of an earlier row would still be
        // there and "3.0 without 2.0" would report 2.0 and 3.0 as installed.
        reg::deleteTree(reg::Root::LocalMachine, "SOFTWARE\\Microsoft\\NET Framework Setup");
        // The first row imports nothing, so that even the setup key is missing and "NET" itself
        // must answer 0.
        if (!c.keys.empty()) seed(c.keys);
        expectOnly(NetTests, c.yes);
    }

    // Read in the program's own view: keys only in the 64-bit view are not seen on 64-bit Windows.
    reg::deleteTree(reg::Root::LocalMachine, "SOFTWARE\\Microsoft\\NET Framework Setup");
    seed(ndp + "v2.0.50727]\r\n" + full("00080ea8"), reg::View::Key64);
    expectOnly(NetTests, "");
}
