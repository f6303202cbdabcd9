/*
 * Runs package builds through BuildJob and judges them by the returned outcome, the status lines,
 * the messages shown and the files found on the test's C: drive afterwards. A test first arranges
 * shared state (project data, main form rows, editor settings, the batch flags), then makes a job
 * from settingsFor and calls CreateSetup on it. That state is global, so loops over cases reset or
 * overwrite what the case before left. Several tests plant an old package first, because a build
 * that breaks off before its new package is complete must leave the old one untouched. The last
 * tests look at smaller pieces: the status list, the media information, the upload and the line
 * about a full disk.
 */
#include "editor/builder/BuildJob.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "BuildFixture.h"
#include "setup-engine/FileRowRules.h"
#include "testsupport/FileSizeLimit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using namespace buildtest;
using ov::DlgCreate::BuildJob;
using ov::DlgCreate::BuildOutcome;
namespace D = ov::DlgCreate;

// What a CD package holds before any of the author's files are counted. Tests add the archive or
// the loose files with plus(). Self-extracting builds are compared with a single program name
// instead, since these files end up inside it.
const std::set<std::string> RuntimeAndTextFiles{"SETUP.EXE", "SETUP.EXE.manifest", "OVS32X.BIN",  "W5.man",
                                                "W6.man",    "DUNZIP32.DLL",       "OVXUNIN.BIN", "W5U.man",
                                                "W6U.man",   "FILELIST.INF",       "OVSETUP.INF", "ENGLISH.LNG"};

// Takes the base set by value, so the shared constant stays as it is for the next case. A name
// that is already in the set changes nothing.
std::set<std::string> plus(std::set<std::string> base, std::initializer_list<const char*> more)
{
    for (const char* m : more)
        base.insert(m);
    return base;
}

using BuildJobTest = BuildTest;

// What a build leaves beside the package folder: its work folders and lock file.
std::set<std::string> leftBeside()
{
    std::set<std::string> names;
    // rfind with position 0 can match only at the start, so this is a prefix test:
    // ".Package.ovlock" counts, "Package" does not. Only the top of C: is searched, so a build
    // into another parent folder needs its own check.
    for (const auto& entry : fs::directory_iterator(cPath("")))
        if (entry.path().filename().string().rfind(".Package.", 0) == 0) names.insert(entry.path().filename().string());
    return names;
}

// The plain successful build that the failure tests are measured against: two source files, packed
// into one archive, with no message shown.
TEST_F(BuildJobTest, CdBuildWritesThePackageAndEndsReady)
{
    std::vector<std::string> seen;
    BuildJob job(settingsFor(D::MediaCdCompressed), [&](const QString& line) { seen.push_back(u(line)); });
    // An assertion rather than an expectation, because the checks below open files that exist only
    // after a finished build. The joined status lines show at which step a failing build stopped.
    ASSERT_EQ(job.CreateSetup(), BuildOutcome::Ready) << u(job.statusLines().join(q("\n")));

    EXPECT_EQ(packageFiles(), plus(RuntimeAndTextFiles, {"FILEDATA.DAT"}));
    EXPECT_EQ(zipEntries(cPath("Package/FILEDATA.DAT")), (std::set<std::string>{"src/readme.txt", "src/bin/app.exe"}));
    // The content tells which source was copied under the new name: it names the Small32 folder,
    // in agreement with the "(Small Version)" status line below.
    EXPECT_EQ(orvane::test::readFile(cPath("Package/OVS32X.BIN")), "Small32/OVS32X.EXE");
    EXPECT_EQ(job.sPackageFolder, q("C:\\Package"));
    EXPECT_FALSE(job.bBuildError);
    EXPECT_TRUE(messages.empty());

    const QStringList& lines = job.statusLines();
    EXPECT_EQ(job.statusCaption(), q("Status"));
    EXPECT_EQ(lines.first(), q("** Creating 32 bit installation for CD / DVD (compressed) **"));
    EXPECT_EQ(lines.last(), q("Ready!"));
    for (const char* expected :
         {"Copying SETUP.EXE", "Copying OVS32X.EXE  (Small Version)", "Copying W5-OVS32X.EXE.manifest (W5.man)",
          "Creating FILELIST.INF", "Creating OVSETUP.INF", "Copying ENGLISH.LNG",
          "No setup screen objects were copied - deleting DESOBJ.DAT", "Adding 'readme.txt'",
          "Number of files added to FILEDATA.DTA: 2"})
        EXPECT_TRUE(lines.contains(q(expected))) << expected;
    // The sink saw every line in order.
    EXPECT_EQ(seen.size(), std::size_t(lines.size()));
    EXPECT_EQ(seen.back(), "Ready!");

    // Phase 1 and 6 leave the settings in the project.
    EXPECT_EQ(ov::projectData().iTargetMedia, D::MediaCdCompressed);
    EXPECT_TRUE(ov::projectData().bCompressFiles);
    // The two rows are readme.txt and app.exe, the same two that the archive was seen to hold
    // above.
    EXPECT_EQ(ov::projectData().nFileListInfoFiles, 2);
}

// Builds the same file list for different media and compares the complete contents of the package
// folder, so a surplus file fails the test as well as a missing one.
TEST_F(BuildJobTest, MediaDecideWhatIsPacked)
{
    struct Case {
        const char* what;
        qint16 media;
        qint16 keepApart;
        bool folderStructure;
        BuildOutcome outcome;
        std::set<std::string> files;
        const char* firstLine;
    };
    // Files kept apart go to SetupFiles: flat, with an underscore added ("app.exe_"), or under
    // their destination folders with their names unchanged ("DESTDIR/Bin/app.exe"). Media 0 still
    // builds the runtime files, and the medium's name is simply blank in the first line, hence its
    // two spaces. Internet and USB leave one program and nothing else.
    const Case cases[] = {
        {"tree", D::MediaCdTree, 0, false, BuildOutcome::Ready, RuntimeAndTextFiles,
         "** Creating 32 bit installation for CD / DVD (tree, uncompressed) **"},
        {"files apart", D::MediaCdCompressed, 1, false, BuildOutcome::Ready,
         plus(RuntimeAndTextFiles, {"SetupFiles/readme.txt_", "SetupFiles/app.exe_"}),
         "** Creating 32 bit installation for CD / DVD (compressed) **"},
        {"files apart in folders", D::MediaCdCompressed, 1, true, BuildOutcome::Ready,
         plus(RuntimeAndTextFiles, {"SetupFiles/DESTDIR/readme.txt", "SetupFiles/DESTDIR/Bin/app.exe"}),
         "** Creating 32 bit installation for CD / DVD (compressed) **"},
        {"no media", 0, 0, false, BuildOutcome::Ready, RuntimeAndTextFiles, "** Creating 32 bit installation for  **"},
        {"internet",
         D::MediaInternet,
         0,
         false,
         BuildOutcome::Ready,
         {"MYFILES-setup.exe"},
         "** Creating 32 bit installation for Internet **"},
        {"usb",
         D::MediaUsb,
         0,
         false,
         BuildOutcome::Ready,
         {"MYFILES-setup.exe"},
         "** Creating 32 bit installation for USB flash drive **"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case: files of the previous medium would spoil the exact
        // comparison.
        fs::remove_all(cPath("Package"));
        fs::create_directories(cPath("Package"));
        // Set in every round, also to false, so that the one case with a folder structure does not
        // pass its setting on to the next.
        ov::editorSettings().bCreateFolderStructureInFolderSetupFiles = c.folderStructure;
        messages.clear();
        BuildJob job(settingsFor(c.media, c.keepApart));
        EXPECT_EQ(job.CreateSetup(), c.outcome) << u(job.statusLines().join(q("\n")));
        EXPECT_EQ(packageFiles(), c.files);
        EXPECT_EQ(job.statusLines().first(), q(c.firstLine));
        // Reads the job's own settings after the build. The medium of these cases is the
        // compressed CD, so the job itself must have settled on no compression.
        if (c.keepApart) {
            EXPECT_EQ(job.settings.iUseCompression, 0) << "files kept apart are never compressed";
        }
        // The text after << is evaluated only when the check fails, and then there is at least one
        // message, so front() is not called on an empty list.
        EXPECT_TRUE(messages.empty()) << messages.front().text;
    }
}

// Faults that the checks find ahead of the first step. Each must give exactly one message and
// leave both the package folder and the status list empty.
TEST_F(BuildJobTest, StopsBeforeWritingAnything)
{
    struct Case {
        const char* what;
        // Gets the settings by reference and runs before the job is made from them. A case may
        // change these settings, the global project state, or both.
        std::function<void(D::BuildSettings&)> arrange;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"empty file list", [](D::BuildSettings&) { ov::mainForm().ListViewFiles.rows.clear(); },
         "Can not create! There are no files in the file list!", "Error"},
        {"no folder", [](D::BuildSettings& s) { s.tDestinationDir.clear(); },
         "You must specify a destination folder where your setup files will be created in. You can click 'Browse' to "
         "choose an existing folder.",
         "Destination folder is missing"},
        {"both completion boxes",
         [](D::BuildSettings&) {
             ov::projectData().bRunAppAfterShowCheckBox = true;
             ov::projectData().bShowDocAfterShowCheckBox = true;
         },
         "You have activated check boxes to both show documents and run programs in the 'Installation Completed' "
         "dialog box. Only one of these check boxes can be used at time. You must deactivate one of these check boxes "
         "before a setup package can be created.",
         "Conflict with settings"},
        {"reserved name",
         [](D::BuildSettings& s) {
             // The name clashes only when files are stored one by one and directly in the package
             // folder, so both settings are needed. The row says "setup.exe" and the message
             // "SETUP.EXE": the comparison ignores case. The source file is really written, so
             // only its name is at fault.
             s.iKeepCompressedFilesOneAndOne = 1;
             ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
             writeC("Src/setup.exe", "x");
             ov::mainForm().ListViewFiles.rows[0].text = q("setup.exe");
             ov::mainForm().ListViewFiles.rows[0].at(ov::FileColumn::SourcePath) = q("C:\\Src\\setup.exe");
         },
         "The filename 'SETUP.EXE' is reserved by Orvane and can not be included in the file list with the current "
         "setup settings!",
         "Reserved filename found"},
        {"same self-extracting name",
         [](D::BuildSettings& s) {
             // The self-extracting name matters only for a medium that produces such a program, so
             // the case has to change the medium too.
             s.iSelectedMedia = D::MediaInternet;
             ov::projectData().sSelfExtractFilename = q("setup.exe");
         },
         "The filename of the self-extracting setup file can not be the same as the name of the preloader! You must "
         "change 'setup.exe' to another filename!",
         "Bad filename"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order counts: reset first, then the settings, and the case's change last, or the
        // change would be lost again.
        reset();
        D::BuildSettings s = settingsFor(D::MediaCdCompressed);
        c.arrange(s);
        BuildJob job(s);
        EXPECT_EQ(job.CreateSetup(), BuildOutcome::Stopped);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].title, c.title);
        EXPECT_TRUE(packageFiles().empty());
        // No "** Creating" line yet. Stopped alone does not promise this: a folder that is in use
        // also ends as Stopped, but with status lines.
        EXPECT_TRUE(job.statusLines().isEmpty());
    }
}

TEST_F(BuildJobTest, MissingOutputFolder)
{
    // Batch: created without a question.
    ov::bBatchBuildMode = true;
    D::BuildSettings s = settingsFor(D::MediaCdTree);
    s.tDestinationDir = q("C:\\Out\\New");
    // The settings stay in s, so the next parts change only the folder and build a new job from
    // the same values.
    EXPECT_EQ(BuildJob(s).CreateSetup(), BuildOutcome::Ready);
    EXPECT_TRUE(fs::exists(cPath("Out/New/SETUP.EXE")));
    EXPECT_TRUE(messages.empty());

    // Editor: asked; No stops silently.
    ov::bBatchBuildMode = false;
    s.tDestinationDir = q("C:\\Out\\Other");
    // Queues the reply for the next question, so the build runs on without anyone at the screen.
    answers = {orvane::platform::IdNo};
    EXPECT_EQ(BuildJob(s).CreateSetup(), BuildOutcome::Stopped);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Folder doesn't exists");
    // C:\Out exists by now from the batch build above, so the check has to look at the new
    // subfolder itself.
    EXPECT_FALSE(fs::exists(cPath("Out/Other")));

    // A drive root is never created, nor asked about.
    messages.clear();
    s.tDestinationDir = q("Q:\\");
    BuildJob root(s);
    // The outcome is left unchecked on purpose. Whether drive Q: can be built on is not the point,
    // only that the question about a missing folder does not come up.
    root.CreateSetup();
    EXPECT_TRUE(messages.empty() || messages[0].title != "Folder doesn't exists");
}

// A self-extracting build packs what lies in the package folder, so foreign files there would end
// up in the program. The same leftovers are tried in batch mode, with the answer No and with the
// answer Yes.
TEST_F(BuildJobTest, SelfExtractingBuildNeedsAnEmptyFolder)
{
    // Files of an earlier package do not count: the new package replaces them.
    writeC("Package/INSTALL.ZIP", "leftover");
    writeC("Package/OVSETUP.INF", "old");
    // This is the file that raises the objection. The two above carry names of package files and
    // are replaced without a question, as the Yes case shows when they vanish and old.txt stays.
    writeC("Package/old.txt", "old");
    ov::bBatchBuildMode = true;
    BuildJob job(settingsFor(D::MediaUsb));
    EXPECT_EQ(job.CreateSetup(), BuildOutcome::Stopped);
    // In batch mode nobody can answer, so the build refuses by itself and reports it through this
    // global flag. The flag stays set until someone clears it, which the last part of this test
    // does.
    ASSERT_TRUE(ov::bBatchBuildError);
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"INSTALL.ZIP", "OVSETUP.INF", "old.txt"})) << "nothing touched";

    // In the editor the author may say No: "Aborting!" and nothing written.
    ov::bBatchBuildMode = false;
    answers = {orvane::platform::IdNo};
    BuildJob asked(settingsFor(D::MediaInternet));
    EXPECT_EQ(asked.CreateSetup(), BuildOutcome::Stopped);
    // Unlike the early checks, this question comes after the status list has been started, so the
    // refusal leaves a closing line.
    EXPECT_EQ(asked.statusLines().last(), q("Aborting!"));
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"INSTALL.ZIP", "OVSETUP.INF", "old.txt"}));

    // Yes: the author's file goes into the program and stays; the old package goes.
    answers = {orvane::platform::IdYes};
    BuildJob packed(settingsFor(D::MediaInternet));
    EXPECT_EQ(packed.CreateSetup(), BuildOutcome::Ready) << u(packed.statusLines().join(q("\n")));
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"MYFILES-setup.exe", "old.txt"}));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/old.txt")), "old");
    EXPECT_TRUE(leftBeside().empty());
    fs::remove(cPath("Package/old.txt"));

    // Without the author's files, a folder holding an old package builds in batch mode.
    ov::bBatchBuildMode = true;
    ov::bBatchBuildError = false;
    // The folder now holds this file and the MYFILES-setup.exe of the build above. Both count as
    // parts of an earlier package, so batch mode goes ahead and replaces them.
    writeC("Package/SETUP.EXE", "old");
    BuildJob again(settingsFor(D::MediaUsb));
    EXPECT_EQ(again.CreateSetup(), BuildOutcome::Ready) << u(again.statusLines().join(q("\n")));
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"MYFILES-setup.exe"}));
}

// Steps that break off in the middle of a build. The work is done beside the package folder, so
// the old package must still be there in full and the work folders must be gone.
TEST_F(BuildJobTest, FailedStepsEndWithoutClosingLine)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* lastLine;
        const char* message; // "" for none
    };
    // Failed does not settle the last line: a missing runtime file ends on its own error line
    // without a message, a missing picture ends on "Aborting!" after one.
    const Case cases[] = {
        {"runtime file missing", [] { fs::remove(cPath("Editor/Release/Small32/OVS32X.EXE")); },
         "Error! Can not copy OVS32X.EXE!", ""},
        {"design picture missing", [] { ov::projectData().sDesBackgroundPictureFilename = q("C:\\Pics\\gone.bmp"); },
         "Aborting!", "Can not find the file 'C:\\Pics\\gone.bmp'! Aborting!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writeC("Package/OVSETUP.INF", "old");
        c.arrange();
        BuildJob job(settingsFor(D::MediaCdCompressed));
        EXPECT_EQ(job.CreateSetup(), BuildOutcome::Failed);
        EXPECT_EQ(job.statusLines().last(), q(c.lastLine));
        EXPECT_FALSE(job.statusLines().contains(q("Ready!")));
        EXPECT_FALSE(job.failedStep().isEmpty());
        // Tests the first character, so "" stands for a case that must show no message at all.
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // The old package stays whole, and the work files are gone.
        EXPECT_EQ(packageFiles(), (std::set<std::string>{"OVSETUP.INF"}));
        EXPECT_EQ(orvane::test::readFile(cPath("Package/OVSETUP.INF")), "old");
        EXPECT_TRUE(leftBeside().empty());
    }
}

TEST_F(BuildJobTest, FolderInUseOrADriveIsRefused)
{
    struct Case {
        const char* what;
        const char* folder;
        const char* line;
        const char* title;
    };
    // The first folder is given with a closing backslash and reported without it, "C:\Package\" as
    // "C:\Package". The drive is likewise reported as "C:". Both are refused as Stopped, but under
    // different titles.
    const Case cases[] = {
        {"another build holds the folder", "C:\\Package\\", "The build folder is in use by another build: C:\\Package",
         "Build folder in use"},
        {"a drive", "C:\\", "The build folder can not be a drive or the root of a drive: C:", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        writeC("Package/OVSETUP.INF", "old");
        // Plays the other build. The lock file lies beside the package folder and carries its
        // name: a dot, "Package" and ".ovlock". An flock lock belongs to the opened file, not to
        // the process, so the job meets it although both run in this process.
        const int fd = ::open(cPath(".Package.ovlock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        // Taken after the old package and the lock file are in place, so the later comparison also
        // notices if the refused build deletes a lock that is not its own.
        const std::set<std::string> drive = filesBelow(cPath(""));
        D::BuildSettings s = settingsFor(D::MediaCdCompressed);
        s.tDestinationDir = q(c.folder);
        BuildJob job(s);
        // Must run before the descriptor is closed, because closing it gives up the lock.
        EXPECT_EQ(job.CreateSetup(), BuildOutcome::Stopped);
        ::close(fd);
        EXPECT_TRUE(job.statusLines().contains(q(c.line))) << u(job.statusLines().join(q("\n")));
        EXPECT_EQ(job.statusLines().last(), q("Aborting!"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, c.title);
        EXPECT_EQ(filesBelow(cPath("")), drive) << "nothing written or deleted";
        EXPECT_EQ(orvane::test::readFile(cPath("Package/OVSETUP.INF")), "old");
        // The test made this file, so the test removes it. Anything that leftBeside still finds
        // then comes from the refused build.
        fs::remove(cPath(".Package.ovlock"));
        EXPECT_TRUE(leftBeside().empty());
    }
}

TEST_F(BuildJobTest, PackingFailureEndsWithAbortingAndKeepsTheOldPackage)
{
    writeC("Package/FILEDATA.DAT", "old archive");
    writeC("Package/OVSETUP.INF", "old setup");
    // The archive engine's temporary folder cannot be made: FILEDATA.DAT is not written.
    writeC("Blocker", "a file where a folder is needed");
    // Blocker is a plain file, so no folder can be made below it. This hits only the archive step
    // and leaves the steps before it working.
    ov::buildEnvironment().bUseTempZipPath = true;
    ov::buildEnvironment().sTempZipPath = q("C:\\Blocker\\ZipTemp");
    BuildJob job(settingsFor(D::MediaCdCompressed));
    EXPECT_EQ(job.CreateSetup(), BuildOutcome::Aborting);
    // Aborting is the outcome for a failed packing, and bBuildError goes with it. A failed copy
    // step ends as Failed instead.
    EXPECT_TRUE(job.bBuildError);
    EXPECT_EQ(job.statusLines().last(), q("Aborting!"));
    EXPECT_FALSE(job.statusLines().contains(q("Closing FILEDATA.DAT")));
    EXPECT_TRUE(job.failedStep().contains(q("Can not create FILEDATA.DAT")));
    // The job still names the folder the author asked for, not one of the work folders beside it.
    EXPECT_EQ(job.sPackageFolder, q("C:\\Package"));
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"FILEDATA.DAT", "OVSETUP.INF"}));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/FILEDATA.DAT")), "old archive");
    EXPECT_EQ(orvane::test::readFile(cPath("Package/OVSETUP.INF")), "old setup");
}

// The package folder is packed into the self-extracting program as the program is written: a
// write that fails there (no room, as a file-size limit makes it) leaves no program, half or
// whole, and the old package as it was.
TEST_F(BuildJobTest, NoRoomWhilePackingTheProgramKeepsTheOldPackage)
{
    // A megabyte (1 << 20 = 1,048,576 bytes) of random data hardly shrinks when packed. That keeps
    // the archive larger than the program stub, on which the limit below depends.
    addFile("noise.bin", "%DESTDIR", "Src/noise.bin", orvane::test::randomBytes(1 << 20, 11));
    // FILEDATA.DAT is the largest file the build writes before the program: its size from a CD build.
    BuildJob cd(settingsFor(D::MediaCdCompressed));
    ASSERT_EQ(cd.CreateSetup(), BuildOutcome::Ready) << u(cd.statusLines().join(q("\n")));
    const auto archiveSize = fs::file_size(cPath("Package/FILEDATA.DAT"));
    // The stub has to fit under the limit. Were it larger than the archive, the build could fail
    // on the stub and never reach the packing that this test is about.
    ASSERT_LT(fs::file_size(cPath("Editor/Release/OVSFX.BIN")), archiveSize);
    fs::remove_all(cPath("Package"));
    writeC("Package/MYFILES-setup.exe", "old program");

    BuildJob job(settingsFor(D::MediaInternet));
    {
        // The archive fits with 512 bytes to spare, but the program holds the stub as well as the
        // archive and does not. An archive of 1,049,000 bytes, say, gives a limit of 1,049,512.
        // The block ends the limit before the results are read.
        const orvane::test::FileSizeLimit limit(archiveSize + 512, true);
        EXPECT_EQ(job.CreateSetup(), BuildOutcome::Failed);
    }
    // Shows that the archive was finished under the limit, so the write that failed came later.
    EXPECT_TRUE(job.statusLines().contains(q("Closing FILEDATA.DAT"))) << u(job.statusLines().join(q("\n")));
    const QStringList& lines = job.statusLines();
    ASSERT_GE(lines.size(), 2);
    // The step's own line comes first and the reason after it, as the last line. Status lines give
    // the program's name in capitals, while the file on disk keeps its own spelling.
    EXPECT_EQ(lines[lines.size() - 2], q("Can not create MYFILES-SETUP.EXE!"));
    EXPECT_TRUE(lines.last().startsWith(q("There is not enough space on the disk: "))) << u(lines.last());
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"MYFILES-setup.exe"}));
    EXPECT_EQ(orvane::test::readFile(cPath("Package/MYFILES-setup.exe")), "old program");
    EXPECT_TRUE(leftBeside().empty());
}

// A folder that appears beside a source while the package is built moves the source's short
// name. FILELIST.INF and FILEDATA.DAT take it from one table, so they still name the file alike;
// where the archive can then not be made, the build says so instead of "Ready!".
TEST_F(BuildJobTest, ShortNamesDoNotMoveDuringABuild)
{
    ov::mainForm().ListViewFiles.rows.clear();
    addFile("readme.txt", "%DESTDIR", "Src/Long folder name/readme.txt");
    bool moved = false;
    // The sink is called from within CreateSetup, so the folder appears in the middle of the
    // build, at a known step. The moved flag proves afterwards that this line was really reached;
    // without it the test could pass with nothing changed.
    BuildJob job(settingsFor(D::MediaCdCompressed), [&](const QString& line) {
        if (line != q("Creating OVSETUP.INF")) return;
        fs::create_directories(cPath("Src/Long folder a")); // sorts first: takes LONGFO~1
        moved = true;
    });
    const BuildOutcome outcome = job.CreateSetup();
    ASSERT_TRUE(moved);
    // Two endings are right: the build finishes with matching names, or it stops and says so. Only
    // a package whose list and archive disagree is wrong.
    if (outcome != BuildOutcome::Ready) {
        EXPECT_EQ(outcome, BuildOutcome::Aborting) << u(job.statusLines().join(q("\n")));
        EXPECT_EQ(job.statusLines().last(), q("Aborting!"));
        return;
    }
    const std::string list = orvane::test::readFile(cPath("Package/FILELIST.INF"));
    const std::size_t at = list.find("F1=");
    ASSERT_NE(at, std::string::npos);
    ovsetup::rowrules::RowFields row;
    std::string why;
    // Cuts the row out between "F1=" and the line end. With "F1=" at 40 and the line end at 90,
    // the text starts at 43 and is 90 - 40 - 3 = 47 characters long.
    ASSERT_TRUE(ovsetup::rowrules::parseRow(list.substr(at + 3, list.find("\r\n", at) - at - 3), row, why)) << why;
    // Still the short name from before the new folder came, and the archive entry below must carry
    // the same one.
    EXPECT_EQ(row.shortFolder, "src\\longfo~1");
    EXPECT_EQ(zipEntries(cPath("Package/FILEDATA.DAT")), std::set<std::string>{"src/longfo~1/readme.txt"});
}

TEST_F(BuildJobTest, LargeListWithUninstallIsSortedByDestination)
{
    // The build stops right after phase 4, so only the sorting is looked at.
    fs::remove(cPath("Editor/Release/SETUP32.EXE"));
    // The two sides of the limit: 999 rows keep the author's order, 1000 rows are sorted.
    for (int rows : {999, 1000}) {
        SCOPED_TRACE(rows);
        // Replaces the whole view, not just its rows, so that the sorted flag of the previous
        // round is cleared as well.
        ov::mainForm().ListViewFiles = ov::FileListView{};
        // Adds the rows in falling order, so an unsorted list is sure to be noticed. The numbers
        // are padded to four digits (D0002, D0010) because the destinations are compared as text,
        // where "D10" would come before "D2".
        for (int i = rows; i > 0; --i)
            addFile("<Dir>", qPrintable(QStringLiteral("%DESTDIR\\D%1").arg(i, 4, 10, QLatin1Char('0'))), "");
        BuildJob job(settingsFor(D::MediaCdCompressed));
        // The outcome is not looked at: with SETUP32.EXE gone the build cannot finish.
        job.CreateSetup();
        const QList<ov::FileListRow>& list = ov::mainForm().ListViewFiles.rows;
        const bool sorted = std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.at(ov::FileColumn::Destination) < b.at(ov::FileColumn::Destination);
        });
        EXPECT_EQ(sorted, rows == 1000);
        EXPECT_EQ(ov::mainForm().ListViewFiles.sorted, rows == 1000);
        EXPECT_EQ(job.statusLines().contains(q("Sorting file list by destination folder")), rows == 1000);
    }
}

TEST_F(BuildJobTest, CancelStopsAtTheNextStep)
{
    BuildJob job(settingsFor(D::MediaCdCompressed));
    // The request is made before the build starts, so CreateSetup must not clear it when it
    // begins.
    job.requestCancel();
    EXPECT_EQ(job.CreateSetup(), BuildOutcome::Cancelled);
    EXPECT_EQ(job.statusLines().last(), q("Aborting!"));
    EXPECT_TRUE(packageFiles().empty());
}

// A build that made its package folder and ends without a package takes the folder away again,
// but only while it is empty; a folder that was there before stays, and so does its parent.
TEST_F(BuildJobTest, FailedBuildRemovesTheEmptyFolderItMade)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool existedBefore;
        bool dropFileWhileBuilding; // someone else puts a file into the folder meanwhile
        bool cancel;
        BuildOutcome outcome;
        std::set<std::string> left; // what the folder holds afterwards; no folder when it is "gone"
        bool gone;
    };
    const auto missingRuntime = [] { fs::remove(cPath("Editor/Release/Small32/OVS32X.EXE")); };
    const auto nothing = [] {};
    // The second row gets a destination with an unknown variable. A check refuses it before the
    // folder is made, which is why this case ends as Stopped.
    const auto unknownVariable = [] {
        ov::mainForm().ListViewFiles.rows[1].at(ov::FileColumn::Destination) = q("%FOO\\x");
    };
    // The three flags after the arrangement are existedBefore, dropFileWhileBuilding and cancel.
    // Only a folder that the build made and that is still empty may go, so both the note.txt case
    // and the existing folder keep theirs.
    const Case cases[] = {
        {"new folder, a runtime file missing", missingRuntime, false, false, false, BuildOutcome::Failed, {}, true},
        {"new folder, cancelled", nothing, false, false, true, BuildOutcome::Cancelled, {}, true},
        {"new folder, refused by a check", unknownVariable, false, false, false, BuildOutcome::Stopped, {}, true},
        {"new folder that got a file from elsewhere",
         missingRuntime,
         false,
         true,
         false,
         BuildOutcome::Failed,
         {"note.txt"},
         false},
        {"folder that was there, empty", missingRuntime, true, false, false, BuildOutcome::Failed, {}, false},
        {"new folder, built", nothing, false, false, false, BuildOutcome::Ready,
         plus(RuntimeAndTextFiles, {"FILEDATA.DAT"}), false},
    };
    const fs::path folder = cPath("Made/Pkg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        fs::remove_all(cPath("Made"));
        if (c.existedBefore) fs::create_directories(folder);
        c.arrange();
        // Batch mode creates the missing folder without asking. With a question, each case would
        // need an answer of its own.
        ov::bBatchBuildMode = true;
        D::BuildSettings s = settingsFor(D::MediaCdCompressed);
        s.tDestinationDir = q("C:\\Made\\Pkg\\");
        BuildJob job(s, [&](const QString& line) {
            if (c.dropFileWhileBuilding && line.startsWith(q("** Creating")))
                orvane::test::writeFile(folder / "note.txt", "x");
        });
        if (c.cancel) job.requestCancel();
        EXPECT_EQ(job.CreateSetup(), c.outcome) << u(job.statusLines().join(q("\n")));
        EXPECT_EQ(fs::exists(folder), !c.gone);
        // Here not even the parent exists. The checks below would list that parent, and listing a
        // missing folder throws, so the case ends at this point.
        if (c.outcome == BuildOutcome::Stopped) {
            EXPECT_FALSE(fs::exists(cPath("Made"))) << "a check stops before any folder is made";
            continue;
        }
        if (!c.gone) {
            EXPECT_EQ(filesBelow(folder), c.left);
        }
        EXPECT_TRUE(fs::is_directory(cPath("Made"))) << "the parent it made stays";
        std::set<std::string> beside;
        // Work folders and the lock file lie beside the package folder, here inside Made.
        // leftBeside looks only at the top of C: and would miss them.
        for (const auto& entry : fs::directory_iterator(cPath("Made")))
            if (entry.path().filename() != "Pkg") beside.insert(entry.path().filename().string());
        EXPECT_TRUE(beside.empty()) << "no lock file or work folder left: " << *beside.begin();
    }
}

TEST_F(BuildJobTest, StatusListDropsTwoOldestWhenFull)
{
    BuildJob job(settingsFor(D::MediaCdCompressed));
    job.setStatusCapacity(3);
    for (const char* line : {"a", "b", "c", "d", "e"})
        job.AddStrToStatusWin(q(line));
    // "d" found the list full: "a" and "b" went, "d" was lost; "e" fitted again.
    EXPECT_EQ(job.statusLines(), (QStringList{q("c"), q("e")}));
}

TEST_F(BuildJobTest, MediaInformationAndSettingsRoundTrip)
{
    ov::ProjectData& p = ov::projectData();
    // Values outside the known choices. They are read as 0, nothing selected, and writing the
    // settings back must not replace the stored 7 with that 0.
    p.iTargetMedia = 7;
    p.iTargetOperatingSystem = -1;
    p.sCreatationDestDir = q("C:\\Out");
    p.bCompressFiles = false;
    D::BuildSettings s = D::settingsFromProject();
    EXPECT_EQ(s.iSelectedMedia, 0);
    EXPECT_EQ(s.iOSListIndex, 0);
    EXPECT_EQ(s.iUseCompression, 0);
    EXPECT_EQ(s.tDestinationDir, q("C:\\Out"));
    D::copySettingsToProject(s);
    EXPECT_EQ(p.iTargetMedia, 7) << "no media selected keeps the stored one";

    struct Case {
        qint16 media;
        QStringList lines;
    };
    const Case cases[] = {
        {D::MediaCdTree, {q("Media type: CD / DVD / USB flash drive"), q("Setup program name: SETUP.EXE")}},
        {D::MediaInternet, {q("Media type: Internet"), q("Setup program name: MYFILES-setup.exe")}},
        {D::MediaUsb, {q("Media type: USB flash drive"), q("Setup program name: MYFILES-setup.exe")}},
        {0, {}},
    };
    for (const Case& c : cases) {
        BuildJob job(settingsFor(c.media));
        // An older line that must be gone afterwards: the information replaces the list and is not
        // added to it. For media 0 the list therefore ends up empty, though the caption still
        // changes.
        job.AddStrToStatusWin(q("old"));
        D::ShowMediaInformation(job);
        EXPECT_EQ(job.statusLines(), c.lines);
        EXPECT_EQ(job.statusCaption(), q("Information"));
    }
}

} // namespace

namespace {

// An Internet build asked to upload whose upload fails (nothing listens on the loopback's FTP
// port) says so and ends "Aborting!"; the package stays and the password is never shown.
TEST_F(BuildJobTest, RequestedUploadIsReportedNotPassedOver)
{
    ov::ProjectData& p = ov::projectData();
    p.sFTPTransferServer = q("127.0.0.1");
    p.sFTPTransferServerPath = q("/pub");
    p.sFTPTransferUsername = q("me");
    p.sFTPTransferPassword = q("secret");
    // Both rounds have the same server data in the project. Only the request in the settings
    // differs, so the first round shows that stored server data alone starts no upload.
    for (bool upload : {false, true}) {
        SCOPED_TRACE(upload);
        fs::remove_all(cPath("Package"));
        fs::create_directories(cPath("Package"));
        D::BuildSettings settings = settingsFor(D::MediaInternet, 0);
        settings.cDoFTPTransfer = upload;
        BuildJob job(settings);
        EXPECT_EQ(job.CreateSetup(), upload ? BuildOutcome::Aborting : BuildOutcome::Ready);
        const QStringList lines = job.statusLines();
        EXPECT_EQ(lines.last(), upload ? q("Aborting!") : q("Ready!"));
        EXPECT_EQ(lines.contains(q("Uploading MYFILES-SETUP.EXE to a server on the Internet... It can take a few "
                                   "minutes...")),
                  upload);
        EXPECT_FALSE(lines.join(q("\n")).contains(q("secret")));
        // Aborting does not mean that there is no package: the program was finished before the
        // upload began and stays for another try.
        EXPECT_TRUE(fs::exists(cPath("Package/MYFILES-setup.exe")));
    }
}

} // namespace

namespace {

// A write that failed for want of room says so, one line naming the folder; other errors add
// nothing, and the caller's own line stands alone.
TEST(NoSpaceLine, OnlyWantOfRoomIsSaid)
{
    struct Case {
        int error;
        bool said;
    } cases[] = {{ENOSPC, true},  {EDQUOT, true}, {EFBIG, true}, {0, false},
                 {EACCES, false}, {EIO, false},   {EROFS, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const QString folder = q("C:\\Users\\ann\\Setup Package");
        EXPECT_EQ(D::noSpaceLine(c.error, folder),
                  c.said ? q("There is not enough space on the disk: C:\\Users\\ann\\Setup Package") : QString());
        BuildJob job(ov::DlgCreate::BuildSettings{});
        // The return value tells the caller whether a line was added. If not, failedStep stays
        // empty, as the next check shows.
        EXPECT_EQ(job.AddNoSpaceFailure(c.error, folder), c.said);
        EXPECT_EQ(job.failedStep(), D::noSpaceLine(c.error, folder));
    }
}

} // namespace
