// The batch build as a script runs it: the real ov as a child process, no display, the example
// project copied onto the test's C: drive, exit code and build log checked.
#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/ProjectData.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::readFile;
using orvane::test::testDir;

const char* const ProjectPath = "C:\\Hello\\Hello.ovp";

std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) names.insert(fs::relative(it->path(), folder).generic_string());
    return names;
}

std::set<std::string> plus(std::set<std::string> base, std::initializer_list<const char*> more)
{
    for (const char* m : more)
        base.insert(m);
    return base;
}

const std::set<std::string> EveryPackage{"SETUP.EXE",    "SETUP.EXE.manifest", "OVS32X.BIN", "W5.man",  "W6.man",
                                         "DUNZIP32.DLL", "OVXUNIN.BIN",        "W5U.man",    "W6U.man", "FILELIST.INF",
                                         "OVSETUP.INF",  "ENGLISH.LNG",        "DESOBJ.DAT"};

int exitCodeOf(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BatchBuild : public testing::Test {
public:
    void SetUp() override
    {
        m_example = fs::path(OV_SOURCE_DIR) / "examples/hello";
        restoreExample();
    }

    // A fresh copy of the example project on C:, no package, no log, default settings.
    void restoreExample()
    {
        fs::current_path(testDir()); // reading a project moves into its folder
        fs::remove_all(cDrive() / "Hello");
        fs::copy(m_example, cDrive() / "Hello", fs::copy_options::recursive);
        fs::remove_all(package());
        fs::remove(log());
        fs::remove_all(testDir() / "editor");
        writeEditorSettings(true, false);
    }

    static fs::path cDrive() { return orvane::platform::driveCRoot(); }
    static fs::path package() { return testDir() / "pkg"; }
    static fs::path log() { return testDir() / "b.log"; }

    // ov with no display; the switches follow the project path.
    int build(const std::string& switches, const fs::path& ov = binDir() / "ov", const char* project = ProjectPath)
    {
        return exitCodeOf("env -u DISPLAY -u WAYLAND_DISPLAY '" + ov.string() + "' '" + project + "' /BUILD " +
                          switches + " '/BUILDFOLDER:" + package().string() + "' '/LOG:" + log().string() +
                          "' >/dev/null 2>&1");
    }

    // Opens the copied project, changes it and saves it again.
    static void changeProject(const std::function<void()>& change)
    {
        ov::MainForm::ResetProjectToDefaults();
        ov::projectData().sProjectFilePath = QString::fromUtf8(ProjectPath);
        ov::mainForm().ListViewFiles.rows.clear();
        ov::LoadSaveProjects::ReadProjectFile();
        change();
        ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    }

    // The editor settings file the child reads.
    static void writeEditorSettings(bool setupFilesFolder, bool folderStructure)
    {
        ov::MainForm::setEditorIniFilePaths();
        ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = setupFilesFolder;
        ov::editorSettings().bCreateFolderStructureInFolderSetupFiles = folderStructure;
        ov::MainForm::WriteDataToIniFile();
    }

    // A copy of the program's tree (bin/ov, bin/Release, bin/Language, lib) whose Release and
    // lib folders hold links to the real files, so a test can take one away.
    static fs::path editorTree()
    {
        const fs::path root = testDir() / "editor";
        fs::create_directories(root / "bin");
        fs::copy_file(binDir() / "ov", root / "bin/ov");
        fs::copy(binDir() / "Language", root / "bin/Language", fs::copy_options::recursive);
        for (const char* folder : {"bin/Release", "lib"}) {
            const fs::path from = binDir().parent_path() / folder;
            fs::create_directories(root / folder);
            for (const auto& entry : fs::recursive_directory_iterator(from)) {
                const fs::path to = root / folder / fs::relative(entry.path(), from);
                if (entry.is_directory())
                    fs::create_directories(to);
                else
                    fs::create_symlink(entry.path(), to);
            }
        }
        return root;
    }

    fs::path m_example;
};

// A project that keeps the standard dialog pictures of a new project finds them in the
// editor's own Res folder, wherever the project was written.
TEST_F(BatchBuild, StandardDialogPicturesComeFromTheEditorsResFolder)
{
    changeProject([] {
        ov::ProjectData& p = ov::projectData();
        const QString standard = QStringLiteral("C:\\Elsewhere\\Res\\SetupDef-6.bmp");
        for (QString* picture : {&p.sWelcomeDlgBitmap, &p.sGeneralDlgBitmap, &p.sGeneralDlgBitmap2,
                                 &p.sStartInstallDlgBitmap, &p.sInstallCompleteDlgBitmap, &p.sNameCompanyDlgBitmap,
                                 &p.sUserOptionsDlgBitmap})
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
    ASSERT_EQ(exitCodeOf("'" + (package() / "SETUP.EXE").string() + "' '/TARGET:" + target.string() + "' >/dev/null"),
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
        {"tree, the project's own medium", [] { ov::projectData().iTargetMedia = 3; }, true, false, EveryPackage},
        {"files kept apart in SetupFiles", [] { ov::projectData().iCompressionKeepCompressedFilesOneAndOne = 1; }, true,
         false,
         plus(EveryPackage, {"SetupFiles/hello.cmd_", "SetupFiles/readme.txt_", "SetupFiles/license.txt_",
                             "SetupFiles/logo.bmp_", "SetupFiles/guide.txt_"})},
        {"files kept apart in their folders", [] { ov::projectData().iCompressionKeepCompressedFilesOneAndOne = 1; },
         true, true,
         plus(EveryPackage,
              {"SetupFiles/DESTDIR/hello.cmd", "SetupFiles/DESTDIR/readme.txt", "SetupFiles/DESTDIR/license.txt",
               "SetupFiles/DESTDIR/logo.bmp", "SetupFiles/DESTDIR/Docs/guide.txt"})},
        {"files kept apart beside the setup", [] { ov::projectData().iCompressionKeepCompressedFilesOneAndOne = 1; },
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
        std::function<int(BatchBuild&)> run;
        std::string log;
        bool whole; // the log is exactly this, else it holds it
    };
    const Run runs[] = {
        {"project file missing", [](BatchBuild& t) { return t.build("/CD", binDir() / "ov", "C:\\Hello\\None.ovp"); },
         "The project file does not exist!\r\n", true},
        {"empty file list",
         [](BatchBuild& t) {
             changeProject([] { ov::mainForm().ListViewFiles.rows.clear(); });
             return t.build("/CD");
         },
         "Can not create! There are no files in the file list!\r\n", true},
        {"self-extractor's program missing from Release",
         [](BatchBuild& t) {
             const fs::path tree = editorTree();
             fs::remove(tree / "bin/Release/OVSFX.BIN");
             return t.build("/INTERNET", tree / "bin/ov");
         },
         "Can not create HELLO-SETUP.EXE!", false},
        {"runtime file missing from Release",
         [](BatchBuild& t) {
             const fs::path tree = editorTree();
             fs::remove(tree / "bin/Release/Small32/OVS32X.EXE");
             return t.build("/CD", tree / "bin/ov");
         },
         "Error! Can not copy OVS32X.EXE!", false},
        {"compression library missing",
         [](BatchBuild& t) {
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

} // namespace
