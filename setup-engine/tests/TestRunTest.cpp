// The test run as the editor starts it: OVSETUP.INF and FILELIST.INF in a test folder, the files
// named by their short source folders on the author's computer, no archive, the engine copy
// started with "/TEST". It installs below a test target and leaves a report beside OVSETUP.INF.
#include "setup-engine/Password.h"

#include "platform/Ansi.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::filesBelow;
using orvane::test::namesIn;
using orvane::test::randomBytes;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

std::string ansi(const std::string& utf8) { return orvane::ansi::fromUtf8(utf8); }

// One listed file of the author's project.
struct Row {
    std::string name;        // UTF-8 here, ANSI in the file
    std::string destination; // FILELIST.INF field 2
    std::string sourceDir;   // below the test folder, native ("" for a folder row)
    std::string shortDir;    // the same as the editor writes it: short form, lower case
    std::string content;
    int component = 0;
    std::string installedAt; // below the target folder
    bool folder() const { return name == "<Dir>"; }
};

// The test folder as field 4 gives it: no drive, lower case, "\" between the parts. The test
// folder's own name (/tmp/ovXXXXXX) is an 8.3 name in mixed case, so every look-up also has to
// find the folders without regard to case.
std::string shortDirOf(const std::string& below)
{
    std::string path = ansi(testDir().relative_path().string() + "/" + below);
    for (char& c : path)
        if (c == '/') c = '\\';
    return orvane::ansi::lower(path);
}

std::vector<Row> projectRows()
{
    return {
        {"hello.txt", "%DESTDIR", "src", shortDirOf("src"), "Hello from the author.\r\n", 0, "DESTDIR/hello.txt"},
        // A long folder name: the list names it by its alias.
        {"Long Name.txt", "%DESTDIR\\Docs", "src/My Files", shortDirOf("src") + "\\myfile~1", "Read me.\r\n", 0,
         "DESTDIR/Docs/Long Name.txt"},
        {"tool.dll", "%SYSDIR", "src/bin", shortDirOf("src/bin"), randomBytes(150'000, 3), 0, "SYSDIR/tool.dll"},
        {"<Dir>", "%DESTDIR\\Logs", "", "", "", 0, "DESTDIR/Logs"},
        {"empty.dat", "%COMPDIR1", "src", shortDirOf("src"), "", 1, "COMPDIR1/empty.dat"},
        {"Grüße.txt", "%DESTDIR\\%COMPANY", "src", shortDirOf("src"), "ANSI name", 0, "DESTDIR/Acme/Grüße.txt"},
    };
}

std::string scrambled(const std::string& password, int key)
{
    const std::string doubled = ovsetup::scrambledAlphabet() + ovsetup::scrambledAlphabet();
    std::string body;
    for (char c : password)
        body += doubled[static_cast<std::size_t>(key) + ovsetup::plainAlphabet().find(c)];
    return "ECx" + std::to_string(key / 10) + std::to_string(key % 10) + body + "!Kq7#0xAAWz3P";
}

// As the editor writes it for a test run: medium 2, design objects by their full paths, and
// here a setup password that a test run must not ask for.
std::string setupInf(std::size_t files)
{
    return "[Origin]\r\n\r\n[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\nFileType = Options\r\n\r\n"
           "[ProjectName]\r\nProjectName = Hello\r\n\r\n"
           "[Version]\r\nCompanyName = Acme\r\nProductName = Hello\r\n\r\n"
           "[Media]\r\nTargetMedia = 2\r\n\r\n"
           "[InstallDirectories]\r\nDestinationDirectory = %PROGRAMFILES\\%COMPANY\\Hello\r\n\r\n"
           "[DialogBoxes]\r\nWelcomeDlg = 1\r\nPasswordDlg = 1\r\n\r\n"
           "[DialogBoxData]\r\nCorrectPassword = " +
           scrambled("Secret", 12) +
           "\r\n\r\n"
           "[DesScreen]\r\nDesWidth = 640\r\nDesHeight = 480\r\n\r\n"
           "[DesPictures]\r\nPicture1 = C:\\Users\\Author\\Pictures\\logo.bmp\r\n\r\n"
           "[FileComponents]\r\nUseComponents = 1\r\nComp1 = 1\r\nCompDir1 = Extras\r\n\r\n"
           "[FileListInfo]\r\nFiles = " +
           std::to_string(files) + "\r\n\r\n-(EOF)-\r\n\r\n";
}

std::string fileListInf(const std::vector<Row>& rows)
{
    std::string t = "[Origin]\r\n\r\n[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\nFileType = FileList\r\n\r\n"
                    "[FileList]\r\n";
    int k = 0;
    for (const Row& r : rows)
        t += "F" + std::to_string(++k) + "=" + ansi(r.name) + ";" + r.destination + ";" +
             std::to_string(r.content.size()) + ";" + r.shortDir + "; ;" + (r.folder() ? " " : "V ") + ";" +
             std::to_string(r.component) + "; ; ; ; ;0;\r\n";
    return t + "....\r\n\r\n-(EOF)-\r\n\r\n";
}

using Result = orvane::test::CommandResult;

Result runIn(const fs::path& folder, const fs::path& program, const std::string& args)
{
    return orvane::test::runForResult("cd " + shellQuoted(folder) + " && " + shellQuoted(program) + " /QUIET " + args);
}

class TestRun : public testing::Test {
protected:
    fs::path testFolder() const { return testDir() / "OVTEST"; }
    fs::path defaultTarget() const { return testFolder() / "TARGET"; }
    fs::path report() const { return testFolder() / "OVTEST.LOG"; }

    // The author's files and the two setup files in the test folder, as the editor leaves them.
    void prepare(const std::vector<Row>& rows)
    {
        for (const Row& r : rows)
            if (!r.folder()) writeFile(testDir() / r.sourceDir / r.name, r.content);
        fs::create_directories(testFolder());
        writeFile(testFolder() / "OVSETUP.INF", setupInf(rows.size()));
        writeFile(testFolder() / "FILELIST.INF", fileListInf(rows));
    }

    Result runTest(const std::string& args = "") { return runIn(testFolder(), binDir() / "ovsetup", "/TEST " + args); }

    void expectInstalled(const std::vector<Row>& rows, const fs::path& target)
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.installedAt);
            const fs::path p = target / r.installedAt;
            if (r.folder()) {
                EXPECT_TRUE(fs::is_directory(p));
                continue;
            }
            ASSERT_TRUE(fs::is_regular_file(p));
            EXPECT_TRUE(readFile(p) == r.content) << "content differs";
        }
    }
};

} // namespace

TEST_F(TestRun, TheEngineCopyInstallsTheAuthorsFilesBelowTheTestFolder)
{
    const std::vector<Row> rows = projectRows();
    prepare(rows);
    writeFile(report(), "the report of an earlier run, longer than this one will be ......................"
                        "................................................................................"
                        "................................................................................"
                        "................................................................................"
                        "................................................................................"
                        "................................................................................"
                        "................................................................................");
    // As the editor does it: the full engine copied in as OVS32X.EXE, started from elsewhere.
    fs::copy_file(binDir() / "Release" / "Full32" / "OVS32X.EXE", testFolder() / "OVS32X.EXE");

    Result r = runIn("/", testFolder() / "OVS32X.EXE", "/TEST");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInstalled(rows, defaultTarget());

    const std::string target = defaultTarget().string();
    const std::string expected =
        "Test run: installing into " + target + "\n" + "Installed F1 %DESTDIR\\hello.txt -> " + target +
        "/DESTDIR/hello.txt (24 bytes)\n" + "Installed F2 %DESTDIR\\Docs\\Long Name.txt -> " + target +
        "/DESTDIR/Docs/Long Name.txt (10 bytes)\n" + "Installed F3 %SYSDIR\\tool.dll -> " + target +
        "/SYSDIR/tool.dll (150000 bytes)\n" + "Created folder %DESTDIR\\Logs -> " + target + "/DESTDIR/Logs\n" +
        "Installed F5 %COMPDIR1\\empty.dat -> " + target + "/COMPDIR1/empty.dat (0 bytes)\n" +
        "Installed F6 %DESTDIR\\Acme\\Grüße.txt -> " + target + "/DESTDIR/Acme/Grüße.txt (9 bytes)\n" +
        "Test run finished: 5 files installed, 7 folders created.\n";
    EXPECT_EQ(r.output, expected);
    EXPECT_EQ(readFile(report()), expected);

    // Nothing outside the target: no real destination folder, no temporary file left behind.
    EXPECT_FALSE(fs::exists(orvane::platform::prefixDir() / "drive_c"));
    EXPECT_EQ(namesIn(testFolder()),
              (std::vector<std::string>{"FILELIST.INF", "OVS32X.EXE", "OVSETUP.INF", "OVTEST.LOG", "TARGET"}));
    for (const std::string& f : filesBelow(defaultTarget()))
        EXPECT_EQ(f.find(".ovsetup-"), std::string::npos) << f;

    // A second run replaces what the first installed.
    writeFile(testDir() / "src" / "hello.txt", "Hello again, author.\r\n..");
    writeFile(testFolder() / "FILELIST.INF", fileListInf([&] {
                  std::vector<Row> changed = rows;
                  changed[0].content = "Hello again, author.\r\n..";
                  return changed;
              }()));
    r = runIn("/", testFolder() / "OVS32X.EXE", "/TEST");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readFile(defaultTarget() / "DESTDIR" / "hello.txt"), "Hello again, author.\r\n..");
}

TEST_F(TestRun, TargetFolder)
{
    struct Case {
        const char* name;
        std::string args;
        fs::path target;
    } cases[] = {
        {"default: TARGET beside OVSETUP.INF", "", testDir() / "OVTEST" / "TARGET"},
        {"given", "/TARGET:" + shellQuoted(testDir() / "Try Out"), testDir() / "Try Out"},
        {"given relative to the current folder", "/target:out", testDir() / "OVTEST" / "out"},
        {"given as a Windows path", "/TARGET:'Z:" + testDir().string() + "/win'", testDir() / "win"},
    };
    const std::vector<Row> rows = projectRows();
    prepare(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& p : {defaultTarget(), testDir() / "Try Out", testFolder() / "out", testDir() / "win"})
            fs::remove_all(p);
        Result r = runTest(c.args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectInstalled(rows, c.target);
        EXPECT_EQ(r.output.rfind("Test run: installing into " + c.target.string() + "\n", 0), 0u) << r.output;
        EXPECT_EQ(readFile(report()), r.output);
        if (c.target != defaultTarget()) {
            EXPECT_FALSE(fs::exists(defaultTarget()));
        }
    }
}

TEST_F(TestRun, TheFirstDriveWithTheListedSizeHoldsTheAuthorsFile)
{
    // D: is a further drive; C:, D: and Z: are searched in letter order.
    const fs::path driveD = testDir() / "disk-d";
    const fs::path driveC = orvane::platform::prefixDir() / "drive_c";
    writeFile(orvane::platform::platformIniPath(), "[Drives]\r\nD = " + driveD.string() + ", fixed, DATA, 1A2B\r\n");
    const std::vector<Row> rows = projectRows();
    const Row& hello = rows[0];
    const fs::path relative = fs::path(testDir().relative_path()) / "src" / "hello.txt";
    const std::string sameSize(hello.content.size(), 'd');

    struct Case {
        const char* name;
        std::function<void()> place;
        std::string expected;
    } cases[] = {
        {"only on Z:", [] {}, hello.content},
        {"on D: with the listed size", [&] { writeFile(driveD / relative, sameSize); }, sameSize},
        {"on D: with another size", [&] { writeFile(driveD / relative, "older"); }, hello.content},
        {"on C: and D:",
         [&] {
             writeFile(driveC / relative, std::string(hello.content.size(), 'c'));
             writeFile(driveD / relative, sameSize);
         },
         std::string(hello.content.size(), 'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(testDir() / "OVTEST");
        fs::remove_all(driveD);
        fs::remove_all(driveC);
        prepare(rows);
        c.place();
        Result r = runTest();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(readFile(defaultTarget() / "DESTDIR" / "hello.txt"), c.expected);
    }
}

TEST_F(TestRun, FailuresStopWithExitOneAndTheReportSaysWhy)
{
    const std::vector<Row> rows = projectRows();
    const std::string longName = (testDir() / "src" / "My Files" / "Long Name.txt").string();
    struct Case {
        const char* name;
        std::function<void(const fs::path& target)> breakIt;
        std::string message;
        bool installsBefore; // F1 is installed before the failure
    } cases[] = {
        {"source missing", [](const fs::path&) { fs::remove(testDir() / "src" / "My Files" / "Long Name.txt"); },
         "The author's file for F2 \"Long Name.txt\" (FILELIST.INF line 11) is not on this computer with its listed "
         "size of 10 bytes; looked for \"" +
             rows[1].shortDir + "\\Long Name.txt\" on the drives: C: no drive folder " +
             (orvane::platform::prefixDir() / "drive_c").string() + "; Z: " + longName + " missing.",
         false},
        {"source of another size",
         [](const fs::path&) { writeFile(testDir() / "src" / "My Files" / "Long Name.txt", "Changed since."); },
         "Z: " + longName + " has 14 bytes.", false},
        {"folder in the way of F2",
         [](const fs::path& target) { fs::create_directories(target / "DESTDIR" / "Docs" / "Long Name.txt"); },
         "Can not write ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(testDir() / "OVTEST");
        prepare(rows);
        c.breakIt(defaultTarget());
        Result r = runTest();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("ovsetup: error: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // The report holds the lines so far and the error line, as the console showed them.
        EXPECT_EQ(readFile(report()), r.output);
        EXPECT_EQ(r.output.rfind("Test run: installing into " + defaultTarget().string() + "\n", 0), 0u);
        EXPECT_EQ(r.output.find("Installed F1 ") != std::string::npos, c.installsBefore) << r.output;
        EXPECT_EQ(r.output.find("Test run finished"), std::string::npos);
        if (!c.installsBefore) {
            EXPECT_FALSE(fs::exists(defaultTarget())); // nothing half-done: no file is copied before all are found
        }
        // A run that stopped has taken back what it installed, temporary files included.
        EXPECT_TRUE(filesBelow(defaultTarget()).empty());
        EXPECT_EQ(r.output.find("Removed what this run had made: 1 file, 0 folders.\novsetup: error: ") !=
                      std::string::npos,
                  c.installsBefore)
            << r.output;
        EXPECT_EQ(namesIn(testFolder()).size(), c.installsBefore ? 4u : 3u) << "no temporary report file left";
    }
}
