// The batch build as a script runs it: the real ov as a child process, no display, the example
// project copied onto the test's C: drive, exit code and build log checked.
#include "BatchFixture.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectStateData.h"

#include "testsupport/FileSizeLimit.h"

#include <algorithm>

namespace {

using namespace orvane::test;
using BatchBuild = BatchFixture;

// A project that keeps the standard dialog pictures of a new project finds them in the
// editor's own Res folder, wherever the project was written.
TEST_F(BatchBuild, StandardDialogPicturesComeFromTheEditorsResFolder)
{
    changeProject([] {
        ov::ProjectDialogsData& p = ov::dialogsData();
        const QString standard = QStringLiteral("C:\\Elsewhere\\Res\\SetupDef-6.bmp");
        for (QString* picture :
             {&p.sWelcomeDlgBitmap, &p.sGeneralDlgBitmap, &p.sGeneralDlgBitmap2, &p.sStartInstallDlgBitmap,
              &p.sInstallCompleteDlgBitmap, &p.sNameCompanyDlgBitmap, &p.sUserOptionsDlgBitmap})
            *picture = standard;
        ov::mainForm().sDlgBitmapFilename = standard;
    });
    EXPECT_EQ(build("/CD"), 0) << orvane::test::readFile(log());
    EXPECT_TRUE(fs::exists(package() / "DESOBJ.DAT"));
}

TEST_F(BatchBuild, CdPackageInstallsEveryFile)
{
    ASSERT_EQ(build("/CD"), 0) << readFile(log());
    EXPECT_FALSE(fs::exists(log())) << "a build without messages writes no log";
    EXPECT_EQ(filesBelow(package()), plus(EveryPackage, {"FILEDATA.DAT"}));
    EXPECT_EQ(exitCodeOf("unzip -tq '" + (package() / "FILEDATA.DAT").string() + "' >/dev/null"), 0);

    // The setup program of the package installs each listed file as it was.
    const fs::path target = testDir() / "installed";
    ASSERT_EQ(
        exitCodeOf("'" + (package() / "SETUP.EXE").string() + "' /QUIET '/TARGET:" + target.string() + "' >/dev/null"),
        0);
    for (const char* file : {"hello.cmd", "readme.txt", "license.txt", "logo.bmp"})
        EXPECT_EQ(readFile(target / "DESTDIR" / file), readFile(m_example / "files" / file)) << file;
    EXPECT_EQ(readFile(target / "DESTDIR/Docs/guide.txt"), readFile(m_example / "files/docs/guide.txt"));
}

TEST_F(BatchBuild, RelativePathsStartFromTheCallersFolder)
{
    // Reading the project moves into the project's folder; the log and the package stay where
    // the command line meant them. (A build deletes an old log first.)
    const fs::path project = fs::relative(cDrive() / "Hello/Hello.ovp", testDir());
    orvane::test::writeFile(log(), "old log\r\n");
    EXPECT_EQ(exitCodeOf("cd '" + testDir().string() + "' && env -u DISPLAY '" + (binDir() / "ov").string() + "' '" +
                         project.string() + "' /build /internet /BUILDFOLDER:pkg /log:b.log >/dev/null 2>&1"),
              0);
    EXPECT_FALSE(fs::exists(log()));
    EXPECT_TRUE(fs::exists(package() / "Hello-setup.exe"));
}

// The build hands the version to Verstamp and moves the program into place once it has been
// stamped: the finished package carries the version and still installs.
TEST_F(BatchBuild, InternetPackageCarriesTheStampedVersionAndInstalls)
{
    setProjectLine("Version", "ProductVersion", "2.1.3.4");
    setProjectLine("Version", "SaveVerInfoInSetupPackage", "1");
    ASSERT_EQ(build("/INTERNET"), 0) << readFile(log());
    const fs::path program = package() / "Hello-setup.exe";
    const std::string version = runCommand(shellQuoted(binDir() / "korbcall") + " GetFileVersionData " +
                                           shellQuoted(program) + " '' '' '' '' '' '' '' ''");
    EXPECT_NE(version.find("[2] Tarnwick Examples\n[3] Hello\n[4] 2, 1, 3, 4\n"), std::string::npos) << version;

    const fs::path target = testDir() / "installed";
    ASSERT_EQ(exitCodeOf(shellQuoted(program) + " /QUIET " + shellQuoted("/TARGET:" + target.string()) + " >/dev/null"),
              0);
    for (const char* file : {"hello.cmd", "readme.txt", "license.txt", "logo.bmp"})
        EXPECT_EQ(readFile(target / "DESTDIR" / file), readFile(m_example / "files" / file)) << file;
}

TEST_F(BatchBuild, EachMediumLeavesItsFileSet)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        bool setupFilesFolder;
        bool folderStructure;
        std::set<std::string> files;
    };
    const Case cases[] = {
        {"tree, the project's own medium", [] { ov::stateData().iTargetMedia = 3; }, true, false, EveryPackage},
        {"files kept apart in SetupFiles", [] { ov::stateData().iCompressionKeepCompressedFilesOneAndOne = 1; }, true,
         false,
         plus(EveryPackage, {"SetupFiles/hello.cmd_", "SetupFiles/readme.txt_", "SetupFiles/license.txt_",
                             "SetupFiles/logo.bmp_", "SetupFiles/guide.txt_"})},
        {"files kept apart in their folders", [] { ov::stateData().iCompressionKeepCompressedFilesOneAndOne = 1; },
         true, true,
         plus(EveryPackage,
              {"SetupFiles/DESTDIR/hello.cmd", "SetupFiles/DESTDIR/readme.txt", "SetupFiles/DESTDIR/license.txt",
               "SetupFiles/DESTDIR/logo.bmp", "SetupFiles/DESTDIR/Docs/guide.txt"})},
        {"files kept apart beside the setup", [] { ov::stateData().iCompressionKeepCompressedFilesOneAndOne = 1; },
         false, false, plus(EveryPackage, {"hello.cmd_", "readme.txt_", "license.txt_", "logo.bmp_", "guide.txt_"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        changeProject(c.change);
        writeEditorSettings(c.setupFilesFolder, c.folderStructure);
        ASSERT_EQ(build(""), 0) << readFile(log());
        EXPECT_EQ(filesBelow(package()), c.files);
    }
}

TEST_F(BatchBuild, EveryFailureExitsWithOneAndALog)
{
    struct Run {
        const char* what;
        std::function<int(BatchFixture&)> run;
        std::string log;
        bool whole; // the log is exactly this, else it holds it
    };
    const Run runs[] = {
        {"project file missing", [](BatchFixture& t) { return t.build("/CD", binDir() / "ov", "C:\\Hello\\None.ovp"); },
         "The project file does not exist!\r\n", true},
        {"empty file list",
         [](BatchFixture& t) {
             changeProject([] { ov::mainForm().ListViewFiles.rows.clear(); });
             return t.build("/CD");
         },
         "Can not create! There are no files in the file list!\r\n", true},
        {"self-extractor's program missing from Release",
         [](BatchFixture& t) {
             const fs::path tree = editorTree();
             fs::remove(tree / "bin/Release/OVSFX.BIN");
             return t.build("/INTERNET", tree / "bin/ov");
         },
         "Can not create HELLO-SETUP.EXE!", false},
        {"runtime file missing from Release",
         [](BatchFixture& t) {
             const fs::path tree = editorTree();
             fs::remove(tree / "bin/Release/Small32/OVS32X.EXE");
             return t.build("/CD", tree / "bin/ov");
         },
         "Error! Can not copy OVS32X.EXE!", false},
        {"compression library missing",
         [](BatchFixture& t) {
             const fs::path tree = editorTree();
             fs::remove(tree / "lib/libzipbridge.so");
             return t.build("/CD", tree / "bin/ov");
         },
         "Can not load the compression library", false},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        restoreExample();
        EXPECT_EQ(r.run(*this), 1);
        const std::string text = readFile(log());
        if (r.whole)
            EXPECT_EQ(text, r.log);
        else
            EXPECT_NE(text.find(r.log), std::string::npos) << text;
        // Never an archive that was not written, nor a half package that claims success.
        for (const char* archive : {"FILEDATA.DAT", "DESOBJ.DAT"}) {
            if (fs::exists(package() / archive)) {
                EXPECT_EQ(exitCodeOf("unzip -tq '" + (package() / archive).string() + "' >/dev/null"), 0) << archive;
            }
        }
    }
}

// A build that runs out of room says so in its log and exits with 1: under a file-size limit
// (which every file of the run obeys, the log too) ov ignores the limit's signal, so the write
// fails and the build reports it. Either the archive or a runtime file is the first write over.
TEST_F(BatchBuild, NoRoomOnTheDiskIsLoggedAndFailsTheBuild)
{
    std::uintmax_t largestRuntimeFile = 0;
    for (const auto& entry : fs::recursive_directory_iterator(binDir() / "Release"))
        if (entry.is_regular_file()) largestRuntimeFile = std::max(largestRuntimeFile, entry.file_size());
    struct Case {
        const char* what;
        rlim_t limit;
        bool archive;
    } cases[] = {
        {"the archive", rlim_t(largestRuntimeFile + 64 * 1024), true},
        {"a runtime file", 64 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreExample();
        if (c.archive) writeFile(cDrive() / "Hello/files/docs/guide.txt", randomBytes(std::size_t(c.limit) * 2, 17));
        // The limit goes to the child through the shell that starts it, with the signal as a
        // user's shell leaves it; this process writes nothing while it waits.
        int code = 0;
        {
            const FileSizeLimit limit(c.limit, false);
            code = build("/CD");
        }
        EXPECT_EQ(code, 1);
        const std::string text = readFile(log());
        EXPECT_NE(text.find("There is not enough space on the disk: "), std::string::npos) << text;
        EXPECT_EQ(text.find("DynaZip reported error"), std::string::npos) << text;
        if (c.archive) {
            EXPECT_NE(text.find("Can not create FILEDATA.DAT"), std::string::npos) << text;
        }
        EXPECT_FALSE(fs::exists(package() / "FILEDATA.DAT"));
    }
}

// A script or CI job sees why a batch build failed on stderr, as one line naming the project
// as it was given; the log keeps the message as before.
TEST_F(BatchBuild, FailureIsSaidOnStderr)
{
    const Outcome missing = runWithoutDisplay(shellQuoted(binDir() / "ov") + " /nonexistent/X.ovp /BUILD");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "ov: /nonexistent/X.ovp: The project file does not exist!\n");
    EXPECT_EQ(missing.out, "");

    // A message of several lines stays one line on stderr.
    changeProject([] { ov::mainForm().ListViewFiles.rows.clear(); });
    const Outcome empty = runWithoutDisplay(shellQuoted(binDir() / "ov") + " 'C:\\Hello\\Hello.ovp' /BUILD /CD " +
                                            shellQuoted("/LOG:" + log().string()));
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "ov: C:\\Hello\\Hello.ovp: Can not create! There are no files in the file list!\n");
    EXPECT_EQ(readFile(log()), "Can not create! There are no files in the file list!\r\n");
}

// A switch the batch build does not know stops it before the project or the settings are
// read: nothing but the log is written.
TEST_F(BatchBuild, UnknownSwitchStopsTheBuild)
{
    const struct {
        const char* switches;
        const char* unknown;
    } cases[] = {
        {"/DVD", "/DVD"},
        {"/CD /Usb /dvd", "/dvd"},
        {"/BUILDFOLDER:pkg /CD /Zip", "/Zip"},
        {"--internet", "--internet"},
        {"-x", "-x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        restoreExample();
        const std::set<std::string> before = filesBelow(testDir());
        const Outcome r = runWithoutDisplay(shellQuoted(binDir() / "ov") + " 'C:\\Hello\\Hello.ovp' /BUILD " +
                                            c.switches + " " + shellQuoted("/LOG:" + log().string()));
        EXPECT_EQ(r.exitCode, 1);
        const std::string message = std::string("Unknown switch '") + c.unknown + "'";
        EXPECT_EQ(r.err, "ov: C:\\Hello\\Hello.ovp: " + message + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(readFile(log()), message + "\r\n");
        EXPECT_EQ(filesBelow(testDir()), plus(before, {"b.log"}));
    }
}

// A project path with blanks reads as one path quoted or not, and the media switch counts in
// any case: the project's own medium is the tree, the command line's a CD. A build that
// succeeds says nothing.
TEST_F(BatchBuild, PathWithBlanksAndSwitchesInAnyCase)
{
    changeProject([] { ov::stateData().iTargetMedia = 3; });
    fs::copy(cDrive() / "Hello", testDir() / "My Folder", fs::copy_options::recursive);
    fs::rename(testDir() / "My Folder/Hello.ovp", testDir() / "My Folder/My Project.ovp");
    const struct {
        const char* what;
        const char* arguments;
    } cases[] = {
        {"quoted for the shell", "'My Folder/My Project.ovp' /BUILD /cd"},
        {"unquoted", "My Folder/My Project.ovp /build /Cd"},
        {"quotes inside the argument", "'\"My Folder/My Project.ovp\"' /Build /CD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(package());
        const Outcome r = runWithoutDisplay(shellQuoted(binDir() / "ov") + " " + c.arguments + " " +
                                            shellQuoted("/BUILDFOLDER:" + package().string()) + " " +
                                            shellQuoted("/LOG:" + log().string()));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(fs::exists(log()));
        EXPECT_EQ(filesBelow(package()), plus(EveryPackage, {"FILEDATA.DAT"}));
    }
}

} // namespace
