/*
 * Checks which runtime files a build places in the package folder, under which names, and which
 * status lines it writes on the way. The tests fill the global project and form data, make a
 * BuildJob and call the DlgCreate steps directly instead of running a whole build. copyAll chains
 * the ten copy steps, and the results are read back from the package folder and the job's status
 * lines. The case tables call reset() before each case, because the global data would otherwise
 * carry over from one case to the next.
 */
#include "editor/builder/RuntimeFiles.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "BuildFixture.h"

namespace {

using namespace buildtest;
using ov::DlgCreate::BuildJob;
namespace D = ov::DlgCreate;

class RuntimeFiles : public BuildTest {
protected:
    // The base fixture goes first; the lines after it then take away listed files and uninstall
    // support, so a test starts with no reason for a conditional file.
    void SetUp() override
    {
        BuildTest::SetUp();
        ov::mainForm().ListViewFiles.rows.clear();
        ov::projectData().bUninstallSupport = false;
    }

    // Runs the ten copy steps as the build does, stopping at the first failure.
    bool copyAll(BuildJob& job)
    {
        // The steps copy into the job's package folder, which has to be set by hand here because
        // CreateSetup is not run.
        job.sPackageFolder = q("C:\\Package");
        // The order of this list is also the order of the status lines that
        // CopiesUnderTheirNamesWithTheirLines expects. Stopping at the first failure keeps that
        // step's error as the last line.
        for (bool (*step)(BuildJob&) :
             {&D::CopySetupProgram, &D::CopySetupProgramManifest, &D::CopySetupEngine, &D::CopySetupEngineManifests,
              &D::CopyUnzipLibrary, &D::CopyRegistrationProgram, &D::CopyExtendedRegistrationProgram,
              &D::CopyUninstallProgram, &D::CopyUninstallManifests, &D::CopyLicenseRtf})
            if (!step(job)) return false;
        return true;
    }
};

// Names as they stand in the package, not in the Release folder: OVS32X.BIN is a copy of
// OVS32X.EXE, and W5.man of W5-OVS32X.EXE.manifest.
const std::set<std::string> Always{"SETUP.EXE", "SETUP.EXE.manifest", "OVS32X.BIN", "W5.man", "W6.man", "DUNZIP32.DLL"};

TEST_F(RuntimeFiles, ConditionalFilesFollowTheProject)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Files expected in addition to Always.
        std::set<std::string> extra;
    };
    // OVXREG2.BIN needs both letters in the same row: "RA" brings it, while R in one row and A in
    // another bring OVREG32.BIN alone. A script brings OVREG32.BIN even with no file listed.
    const Case cases[] = {
        {"nothing special", [] {}, {}},
        {"R copy option", [this] { addFile("a.dll", "%SYSDIR", "", "", "R"); }, {"OVREG32.BIN"}},
        {"script only", [] { ov::projectData().sRunScriptAfter = q("x"); }, {"OVREG32.BIN"}},
        {"RA in one row", [this] { addFile("a.dll", "%SYSDIR", "", "", "RA"); }, {"OVREG32.BIN", "OVXREG2.BIN"}},
        {"R and A in two rows",
         [this] {
             addFile("a.dll", "%SYSDIR", "", "", "R");
             addFile("b.dll", "%SYSDIR", "", "", "A");
         },
         {"OVREG32.BIN"}},
        {"uninstall", [] { ov::projectData().bUninstallSupport = true; }, {"OVXUNIN.BIN", "W5U.man", "W6U.man"}},
        {"licence ticked",
         [] {
             writeC("Docs/licence.rtf", "{\\rtf1}");
             ov::projectData().sLicenseFilenameRtf = q("C:\\Docs\\licence.rtf");
             ov::mainForm().cLicenseInfoRtfDlg = 1;
         },
         {"LICENSE.RTF"}},
        {"licence not ticked",
         [] {
             // File and name are the same as in the ticked case; only the value 2 instead of 1
             // differs, so the tick alone decides about LICENSE.RTF.
             writeC("Docs/licence.rtf", "{\\rtf1}");
             ov::projectData().sLicenseFilenameRtf = q("C:\\Docs\\licence.rtf");
             ov::mainForm().cLicenseInfoRtfDlg = 2;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        ov::mainForm().ListViewFiles.rows.clear();
        ov::projectData().bUninstallSupport = false;
        c.arrange();
        BuildJob job(settingsFor(D::MediaCdCompressed));
        ASSERT_TRUE(copyAll(job));
        std::set<std::string> expected = Always;
        expected.insert(c.extra.begin(), c.extra.end());
        // Comparing whole sets makes a surplus file fail the case just as a missing one does.
        EXPECT_EQ(packageFiles(), expected);
    }
}

TEST_F(RuntimeFiles, CopiesUnderTheirNamesWithTheirLines)
{
    // With another setup name the program still comes from SETUP32.EXE, but its manifest is looked
    // up under the new name, so that file has to be written first.
    ov::projectData().sSetupName = q("INSTALL.EXE");
    writeC("Editor/Release/Manifest/INSTALL.EXE.manifest", "install manifest");
    ov::projectData().bUninstallSupport = true;
    BuildJob job(settingsFor(D::MediaCdCompressed));
    ASSERT_TRUE(copyAll(job));
    // The fixture's source files contain their own names, so the content of a copy tells which
    // source it was made from.
    EXPECT_EQ(orvane::test::readFile(cPath("Package/INSTALL.EXE")), "SETUP32.EXE");
    EXPECT_EQ(orvane::test::readFile(cPath("Package/INSTALL.EXE.manifest")), "install manifest");
    EXPECT_EQ(orvane::test::readFile(cPath("Package/W6U.man")), "Manifest/W6-OVXUNIN.EXE.manifest");
    // One line for each file copied, in step order. Steps with nothing to do, here both
    // registration programs and the licence, write no line.
    EXPECT_EQ(
        job.statusLines(),
        (QStringList{q("Copying INSTALL.EXE"), q("Copying INSTALL.EXE.manifest"),
                     q("Copying OVS32X.EXE  (Small Version)"), q("Copying W5-OVS32X.EXE.manifest (W5.man)"),
                     q("Copying W6-OVS32X.EXE.manifest (W6.man)"), q("Copying DUNZIP32.DLL"), q("Copying OVXUNIN.EXE"),
                     q("Copying W5-OVXUNIN.EXE.manifest (W5U.man)"), q("Copying W6-OVXUNIN.EXE.manifest (W6U.man)")}));
}

TEST_F(RuntimeFiles, MissingSourceFailsWithItsName)
{
    struct Case {
        const char* removed;
        const char* line;
    };
    // The first error names the file as the package would have it, SETUP.EXE for the source
    // SETUP32.EXE, while the engine manifest appears under its source name.
    const Case cases[] = {{"SETUP32.EXE", "Error! Can not copy SETUP.EXE!"},
                          {"Manifest/SETUP.EXE.manifest", "Error! Can not copy SETUP.EXE.manifest!"},
                          {"Manifest/W6-OVS32X.EXE.manifest", "Error! Can not copy W6-OVS32X.EXE.manifest!"},
                          {"DUNZIP32.DLL", "Error! Can not copy DUNZIP32.DLL!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // Has to bring back the file the case before removed. With SETUP32.EXE still gone, the
        // second case would stop at the first step and show the wrong line.
        reset();
        fs::remove(cPath(std::string("Editor/Release/") + c.removed));
        BuildJob job(settingsFor(D::MediaCdCompressed));
        EXPECT_FALSE(copyAll(job));
        EXPECT_EQ(job.statusLines().last(), q(c.line));
        EXPECT_TRUE(messages.empty()) << "a runtime file failure shows no box";
    }
}

TEST_F(RuntimeFiles, JpegPictureSelectsTheFullEngine)
{
    struct Case {
        const char* what;
        std::function<void(ov::ProjectData&)> arrange;
        bool full;
    };
    // The ending of the name decides, in either case of letters, and one JPEG in any of these
    // fields is enough for the full engine.
    const Case cases[] = {
        {"none", [](ov::ProjectData&) {}, false},
        {"background .jpg", [](ov::ProjectData& p) { p.sDesBackgroundPictureFilename = q("C:\\p\\back.jpg"); }, true},
        {"capitals", [](ov::ProjectData& p) { p.aPictureFilename[2] = q("C:\\P\\PHOTO.JPG"); }, true},
        {".jpeg", [](ov::ProjectData& p) { p.sLogotypeFilename = q("C:\\p\\logo.jpeg"); }, true},
        {"bitmap", [](ov::ProjectData& p) { p.sDesBackgroundPictureFilename = q("C:\\p\\back.bmp"); }, false},
        {"switchable picture in use",
         [](ov::ProjectData& p) {
             // The count limits which entries are looked at: index 1 is in use with a count of 2,
             // but not with a count of 1 as in the last case.
             p.iNrAnimPictures = 2;
             p.aDesPicturesAnimP[1] = q("C:\\p\\b.jpg");
         },
         true},
        {"switchable picture beyond the count",
         [](ov::ProjectData& p) {
             p.iNrAnimPictures = 1;
             p.aDesPicturesAnimP[1] = q("C:\\p\\b.jpg");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        c.arrange(ov::projectData());
        // Starts with the wrong answer, so a function that left its argument untouched would fail.
        bool jpeg = !c.full;
        D::IsAnyDesignPictureJpeg(jpeg);
        EXPECT_EQ(jpeg, c.full);
        BuildJob job(settingsFor(D::MediaCdCompressed));
        job.sPackageFolder = q("C:\\Package");
        ASSERT_TRUE(D::CopySetupEngine(job));
        EXPECT_EQ(orvane::test::readFile(cPath("Package/OVS32X.BIN")),
                  c.full ? "Full32/OVS32X.EXE" : "Small32/OVS32X.EXE");
    }
}

TEST_F(RuntimeFiles, AutorunFile)
{
    BuildJob job(settingsFor(D::MediaCdCompressed));
    job.sPackageFolder = q("C:\\Package");
    ASSERT_TRUE(D::WriteAutorunFile(job));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/AUTORUN.INF")), "[AutoRun]\r\nOPEN=SETUP.EXE\r\n");
    EXPECT_EQ(job.statusLines(), QStringList{q("Creating AUTORUN.INF")});
    // The step does not create a missing package folder; it reports failure.
    job.sPackageFolder = q("C:\\Missing");
    EXPECT_FALSE(D::WriteAutorunFile(job));
}

TEST_F(RuntimeFiles, ReplacingCopyLeavesNoHalfFile)
{
    writeC("Package/SETUP.EXE", "old");
    EXPECT_TRUE(D::copyFileReplacing(q("C:\\Editor\\Release\\SETUP32.EXE"), q("C:\\Package\\SETUP.EXE")));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/SETUP.EXE")), "SETUP32.EXE");
    // A missing source keeps the old file.
    EXPECT_FALSE(D::copyFileReplacing(q("C:\\Editor\\Release\\NONE.EXE"), q("C:\\Package\\SETUP.EXE")));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/SETUP.EXE")), "SETUP32.EXE");
    // Neither the good nor the failed copy may leave a helper file beside the target.
    EXPECT_EQ(packageFiles(), std::set<std::string>{"SETUP.EXE"});
}

TEST_F(RuntimeFiles, ShortFormIsLowerCase)
{
    writeC("Src/Long folder name/Readme file.txt", "x");
    const QString shortForm = D::ConvertLongFilenameToShortFilename(q("C:\\Src\\Long folder name\\Readme file.txt"));
    // Long parts lose their blanks and are cut to six characters plus "~1": "Long folder name"
    // gives "longfo~1" and "Readme file.txt" gives "readme~1.txt". Short parts such as "Src" only
    // turn to lower case.
    EXPECT_EQ(shortForm, q("c:\\src\\longfo~1\\readme~1.txt"));
    // A file that does not exist has no short form, so the result is empty, as it is for an empty
    // name.
    EXPECT_EQ(D::ConvertLongFilenameToShortFilename(q("C:\\Src\\missing.txt")), QString());
    EXPECT_EQ(D::ConvertLongFilenameToShortFilename(QString()), QString());
}

} // namespace
