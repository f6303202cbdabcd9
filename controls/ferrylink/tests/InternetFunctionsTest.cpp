/*
 * These tests call the internet functions directly and compare each result with a fixed
 * expectation, where -1 means yes or success and 0 means no or failure. Every case builds its own
 * surroundings first: registry text imported through seed(), a platform ini file that hides system
 * functions, or a local HTTP server with a folder to serve. The function under test then runs, and
 * the test looks at its return value, its out parameters or the files it wrote below testDir().
 * Download errors are read with KORBNETGetLastError straight after the call they belong to.
 */
#include "controls/ferrylink/InternetFunctions.h"
#include "FtpServer.h"
#include "controls/ferrylink/Ferrylink.h"

#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
namespace reg = orvane::platform::registry;
using orvane::test::readFile;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// An ASSERT returns only from the function it stands in, so a failed import is reported but the
// calling test carries on with whatever the registry then holds.
void seed(const std::string& regText)
{
    std::string error;
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n\r\n" + regText, &error, reg::View::Default)) << error;
}

// An empty argument leaves its value out instead of storing an empty string, so "" in the case
// tables means a missing value. The key line is written in either case.
void seedIe(const std::string& version, const std::string& svcVersion)
{
    std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Internet Explorer]\r\n";
    if (!version.empty()) text += "\"Version\"=\"" + version + "\"\r\n";
    if (!svcVersion.empty()) text += "\"svcVersion\"=\"" + svcVersion + "\"\r\n";
    seed(text);
}

// Codes such as 0x800C0006 lie above the largest std::int32_t; without the cast, the braces of a
// case table would reject them as narrowing.
std::int32_t hresult(std::uint32_t code) { return static_cast<std::int32_t>(code); }

} // namespace

TEST(InternetFunctions, ValidIPv4Number)
{
    struct Case {
        const char* text;
        std::int32_t result;
    } cases[] = {
        {"10.0.0.1", -1}, {"127.0.0.1", -1},      {"0.0.0.0", -1},  {"10.0.1", 0},  {"", 0},
        {"1.2.3.4.", 0},  {"255.255.255.255", 0}, {"1.2.3.256", 0}, {"a.b.c.d", 0}, {"1..2.3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidIPv4Number(c.text), c.result);
    }
    EXPECT_EQ(ValidIPv4Number(nullptr), 0);
}

// With the whole DLL listed as missing the state is 2, with just the one function missing it is 3,
// and the connection type is 0 both times.
TEST(InternetFunctions, ConnectionStateFollowsTheSystemsFunctions)
{
    struct Case {
        const char* missing;
        std::int32_t state;
    } cases[] = {{"wininet.dll", 2}, {"InternetGetConnectedState", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        writeFile(orvane::platform::platformIniPath(),
                  std::string("[System]\r\nProfile = Windows10\r\nMissingFunctions = ") + c.missing + "\r\n");
        EXPECT_EQ(IsInternetConnection(), c.state);
        EXPECT_EQ(GetInternetConnectionType(), 0);
    }
    // The ini file of the last case would keep the function hidden. Once it is gone the answer
    // depends on the machine running the test, so both 0 and 1 are accepted.
    fs::remove(orvane::platform::platformIniPath());
    std::int32_t state = IsInternetConnection();
    ASSERT_TRUE(state == 0 || state == 1);
    std::int32_t type = GetInternetConnectionType();
    // The type may use just its low four bits, and it must agree with the state: a non-zero type
    // needs state 1, and state 1 needs a non-zero type.
    EXPECT_EQ(type & ~0xF, 0);
    EXPECT_EQ(type != 0, state == 1);
}

// Without an icon, given as null or as empty text, the file ends right after the URL with no line
// break. With an icon both the URL line and the icon line end in CR LF.
TEST(InternetFunctions, ShortcutFileHoldsExactlyTheComposedText)
{
    struct Case {
        const char* icon;
        const char* expected;
    } cases[] = {
        {nullptr, "[InternetShortcut]\r\nURL=https://example.org/setup"},
        {"", "[InternetShortcut]\r\nURL=https://example.org/setup"},
        {"C:\\Icons\\site.ico",
         "[InternetShortcut]\r\nURL=https://example.org/setup\r\nIconFile=C:\\Icons\\site.ico\r\n"},
    };
    fs::path file = testDir() / "site.url";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon ? c.icon : "(null)");
        // This old text has 58 bytes and the shortest expected file 49, so writing over it without
        // truncating would leave 9 old bytes at the end and fail the comparison.
        writeFile(file, "an older, longer shortcut file that must be replaced whole");
        ASSERT_EQ(CreateInternetShortcut(file.c_str(), "https://example.org/setup", c.icon), -1);
        EXPECT_EQ(readFile(file), c.expected);
    }
    // A URL beyond the 512-byte composition room is written whole.
    std::string longUrl = "https://example.org/" + std::string(700, 'x');
    // The URL has 20 + 700 = 720 characters, so a result cut at 512 could not match.
    ASSERT_EQ(CreateInternetShortcut(file.c_str(), longUrl.c_str(), nullptr), -1);
    EXPECT_EQ(readFile(file), "[InternetShortcut]\r\nURL=" + longUrl);

    EXPECT_EQ(CreateInternetShortcut((testDir() / "no/such/folder/x.url").c_str(), "http://x/", nullptr), 0);
    EXPECT_EQ(CreateInternetShortcut(nullptr, "http://x/", nullptr), 0);
    // Nothing but the shortcut is left in the folder.
    int files = 0;
    for (const auto& e : fs::directory_iterator(testDir()))
        if (e.is_regular_file() && e.path().extension() != ".log") ++files;
    EXPECT_EQ(files, 1);
}

// The first call runs before any key is seeded and must fail with an empty string.
TEST(InternetFunctions, StandardHtmlEditorIsTheCommandsProgram)
{
    char buffer[256];
    // Filling the buffer with X means the comparison passes just when the function itself wrote
    // the text and its terminator.
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(GetStandardHtmlEditor(buffer), 0);
    EXPECT_STREQ(buffer, "");

    const std::string key =
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer\\Default HTML Editor\\shell\\edit\\command]\r\n";
    // A value that starts with a quote yields the text up to the closing quote. Otherwise the text
    // runs to the first quote, which keeps the blank in "edit.exe ", or to the end when there is
    // no quote.
    struct Case {
        const char* value; // as .reg text
        const char* expected;
    } cases[] = {
        {R"(@="\"C:\\Program Files\\Web Editor\\edit.exe\" \"%1\"")", "C:\\Program Files\\Web Editor\\edit.exe"},
        {R"(@="C:\\Tools\\edit.exe \"%1\"")", "C:\\Tools\\edit.exe "},
        {R"(@="C:\\Tools\\edit.exe")", "C:\\Tools\\edit.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        seed(key + c.value + "\r\n");
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(GetStandardHtmlEditor(buffer), -1);
        EXPECT_STREQ(buffer, c.expected);
    }
    // A value that does not fit the 256-byte room fails.
    seed(key + "@=\"" + std::string(300, 'a') + "\"\r\n");
    // The buffer is not refilled here and still holds the path of the last case, so the empty
    // string shows that a failing call clears it.
    EXPECT_EQ(GetStandardHtmlEditor(buffer), 0);
    EXPECT_STREQ(buffer, "");
}

// Version 9.11 is reported as major 9 even with svcVersion 11 beside it, while Version 6.0 gives
// way to svcVersion and fails with zeros when there is none. An svcVersion without a Version is
// not used.
TEST(InternetFunctions, BrowserVersionFromTheRegistry)
{
    struct Case {
        const char* version;
        const char* svcVersion;
        std::int32_t result, major, minor, build;
    } cases[] = {
        {"9.11.9600.19180", "11.0.9600.19180", -1, 9, 11, 9600},
        {"8.0.6001.18702", "", -1, 8, 0, 6001},
        {"7.0.5730.13", "", -1, 7, 0, 5730},
        {"6.0.2900.5512", "11.0.9600.1", -1, 11, 0, 9600},
        {"6.0.2900.5512", "", 0, 0, 0, 0},
        {"9.11", "", 0, 9, 11, 0}, // too few dots: what was read stays
        {"", "11.0.9600.1", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " / " + c.svcVersion);
        // Importing adds to what is there. Without the delete, the svcVersion of the first row
        // would survive into the second, whose empty text is meant to be a missing value.
        reg::deleteTree(reg::Root::LocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer");
        seedIe(c.version, c.svcVersion);
        // No row expects -5, so a zero in the results proves that the function wrote it.
        std::int32_t major = -5, minor = -5, build = -5;
        EXPECT_EQ(GetIEVersionNumber(&major, &minor, &build), c.result);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(build, c.build);
    }
    std::int32_t n = 0;
    // One null out pointer is enough to make the call fail.
    EXPECT_EQ(GetIEVersionNumber(&n, &n, nullptr), 0);
}

// Each function answers for its version or a newer one, so 8.0 gives "11111000". The seed with
// Version 9.11 and svcVersion 11 counts as version 11 here, although GetIEVersionNumber reports 9
// for it.
TEST(InternetFunctions, BrowserVersionTests)
{
    using Fn = std::int32_t (*)() noexcept;
    // The order matters: each function adds one character to the result, which is compared
    // position by position. A return value other than -1 or 0 shows up as "?".
    const Fn tests[] = {IsInternetExplorer4Installed,  IsInternetExplorer5Installed, IsInternetExplorer6Installed,
                        IsInternetExplorer7Installed,  IsInternetExplorer8Installed, IsInternetExplorer9Installed,
                        IsInternetExplorer10Installed, IsInternetExplorer11Installed};
    struct Case {
        const char* version;
        const char* svcVersion;
        const char* expected; // 4 5 6 7 8 9 10 11
    } cases[] = {
        {nullptr, nullptr, "00000000"},
        {"9.11.9600.19180", "11.0.9600.19180", "11111111"},
        {"9.10.9200.16384", "10.0.9200.16384", "11111110"},
        {"8.0.6001.18702", "", "11111000"},
        {"6.0.2900.5512", "", "00000000"}, // the shell library's version is not to be had here
        {"5.5", "", "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version ? c.version : "(no key)");
        reg::deleteTree(reg::Root::LocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer");
        if (c.version) seedIe(c.version, c.svcVersion);
        std::string got;
        for (Fn fn : tests)
            got += fn() == -1 ? '1' : (fn() == 0 ? '0' : '?');
        EXPECT_EQ(got, c.expected);
    }
}

TEST(InternetFunctions, DownloadFromUrl)
{
    fs::path site = testDir() / "site";
    std::string payload;
    // 7919 is odd, so each run of 256 bytes holds every byte value once, zero, CR and LF included.
    // A copy that stops at a zero or converts line ends would differ.
    for (unsigned i = 0; i < 300000; ++i)
        payload += static_cast<char>((i * 7919u) % 256u);
    writeFile(site / "setup.bin", payload);
    // The destructor stops the child process, also when an ASSERT leaves the test early.
    ferrylink::test::LocalServer http;
    std::string error;
    ASSERT_TRUE(http.startHttp(site, &error)) << error;
    std::string base = "http://127.0.0.1:" + std::to_string(http.port()) + "/";

    fs::path local = testDir() / "download" / "setup.bin";
    fs::create_directories(local.parent_path());
    // The download has to replace a file that already exists.
    writeFile(local, "stale");
    ASSERT_EQ(DownloadFileFromURL((base + "setup.bin").c_str(), local.c_str()), -1);
    EXPECT_EQ(KORBNETGetLastError(), 0);
    // Comparing inside EXPECT_TRUE keeps a failure from printing 300000 bytes twice.
    EXPECT_TRUE(readFile(local) == payload);

    // A file the server lacks, a port without a listener and a scheme that is not handled must be
    // told apart by their codes, though the function returns 0 for all three.
    struct Case {
        std::string url;
        std::int32_t code;
    } cases[] = {
        {base + "missing.bin", hresult(0x800C0006)},
        {"http://127.0.0.1:" + std::to_string(ferrylink::test::freePort()) + "/x", hresult(0x800C0004)},
        {"gopher://127.0.0.1/x", hresult(0x800C000D)},
    };
    fs::path target = testDir() / "download" / "other.bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(DownloadFileFromURL(c.url.c_str(), target.c_str()), 0);
        EXPECT_EQ(KORBNETGetLastError(), c.code);
    }
    // A failed download leaves nothing behind, and a good one only its file.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(local.parent_path()))
        left.push_back(e.path().filename().string());
    // Directory order is unspecified, which does not matter with a single expected name; a
    // leftover other.bin or partial file would add a second one.
    EXPECT_EQ(left, std::vector<std::string>{"setup.bin"});

    // The URL is good and the target folder is missing, so the code has to report the local path
    // and not the transfer.
    EXPECT_EQ(DownloadFileFromURL((base + "setup.bin").c_str(), (testDir() / "no/folder/x").c_str()), 0);
    EXPECT_EQ(KORBNETGetLastError(), hresult(0x80070003));
}
