// Selector as a medium starts it: the real program copied into a medium folder with its
// SELECTOR.SEL, run as a child process; a marker program records where and with what it was
// started.
#include "platform/Registry.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

struct Outcome {
    // Stays -1 in runSelector() when the shell did not exit normally, which no expected code
    // matches.
    int exitCode = -1;
    std::string err;
};

// Copies Selector into `folder` and runs it from an unrelated working folder.
Outcome runSelector(const fs::path& folder)
{
    fs::create_directories(folder);
    // Tests with several cases run in the same folder again, so an earlier copy has to be
    // replaced.
    fs::copy_file(binDir() / "selector", folder / "selector", fs::copy_options::overwrite_existing);
    fs::path err = testDir() / "selector.err";
    fs::create_directories(testDir() / "elsewhere");
    // Both display variables are removed to show that Selector works without a display. The
    // redirection empties the error file at each run, so it holds the text of this run alone.
    std::string command = "cd " + shellQuoted(testDir() / "elsewhere") + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          shellQuoted(folder / "selector") + " 2>" + shellQuoted(err);
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(err)};
}

// A program that writes its working folder and its arguments, one per line, to `out`.
fs::path writeMarker(const fs::path& program, const fs::path& out)
{
    // The output is written under a .part name and then renamed, so that markerLines(), which
    // polls for the final name, can not read a half-written file.
    writeFile(program, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > " + shellQuoted(out) +
                           ".part && mv " + shellQuoted(out) + ".part " + shellQuoted(out) + "\n");
    // The script is started as a program and so needs the execute permission.
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// What the marker wrote; empty when it did not run. Selector does not wait for what it starts.
std::vector<std::string> markerLines(const fs::path& out, bool expectRun)
{
    if (expectRun) {
        // Waits up to 500 * 20 ms = 10 seconds, and less when the file appears earlier.
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<std::string> lines;
    if (!fs::exists(out)) return lines;
    std::string text = readFile(out), line;
    // A line counts once its newline is seen; text after the last newline is dropped.
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

fs::path markerOut() { return testDir() / "marker.out"; }

// A SELECTOR.SEL whose every value starts the marker with the key's name as its argument.
std::string selWithMarker(const std::string& type, const std::string& section, const std::vector<std::string>& keys)
{
    // Writes the marker program too, so a test using this needs no writeMarker() of its own. Key
    // 46 gives the line "46=<marker> 46", and the marker then reports 46 as its first argument.
    fs::path marker = writeMarker(testDir() / "bin/marker", markerOut());
    std::string sel = "[Selector]\r\nType=" + type + "\r\n[" + section + "]\r\n";
    for (const std::string& key : keys)
        sel += key + "=" + marker.string() + " " + key + "\r\n";
    return sel;
}

// Replaces the whole file, so that settings of an earlier case do not reach the next one.
void writePlatformIni(const std::string& text) { writeFile(testDir() / "prefix/platform.ini", text); }

int lineCount(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// The key started, or "" when nothing started; Selector names the reason when nothing starts.
std::string startedKey(const Outcome& run)
{
    // An empty error text means that something was started and is worth waiting for. With a
    // message there, the ten seconds are saved.
    std::vector<std::string> lines = markerLines(markerOut(), run.err.empty());
    // The first line is the working folder and the second the first argument, so a started key
    // needs two lines. A run that neither starts the marker nor gives a reason fails the check
    // below, with 0 lines instead of 1.
    if (lines.size() < 2) {
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        return std::string();
    }
    EXPECT_EQ(run.err, "");
    return lines[1];
}

} // namespace

TEST(Selector, ChoosesTheOsKeyOfEveryReportedWindows)
{
    struct Case {
        const char* system;
        const char* key;
    };
    // Windows 10 without RtlGetVersion is taken for Windows 8. The 2008 and 2012 servers are no
    // workstations and fall to WinNT, while from 2016 on the true major 10 decides before the
    // product type is looked at. Windows 95 fits no test and starts nothing.
    const Case cases[] = {
        {"Profile=Windows11", "Win10"},
        {"Profile=Windows10", "Win10"},
        {"Profile=Windows10\nMissingFunctions=RtlGetVersion", "Win8"},
        {"Profile=Windows81", "Win8"},
        {"Profile=Windows8", "Win8"},
        {"Profile=Windows7", "WinVista"},
        {"Profile=WindowsVista", "WinVista"},
        {"Profile=WindowsXP", "Win2000"},
        {"Profile=Windows2000", "Win2000"},
        {"Profile=WindowsServer2003", "Win2000"},
        {"Profile=WindowsServer2008", "WinNT"},
        {"Profile=WindowsServer2012", "WinNT"},
        {"Profile=WindowsServer2016", "Win10"},
        {"Profile=WindowsServer2019", "Win10"},
        {"Profile=WindowsServer2022", "Win10"},
        {"Profile=WindowsME", "Win98"},
        {"Profile=Windows98", "Win98"},
        {"Profile=Windows95", ""},
    };
    const fs::path medium = testDir() / "medium";
    // One file with all six keys serves each case, so a wrong choice shows up as another key's
    // name and not as a missing start.
    writeFile(medium / "SELECTOR.SEL",
              selWithMarker("OS", "OS", {"Win98", "WinNT", "Win2000", "WinVista", "Win8", "Win10"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // The marker's output from the previous case would otherwise be read as the result of this
        // one.
        fs::remove(markerOut());
        writePlatformIni(std::string("[System]\n") + c.system + "\n");
        Outcome run = runSelector(medium);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(startedKey(run), c.key);
    }
}

TEST(Selector, ChoosesByCountryWithItsDefault)
{
    struct Case {
        const char* locale;
        const char* iCountry; // nullptr: no registry value
        const char* keys;     // the [Country] keys the file has, blank-separated
        const char* started;
    };
    const Case cases[] = {
        {"sv-SE", nullptr, "46 49 Default", "46"},
        {"de-DE", nullptr, "46 49 Default", "49"},
        {"en-US", nullptr, "46 49 Default", "Default"},
        {"en-US", "49", "46 49 Default", "49"},    // the user's own setting wins over the locale
        {"sv-SE", "", "46 49 Default", "46"},      // an empty setting counts as none
        {"en-US", nullptr, "46 49", ""},           // no Default: nothing starts
        {"en-GB", "044", "44 Default", "Default"}, // the code is compared as text
    };
    const fs::path medium = testDir() / "medium";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + (c.iCountry ? c.iCountry : "-") + " " + c.keys);
        fs::remove(markerOut());
        std::vector<std::string> keys;
        // The blank added at the end closes the last key: "46 49 " gives 46 and 49, where "46 49"
        // would lose the 49.
        std::string all = std::string(c.keys) + " ", key;
        for (char ch : all) {
            if (ch == ' ') {
                keys.push_back(key);
                key.clear();
            } else {
                key += ch;
            }
        }
        writeFile(medium / "SELECTOR.SEL", selWithMarker("Country", "Country", keys));
        writePlatformIni(std::string("[Locale]\nName=") + c.locale + "\n");
        namespace reg = orvane::platform::registry;
        // A code left by an earlier row would win over the locale in the rows that set none.
        reg::deleteTree(reg::Root::CurrentUser, "Control Panel");
        // nullptr leaves the value out altogether, while "" writes an empty one; both must lead to
        // the locale's code.
        if (c.iCountry) {
            ASSERT_TRUE(reg::importRegText(std::string("REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\International]\n"
                                                       "\"iCountry\"=\"") +
                                           c.iCountry + "\"\n"));
        }
        Outcome run = runSelector(medium);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(startedKey(run), c.started);
    }
}

TEST(Selector, ChoosesByPrimaryLanguage)
{
    struct Case {
        const char* locale;
        const char* started;
    };
    // The ids are 0409, 0809, 041D and 0407. Their low ten bits are 9, 9, 29 and 7, so both kinds
    // of English share one key.
    const Case cases[] = {{"en-US", "9"}, {"en-GB", "9"}, {"sv-SE", "29"}, {"de-DE", "7"}};
    const fs::path medium = testDir() / "medium";
    // The lower-case name also checks that the file beside the program is found without regard to
    // case.
    writeFile(medium / "selector.sel", selWithMarker("Language", "Language", {"9", "29", "7"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        fs::remove(markerOut());
        writePlatformIni(std::string("[Locale]\nName=") + c.locale + "\n");
        Outcome run = runSelector(medium);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(startedKey(run), c.started);
    }
    // Another language with no key of its own takes Default.
    writeFile(medium / "selector.sel", selWithMarker("Language", "Language", {"29", "Default"}));
    writePlatformIni("[Locale]\nName=de-DE\n");
    fs::remove(markerOut());
    // German took key 7 above; with that key gone the same locale has to reach Default.
    EXPECT_EQ(startedKey(runSelector(medium)), "Default");
}

TEST(Selector, AnUnknownTypeEndsWithOneAndStartsNothing)
{
    const fs::path medium = testDir() / "medium";
    // The marker is a working program, so a Type accepted by mistake would leave output behind in
    // the first two cases.
    const std::string marker = writeMarker(testDir() / "bin/marker", markerOut()).string();
    struct Case {
        const char* name;
        std::string sel; // empty: no file
    };
    const Case cases[] = {
        {"lower-case type", "[Selector]\nType=os\n[OS]\nWin10=" + marker + " Win10\n"},
        {"no type", "[OS]\nWin10=" + marker + " Win10\n"},
        {"other type", "[Selector]\nType=Region\n"},
        {"no file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case needs the file to be absent, and removing a file that is not there is no
        // error.
        fs::remove(medium / "SELECTOR.SEL");
        if (!c.sel.empty()) writeFile(medium / "SELECTOR.SEL", c.sel);
        Outcome run = runSelector(medium);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        // Looks once without waiting, since a wait for something that must not happen would cost
        // ten seconds in each case.
        EXPECT_TRUE(markerLines(markerOut(), false).empty());
    }
}

TEST(Selector, StartsARelativeCommandFromTheMediumRoot)
{
    // A CD drive whose root is the medium folder; Selector lies in a sub-folder of it.
    const fs::path medium = testDir() / "medium";
    fs::create_directories(medium / "setup");
    // Makes the medium folder the root of D:, so GetDriveRoot() takes the drive letter way and not
    // the mount point search. No system profile is named, so the Win10 key below relies on the
    // default one.
    writePlatformIni("[Drives]\nD = " + medium.string() + ", cdrom, MY DISC, 1A2B3C4D\n");
    writeMarker(medium / "setup/marker", markerOut());
    writeFile(medium / "tools/SELECTOR.SEL",
              "[Selector]\r\nType=OS\r\n[OS]\r\nWin10=setup\\marker \"from the root\"\r\n");
    // The run begins in the "elsewhere" folder and the program lies in tools, so setup\marker can
    // be found just from the medium's root.
    Outcome run = runSelector(medium / "tools");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines = markerLines(markerOut(), true);
    // Two lines are the working folder and a single argument: the quotes keep "from the root"
    // together.
    ASSERT_EQ(lines.size(), 2u) << run.err;
    // The expected path is freed of symbolic links, because the working folder may be reported in
    // its resolved form.
    EXPECT_EQ(fs::path(lines[0]), fs::canonical(medium));
    EXPECT_EQ(lines[1], "from the root");
}

TEST(Selector, OnTheLinuxTreeTheRootIsTheMountPoint)
{
    const fs::path medium = testDir() / "medium";
    writeMarker(testDir() / "bin/marker", markerOut());
    // The marker is given by its full path, as the working folder will be the mount point and not
    // the medium.
    writeFile(medium / "SELECTOR.SEL",
              "[Selector]\r\nType=OS\r\n[OS]\r\nWin10=" + (testDir() / "bin/marker").string() + " x\r\n");
    Outcome run = runSelector(medium);
    std::vector<std::string> lines = markerLines(markerOut(), true);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    // stat finds the mount point on its own, which makes it an independent check of the climb in
    // GetDriveRoot().
    std::string mount = runCommand("stat -c %m " + shellQuoted(medium));
    while (!mount.empty() && mount.back() == '\n')
        mount.pop_back();
    EXPECT_EQ(lines[0], mount);
}

TEST(Selector, ACommandLineIsCutAt199Characters)
{
    const fs::path medium = testDir() / "medium";
    std::string marker = writeMarker(testDir() / "bin/marker", markerOut()).string();
    // Fills up to exactly 250 characters, the blank included: a marker path of 40 leaves 209 times
    // x.
    std::string commandLine = marker + " " + std::string(250 - marker.size() - 1, 'x');
    ASSERT_EQ(commandLine.size(), 250u);
    writeFile(medium / "SELECTOR.SEL", "[Selector]\r\nType=OS\r\n[OS]\r\nWin10=" + commandLine + "\r\n");
    runSelector(medium);
    std::vector<std::string> lines = markerLines(markerOut(), true);
    ASSERT_EQ(lines.size(), 2u);
    // With that path of 40, the cut at 199 leaves 158 times x. The path itself has to stay well
    // below 199 characters for this to work.
    EXPECT_EQ(lines[1], std::string(199 - marker.size() - 1, 'x'));
}

TEST(Selector, ReadsTheFileBesideItWhateverTheLengthOfItsPath)
{
    // Every folder on the way down holds a file that would start something else: a path cut
    // short would find one of them.
    fs::path folder = testDir() / "medium";
    writeMarker(testDir() / "bin/marker", markerOut());
    const std::string marker = (testDir() / "bin/marker").string();
    // Each round adds 41 characters, a slash and 40 times d, until the path has at least 300. The
    // folder that ends the loop gets no "wrong" file but the "right" one below.
    while (folder.string().size() < 300) {
        writeFile(folder / "SELECTOR.SEL", "[Selector]\r\nType=OS\r\n[OS]\r\nWin10=" + marker + " wrong\r\n");
        folder /= std::string(40, 'd');
    }
    writeFile(folder / "SELECTOR.SEL", "[Selector]\r\nType=OS\r\n[OS]\r\nWin10=" + marker + " right\r\n");
    Outcome run = runSelector(folder);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines = markerLines(markerOut(), true);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[1], "right");
}

TEST(Selector, AFailedStartIsNamedAndEndsWithZero)
{
    const fs::path medium = testDir() / "medium";
    // The Type and the key are valid, so the failure comes from the start itself and the exit code
    // stays 0.
    writeFile(medium / "SELECTOR.SEL", "[Selector]\r\nType=OS\r\n[OS]\r\nWin10=no-such-program.exe /x\r\n");
    Outcome run = runSelector(medium);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    // The message has to name the command, so that the user can tell which entry failed.
    EXPECT_NE(run.err.find("no-such-program.exe"), std::string::npos) << run.err;
}
