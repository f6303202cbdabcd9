// The test run as the editor starts it: OVSETUP.INF and FILELIST.INF in a test folder, the files
// named by their short source folders on the author's computer, no archive, the engine copy
// started with "/TEST". It copies nothing: it finds each of the author's files and reports where
// it would go below a test target, also in a report beside OVSETUP.INF.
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

    // Every row is reported with its place below the target, and nothing is written there.
    void expectReported(const std::vector<Row>& rows, const fs::path& target, const std::string& output)
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.installedAt);
            EXPECT_NE(output.find(" -> " + (target / r.installedAt).string() + (r.folder() ? "\n" : " (")),
                      std::string::npos)
                << output;
        }
        EXPECT_FALSE(fs::exists(target));
    }
};

} // namespace

TEST_F(TestRun, TheEngineCopyReportsWhereTheAuthorsFilesWouldGoAndCopiesNothing)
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

    const std::string target = defaultTarget().string();
    const std::string src = (testDir() / "src").string();
    const std::string expected =
        "Test run: nothing is copied; the files would go into " + target + "\n" +
        "Would install F1 %DESTDIR\\hello.txt from " + src + "/hello.txt -> " + target +
        "/DESTDIR/hello.txt (24 bytes)\n" + "Would install F2 %DESTDIR\\Docs\\Long Name.txt from " + src +
        "/My Files/Long Name.txt -> " + target + "/DESTDIR/Docs/Long Name.txt (10 bytes)\n" +
        "Would install F3 %SYSDIR\\tool.dll from " + src + "/bin/tool.dll -> " + target +
        "/SYSDIR/tool.dll (150000 bytes)\n" + "Would create folder %DESTDIR\\Logs -> " + target + "/DESTDIR/Logs\n" +
        "Would install F5 %COMPDIR1\\empty.dat from " + src + "/empty.dat -> " + target +
        "/COMPDIR1/empty.dat (0 bytes)\n" + "Would install F6 %DESTDIR\\Acme\\Grüße.txt from " + src +
        "/Grüße.txt -> " + target + "/DESTDIR/Acme/Grüße.txt (9 bytes)\n" +
        "Test run finished: 5 files would be installed, 1 folder would be created; nothing was copied.\n";
    EXPECT_EQ(r.output, expected);
    EXPECT_EQ(readFile(report()), expected);

    // Nothing written but the report: no target, no real destination folder, no temporary file.
    EXPECT_FALSE(fs::exists(orvane::platform::prefixDir() / "drive_c"));
    EXPECT_EQ(namesIn(testFolder()),
              (std::vector<std::string>{"FILELIST.INF", "OVS32X.EXE", "OVSETUP.INF", "OVTEST.LOG"}));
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
        expectReported(rows, c.target, r.output);
        EXPECT_EQ(r.output.rfind("Test run: nothing is copied; the files would go into " + c.target.string() + "\n", 0),
                  0u)
            << r.output;
        EXPECT_EQ(readFile(report()), r.output);
        EXPECT_FALSE(fs::exists(defaultTarget()));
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
        fs::path taken; // the file the run would install
    } cases[] = {
        {"only on Z:", [] {}, testDir() / "src" / "hello.txt"},
        {"on D: with the listed size", [&] { writeFile(driveD / relative, sameSize); }, driveD / relative},
        {"on D: with another size", [&] { writeFile(driveD / relative, "older"); }, testDir() / "src" / "hello.txt"},
        {"on C: and D:",
         [&] {
             writeFile(driveC / relative, std::string(hello.content.size(), 'c'));
             writeFile(driveD / relative, sameSize);
         },
         driveC / relative},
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
        EXPECT_NE(r.output.find("Would install F1 %DESTDIR\\hello.txt from " + c.taken.string() + " -> "),
                  std::string::npos)
            << r.output;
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
    } cases[] = {
        {"source missing", [](const fs::path&) { fs::remove(testDir() / "src" / "My Files" / "Long Name.txt"); },
         "The author's file for F2 \"Long Name.txt\" (FILELIST.INF line 11) is not on this computer with its listed "
         "size of 10 bytes; looked for \"" +
             rows[1].shortDir + "\\Long Name.txt\" on the drives: C: no drive folder " +
             (orvane::platform::prefixDir() / "drive_c").string() + "; Z: " + longName + " missing."},
        {"source of another size",
         [](const fs::path&) { writeFile(testDir() / "src" / "My Files" / "Long Name.txt", "Changed since."); },
         "Z: " + longName + " has 14 bytes."},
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
        EXPECT_EQ(r.output.rfind(
                      "Test run: nothing is copied; the files would go into " + defaultTarget().string() + "\n", 0),
                  0u);
        EXPECT_EQ(r.output.find("Would install F1 "), std::string::npos) << "every file is found first";
        EXPECT_EQ(r.output.find("Test run finished"), std::string::npos);
        EXPECT_FALSE(fs::exists(defaultTarget()));
        EXPECT_EQ(namesIn(testFolder()).size(), 3u) << "no temporary report file left";
    }
}
