// Packages made by hand as the builder lays them out, installed by the real ovsetup program
// started as a child process; every installed file must equal its source byte for byte.
#include "setup-engine/Password.h"

#include "platform/Ansi.h"
#include "testsupport/TestEnv.h"

#include "zipbridge/EntryNames.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::filesBelow;
using orvane::test::randomBytes;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// One listed file: its FILELIST.INF fields, its short name in the archive, where it lands.
struct Row {
    std::string name;        // long name (UTF-8 here, ANSI in the files)
    std::string destination; // FILELIST.INF field 2
    std::string shortFolder; // field 4
    std::string shortName;   // the builder's short name of the file
    std::string content;
    // Only empty.dat has 1, the component that setupInf switches on as Comp1 with the folder
    // Extras.
    int component = 0;
    // A row for a folder to create: it has no content and gets no archive entry, but it counts as
    // a line of FILELIST.INF.
    bool folder = false;
    std::string installedAt; // below the target folder
    std::string longFolder;  // the source folder as it is named in a folder tree ("" the short one)
};

// The order is part of the contract: row 0 becomes F1, and tests pick rows by index, such as 4 for
// tool.dll, or expect messages with F2 and F5. Adding or moving a row changes those and the counts
// of files and folders in the summary.
std::vector<Row> sampleRows()
{
    // Both reports are 100 bytes long, so a mix-up of their aliases can not show as a wrong size,
    // only as wrong bytes. The other rows bring an empty file, 200,000 mixed bytes, a ";" within a
    // name and letters outside ASCII.
    return {
        {"hello.txt", "%DESTDIR", "src", "hello.txt", "Hello from the package.\r\n", 0, false, "DESTDIR/hello.txt", ""},
        {"Read Me Now.txt", "%DESTDIR\\Docs", "src", "readme~1.txt", "Read me.\r\n", 0, false,
         "DESTDIR/Docs/Read Me Now.txt", ""},
        // Two aliases of one base: the later name in byte order has the higher number.
        {"Report 2024.txt", "%DESTDIR\\Docs", "src\\mydata~1", "report~2.txt", std::string(100, 'B'), 0, false,
         "DESTDIR/Docs/Report 2024.txt", "src/My Data"},
        {"Report 2023.txt", "%DESTDIR\\Docs", "src\\mydata~1", "report~1.txt", std::string(100, 'A'), 0, false,
         "DESTDIR/Docs/Report 2023.txt", "src/My Data"},
        {"tool.dll", "%SYSDIR", "src\\bin", "tool.dll", randomBytes(200'000, 7), 0, false, "SYSDIR/tool.dll", ""},
        {"empty.dat", "%COMPDIR1", "src", "empty.dat", "", 1, false, "COMPDIR1/empty.dat", ""},
        {"<Dir>", "%DESTDIR\\Logs", "", "", "", 0, true, "DESTDIR/Logs", ""},
        {"a;b.txt", "%DESTDIR\\%COMPANY", "src", "a_b~1.txt", "semicolon", 0, false, "DESTDIR/Acme/a;b.txt", ""},
        {"Grüße.txt", "%DESTDIR", "src", "grüße.txt", "ANSI name", 0, false, "DESTDIR/Grüße.txt", ""},
    };
}

struct PackageOptions {
    int media = 2;
    bool keepApart = false;
    bool setupFiles = false;
    bool folderStructure = false;
    // Holds a text variable within the path: %COMPANY is Acme in setupInf, so a 32-bit setup on
    // the default Windows installs to C:\Program Files (x86)\Acme\Hello.
    std::string destinationDirectory = "%PROGRAMFILES\\%COMPANY\\Hello";
    bool passwordDlg = false;
    // Takes the scrambled form made by scrambled(), not the password itself. It is written to the
    // file whether or not passwordDlg is set.
    std::string scrambledPassword;
    int bitness = 32;
    int files = -1; // [FileListInfo] Files; -1: the number of rows
};

// The three flags follow each other as plain bools, so a swapped pair would compile. Their order
// is keepApart, setupFiles, folderStructure.
PackageOptions packageOptions(int media, bool keepApart, bool setupFiles, bool folderStructure)
{
    PackageOptions o;
    o.media = media;
    o.keepApart = keepApart;
    o.setupFiles = setupFiles;
    o.folderStructure = folderStructure;
    return o;
}

std::string ansi(const std::string& utf8) { return orvane::ansi::fromUtf8(utf8); }

std::string setupInf(const PackageOptions& s, std::size_t rows)
{
    // The test is >= 0, so 0 is written as a real count and only a negative value falls back to
    // the number of rows.
    const int files = s.files >= 0 ? s.files : static_cast<int>(rows);
    // The "Files = 0" in the script block and the "Files=0" in the registry line are bait: a
    // reader that took either for the key of [FileListInfo] would find a wrong count. The
    // component text runs over two lines for a similar reason, as its second line has no key.
    std::string t =
        "[Origin]\r\n\r\n"
        "[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\nFileType = Options\r\n\r\n"
        "[Created]\r\nDate = 2024-05-01\r\n\r\n"
        "[ProjectName]\r\nProjectName = Hello\r\n\r\n"
        "[Version]\r\nCompanyName = Acme\r\nProductName = Hello\r\nProductVersion = 1.0\r\n\r\n"
        "[Media]\r\nTargetMedia = " +
        std::to_string(s.media) +
        "\r\n\r\n"
        "[Compression]\r\nCompressFiles = 1\r\nKeepCompressedFilesOneAndOne = " +
        (s.keepApart ? "1" : "0") + "\r\nPlaceCompressedFilesInFolderSetupFiles = " + (s.setupFiles ? "1" : "0") +
        "\r\nCreateFolderStructureInFolderSetupFiles = " + (s.folderStructure ? "1" : "0") +
        "\r\n\r\n"
        "[InstallDirectories]\r\nDestinationDirectory = " +
        s.destinationDirectory +
        "\r\n\r\n"
        "[InstallOptions]\r\nSetupName = SETUP.EXE\r\n\r\n"
        "[Bitness32Or64]\r\nBitness_UserProg_32or64 = " +
        std::to_string(s.bitness) +
        "\r\nBitness_PreventChooseOfWrongDir = 0\r\n\r\n"
        "[DialogBoxes]\r\nWelcomeDlg = 1\r\nPasswordDlg = " +
        (s.passwordDlg ? "1" : "0") +
        "\r\n\r\n"
        "[DialogBoxData]\r\nPasswordDialogText = Enter the password\r\nCorrectPassword = " +
        s.scrambledPassword +
        "\r\n\r\n"
        "[DesScreen]\r\nDesWidth = 640\r\nDesHeight = 480\r\n\r\n"
        "[DesTitle]\r\nTitleText = Hello Setup\r\n\r\n"
        "[Scripts]\r\nRunScriptBefore = 0\r\nRunScriptAfter = 0\r\n\r\n"
        // A block's lines that read as a section, a key or the end line stay in the block.
        "[RunScriptBefore]\r\n[HKEY_CURRENT_USER\\Software\\Acme]\r\nFiles = 0\r\n-(EOF)\r\n\r\n....\r\n\r\n"
        "[RunScriptAfter]\r\n\r\n....\r\n\r\n"
        "[Configuration]\r\nRegistryUse = 1\r\nINIFilesUse = 0\r\n\r\n"
        "[Registry]\r\nHKEY_CURRENT_USER\\Software\\Acme :: Files=0\r\n\r\n....\r\n\r\n"
        "[INIFiles]\r\n....\r\n\r\n"
        "[RegisterFiles]\r\nFileRegisterListUsed = 0\r\n\r\n[RegisterFileList]\r\n\r\n....\r\n\r\n"
        "[FileComponents]\r\nUseComponents = 1\r\nComp1 = 1\r\nCompName1 = Extras\r\nCompDir1 = Extras\r\n"
        "CompText1 = Extra files\r\nover two lines\r\n\r\n"
        "[FileListInfo]\r\nFiles = " +
        std::to_string(files) + "\r\nTotalSize = 200\r\n\r\n-(EOF)-\r\n\r\n";
    return t;
}

std::string fileListInf(const std::vector<Row>& rows)
{
    std::string t = "[Origin]\r\n\r\n[ID]\r\nApp = Orvane\r\nVer = 12.1.1\r\nLng = ENG\r\nFileType = FileList\r\n\r\n"
                    "[FileList]\r\n";
    int k = 0;
    for (const Row& r : rows) {
        // The first row gives "F1=hello.txt;%DESTDIR;25;src; ;V ;0;Description; ; ; ;0;". Nothing
        // is escaped, so the row "a;b.txt" has one separator more than the others and can not be
        // read by splitting from the left alone.
        t += "F" + std::to_string(++k) + "=" + ansi(r.name) + ";" + r.destination + ";" +
             std::to_string(r.content.size()) + ";" + r.shortFolder + "; ;" + (r.folder ? " " : "V ") + ";" +
             std::to_string(r.component) + ";Description; ; ; ;0;\r\n";
    }
    if (!rows.empty()) t += "....\r\n\r\n";
    return t + "-(EOF)-\r\n\r\n";
}

// The short name is joined to the folder in ANSI, the encoding of the listed names, and the result
// is turned into UTF-8 for libzip. For tool.dll this gives src/bin/tool.dll.
std::string entryName(const Row& r)
{
    return orvane::ansi::toUtf8(zipbridge::archiveEntryName(r.shortFolder + "\\" + ansi(r.shortName), true));
}

// Packs entries (name, bytes) as the compression engine does: UTF-8 names, deflate or store,
// traditional encryption with a password.
void packZip(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries,
             const std::string& password = "", int level = 5)
{
    // zip_open does not create folders, and the single-file archives go into a SetupFiles folder
    // that does not exist yet.
    fs::create_directories(archive.parent_path());
    int error = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(za);
    // libzip reads the buffers only in zip_close, so the bytes must live and stay in place until
    // then. A deque does not move its elements when it grows; a vector would, and short strings
    // keep their bytes inside the object.
    std::deque<std::string> keep;
    for (const auto& [name, bytes] : entries) {
        keep.push_back(bytes);
        zip_source_t* src = zip_source_buffer(za, keep.back().data(), keep.back().size(), 0);
        zip_int64_t i = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        auto index = static_cast<zip_uint64_t>(i);
        zip_set_file_compression(za, index, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(level));
        if (!password.empty()) zip_file_set_encryption(za, index, ZIP_EM_TRAD_PKWARE, password.c_str());
    }
    // The archive is written here and not when entries are added, so a failure to read a source or
    // write the file appears at this point.
    ASSERT_EQ(zip_close(za), 0);
}

// FILEDATA.DAT of the rows, entries added in reverse order so that the archive order tells nothing.
void packFiledata(const fs::path& package, const std::vector<Row>& rows, const std::string& password = "",
                  int level = 5)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!it->folder) entries.emplace_back(entryName(*it), it->content);
    packZip(package / "FILEDATA.DAT", entries, password, level);
}

// Shifts each character by the key: its index in the plain alphabet plus the key picks a letter
// from the scrambled alphabet, which is doubled so that the sum can run past the end without a
// remainder. The characters must occur in the plain alphabet, and a password outside ASCII must
// come in ANSI, where a letter is one byte.
std::string scrambled(const std::string& password, int key)
{
    const std::string doubled = ovsetup::scrambledAlphabet() + ovsetup::scrambledAlphabet();
    std::string body;
    for (char c : password)
        body += doubled[static_cast<std::size_t>(key) + ovsetup::plainAlphabet().find(c)];
    // The key is written as two digits, so 5 becomes "05" and 37 stays "37"; it must be below 100.
    // The body follows, then "!" and a fixed tail.
    return "ECx" + std::to_string(key / 10) + std::to_string(key % 10) + body + "!Kq7#0xAAWz3P" + "5D5abcdefgh!ijklmno";
}

using Result = orvane::test::CommandResult;

// The working folder and the program are given apart, so that a test can start a copy of the
// program from a folder that is not the package.
Result runIn(const fs::path& folder, const fs::path& program, const std::string& args)
{
    return orvane::test::runForResult("cd " + shellQuoted(folder) + " && " + shellQuoted(program) + " /QUIET " + args);
}

Result runSetup(const fs::path& package, const std::string& args) { return runIn(package, binDir() / "ovsetup", args); }

// A test writes the two INF files with writePackage, adds the contents in the layout it wants,
// runs the engine and compares the result with the rows. Both folders are shared by the cases
// within a test and have to be removed between them, or files of an earlier case could satisfy a
// later one.
class SetupEngine : public testing::Test {
protected:
    fs::path package() const { return testDir() / "pkg"; }
    fs::path target() const { return testDir() / "installed"; }

    // Leaves out the contents: without packFiledata or a similar step the package lists files it
    // does not hold.
    void writePackage(const PackageOptions& setup, const std::vector<Row>& rows)
    {
        fs::create_directories(package());
        writeFile(package() / "OVSETUP.INF", setupInf(setup, rows.size()));
        writeFile(package() / "FILELIST.INF", fileListInf(rows));
    }

    void expectInstalled(const std::vector<Row>& rows, const fs::path& base)
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.installedAt);
            const fs::path p = base / r.installedAt;
            if (r.folder) {
                EXPECT_TRUE(fs::is_directory(p));
                continue;
            }
            // ASSERT leaves only this helper, at the first missing file. The rows after it are not
            // compared, and the calling test goes on.
            ASSERT_TRUE(fs::is_regular_file(p));
            // Compared within EXPECT_TRUE, because EXPECT_EQ would print both contents on a
            // difference, 200,000 bytes of them for tool.dll.
            EXPECT_TRUE(readFile(p) == r.content) << "content differs";
        }
    }
};

} // namespace

TEST_F(SetupEngine, InstallsFiledataByteForByte)
{
    struct Case {
        const char* name;
        std::string password; // "" none
        int level;
    } cases[] = {{"deflated", "", 5}, {"stored", "", 0}, {"encrypted", "Åsa_9", 5}};
    const std::vector<Row> rows = sampleRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(package());
        fs::remove_all(target());
        PackageOptions setup;
        std::string args = "/TARGET:" + shellQuoted(target());
        if (!c.password.empty()) {
            setup.passwordDlg = true;
            // The check text and the archive key both come from the ANSI bytes of the password,
            // while the command line gets it in UTF-8. The letter "Å" has different bytes in the
            // two, so this case fails if the engine does not convert.
            setup.scrambledPassword = scrambled(ansi(c.password), 37);
            args += " " + shellQuoted("/PASSWORD:" + c.password);
        }
        writePackage(setup, rows);
        packFiledata(package(), rows, ansi(c.password), c.level);

        Result r = runSetup(package(), args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectInstalled(rows, target());
        EXPECT_NE(r.output.find("Installed F1 %DESTDIR\\hello.txt -> " + (target() / "DESTDIR/hello.txt").string()),
                  std::string::npos)
            << r.output;
        // The nine rows are eight files and one folder. The seven folders are the target, DESTDIR,
        // Docs, Logs, Acme, SYSDIR and COMPDIR1. The registry entry is the one line in the
        // [Registry] block of setupInf.
        EXPECT_NE(r.output.find("Setup finished: 8 files installed, 7 folders created, 1 registry entry,"),
                  std::string::npos)
            << r.output;
    }
}

TEST_F(SetupEngine, TheSetupProgramCopyFindsThePackageBesideIt)
{
    const std::vector<Row> rows = sampleRows();
    writePackage(PackageOptions{}, rows);
    packFiledata(package(), rows);
    fs::copy_file(binDir() / "Release" / "SETUP32.EXE", package() / "SETUP.EXE");

    // Started from "/", so the package can not be found through the current folder; only the place
    // of the program leads to it.
    Result r = runIn("/", package() / "SETUP.EXE", "/TARGET:" + shellQuoted(target()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectInstalled(rows, target());
}

TEST_F(SetupEngine, InstallsFilesKeptApart)
{
    // Where the builder puts each file for the medium and its compression options.
    struct Case {
        const char* name;
        PackageOptions setup;
        std::function<void(const fs::path& package, const Row&)> place;
    } cases[] = {
        {"copies name_", packageOptions(2, true, false, false),
         [](const fs::path& p, const Row& r) { writeFile(p / (r.name + "_"), r.content); }},
        {"SetupFiles folder tree", packageOptions(2, true, true, true),
         [](const fs::path& p, const Row& r) {
             // Drops the "%" and turns the separators: "%DESTDIR\Docs" becomes DESTDIR/Docs. A
             // variable further on stays as written, so a;b.txt lies below DESTDIR/%COMPANY in the
             // package and still has to land in DESTDIR/Acme.
             std::string dest = r.destination.substr(1);
             std::replace(dest.begin(), dest.end(), '\\', '/');
             writeFile(p / "SetupFiles" / dest / r.name, r.content);
         }},
        {"single-file archives", packageOptions(2, true, true, false),
         [](const fs::path& p, const Row& r) {
             // The archive is named after the short name with "_", as in readme~1.txt_, and holds
             // one entry under its usual path. The long name appears only in FILELIST.INF.
             packZip(p / "SetupFiles" / (r.shortName + "_"), {{entryName(r), r.content}});
         }},
        {"tree medium with the SetupFiles folder tree", packageOptions(3, false, true, true),
         [](const fs::path& p, const Row& r) {
             std::string dest = r.destination.substr(1);
             std::replace(dest.begin(), dest.end(), '\\', '/');
             writeFile(p / "SetupFiles" / dest / r.name, r.content);
         }},
        {"tree medium", packageOptions(3, false, false, false),
         [](const fs::path& p, const Row& r) {
             // The report is stored in "src/My Data" although its listed folder is src\mydata~1,
             // so the engine has to find the long folder from the short one. Rows without a long
             // folder use the listed one.
             std::string folder = r.longFolder.empty() ? r.shortFolder : r.longFolder;
             std::replace(folder.begin(), folder.end(), '\\', '/');
             writeFile(p / folder / r.name, r.content);
         }},
    };
    std::vector<Row> rows = sampleRows();
    // One alias per base here: which of two single-file archives of one base is whose is unknown.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return r.name == "Report 2024.txt"; }),
               rows.end());
    rows[2].shortName = "report~1.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(package());
        fs::remove_all(target());
        writePackage(c.setup, rows);
        for (const Row& r : rows)
            if (!r.folder) c.place(package(), r);
        Result r = runSetup(package(), "/TARGET:" + shellQuoted(target()));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        expectInstalled(rows, target());
    }
}

TEST_F(SetupEngine, WithoutTargetFilesGoToTheFoldersOfTheReportedWindows)
{
    // The default Windows is 64-bit: a 32-bit setup gets the (x86) and SysWOW64 folders.
    struct Case {
        int bitness;
        const char* programFiles;
        const char* system;
    } cases[] = {{32, "Program Files (x86)", "Windows/SysWOW64"}, {64, "Program Files", "Windows/System32"}};
    std::vector<Row> rows = sampleRows();
    // The engine's drive C lies in the prefix below the test folder. It is not cleared between the
    // two cases, which is harmless because their program and system folders differ.
    const fs::path driveC = testDir() / "prefix" / "drive_c";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitness);
        fs::remove_all(package());
        PackageOptions setup;
        setup.bitness = c.bitness;
        writePackage(setup, rows);
        packFiledata(package(), rows);
        Result r = runSetup(package(), "");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const fs::path main = driveC / c.programFiles / "Acme" / "Hello";
        EXPECT_EQ(readFile(main / "hello.txt"), rows[0].content);
        EXPECT_EQ(readFile(main / "Docs" / "Report 2023.txt"), rows[3].content);
        EXPECT_EQ(readFile(main / "Extras" / "empty.dat"), ""); // %COMPDIR1 = Extras below the main folder
        // Equal empty contents prove little for a file without bytes, so its presence is checked
        // as well.
        EXPECT_TRUE(fs::is_regular_file(main / "Extras" / "empty.dat"));
        EXPECT_EQ(readFile(driveC / c.system / "tool.dll"), rows[4].content);
        EXPECT_NE(r.output.find(std::string("Destination directory: C:\\") + c.programFiles + "\\Acme\\Hello -> " +
                                main.string()),
                  std::string::npos)
            << r.output;
    }
}

TEST_F(SetupEngine, PreviewWithoutDisplayPrintsTheDesignAndCopiesNothing)
{
    const std::vector<Row> rows = sampleRows();
    writePackage(PackageOptions{}, rows);
    // No archive was packed and the file list is removed too, so the preview has to work from
    // OVSETUP.INF alone.
    fs::remove(package() / "FILELIST.INF");
    // Builds its own command because runSetup would add /QUIET. The env call removes the display
    // variables for the child only, so the result does not depend on the desktop the tests run on.
    Result preview = orvane::test::runForResult(
        "cd " + shellQuoted(package()) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
        shellQuoted(binDir() / "ovsetup") + " /PREVIEW /TARGET:" + shellQuoted(target()));
    ASSERT_EQ(preview.exitCode, 0) << preview.output;
    EXPECT_NE(
        preview.output.find("[DesScreen]\n  DesWidth = 640\n  DesHeight = 480\n[DesTitle]\n  TitleText = Hello Setup"),
        std::string::npos)
        << preview.output;
    EXPECT_FALSE(fs::exists(target()));
}

TEST_F(SetupEngine, ErrorsSayWhatIsWrongAndStopWithNonZeroExit)
{
    const std::vector<Row> rows = sampleRows();
    // breakIt receives a complete package and may damage it or prepare the target. Where a case
    // encrypts the archive without touching OVSETUP.INF, no password is asked for by the options,
    // so the error can only come from the archive itself.
    struct Case {
        const char* name;
        std::function<void(const fs::path& package, const fs::path& target)> breakIt;
        std::string args;
        const char* message;
    } cases[] = {
        {"no OVSETUP.INF", [](const fs::path& p, const fs::path&) { fs::remove(p / "OVSETUP.INF"); }, "",
         "OVSETUP.INF is missing"},
        {"no FILELIST.INF", [](const fs::path& p, const fs::path&) { fs::remove(p / "FILELIST.INF"); }, "",
         "FILELIST.INF is missing"},
        {"bad FILELIST.INF line",
         [](const fs::path& p, const fs::path&) {
             std::string t = readFile(p / "FILELIST.INF");
             // ";10;" is the size field of F2, whose content "Read me." with its line end has 10
             // bytes. F1 before it has 25, so the first match is the right one.
             writeFile(p / "FILELIST.INF", t.replace(t.find(";10;"), 4, ";ten;"));
         },
         "", "FILELIST.INF, line 11: bad file line F2"},
        {"count differs",
         [&](const fs::path& p, const fs::path&) {
             PackageOptions s;
             // Three is set against nine listed lines; the folder row counts among them.
             s.files = 3;
             writeFile(p / "OVSETUP.INF", setupInf(s, rows.size()));
         },
         "", "FILELIST.INF lists 9 files, but OVSETUP.INF ([FileListInfo] Files) says 3"},
        {"no FILEDATA.DAT", [](const fs::path& p, const fs::path&) { fs::remove(p / "FILEDATA.DAT"); }, "",
         "FILEDATA.DAT, the archive of the files to install, is missing"},
        {"entry missing",
         [&](const fs::path& p, const fs::path&) {
             std::vector<Row> fewer(rows.begin(), rows.end());
             // Index 1 is F2. FILELIST.INF still lists it, so the list and the archive disagree by
             // this one entry.
             fewer.erase(fewer.begin() + 1);
             packFiledata(p, fewer);
         },
         "",
         "FILEDATA.DAT holds no entry for F2 \"Read Me Now.txt\" (FILELIST.INF line 11): looked for "
         "\"src/Read Me Now.txt\" and its short names like \"README~1.TXT\""},
        {"unknown variable",
         [](const fs::path& p, const fs::path&) {
             std::string t = readFile(p / "FILELIST.INF");
             // The first match is the destination of tool.dll, and 7 is the length of "%SYSDIR".
             // The name put in is no variable of the engine, so the message must quote it.
             writeFile(p / "FILELIST.INF", t.replace(t.find("%SYSDIR"), 7, "%NOSUCHDIR"));
         },
         "", "holds the variable %NOSUCHDIR, which this setup does not know"},
        {"password missing",
         [&](const fs::path& p, const fs::path&) {
             PackageOptions s;
             s.passwordDlg = true;
             s.scrambledPassword = scrambled("Secret", 5);
             writeFile(p / "OVSETUP.INF", setupInf(s, rows.size()));
             packFiledata(p, rows, "Secret");
         },
         "", "This package asks for a password: give it with /PASSWORD:<password>."},
        {"password wrong",
         [&](const fs::path& p, const fs::path&) {
             PackageOptions s;
             s.passwordDlg = true;
             // The run is given "secret", which differs from this password only in the case of one
             // letter, so the comparison must heed case.
             s.scrambledPassword = scrambled("Secret", 5);
             writeFile(p / "OVSETUP.INF", setupInf(s, rows.size()));
             packFiledata(p, rows, "Secret");
         },
         "/PASSWORD:secret", "Wrong password."},
        {"archive password wrong", [&](const fs::path& p, const fs::path&) { packFiledata(p, rows, "Secret"); },
         "/PASSWORD:Other", "Wrong password: FILEDATA.DAT can not be decrypted with it."},
        {"archive encrypted", [&](const fs::path& p, const fs::path&) { packFiledata(p, rows, "Secret"); }, "",
         "FILEDATA.DAT is encrypted: give the setup password with /PASSWORD:<password>."},
        {"size differs",
         [&](const fs::path& p, const fs::path&) {
             std::vector<Row> changed = rows;
             // One byte is added in the archive only, so FILELIST.INF keeps 200000 against 200001.
             // The changed rows are a copy, as later cases need the originals.
             changed[4].content += "x";
             packFiledata(p, changed);
         },
         "",
         "F5 \"tool.dll\": FILELIST.INF gives 200000 bytes, but FILEDATA.DAT:src/bin/tool.dll has 200001; the "
         "package is damaged."},
        {"folder in the way",
         [](const fs::path&, const fs::path& t) { fs::create_directories(t / "DESTDIR" / "Docs" / "Read Me Now.txt"); },
         "", "Can not write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(package());
        fs::remove_all(target());
        // Each case starts from a package that would install, and breakIt comes last. Without this
        // order the error could stem from something other than the damage named in the row.
        writePackage(PackageOptions{}, rows);
        packFiledata(package(), rows);
        c.breakIt(package(), target());
        Result r = runSetup(package(), "/TARGET:" + shellQuoted(target()) + " " + c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find("ovsetup: error: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // Every fault but a failed write is found before anything is installed; after a failed
        // write the run has taken back the files it installed.
        EXPECT_TRUE(filesBelow(target()).empty());
    }
    // The last case damaged only the target, so the package here is intact and the unknown
    // argument is the one cause for the run to stop.
    Result unknown = runSetup(package(), "/NOSUCH");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("Unknown argument \"/NOSUCH\""), std::string::npos) << unknown.output;
}
