/*
 * Runs the archive-writing steps of a package build on a scratch C: drive and checks what they
 * leave behind: zip entries, header bytes, status lines, error flags and stray files. Most tests
 * arrange the global project, form and editor settings, make a BuildJob with its package folder,
 * write FILELIST.INF where the step is to be checked against it, then call one step directly. The
 * others run the whole CreateSetup, to compare thread counts, cancel in mid-write or lose a source
 * file. The project state is shared, so loops that need a clean start call reset() first, and
 * arrange rows, settings and files after it.
 */
#include "editor/builder/Archives.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include "BuildFixture.h"
#include "platform/Prefix.h"
#include "testsupport/FileSizeLimit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <thread>

namespace {

using namespace buildtest;
using orvane::test::shellQuoted;
using ov::DlgCreate::BuildJob;
namespace D = ov::DlgCreate;

// Gives the tests a job aimed at C:\Package, together with helpers for listing, reading and
// finding what a step wrote. Tests that run a step more than once make a new BuildJob for each
// run, because many checks compare a job's whole list of status lines or its last ones.
class Archives : public BuildTest {
protected:
    // Built with the fixture object, so before SetUp runs; the package folder can therefore be
    // filled in there.
    BuildJob job{settingsFor(D::MediaCdCompressed)};

    void SetUp() override
    {
        // Must be called by hand: GoogleTest calls just the most derived SetUp, and without this
        // line the base fixture would stay unprepared.
        BuildTest::SetUp();
        // Set by hand because these tests call single steps; the tests that run CreateSetup leave
        // the folder to it.
        job.sPackageFolder = q("C:\\Package");
    }

    // The package's file list as the build writes it before packing; 0 when written.
    static int writeFileList(BuildJob& packing)
    {
        // Hands over the job's own aliases, so the list and the archive packed later with the same
        // job work from one set of short names. Use the same job for both calls, or the check of
        // the archive against the list has nothing in common to rest on.
        return ov::CreateSetupFile::WriteFileListFile(q("C:\\Package\\FILELIST.INF"), &packing.aliases);
    }

    // The first 30 bytes are the fixed part of the first entry's local header in a zip file.
    // Callers index bytes 6 and 8 without a length check, so the archive must have been written
    // successfully before this is used.
    std::string localHeader(const char* archive) { return orvane::test::readFile(cPath(archive)).substr(0, 30); }

    // [Build] Threads of the machine: how many threads the archives are packed on.
    static void packOn(unsigned threads)
    {
        // The setting lies in a file and not in the job, so tests call this after reset() and
        // before the job does its work.
        orvane::test::writeFile(orvane::platform::platformIniPath(),
                                "[Build]\r\nThreads = " + std::to_string(threads) + "\r\n");
    }

    // Text of n bytes that deflates like a document.
    static std::string prose(std::size_t n, unsigned seed)
    {
        // The text depends on n and seed alone, so a second call yields the same bytes and
        // archives from two runs can be compared. With seed 0, x becomes 12345: bits 16 to 18 give
        // word 0, "setup", and 12345 >> 8 is 48, which leaves 4 modulo 11, so a blank follows.
        static const char* const words[] = {"setup", "folder", "the", "install", "of", "package", "a", "window"};
        std::string s;
        unsigned x = seed;
        while (s.size() < n) {
            // Unsigned arithmetic wraps by definition, which this generator relies on. The picks
            // below use higher bits, as the lowest bits of such a generator repeat after very few
            // steps.
            x = x * 1103515245u + 12345u;
            s += words[(x >> 16) % 8];
            s += (x >> 8) % 11 == 0 ? "\r\n" : " ";
        }
        // The loop ends at or past n bytes; this cuts the last word so that the length is exact.
        s.resize(n);
        return s;
    }

    // The files below the test's C: drive whose name holds `part`, wherever they lie.
    static std::vector<std::string> filesNamed(const std::string& part)
    {
        std::vector<std::string> found;
        // The walk uses the error-code forms because it also runs on a second thread while a build
        // creates and removes files. A throwing form could let an exception leave that thread,
        // which ends the program. An error ends the walk with what was found so far, and the
        // polling caller simply looks again.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(orvane::platform::driveCRoot(), ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().filename().string().find(part) != std::string::npos) found.push_back(it->path().string());
        return found;
    }
};

TEST_F(Archives, NoDesignObjectsMeansNoDesignArchive)
{
    ASSERT_TRUE(D::CreateDesignObjectsArchive(job));
    // The archive is opened and closed before the step sees that nothing went in and deletes it,
    // so an empty set of objects still counts as success.
    EXPECT_EQ(job.statusLines(),
              (QStringList{q("Opening DESOBJ.DAT"), q("Copying and compressing files"), q("Closing DESOBJ.DAT"),
                           q("No setup screen objects were copied - deleting DESOBJ.DAT")}));
    EXPECT_TRUE(packageFiles().empty());
}

TEST_F(Archives, DesignObjectsArePackedByName)
{
    ov::ProjectData& p = ov::projectData();
    // The contents are one letter long because this test looks at entry names, not at bytes.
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
    // Lists are compared whole, so the order of the lines matters as much as their text. Six of
    // them announce an object, but the archive holds five entries: the line with the empty name
    // adds none.
    EXPECT_EQ(job.statusLines(),
              (QStringList{q("Opening DESOBJ.DAT"), q("Adding ''"), q("Adding 'back.bmp'"), q("Adding 'logo.bmp'"),
                           q("Adding 'dlg.bmp'"), q("Adderar 'user.bmp'"), q("Adderar 'unin.bmp'"),
                           q("Copying and compressing files"), q("Closing DESOBJ.DAT")}));

    // Without uninstall support its picture stays out.
    p.bUninstallSupport = false;
    // The project is global, so the new job sees the changed flag. DESOBJ.DAT from the first run
    // still lies in the package folder; that unin.bmp is gone shows that the second run does not
    // carry old entries over.
    BuildJob again(settingsFor(D::MediaCdCompressed));
    again.sPackageFolder = q("C:\\Package");
    ASSERT_TRUE(D::CreateDesignObjectsArchive(again));
    EXPECT_EQ(zipEntries(cPath("Package/DESOBJ.DAT")).count("unin.bmp"), 0u);
}

TEST_F(Archives, MissingDesignObjectStops)
{
    struct Case {
        const char* what;
        // Runs after reset(), which would otherwise undo what it sets up. The path beside it is
        // the text expected between the quotes of both the status line and the message box.
        std::function<void(ov::ProjectData&)> arrange;
        const char* path;
    };
    const Case cases[] = {
        {"logotype", [](ov::ProjectData& p) { p.sLogotypeFilename = q("C:\\Pics\\gone.bmp"); }, "C:\\Pics\\gone.bmp"},
        {"empty switchable picture",
         [](ov::ProjectData& p) {
             writeC("Pics/a1.bmp", "1");
             // Two pictures are announced but just slot 0 is filled. The first one is found, the
             // second has an empty path, and so the last lines read "Can not copy ''!" and
             // "Aborting!".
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
        // Stops the test here if there are too few lines, since the next line indexes from the end
        // and would reach below zero.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[lines.size() - 2], q("Can not copy '") + q(c.path) + q("'!"));
        EXPECT_EQ(lines.last(), q("Aborting!"));
        // Exactly one message box may appear for a failure; the assertion also guards the
        // messages[0] reads that follow.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, std::string("Can not find the file '") + c.path + "'! Aborting!");
        EXPECT_EQ(messages[0].title, "Error");
        EXPECT_EQ(messages[0].flags, 16u);
        // An archive that was begun must not stay in the package folder after the step gives up.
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
    // Encryption needs both the password dialog and a password that is not empty. The first row
    // has a password without the dialog and the second the dialog without a password, and both
    // must give a plain archive. Without compression there is still one archive, with its entries
    // stored.
    const Case cases[] = {
        {"plain", 0, "secret", 1, false, 8},
        {"password dialog without password", 1, "", 1, false, 8},
        {"password", 1, "secret", 1, true, 8},
        {"no compression", 0, "", 0, false, 0},
    };
    // Added once, before the loop, which does not call reset(); inside it the row would pile up
    // from case to case.
    addFile("<Dir>", "%DESTDIR\\Empty", ""); // an empty folder is never packed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ov::mainForm().cPasswordDlg = c.passwordBox;
        ov::projectData().sCorrectPassword = q(c.password);
        // The counter belongs to the global project and this loop does not reset it, so it is
        // cleared here to keep an earlier case's count out of the last status line.
        ov::projectData().nFileListInfoFiles = 0;
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        packing.settings.iUseCompression = c.compression;
        ASSERT_EQ(writeFileList(packing), 0);
        D::CreatePackedFilesArchive(packing);
        // The step returns nothing; its failure shows in bBuildError, and the status lines are
        // printed to say why.
        ASSERT_FALSE(packing.bBuildError) << u(packing.statusLines().join(q("\n")));
        EXPECT_EQ(zipEntries(cPath("Package/FILEDATA.DAT")),
                  (std::set<std::string>{"src/readme.txt", "src/bin/app.exe"}));
        const std::string header = localHeader("Package/FILEDATA.DAT");
        // Bit 0 of header byte 6 is the zip format's encryption flag. Byte 8 is the low byte of
        // the method, compared below for plain archives alone.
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
        // QStringList::contains compares whole lines, so the leading blank of " Can not create
        // FILEDATA.DAT" has to be in the expected text.
        EXPECT_TRUE(packing.statusLines().contains(q(c.line))) << u(packing.statusLines().join(q("\n")));
        EXPECT_FALSE(packing.statusLines().contains(q("Closing FILEDATA.DAT")));
        // Asks for a regular file rather than for existence, because in the second case the folder
        // in the archive's place is still there.
        EXPECT_FALSE(fs::is_regular_file(cPath("Package/FILEDATA.DAT")));
    }
}

// After packing, each packed file must have the FILELIST.INF line that leads the setup engine to
// its entry; a list written from other short names, or without the file, fails the build.
TEST_F(Archives, PackedFilesMustMatchTheFileList)
{
    struct Case {
        const char* what;
        // Edits the list's text in memory. Text left empty means that the file is to be removed,
        // not written with no content.
        std::function<void(std::string&)> change; // of the written FILELIST.INF
        const char* line;                         // "" for a good list
    };
    const Case cases[] = {
        {"as written", [](std::string&) {}, ""},
        {"file list gone", [](std::string& text) { text.clear(); },
         "Error! FILELIST.INF can not be read back to check FILEDATA.DAT."},
        {"line of a packed file missing",
         [](std::string& text) {
             // Removes the line from "F2=" through its line end. If it starts at 40 and its "\r\n"
             // is at 90, the count is 90 + 2 - 40 = 52. A list without "F2=" makes erase throw, so
             // the case cannot pass unchanged.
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
        // The list must be written before packing, and with the same job, so that apart from the
        // change made below it agrees with the archive.
        ASSERT_EQ(writeFileList(packing), 0);
        std::string text = orvane::test::readFile(cPath("Package/FILELIST.INF"));
        c.change(text);
        if (text.empty())
            fs::remove(cPath("Package/FILELIST.INF"));
        else
            writeC("Package/FILELIST.INF", text);
        D::CreatePackedFilesArchive(packing);
        // A first character other than the terminating zero means that an error is expected, so ""
        // demands a clean build.
        EXPECT_EQ(packing.bBuildError, *c.line != 0) << u(packing.statusLines().join(q("\n")));
        if (*c.line) {
            EXPECT_TRUE(packing.failedStep().contains(q(c.line))) << u(packing.failedStep());
            // The comparison with the list comes before the closing line is written, so a mismatch
            // must not report the archive as closed.
            EXPECT_FALSE(packing.statusLines().contains(q("Closing FILEDATA.DAT")));
        }
    }
}

TEST_F(Archives, PerFileArchives)
{
    // Compressed, one archive per file under its short name.
    job.settings.iUseCompression = 1;
    // With the flag off the archives go straight into the package folder; the plain copies further
    // down land in SetupFiles.
    ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
    D::CreatePerFileArchives(job);
    ASSERT_FALSE(job.bBuildError) << u(job.statusLines().join(q("\n")));
    EXPECT_EQ(packageFiles(), (std::set<std::string>{"readme.txt_", "app.exe_"}));
    // The archive's file name is the plain name with "_" added, while the entry inside keeps its
    // folders, without the drive.
    EXPECT_EQ(zipEntries(cPath("Package/app.exe_")), std::set<std::string>{"src/bin/app.exe"});
    EXPECT_EQ(job.statusLines(),
              (QStringList{q("Copying and compressing 'readme.txt'"), q("Copying and compressing 'app.exe'")}));

    // Plain copies into SetupFiles, which exists the second time.
    reset();
    // There is no reset() between the rounds, so the folder made in round 0 is what round 1 finds.
    // Each round has its own job, which makes first() the line of that round.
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
    // Without compression the file with the "_" name is the source byte for byte, not a zip
    // archive.
    EXPECT_EQ(orvane::test::readFile(cPath("Package/SetupFiles/app.exe_")), std::string(5000, 'x'));

    // A file that cannot be copied ends the step.
    reset();
    // The source goes after reset() has put the files back, while its row stays in the list, so
    // the copy itself is what fails.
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
    // Both the list and the archive are made anew under each setting, so they must agree on
    // leaving the row out: were it dropped from one alone, the check of the archive against the
    // list could fail. The second round writes over the first round's package.
    for (qint16 os : {0, 1}) {
        SCOPED_TRACE(os);
        ov::projectData().iTargetOperatingSystem = os;
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        ASSERT_EQ(writeFileList(packing), 0);
        D::CreatePackedFilesArchive(packing);
        ASSERT_FALSE(packing.bBuildError);
        EXPECT_EQ(zipEntries(cPath("Package/FILEDATA.DAT")).count("sys/msvcrt.dll"), os == 0 ? 1u : 0u);
    }
}

// Every entry of a built package tests sound and installs byte for byte through the setup
// engine, and the package's archive is the same whatever the number of threads.
TEST_F(Archives, PackageEntriesTestSoundAndInstallByteEqual)
{
    struct Case {
        const char* what;
        const char* password;
    } cases[] = {{"plain", ""}, {"encrypted", "Secret1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // The package is really run further down, so the engine of the build under test is put
        // where the editor takes it from. This comes after reset(); overwriting is allowed because
        // copy_file would otherwise throw on a file already there.
        fs::copy_file(orvane::test::binDir() / "Release" / "SETUP32.EXE", cPath("Editor/Release/SETUP32.EXE"),
                      fs::copy_options::overwrite_existing);
        const std::map<std::string, std::string> extra = {
            {"Bin/big.dat", prose(2'500'000, 1) + orvane::test::randomBytes(400'000, 2)}, // several blocks
            {"photo.jpg", orvane::test::randomBytes(300'000, 3)},                         // stored
            {"empty.cfg", ""},
        };
        for (const auto& [relative, bytes] : extra) {
            const std::string folder = relative.find('/') == std::string::npos ? "" : "\\Bin";
            // For "Bin/big.dat" the name starts at 3 + 1. For "photo.jpg" find returns npos, and
            // npos + 1 wraps to 0, so the whole string is the name.
            const std::string name = relative.substr(relative.find('/') + 1);
            addFile(name.c_str(), ("%DESTDIR" + folder).c_str(), "Src/" + relative, bytes);
        }
        ov::mainForm().cPasswordDlg = *c.password ? 1 : 0;
        ov::projectData().sCorrectPassword = q(c.password);

        std::string archives[2];
        // No reset() between the two builds: both read the same source files with the same times,
        // so any difference in the archive comes from the threads. This holds for the encrypted
        // round too. The package tested and installed below is the one from 8 threads.
        for (unsigned threads : {1u, 8u}) {
            packOn(threads);
            BuildJob build(settingsFor(D::MediaCdCompressed));
            ASSERT_EQ(build.CreateSetup(), D::BuildOutcome::Ready) << u(build.statusLines().join(q("\n")));
            // The comparison serves as the index: slot 0 for one thread, slot 1 for eight.
            archives[threads == 8] = orvane::test::readFile(cPath("Package/FILEDATA.DAT"));
        }
        // Compared inside EXPECT_TRUE so that a failure prints the short message instead of
        // megabytes of archive.
        EXPECT_TRUE(archives[0] == archives[1]) << "1 and 8 threads write other bytes";

        const std::string pass = *c.password ? std::string(" -P ") + c.password : std::string();
        const std::string tested =
            orvane::test::runCommand("unzip -t" + pass + " " + shellQuoted(cPath("Package/FILEDATA.DAT")) + " 2>&1");
        EXPECT_NE(tested.find("No errors detected"), std::string::npos) << tested;
        std::size_t entries = 0;
        // Stepping one past each hit keeps find from returning the same place again.
        for (std::size_t at = 0; (at = tested.find("testing: ", at)) != std::string::npos; ++at)
            ++entries;
        // The two files of the fixture, readme.txt and app.exe, and the three in extra.
        EXPECT_EQ(entries, 5u) << tested;

        const fs::path target = orvane::test::testDir() / ("installed-" + std::string(c.what));
        const std::string command = shellQuoted(cPath("Package/SETUP.EXE")) + " /QUIET /TARGET:" + shellQuoted(target) +
                                    (*c.password ? std::string(" /PASSWORD:") + c.password : std::string());
        const orvane::test::CommandResult run = orvane::test::runForResult(command);
        // An assertion, since comparing installed files makes no sense after a failed run.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(orvane::test::readFile(target / "DESTDIR/readme.txt"), "Read me first.\r\n");
        EXPECT_EQ(orvane::test::readFile(target / "DESTDIR/Bin/app.exe"), std::string(5000, 'x'));
        for (const auto& [relative, bytes] : extra) {
            const std::string installed = "DESTDIR/" + relative;
            EXPECT_TRUE(orvane::test::readFile(target / installed) == bytes) << installed;
        }
    }
}

// A cancel while the archive is being written stops the engine: no archive, no temporary file.
TEST_F(Archives, CancelMidWayLeavesNoArchive)
{
    for (qint16 media : {D::MediaCdCompressed, D::MediaInternet}) {
        SCOPED_TRACE(media);
        reset();
        packOn(1); // slow enough to be caught at work
        // One text of 1 MiB serves for all 24 files, which gives the single thread 24 MiB to pack
        // while the other thread watches.
        const std::string text = prose(1 << 20, 4);
        for (int i = 0; i < 24; ++i) {
            const std::string name = "doc" + std::to_string(i) + ".txt";
            addFile(name.c_str(), "%DESTDIR", "Src/" + name, text);
        }
        BuildJob build(settingsFor(media));
        // Both flags are shared between the test's thread and the canceller, hence atomic. ended
        // lets the canceller leave its loop when the build finishes without the temporary file
        // having been seen.
        std::atomic<bool> ended{false};
        std::atomic<bool> caught{false};
        std::thread canceller([&] {
            while (!ended && !caught) {
                // Looks for the temporary name the archive has while it is being written, so the
                // cancel falls into the packing and not into an earlier step.
                if (!filesNamed("FILEDATA.DAT.~").empty()) {
                    caught = true;
                    build.requestCancel();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const D::BuildOutcome outcome = build.CreateSetup();
        ended = true;
        // Has to come before the assertion below, which returns from the test on failure:
        // destroying a thread not yet joined ends the program, and the canceller also holds
        // references to build and to both flags.
        canceller.join();
        ASSERT_TRUE(caught) << "the archive was never seen being written";
        EXPECT_EQ(outcome, D::BuildOutcome::Cancelled);
        EXPECT_TRUE(build.statusLines().contains(q("Copying and compressing files")));
        EXPECT_FALSE(build.statusLines().contains(q("Closing FILEDATA.DAT")));
        EXPECT_EQ(build.statusLines().last(), q("Aborting!"));
        EXPECT_TRUE(packageFiles().empty());
        // Searches the whole drive, because a temporary file left outside the package folder would
        // escape the check above.
        EXPECT_EQ(filesNamed("FILEDATA"), std::vector<std::string>{});
    }
}

// A listed file that goes while the build runs fails the build, named, on any number of threads.
TEST_F(Archives, VanishedFileFailsTheBuildWithItsName)
{
    for (unsigned threads : {1u, 8u}) {
        SCOPED_TRACE(threads);
        reset();
        packOn(threads);
        // The callback sees status lines as the build goes on. Deleting the source at this line
        // means that it was still there for the earlier steps, so the failure has to come from the
        // packing.
        BuildJob build(settingsFor(D::MediaCdCompressed), [](const QString& line) {
            if (line == q("Copying and compressing files")) fs::remove(cPath("Src/Bin/app.exe"));
        });
        // The outcome is Aborting, not Cancelled: nobody asked for the stop.
        EXPECT_EQ(build.CreateSetup(), D::BuildOutcome::Aborting);
        EXPECT_TRUE(build.failedStep().contains(q("Can not read 'C:\\Src\\Bin\\app.exe'!"))) << u(build.failedStep());
        EXPECT_TRUE(packageFiles().empty());
        EXPECT_EQ(filesNamed("FILEDATA"), std::vector<std::string>{});
    }
}

// Per-file archives are written several at once: the same archives, the same status lines in
// the same order, and the same stop at a file that cannot be packed, as on one thread.
TEST_F(Archives, PerFileArchivesInParallelAsOnOneThread)
{
    struct Case {
        const char* what;
        const char* missing; // a listed source that is not there, "" for none
    } cases[] = {{"all packed", ""}, {"stopped at a missing file", "Src/f05.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines[2];
        std::map<std::string, std::string> written[2];
        for (unsigned threads : {1u, 8u}) {
            // Stands inside the thread loop, so each thread count starts with an empty package and
            // newly written sources.
            reset();
            packOn(threads);
            ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
            for (int i = 0; i < 12; ++i) {
                const std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt";
                // The sizes go round 20,000, 170,000 and 320,000 bytes; f05.txt has 5 % 3 = 2 and
                // so 320,000. With several threads a small file can be done before a larger one
                // begun earlier, which would show up if lines were reported in order of
                // completion.
                addFile(name.c_str(), "%DESTDIR", "Src/" + name, prose(20'000 + 150'000 * (i % 3), unsigned(i)));
            }
            addFile("large.bin", "%DESTDIR", "Src/large.bin", prose(2'200'000, 9)); // several blocks
            addFile("pic.jpg", "%DESTDIR", "Src/pic.jpg", orvane::test::randomBytes(50'000, 10));
            // Two files of one name: the later one's archive is the one that stays.
            addFile("same.txt", "%DESTDIR\\One", "Src/One/same.txt", "first");
            addFile("same.txt", "%DESTDIR\\Two", "Src/Two/same.txt", "second");
            // The row stays in the list; just the source goes. It must be removed before the loop
            // below, which sets times on the files it finds.
            if (*c.missing) fs::remove(cPath(c.missing));
            // The sources are written anew each round: the same times, so the same headers.
            const auto sameTime = std::chrono::file_clock::from_sys(
                std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}});
            for (const std::string& f : filesBelow(cPath("Src")))
                fs::last_write_time(cPath("Src/" + f), sameTime);

            BuildJob packing(settingsFor(D::MediaCdCompressed));
            packing.sPackageFolder = q("C:\\Package");
            packing.settings.iUseCompression = 1;
            D::CreatePerFileArchives(packing);
            EXPECT_EQ(packing.bBuildError, *c.missing != 0);
            lines[threads == 8] = packing.statusLines();
            for (const std::string& f : packageFiles())
                written[threads == 8][f] = orvane::test::readFile(cPath("Package/" + f));
        }
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_EQ(written[0].size(), written[1].size());
        EXPECT_TRUE(written[0] == written[1]) << "1 and 8 threads write other archives";
        if (*c.missing) {
            // Seven archives: readme.txt, app.exe and f00.txt to f04.txt. The eight lines are one
            // for each of these and the error, so f05.txt gets no "Copying and compressing" line,
            // even if another thread has already begun on later files.
            EXPECT_EQ(written[1].size(), 7u) << "the archives before the missing file, none after it";
            EXPECT_EQ(lines[1].size(), 8) << u(lines[1].join(q("\n")));
            EXPECT_EQ(lines[1].last(), q("Error occurred! Can not add the file 'f05.txt' to file table!"));
        } else {
            // There are 18 rows: the fixture's 2, the 12 numbered texts, large.bin, pic.jpg and
            // two named same.txt. Those two share one archive name, which leaves 17 files, yet
            // both are still reported.
            EXPECT_EQ(written[1].size(), 17u);
            EXPECT_EQ(lines[1].last(), q("Copying and compressing 'same.txt'"));
            const std::string listed =
                orvane::test::runCommand("unzip -p " + shellQuoted(cPath("Package/same.txt_")) + " 2>&1");
            EXPECT_EQ(listed, "second");
            for (const std::string& f : filesBelow(cPath("Package"))) {
                const std::string tested =
                    orvane::test::runCommand("unzip -tq " + shellQuoted(cPath("Package/" + f)) + " 2>&1");
                EXPECT_NE(tested.find("No errors detected"), std::string::npos) << f << ": " << tested;
            }
        }
    }
}

} // namespace

namespace {

// Changes one field of the central-directory record of `entry` in a zip file: at `field`
// bytes into the record (16 the CRC, 24 the size), or the name's first letter when field is 0.
void patchDirectoryEntry(const fs::path& archive, const std::string& entry, std::size_t field)
{
    std::string bytes = orvane::test::readFile(archive);
    const auto u16 = [&](std::size_t at) {
        // Zip numbers are little-endian. Going through uint8_t keeps a byte of 0x80 or more from
        // turning negative where char is signed. The bytes 0x0F 0x00 give 15, the length of
        // "src/bin/app.exe".
        return std::size_t(std::uint8_t(bytes[at])) | std::uint8_t(bytes[at + 1]) << 8;
    };
    // The four bytes mark a directory record but may also turn up in packed data, so a hit counts
    // just when the entry's name follows. That name starts after the record's 46 fixed bytes, and
    // its length is at offset 28.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
        if (bytes.compare(at + 46, u16(at + 28), entry) != 0) continue;
        // Flipping one bit is sure to change the byte. The low byte of the size 5000 (0x1388) goes
        // from 0x88 to 0xA8, making 5032; the name becomes "Src/bin/app.exe", so the lookup must
        // tell upper from lower case. The local header keeps the right values, which leaves the
        // directory as the one thing changed.
        bytes[at + (field ? field : 46)] ^= 0x20;
        orvane::test::writeFile(archive, bytes);
        return;
    }
    // Reached when no record has the name; it reports that nothing was altered instead of leaving
    // a puzzling result in the caller.
    ADD_FAILURE() << "no entry " << entry;
}

} // namespace

// The last check reads FILEDATA.DAT's directory back: each packed file's entry must hold the
// size and CRC the engine read from the file, else the file is named and the check fails.
TEST_F(Archives, PackedEntriesMustMatchWhatWasRead)
{
    // One text for three cases: a wrong CRC, a wrong size and an entry not found under its name
    // are reported alike.
    const QString mismatch =
        q("Error! 'app.exe', packed into FILEDATA.DAT as 'c:\\src\\bin\\app.exe', does not match what was read!");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        QString line; // empty for a good archive
    };
    const Case cases[] = {
        {"as packed", [](const fs::path&) {}, QString()},
        {"another CRC", [](const fs::path& a) { patchDirectoryEntry(a, "src/bin/app.exe", 16); }, mismatch},
        {"another size", [](const fs::path& a) { patchDirectoryEntry(a, "src/bin/app.exe", 24); }, mismatch},
        {"no entry of the name", [](const fs::path& a) { patchDirectoryEntry(a, "src/bin/app.exe", 0); }, mismatch},
        {"not an archive", [](const fs::path& a) { orvane::test::writeFile(a, "no zip"); },
         q("Error! FILEDATA.DAT can not be read back to check it.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        BuildJob packing(settingsFor(D::MediaCdCompressed));
        packing.sPackageFolder = q("C:\\Package");
        ASSERT_EQ(writeFileList(packing), 0);
        D::CreatePackedFilesArchive(packing);
        ASSERT_FALSE(packing.bBuildError) << u(packing.statusLines().join(q("\n")));
        // Altered after packing has succeeded, so the call below is what must notice it.
        c.change(cPath("Package/FILEDATA.DAT"));
        const std::vector<D::PackedFile> files{{q("readme.txt"), q("c:\\src\\readme.txt")},
                                               {q("app.exe"), q("c:\\src\\bin\\app.exe")}};
        // A second job takes the check, so failedStep() holds what the check reported and nothing
        // from the packing.
        BuildJob check(settingsFor(D::MediaCdCompressed));
        EXPECT_EQ(D::PackedEntriesMatchWhatWasRead(check, q("C:\\Package\\FILEDATA.DAT"), files), c.line.isEmpty());
        EXPECT_EQ(check.failedStep(), c.line);
    }
}

// The short forms are taken once per build; a folder made beside a source afterwards takes
// over that short form on the disk. The archives still hold the listed file, under its short
// name, and the last check finds the file's own bytes there.
TEST_F(Archives, SiblingFolderMadeDuringTheBuildCannotSlipIn)
{
    for (const bool perFile : {false, true}) {
        SCOPED_TRACE(perFile ? "per-file archives" : "FILEDATA.DAT");
        reset();
        // Drops the fixture's own rows after reset(), so that the archive's set of entries is
        // notes.txt alone.
        ov::mainForm().ListViewFiles.rows.clear();
        addFile("notes.txt", "%DESTDIR", "Src/Project Files Main/notes.txt", "the project's notes");
        BuildJob packing(settingsFor(D::MediaCdCompressed, perFile ? 1 : 0));
        packing.sPackageFolder = q("C:\\Package");
        ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
        // The short names are taken here, before the second folder exists. Both folders begin with
        // "Projec", so both could claim "projec~1"; swapping this line with the next would no
        // longer show that the first assignment is kept.
        ASSERT_EQ(writeFileList(packing), 0);
        writeC("Src/Project Files Aardvark/notes.txt", "another folder's notes");
        if (perFile)
            D::CreatePerFileArchives(packing);
        else
            D::CreatePackedFilesArchive(packing);
        ASSERT_FALSE(packing.bBuildError) << u(packing.statusLines().join(q("\n")));
        const fs::path archive = cPath(perFile ? "Package/notes.txt_" : "Package/FILEDATA.DAT");
        EXPECT_EQ(zipEntries(archive), std::set<std::string>{"src/projec~1/notes.txt"});
        // The entry name would be the same for either folder, so the differing contents are what
        // tells whose file was packed.
        EXPECT_EQ(orvane::test::runCommand("unzip -p " + shellQuoted(archive) + " src/projec~1/notes.txt"),
                  "the project's notes");
    }
}

// A write that fails for want of room says so, naming the folder written, instead of the
// engine's number: here a file-size limit (EFBIG; its signal ignored, as the editor does).
TEST_F(Archives, NoRoomForTheArchiveIsSaid)
{
    for (const bool perFile : {false, true}) {
        SCOPED_TRACE(perFile ? "per-file archives" : "FILEDATA.DAT");
        reset();
        // Random bytes hardly shrink, so the archive of this 1 MiB file is bound to pass the limit
        // of 262,144 bytes; a text of the same length might fit.
        addFile("noise.bin", "%DESTDIR", "Src/noise.bin", orvane::test::randomBytes(1 << 20, 5));
        BuildJob packing(settingsFor(D::MediaCdCompressed, perFile ? 1 : 0));
        packing.sPackageFolder = q("C:\\Package");
        ov::editorSettings().bPlaceCompressedFilesInFolderSetupFiles = false;
        ASSERT_EQ(writeFileList(packing), 0);
        {
            // Set after the file list is written and kept in a block of its own, so the limit
            // covers the packing step and nothing else.
            const orvane::test::FileSizeLimit limit(256 * 1024, true);
            if (perFile)
                D::CreatePerFileArchives(packing);
            else
                D::CreatePackedFilesArchive(packing);
        }
        EXPECT_TRUE(packing.bBuildError);
        const QStringList& lines = packing.statusLines();
        // The folder is named, not the archive, so the same line is expected for both kinds of
        // archive.
        EXPECT_TRUE(lines.contains(q("There is not enough space on the disk: C:\\Package"))) << u(lines.join(q("\n")));
        EXPECT_FALSE(lines.join(q("\n")).contains(q("DynaZip reported error"))) << u(lines.join(q("\n")));
    }
}
