#include "editor/builder/Archives.h"
#include "editor/builder/CreateSetupFile.h"

#include "BuildFixture.h"

namespace {

using namespace buildtest;
using ov::DlgCreate::BuildJob;
namespace D = ov::DlgCreate;

class Archives : public BuildTest {
protected:
    BuildJob job{settingsFor(D::MediaCdCompressed)};

    void SetUp() override
    {
        BuildTest::SetUp();
        job.sPackageFolder = q("C:\\Package");
    }

    std::string localHeader(const char* archive) { return orvane::test::readFile(cPath(archive)).substr(0, 30); }
};

TEST_F(Archives, NoDesignObjectsMeansNoDesignArchive)
{
    ASSERT_TRUE(D::CreateDesignObjectsArchive(job));
    EXPECT_EQ(job.statusLines(),
              (QStringList{q("Opening DESOBJ.DAT"), q("Copying and compressing files"), q("Closing DESOBJ.DAT"),
                           q("No setup screen objects were copied - deleting DESOBJ.DAT")}));
    EXPECT_TRUE(packageFiles().empty());
}

TEST_F(Archives, DesignObjectsArePackedByName)
{
    ov::ProjectData& p = ov::projectData();
    writeC("Pics/back.bmp", "B");
    writeC("Pics/logo.bmp", "L");
    writeC("Pics/user.bmp", "U");
    writeC("Pics/unin.bmp", "N");
    writeC("Pics/dlg.bmp", "D");
    p.sDesBackgroundPictureFilename = q("C:\\Pics\\back.bmp");
    p.sLogotypeFilename = q("C:\\Pics\\logo.bmp");
    p.sWelcomeDlgBitmap = q("C:\\Editor\\Res\\SetupDef-1.BMP"); // the built-in picture: never packed
    ov::mainForm().sDlgBitmapFilename = q("C:\\Pics\\dlg.bmp");
    p.sUserOptionsDlgBitmap = q("C:\\Pics\\user.bmp");
    p.sUninstallDlgBitmap = q("C:\\Pics\\unin.bmp");
    p.bUninstallSupport = true;
    p.sRTFfilename = q("absent.rtf"); // a missing RTF document does not stop the build
    p.bShowRTFbox = true;

    ASSERT_TRUE(D::CreateDesignObjectsArchive(job)) << u(job.statusLines().join(q("\n")));
    EXPECT_EQ(zipEntries(cPath("Package/DESOBJ.DAT")),
              (std::set<std::string>{"back.bmp", "logo.bmp", "dlg.bmp", "user.bmp", "unin.bmp"}));
    EXPECT_EQ(job.statusLines(),
              (QStringList{q("Opening DESOBJ.DAT"), q("Adding ''"), q("Adding 'back.bmp'"), q("Adding 'logo.bmp'"),
                           q("Adding 'dlg.bmp'"), q("Adderar 'user.bmp'"), q("Adderar 'unin.bmp'"),
                           q("Copying and compressing files"), q("Closing DESOBJ.DAT")}));

    // Without uninstall support its picture stays out.
    p.bUninstallSupport = false;
    BuildJob again(settingsFor(D::MediaCdCompressed));
    again.sPackageFolder = q("C:\\Package");
    ASSERT_TRUE(D::CreateDesignObjectsArchive(again));
    EXPECT_EQ(zipEntries(cPath("Package/DESOBJ.DAT")).count("unin.bmp"), 0u);
}

TEST_F(Archives, MissingDesignObjectStops)
{
    struct Case {
        const char* what;
        std::function<void(ov::ProjectData&)> arrange;
        const char* path;
    };
    const Case cases[] = {
        {"logotype", [](ov::ProjectData& p) { p.sLogotypeFilename = q("C:\\Pics\\gone.bmp"); }, "C:\\Pics\\gone.bmp"},
        {"empty switchable picture",
         [](ov::ProjectData& p) {
             writeC("Pics/a1.bmp", "1");
             p.iNrAnimPictures = 2;
             p.aDesPicturesAnimP[0] = q("C:\\Pics\\a1.bmp");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        BuildJob failing(settingsFor(D::MediaCdCompressed));
        failing.sPackageFolder = q("C:\\Package");
        c.arrange(ov::projectData());
        EXPECT_FALSE(D::CreateDesignObjectsArchive(failing));
        const QStringList& lines = failing.statusLines();
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[lines.size() - 2], q("Can not copy '") + q(c.path) + q("'!"));
        EXPECT_EQ(lines.last(), q("Aborting!"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, std::string("Can not find the file '") + c.path + "'! Aborting!");
        EXPECT_EQ(messages[0].title, "Error");
        EXPECT_EQ(messages[0].flags, 16u);
        EXPECT_TRUE(packageFiles().empty());
    }
}

TEST_F(Archives, PackedFilesArchiveFollowsPasswordAndCompression)
{
    struct Case {
        const char* what;
        qint16 passwordBox;
        const char* password;
        qint16 compression;
        bool encrypted;
        int method; // 0 stored, 8 deflated
    };
    const Case cases[] = {
        {"plain", 0, "secret", 1, false, 8},
        {"password dialog without password", 1, "", 1, false, 8},
        {"password", 1, "secret", 1, true, 8},
        {"no compression", 0, "", 0, false, 0},
    };
    addFile("<Dir>", "%DESTDIR\\Empty", ""); // an empty folder is never packed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::mainForm().cPasswordDlg = c.passwordBox;
        ov::projectData().sCorrectPassword = q(c.password);
        ov::projectData().nFileListInfoFiles = 0;
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        packing.settings.iUseCompression = c.compression;
        ASSERT_EQ(ov::CreateSetupFile::WriteFileListFile(q("C:\\Package\\FILELIST.INF"), &packing.aliases), 0);
        D::CreatePackedFilesArchive(packing);
        ASSERT_FALSE(packing.bBuildError) << u(packing.statusLines().join(q("\n")));
        EXPECT_EQ(zipEntries(cPath("Package/FILEDATA.DAT")),
                  (std::set<std::string>{"src/readme.txt", "src/bin/app.exe"}));
        const std::string header = localHeader("Package/FILEDATA.DAT");
        EXPECT_EQ((header[6] & 1) != 0, c.encrypted);
        if (!c.encrypted) {
            EXPECT_EQ(int(header[8]), c.method);
        }
        // The count is the FILELIST.INF count, not one of its own.
        EXPECT_EQ(packing.statusLines().mid(packing.statusLines().size() - 3),
                  (QStringList{q("Writing file table"), q("Closing FILEDATA.DAT"),
                               q("Number of files added to FILEDATA.DTA: 3")}));
    }
}

TEST_F(Archives, PackedFilesFailuresReportNoArchive)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* line;
    };
    const Case cases[] = {
        {"source gone", [] { fs::remove(cPath("Src/readme.txt")); },
         "Error occurred! Can not add the file 'readme.txt' to file table!"},
        {"archive cannot be written", [] { writeC("Package/FILEDATA.DAT/keep", "x"); }, " Can not create FILEDATA.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        c.arrange();
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        D::CreatePackedFilesArchive(packing);
        EXPECT_TRUE(packing.bBuildError);
        EXPECT_TRUE(packing.statusLines().contains(q(c.line))) << u(packing.statusLines().join(q("\n")));
        EXPECT_FALSE(packing.statusLines().contains(q("Closing FILEDATA.DAT")));
        EXPECT_FALSE(fs::is_regular_file(cPath("Package/FILEDATA.DAT")));
    }
}

// After packing, each packed file must have the FILELIST.INF line that leads the setup engine to
// its entry; a list written from other short names, or without the file, fails the build.
TEST_F(Archives, PackedFilesMustMatchTheFileList)
{
    struct Case {
        const char* what;
        std::function<void(std::string&)> change; // of the written FILELIST.INF
        const char* line;                         // "" for a good list
    };
    const Case cases[] = {
        {"as written", [](std::string&) {}, ""},
        {"file list gone", [](std::string& text) { text.clear(); },
         "Error! FILELIST.INF can not be read back to check FILEDATA.DAT."},
        {"line of a packed file missing",
         [](std::string& text) {
             text.erase(text.find("F2="), text.find("\r\n", text.find("F2=")) + 2 - text.find("F2="));
         },
         "Error! FILELIST.INF has no entry for 'app.exe', packed into FILEDATA.DAT as 'c:\\src\\bin\\app.exe'!"},
        {"other short folder", [](std::string& text) { text.replace(text.find(";src\\bin;"), 9, ";src\\bim;"); },
         "Error! FILELIST.INF has no entry for 'app.exe', packed into FILEDATA.DAT as 'c:\\src\\bin\\app.exe'!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        ASSERT_EQ(ov::CreateSetupFile::WriteFileListFile(q("C:\\Package\\FILELIST.INF"), &packing.aliases), 0);
        std::string text = orvane::test::readFile(cPath("Package/FILELIST.INF"));
        c.change(text);
        if (text.empty())
            fs::remove(cPath("Package/FILELIST.INF"));
        else
            writeC("Package/FILELIST.INF", text);
        D::CreatePackedFilesArchive(packing);
        EXPECT_EQ(packing.bBuildError, *c.line != 0) << u(packing.statusLines().join(q("\n")));
        if (*c.line) {
            EXPECT_TRUE(packing.failedStep().contains(q(c.line))) << u(packing.failedStep());
            EXPECT_FALSE(packing.statusLines().contains(q("Closing FILEDATA.DAT")));
        }
    }
}

TEST_F(Archives, PerFileArchives)
{
    // Compressed, one archive per file under its short name.
    job.settings.iUseCompression = 1;
    ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
    D::CreatePerFileArchives(job);
    ASSERT_FALSE(job.bBuildError) << u(job.statusLines().join(q("\n")));
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"readme.txt_", "app.exe_"}));
    EXPECT_EQ(zipEntries(cPath("Package/app.exe_")), std::set<std::string>{"src/bin/app.exe"});
    EXPECT_EQ(job.statusLines(),
              (QStringList{q("Copying and compressing 'readme.txt'"), q("Copying and compressing 'app.exe'")}));

    // Plain copies into SetupFiles, which exists the second time.
    reset();
    for (int round = 0; round < 2; ++round) {
        BuildJob copies(settingsFor(D::MediaCdCompressed, 1));
        copies.sPackageFolder = q("C:\\Package");
        copies.settings.iUseCompression = 0;
        D::CreatePerFileArchives(copies);
        ASSERT_FALSE(copies.bBuildError);
        EXPECT_EQ(copies.statusLines().first(),
                  round == 0 ? q("Creating 'C:\\Package\\SetupFiles'")
                             : q("The folder 'C:\\Package\\SetupFiles' already exists. No need to create."));
    }
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"SetupFiles/readme.txt_", "SetupFiles/app.exe_"}));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/SetupFiles/app.exe_")), std::string(5000, 'x'));

    // A file that cannot be copied ends the step.
    reset();
    fs::remove(cPath("Src/Bin/app.exe"));
    BuildJob failing(settingsFor(D::MediaCdCompressed, 1));
    failing.sPackageFolder = q("C:\\Package");
    failing.settings.iUseCompression = 0;
    D::CreatePerFileArchives(failing);
    EXPECT_TRUE(failing.bBuildError);
    EXPECT_EQ(failing.statusLines().last(), q(" Failed to copy the file 'app.exe'!"));
}

TEST_F(Archives, RowsLeftOutForNewerWindows)
{
    addFile("MSVCRT.DLL", "%SYSDIR", "Sys/msvcrt.dll");
    for (qint16 os : {0, 1}) {
        SCOPED_TRACE(os);
        ov::projectData().iTargetOperatingSystem = os;
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        ASSERT_EQ(ov::CreateSetupFile::WriteFileListFile(q("C:\\Package\\FILELIST.INF"), &packing.aliases), 0);
        D::CreatePackedFilesArchive(packing);
        ASSERT_FALSE(packing.bBuildError);
        EXPECT_EQ(zipEntries(cPath("Package/FILEDATA.DAT")).count("sys/msvcrt.dll"), os == 0 ? 1u : 0u);
    }
}

} // namespace
