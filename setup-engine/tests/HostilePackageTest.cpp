// The Hello example's package with one hostile or damaged part, installed by the real engine
// started as a child process: it stops with exit 1 and a message naming the part, changes
// nothing outside its package and target folder, and takes back what it made before stopping.
#include "setup-engine/tests/HelloPackage.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::binDir;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

using Result = orvane::test::CommandResult;

// Runs the engine with the package as its current folder. The shell text stands before the program
// in the same command line, so a limit or mask such as "umask 077;" is inherited by the engine and
// leaves the test process alone. The text must bring its own ";" to end the command.
Result runSetup(const fs::path& folder, const std::string& args, const std::string& shell = "")
{
    return orvane::test::runForResult("cd " + shellQuoted(folder) + " && " + shell + " " +
                                      shellQuoted(binDir() / "ovsetup") + " /QUIET " + args);
}

// Reads the mode of the entry itself, because lstat does not follow a link. The mask keeps the
// permission bits with setuid, setgid and sticky and drops the file type. A file that can not be
// read gives 0, the same as one without permissions.
unsigned modeOf(const fs::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// Every entry below a folder with its kind, bytes and permissions, links not followed.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> out;
    std::error_code ec;
    // A folder that does not exist sets ec and gives an empty map, so a snapshot can be taken
    // before the target is made. The iterator does not descend into linked folders by default.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        const fs::file_status s = fs::symlink_status(p);
        // The mode is written in decimal: a file with 0644 begins "420 file ". Expected values
        // built by hand must use std::to_string of the octal constant to match.
        std::string what = std::to_string(modeOf(p)) + " ";
        // The link test works because symlink_status describes the link itself. Recording where it
        // points, and not the bytes behind it, shows a link that was replaced by a file with equal
        // content.
        if (fs::is_symlink(s))
            what += "link " + fs::read_symlink(p).string();
        else if (fs::is_directory(s))
            what += "folder";
        else
            what += "file " + readFile(p);
        out[fs::relative(p, folder).string()] = what;
    }
    return out;
}

// Regular files below a folder, links not followed (a folder that is a link holds none).
std::vector<std::string> filesBelow(const fs::path& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    // Needed because the iterator would open a folder given to it as a link and list what lies
    // behind it. Only links met further down are left unentered.
    if (fs::is_symlink(folder, ec)) return out;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (fs::is_regular_file(fs::symlink_status(it->path())))
            out.push_back(fs::relative(it->path(), folder).string());
    return out;
}

// Keeps the package, the target and the neighbouring files below one test folder, so that moving a
// file between them is a plain rename. A test writes an intact package, damages one part, takes a
// snapshot and then runs the engine. The cases of a test share these folders, so each loop must
// clear what the case before it left.
class HostilePackage : public testing::Test {
protected:
    fs::path package() const { return testDir() / "pkg"; }
    fs::path target() const { return testDir() / "installed"; }
    // Somebody else's files beside the package and the target, and a sentinel file.
    fs::path outside() const { return testDir() / "outside"; }
    fs::path testFolder() const { return testDir() / "OVTEST"; }

    void SetUp() override
    {
        writeFile(testDir() / "sentinel.txt", "sentinel: must stay as it is\n");
        // As long as readme.txt, which is files()[1], so a link to it can not be refused merely
        // for a differing size. The message must come from the link check.
        writeFile(outside() / "secret.txt", std::string(hello::files()[1].content.size(), 's'));
        // Owner-only permissions differ from the usual mode of an installed file, so a run that
        // changed them through a link would show in the snapshot.
        fs::permissions(outside() / "secret.txt", fs::perms::owner_read | fs::perms::owner_write);
    }

    // The author's files and a test folder, as the editor prepares a test run.
    void prepareTestRun()
    {
        // The listed source folder is the full path without its leading "/": for a test folder
        // /tmp/t it is "tmp\t\src". entryName turns the separators back, and putting "/" in front
        // again gives the place where the file is written below.
        std::string shortFolder = (testDir().relative_path() / "src").string();
        for (char& c : shortFolder)
            if (c == '/') c = '\\';
        const std::vector<hello::File> files = hello::files(shortFolder);
        for (const hello::File& f : files)
            writeFile(fs::path("/") / hello::entryName(f), f.content);
        // Only the two INF files go into the test folder. No FILEDATA.DAT is written although the
        // medium is 2; the contents lie at their source paths.
        writeFile(testFolder() / "OVSETUP.INF", hello::setupInf(2, files.size()));
        writeFile(testFolder() / "FILELIST.INF", hello::fileListInf(files));
    }
};

} // namespace

TEST_F(HostilePackage, LinksInThePackageOrBelowTheTargetAreRefused)
{
    const fs::path files = package() / "hello" / "files";
    // A file of the package moved into `folder` and a link to it left in its place.
    const auto moveAndLink = [&](const char* name, const fs::path& folder) {
        // Needed for the cases that move a file into package()/"hello": a package of medium 2 has
        // no such folder, and rename does not make one.
        fs::create_directories(folder);
        fs::rename(package() / name, folder / name);
        fs::create_symlink(folder / name, package() / name);
    };
    // The path appears twice because the message names the file wanted and then the part of its
    // path that is a link. Here both are the same; for the linked docs folder the first is
    // docs/guide.txt and the second is docs.
    const auto linkRefused = [&](const char* name) {
        return "Refused the package file " + (package() / name).string() + ": " + (package() / name).string() +
               " is a symbolic link";
    };
    struct Case {
        const char* name;
        int media;
        bool testRun;
        std::function<void()> change;
        std::string message;
    } cases[] = {
        {"a tree file links to a file outside", 3, false,
         [&] {
             fs::remove(files / "readme.txt");
             fs::create_symlink(outside() / "secret.txt", files / "readme.txt");
         },
         "Refused the package file " + (files / "readme.txt").string() + ": " + (files / "readme.txt").string() +
             " is a symbolic link"},
        {"a tree folder links to a folder outside", 3, false,
         [&] {
             // guide.txt stays a regular file and only its parent becomes a link. A check of the
             // last path part alone would let this case through, so the folders on the way must be
             // checked too.
             fs::rename(files / "docs", outside() / "docs");
             fs::create_symlink(outside() / "docs", files / "docs");
         },
         "Refused the package file " + (files / "docs" / "guide.txt").string() + ": " + (files / "docs").string() +
             " is a symbolic link"},
        {"FILEDATA.DAT links to an archive outside", 2, false,
         [&] {
             fs::rename(package() / "FILEDATA.DAT", outside() / "FILEDATA.DAT");
             fs::create_symlink(outside() / "FILEDATA.DAT", package() / "FILEDATA.DAT");
         },
         "Refused the package file " + (package() / "FILEDATA.DAT").string() + ": " +
             (package() / "FILEDATA.DAT").string() + " is a symbolic link"},
        {"OVSETUP.INF links to a file outside", 2, false, [&] { moveAndLink("OVSETUP.INF", outside()); },
         linkRefused("OVSETUP.INF")},
        {"OVSETUP.INF links to a file inside the package", 2, false,
         [&] { moveAndLink("OVSETUP.INF", package() / "hello"); }, linkRefused("OVSETUP.INF")},
        {"FILELIST.INF links to a file outside", 2, false, [&] { moveAndLink("FILELIST.INF", outside()); },
         linkRefused("FILELIST.INF")},
        {"FILELIST.INF links to a file inside the package", 3, false,
         [&] { moveAndLink("FILELIST.INF", package() / "hello"); }, linkRefused("FILELIST.INF")},
        {"a destination folder below the target links outside", 2, false,
         [&] {
             // The target must exist before the run to hold the link. The package itself is intact
             // in this case, so the refusal concerns the destination side alone.
             fs::create_directories(target());
             fs::create_symlink(outside(), target() / "DESTDIR");
         },
         "Can not create the folder " + (target() / "DESTDIR").string() +
             " for %DESTDIR: " + (target() / "DESTDIR").string() + " is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link and not what it points to, so clearing the target leaves the
        // outside folder whole.
        for (const fs::path& p : {package(), target(), testFolder(), testDir() / "src"})
            fs::remove_all(p);
        // A docs folder moved here by an earlier case has to go, because rename fails onto a
        // folder that is not empty. The three package files are removed for the same clean start,
        // while secret.txt stays for all cases.
        fs::remove_all(outside() / "docs");
        for (const char* name : {"FILEDATA.DAT", "OVSETUP.INF", "FILELIST.INF"})
            fs::remove(outside() / name);
        if (c.testRun)
            prepareTestRun();
        else
            hello::writePackage(package(), hello::files(), c.media);
        c.change();
        // Taken after the change, since several changes move files of the package into the outside
        // folder themselves. Only what the engine does from here on may count as a difference.
        const auto before = snapshot(outside());
        const std::string sentinel = readFile(testDir() / "sentinel.txt");

        const Result r =
            c.testRun ? runSetup(testFolder(), "/TEST") : runSetup(package(), "/TARGET:" + shellQuoted(target()));
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("ovsetup: error: " + c.message), std::string::npos) << r.output;
        EXPECT_EQ(snapshot(outside()), before);
        EXPECT_EQ(readFile(testDir() / "sentinel.txt"), sentinel);
        EXPECT_TRUE(filesBelow(c.testRun ? testFolder() / "TARGET" : target()).empty());
    }
}

TEST_F(HostilePackage, ATestRunWritesNothingThroughATargetThatLinksOutside)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"TARGET links outside", [&] { fs::create_symlink(outside(), testFolder() / "TARGET"); }},
        {"a folder below TARGET links outside",
         [&] {
             fs::create_directories(testFolder() / "TARGET");
             fs::create_symlink(outside(), testFolder() / "TARGET" / "DESTDIR");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(testFolder());
        fs::remove_all(testDir() / "src");
        prepareTestRun();
        c.change();
        const auto before = snapshot(outside());
        const Result r = runSetup(testFolder(), "/TEST");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(snapshot(outside()), before);
    }
}

TEST_F(HostilePackage, InstalledFilesAreNoMoreOpenThanTheirSource)
{
    // The expected modes follow source mode & 0666 & ~umask, with 0666 standing in for archive
    // entries. For 0755 under 022 the execute bits fall away and 0644 remains; for 0644 under 027
    // the result is 0640; an archive entry under 077 gets 0600. The sourceMode of 0 in the archive
    // rows is not used.
    struct Case {
        const char* name;
        int media;
        unsigned sourceMode; // of readme.txt in a folder tree
        const char* umask;
        unsigned readme; // the installed readme.txt
        unsigned others; // every other installed file
    } cases[] = {
        {"tree file for the owner only", 3, 0600, "022", 0600, 0644},
        {"tree file for the group to read", 3, 0640, "022", 0640, 0644},
        {"tree file executable for all", 3, 0755, "022", 0644, 0644},
        {"tree file with a strict umask", 3, 0644, "027", 0640, 0640},
        {"archive entries", 2, 0, "022", 0644, 0644},
        {"archive entries with a strict umask", 2, 0, "077", 0600, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(package());
        fs::remove_all(target());
        const std::vector<hello::File> files = hello::files();
        hello::writePackage(package(), files, c.media);
        // Set after the package is written and on files[1], readme.txt, alone. The other files
        // show that its mode does not spread to them.
        if (c.media == 3) fs::permissions(package() / hello::entryName(files[1]), static_cast<fs::perms>(c.sourceMode));

        const Result r = runSetup(package(), "/TARGET:" + shellQuoted(target()), std::string("umask ") + c.umask + ";");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        for (const hello::File& f : files) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(readFile(target() / f.installedAt), f.content);
            EXPECT_EQ(modeOf(target() / f.installedAt), f.name == "readme.txt" ? c.readme : c.others);
        }
    }
}

TEST_F(HostilePackage, AnEntryRunningPastItsListedSizeStopsTheInstallAndTakesItBack)
{
    // The data of one entry inflates to 4 MiB where the archive and FILELIST.INF list its own
    // size. The engine runs with a file size limit of 1 MiB: writing the data out would kill it.
    const std::string runsOn(4u << 20, 'x');
    // The counts follow the install order. With the last file failing, four files are in place and
    // the target, DESTDIR and Docs were made: 4 and 3. With the first failing, only the target and
    // DESTDIR exist: 0 and 2. Over an earlier install the replaced readme.txt does not count and
    // only Docs is new: 3 and 1.
    struct Case {
        const char* name;
        std::size_t file; // the entry that runs on
        bool earlierInstall;
        const char* removed; // what the run took back
    } cases[] = {
        {"the last file, into a new target", 4, false, "Removed what this run had made: 4 files, 3 folders."},
        {"the first file, into a new target", 0, false, "Removed what this run had made: 0 files, 2 folders."},
        {"the last file, over an earlier install", 4, true, "Removed what this run had made: 3 files, 1 folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(package());
        fs::remove_all(target());
        const std::vector<hello::File> files = hello::files();
        hello::writePackage(package(), files, 2);
        hello::Entries entries;
        // The entry is picked by address, so the loop has to run over references; a copy of the
        // element would never compare equal.
        for (const hello::File& f : files)
            entries.emplace_back(hello::entryName(f), &f == &files[c.file] ? runsOn : f.content);
        std::string archive = hello::zipOf(entries);
        // Has to follow the packing, because libzip writes the true size of 4 MiB. Afterwards the
        // archive and FILELIST.INF agree on the small size, and the excess shows only while the
        // data is inflated.
        hello::setListedSize(archive, hello::entryName(files[c.file]), std::uint32_t(files[c.file].content.size()));
        writeFile(package() / "FILEDATA.DAT", archive);
        // readme.txt is in the package and will be replaced; notes.txt is not and must survive
        // both the install and the taking back.
        if (c.earlierInstall) {
            writeFile(target() / "DESTDIR" / "readme.txt", "the readme of an earlier install");
            writeFile(target() / "DESTDIR" / "notes.txt", "the user's own notes");
        }
        const auto before = snapshot(target());

        const Result r = runSetup(package(), "/TARGET:" + shellQuoted(target()), "ulimit -f 1024;");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        // The two lines are searched as one text, which also fixes their order: the run takes back
        // its files first and reports the error last.
        EXPECT_NE(r.output.find(std::string(c.removed) + "\novsetup: error: FILEDATA.DAT:" +
                                hello::entryName(files[c.file]) + " holds more than its listed " +
                                std::to_string(files[c.file].content.size()) + " bytes; the package is damaged.\n"),
                  std::string::npos)
            << r.output;
        // Asking symlink_status makes even a dangling link at the target count as something left
        // behind.
        if (!c.earlierInstall) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(target()))) << "the run made the target folder";
            continue;
        }
        // What was there before stays; a file the run replaced keeps the new bytes.
        auto expected = before;
        expected["DESTDIR/readme.txt"] = std::to_string(0644) + " file " + files[1].content;
        EXPECT_EQ(snapshot(target()), expected);
        EXPECT_EQ(readFile(testDir() / "sentinel.txt"), "sentinel: must stay as it is\n");
    }
}

TEST_F(HostilePackage, AFileSizeLimitStopsTheRunWithAMessageAndTakesItBack)
{
    // The engine runs under a file-size limit of 16 KiB (the shell's ulimit: setrlimit in the
    // child) and one file of the package is 64 KiB: its write fails, and the run says so, takes
    // back what it made and leaves no temporary file and no record.
    const std::string large(64u << 10, 'L');
    struct Case {
        const char* name;
        int media;
        bool earlierInstall;
    } cases[] = {
        {"from the archive, into a new target", 2, false},
        {"from the folder tree, into a new target", 3, false},
        {"from the archive, over an earlier install", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(package());
        fs::remove_all(target());
        std::vector<hello::File> files = hello::files();
        // Changed before the package is written, so the listed size and the stored bytes both say
        // 64 KiB. The package is consistent and only the write can fail.
        files[1].content = large;
        hello::writePackage(package(), files, c.media);
        if (c.earlierInstall) {
            writeFile(target() / "DESTDIR" / "hello.cmd", "the program of an earlier install");
            writeFile(target() / "DESTDIR" / "notes.txt", "the user's own notes");
        }
        const auto before = snapshot(target());

        const Result r = runSetup(package(), "/TARGET:" + shellQuoted(target()), "ulimit -f 16;");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        // On POSIX systems a write past the limit raises SIGXFSZ, which ends a process by default.
        // This message, the text of EFBIG, shows that the engine outlived the signal and handled
        // the failed write.
        EXPECT_NE(r.output.find("ovsetup: error: Can not write the installed file: File too large."), std::string::npos)
            << r.output;
        if (c.earlierInstall) {
            // What was there before stays; the file the run replaced keeps the new bytes.
            auto expected = before;
            expected["DESTDIR/hello.cmd"] = std::to_string(0644) + " file " + files[0].content;
            EXPECT_EQ(snapshot(target()), expected);
        } else {
            // hello.cmd comes before readme.txt and was complete, in the target and DESTDIR, which
            // gives one file and two folders. Docs is not counted because guide.txt comes last and
            // was not reached.
            EXPECT_NE(r.output.find("Removed what this run had made: 1 file, 2 folders."), std::string::npos)
                << r.output;
            EXPECT_FALSE(fs::exists(fs::symlink_status(target()))) << "the run made the target folder";
        }
        EXPECT_TRUE(filesBelow(testDir() / "prefix" / "setup-records").empty());
        EXPECT_TRUE(filesBelow(testDir() / "prefix" / "temp").empty());
        // The package must hold just what was written. Medium 2 has two INF files and
        // FILEDATA.DAT, 3 entries. Medium 3 has two INF files, five files and the folders hello,
        // hello/files and hello/files/docs, 10 entries.
        EXPECT_EQ(snapshot(package()).size(), c.media == 2 ? 3u : 2u + files.size() + 3u);
    }
}
