// Archives written through the exports, checked by three independent readers: unzip -t,
// zipinfo and Python's zipfile.
#include "zipbridge/Zipbridge.h"

#include "zipbridge/Engine.h"
#include "zipbridge/EntryNames.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <latch>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orvane::test::randomBytes;
using orvane::test::readFile;
using orvane::test::runCommand;
using orvane::test::shellQuoted;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

std::string someText(int lines)
{
    std::string s;
    for (int i = 0; i < lines; ++i)
        s += "Line " + std::to_string(i) + " of a text that packs well.\r\n";
    return s;
}

// The entry name of a file below the test folder when folders are kept.
std::string folderName(const std::string& relative) { return testDir().relative_path().string() + "/" + relative; }

// What both listing readers report of an entry, so that their maps compare directly with an
// expected one. A method neither "stored" nor "deflated" stays in the reader's own spelling, which
// makes the comparison fail and shows what was found.
struct Entry {
    std::string method; // "stored" or "deflated"
    bool encrypted = false;
    bool operator==(const Entry&) const = default;
};
using Listing = std::map<std::string, Entry>;

// googletest finds this by argument-dependent lookup and uses it when two listings differ; without
// it an Entry would be printed as raw bytes.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.method << (e.encrypted ? ", encrypted" : ""); }

// The system's Python (a version manager's shim on the path starts slowly).
std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// Reads zipinfo's table, one entry a line, into a map by entry name. The map sorts the names, so
// comparisons of listings say nothing about the order inside the archive.
Listing zipinfoListing(const fs::path& archive)
{
    Listing out;
    std::istringstream in(runCommand("zipinfo " + shellQuoted(archive)));
    std::string line;
    // An entry line of a regular file starts with its permissions, as in "-rw-r--r--"; the heading
    // and the totals do not start with a dash and are passed over.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '-') continue;
        std::istringstream fields(line);
        std::string perms, version, os, size, kind, method, date, time;
        // Eight fields separated by blanks come before the name. The rest of the line is then
        // taken whole, so a name with blanks in it is not cut at the first one.
        fields >> perms >> version >> os >> size >> kind >> method >> date >> time;
        std::string name;
        std::getline(fields >> std::ws, name);
        // zipinfo writes "stor", or "def" and a letter for the deflate variant, such as "defN",
        // hence the prefix test. The first letter of the kind field is t or b for text or binary,
        // and a capital when the entry is encrypted.
        out[name] = {method == "stor"              ? "stored"
                     : method.rfind("def", 0) == 0 ? "deflated"
                                                   : method,
                     kind[0] == 'T' || kind[0] == 'B'};
    }
    return out;
}

// Asks Python's zipfile for the same facts as zipinfoListing. The script is written and run under
// a relative name, so this relies on runCommand starting in the test folder, as the extractions
// with a relative -d folder below do too.
Listing pythonListing(const fs::path& archive)
{
    Listing out;
    // Prints one line an entry: method number, encryption bit (bit 0 of the entry's flags) and
    // name, with tabs between. The name comes last, so it needs no splitting.
    std::string script = "import sys, zipfile\n"
                         "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                         "    for i in z.infolist():\n"
                         "        print(i.compress_type, i.flag_bits & 1, i.filename, sep='\\t')\n";
    writeFile("list.py", script);
    std::istringstream in(runCommand(python() + " list.py " + shellQuoted(archive)));
    std::string line;
    while (std::getline(in, line)) {
        // For "8\t1\ta.txt" t1 is 1 and t2 is 3, which gives method "8", flag "1" and the name
        // from position 4. On a line without tabs t1 + 1 wraps to 0, the second search finds
        // nothing either, and the line is skipped.
        std::size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        if (t2 == std::string::npos) continue;
        std::string method = line.substr(0, t1);
        out[line.substr(t2 + 1)] = {method == "0"   ? "stored"
                                    : method == "8" ? "deflated"
                                                    : method,
                                    line.substr(t1 + 1, t2 - t1 - 1) == "1"};
    }
    return out;
}

// Has unzip decode every entry and compare its CRC without extracting it. Callers search the
// result for "No errors detected"; the error output and the exit code are added so that a failed
// check can print the reason. The password goes between single quotes and so must not contain one.
std::string unzipTest(const fs::path& archive, const std::string& password = "")
{
    std::string p = password.empty() ? "" : " -P '" + password + "'";
    return runCommand("unzip -tq" + p + " " + shellQuoted(archive) + " 2>&1; echo rc=$?");
}

// Init, reset, add, create, free: the calling order of one archive.
std::int32_t pack(const std::vector<std::string>& paths, const fs::path& archive, int level, bool design,
                  const char* password = "", const char* tempFolder = "")
{
    // Comes first because it clears the command record: level and temporary folder of an earlier
    // pack on this thread do not carry over.
    IfcInitDynaZipStruct(tempFolder, 0, level);
    IfcResetFileList();
    // EXPECT_EQ rather than ASSERT_EQ, as a fatal assertion can only be used in a function that
    // returns void. A refused path is reported and the call goes on with the rest.
    for (const std::string& p : paths)
        EXPECT_EQ(IfcAddFileListItem(p.c_str()), 1) << p;
    // The design call has no password parameter, so `password` counts only when `design` is false.
    std::int32_t result =
        design ? IfcCreateDesignZipFile(archive.c_str()) : IfcCreateZipFile(archive.c_str(), 0, password);
    // Reached after a failed create as well. Freeing the list does not take away what
    // IfcGetPackedItem and IfcGetLastSystemError tell; tests below ask both after pack has
    // returned.
    IfcFreeFileList();
    return result;
}

struct File {
    std::string relative; // below the test folder, UTF-8
    std::string bytes;
};

// One file for each rule about methods: extensions in lower and upper case, some stored in both
// kinds of archive, some in one only (.wav in design archives, .zip and .MPEG in packed files), an
// empty file, and a name with non-ASCII letters. The bare names are all different, so a design
// archive drops none of them.
std::vector<File> sampleFiles()
{
    return {
        {"docs/readme.txt", someText(400)},
        {"docs/empty.cfg", ""},
        {"pics/photo.jpg", randomBytes(30000, 1)},
        {"pics/Logo.JPG", randomBytes(5000, 2)},
        {"pics/splash.bmp", std::string(20000, '\x7F')},
        {"media/song.mp3", randomBytes(8000, 3)},
        {"media/clip.MPEG", randomBytes(8000, 4)},
        {"media/intro.wav", std::string(9000, 'w')},
        {"data/archive.zip", randomBytes(4000, 5)},
        {"data/r\xC3\xA4ksm\xC3\xB6rg\xC3\xA5s.txt", someText(50)},
    };
}

// Writes the files and returns their full paths in the same order. The order matters: path i
// belongs to files[i], which is how SourcesPackTheSameArchiveAndTellWhatWasRead checks the items
// by index.
std::vector<std::string> writeSamples(const std::vector<File>& files)
{
    std::vector<std::string> paths;
    for (const File& f : files) {
        writeFile(f.relative, f.bytes);
        // The list takes ANSI paths.
        std::string converted = orvane::ansi::fromUtf8((testDir() / f.relative).string());
        paths.push_back(converted);
    }
    return paths;
}

// Only the name is raised to upper case, so the suffix must be given in capitals: "photo.jpg"
// matches ".JPG", but nothing matches ".jpg". An empty suffix matches every name, which the level
// 0 case uses to expect everything stored.
bool endsWithNoCase(const std::string& name, const std::string& suffix)
{
    // Without this the subtraction in the loop would wrap around for a name shorter than the
    // suffix.
    if (name.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

} // namespace

// Packs the samples three ways and compares the methods and names that zipinfo and Python list
// with those worked out from the case's suffixes, then extracts everything and compares the bytes.
TEST(ZipbridgeEngine, ArchivesOpenEverywhereWithTheRightMethods)
{
    const std::vector<File> files = sampleFiles();
    const std::vector<std::string> paths = writeSamples(files);
    // `stored` holds the endings, in capitals, whose files are expected uncompressed; the other
    // files are expected deflated, the empty one included.
    struct Case {
        const char* name;
        bool design;
        int level;
        std::vector<std::string> stored;
    } cases[] = {
        {"packed files, level 5", false, 5, {".JPG", ".ZIP", ".MPG", ".MP3", ".MPEG"}},
        {"packed files, level 0", false, 0, {""}},
        {"design objects, level 5", true, 5, {".JPG", ".WAV", ".MOV", ".AVI", ".MP3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path archive =
            testDir() / (std::string(c.design ? "DESOBJ" : "FILEDATA") + std::to_string(c.level) + ".DAT");
        ASSERT_EQ(pack(paths, archive, c.level, c.design), 0);

        Listing expected;
        for (const File& f : files) {
            // A design archive names docs/readme.txt just "readme.txt". The other kind keeps the
            // whole path without its leading slash, which folderName builds.
            std::string name = c.design ? fs::path(f.relative).filename().string() : folderName(f.relative);
            bool stored = false;
            for (const std::string& s : c.stored)
                stored = stored || endsWithNoCase(f.relative, s);
            expected[name] = {stored ? "stored" : "deflated", false};
        }
        EXPECT_EQ(zipinfoListing(archive), expected);
        EXPECT_EQ(pythonListing(archive), expected);
        EXPECT_NE(unzipTest(archive).find("No errors detected"), std::string::npos) << unzipTest(archive);

        // The letter keeps the two level 5 cases apart (out5p and out5d), so unzip never meets
        // files of an earlier case and has nothing to ask about overwriting.
        const fs::path out = testDir() / ("out" + std::to_string(c.level) + (c.design ? "d" : "p"));
        runCommand("unzip -q " + shellQuoted(archive) + " -d " + shellQuoted(out));
        for (const File& f : files) {
            fs::path extracted =
                c.design ? out / fs::path(f.relative).filename() : out / testDir().relative_path() / f.relative;
            EXPECT_EQ(readFile(extracted), f.bytes) << extracted;
        }
    }
}

// Checks from both sides: with the password every file comes out whole, and without it or with a
// wrong one no file that has content comes out right.
TEST(ZipbridgeEngine, PasswordEncryptsEveryEntry)
{
    const std::vector<File> files = sampleFiles();
    const std::vector<std::string> paths = writeSamples(files);
    const fs::path archive = testDir() / "FILEDATA.DAT";
    ASSERT_EQ(pack(paths, archive, 5, false, "S3cret-pw"), 0);

    for (const auto& [name, entry] : zipinfoListing(archive))
        EXPECT_TRUE(entry.encrypted) << name;
    Listing viaPython = pythonListing(archive);
    // The loop after this would also pass on an empty listing, so the count is settled first.
    ASSERT_EQ(viaPython.size(), files.size());
    for (const auto& [name, entry] : viaPython)
        EXPECT_TRUE(entry.encrypted) << name;

    EXPECT_NE(unzipTest(archive, "S3cret-pw").find("No errors detected"), std::string::npos);
    runCommand("unzip -q -P S3cret-pw " + shellQuoted(archive) + " -d good");
    for (const File& f : files)
        EXPECT_EQ(readFile(testDir() / "good" / testDir().relative_path() / f.relative), f.bytes);

    // Without the password: no terminal to ask on, and a wrong one.
    std::string none =
        runCommand("setsid -w unzip -q " + shellQuoted(archive) + " -d none </dev/null >/dev/null 2>&1; echo $?");
    // All output of unzip is thrown away, so the string is the exit code alone. setsid starts
    // unzip in a session without a terminal, where it cannot wait for someone to type a password;
    // -w hands its exit code on.
    EXPECT_NE(none, "0\n");
    std::string wrong = runCommand("unzip -q -P wrong " + shellQuoted(archive) + " -d wrong >/dev/null 2>&1; echo $?");
    EXPECT_NE(wrong, "0\n");
    // Finding a file here is no failure by itself, since unzip may leave one with wrong content.
    // Only the original bytes would show that the password was not needed.
    for (const char* folder : {"none", "wrong"})
        for (const File& f : files) {
            // An empty file equals its original whatever the password, so it proves nothing.
            if (f.bytes.empty()) continue;
            fs::path p = testDir() / folder / testDir().relative_path() / f.relative;
            EXPECT_FALSE(fs::exists(p) && readFile(p) == f.bytes) << p;
        }
    // zipfile raises RuntimeError when an encrypted entry is read without a password. Another
    // exception is not caught, prints neither word, and so fails the comparison as well.
    writeFile("read.py", "import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1])\n"
                         "try:\n"
                         "    z.read(z.namelist()[0]); print('read')\n"
                         "except RuntimeError:\n"
                         "    print('refused')\n");
    EXPECT_EQ(runCommand(python() + " read.py " + shellQuoted(archive)), "refused\n");
}

// Each case puts a different obstacle in the way and expects its own result and no file at the
// target; after that the same failure must leave an existing archive untouched.
TEST(ZipbridgeEngine, FailuresWriteNoArchive)
{
    writeFile("a.txt", "alpha");
    fs::create_directories(testDir() / "folder");
    const fs::path archive = testDir() / "out.zip";
    const std::string a = (testDir() / "a.txt").string();
    // pack expects 1 from every add, also for the missing file and the folder: adding does not
    // look at the disk, and the create call is the one that fails. The good file stands first in
    // those lists, so the failure comes after an item that could be packed.
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool design;
        fs::path archive;
        std::int32_t expected;
    } cases[] = {
        {"missing file", {a, (testDir() / "missing.txt").string()}, false, archive, 18},
        {"a folder", {a, (testDir() / "folder").string()}, false, archive, 18},
        {"nothing listed", {}, true, archive, 12},
        {"archive folder missing", {a}, false, testDir() / "no" / "such" / "out.zip", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pack(c.paths, c.archive, 5, c.design), c.expected);
        EXPECT_FALSE(fs::exists(c.archive));
    }
    // A failing call leaves the archive that was there.
    ASSERT_EQ(pack({a}, archive, 5, false), 0);
    // The whole content is kept, not just the fact that the file exists, so a rewritten or
    // shortened archive would be noticed.
    const std::string good = readFile(archive);
    EXPECT_EQ(pack({a, (testDir() / "missing.txt").string()}, archive, 5, false), 18);
    EXPECT_EQ(readFile(archive), good);
    // The superuser reads a file whatever its permissions, so the unreadable file would be packed
    // and the expected 18 would not come.
    if (::geteuid() != 0) {
        writeFile("secret.txt", "s");
        fs::permissions(testDir() / "secret.txt", fs::perms::none);
        EXPECT_EQ(pack({a, (testDir() / "secret.txt").string()}, archive, 5, false), 18);
    }
}

// Packs several times onto one archive name. Every listing must show that call's files only, so
// nothing is carried over from the archive before.
TEST(ZipbridgeEngine, ArchiveIsWrittenAnewWithEachFileOnce)
{
    writeFile("one/a.txt", "alpha");
    writeFile("one/b.txt", "beta");
    writeFile("two/a.txt", "other alpha");
    const fs::path archive = testDir() / "out.zip";
    const std::string a = (testDir() / "one/a.txt").string(), b = (testDir() / "one/b.txt").string(),
                      a2 = (testDir() / "two/a.txt").string();
    ASSERT_EQ(pack({a, b}, archive, 5, false), 0);
    // `a` stands in the list twice and must not make the call fail. a2 has the same bare name but
    // another folder, so with folders kept it is an entry of its own.
    ASSERT_EQ(pack({a, a, a2, b}, archive, 5, false), 0) << "a file listed twice";
    EXPECT_EQ(pythonListing(archive), (Listing{{folderName("one/a.txt"), {"deflated", false}},
                                               {folderName("one/b.txt"), {"deflated", false}},
                                               {folderName("two/a.txt"), {"deflated", false}}}));
    // Bare names: the first of two files with the same name is packed.
    ASSERT_EQ(pack({b, a2, a}, archive, 5, true), 0);
    EXPECT_EQ(pythonListing(archive), (Listing{{"b.txt", {"deflated", false}}, {"a.txt", {"deflated", false}}}));
    // a2 was listed before `a`, so "a.txt" has to hold the text of two/a.txt.
    EXPECT_EQ(runCommand("unzip -p " + shellQuoted(archive) + " a.txt"), "other alpha");
}

// Packs through C: paths, which lead into the folder driveCRoot gives, with the work file in a
// temporary folder; then names a temporary folder that does not exist.
TEST(ZipbridgeEngine, WindowsPathsAndTheTemporaryFolder)
{
    const fs::path data = orvane::platform::driveCRoot() / "Data";
    fs::create_directories(data);
    writeFile(data / "Report.txt", someText(20));
    fs::create_directories(testDir() / "ziptemp");
    const std::string archive = "C:\\Data\\FILEDATA.DAT";
    // The file on disk is Data/Report.txt. It is found in spite of the different case, while the
    // entry keeps the spelling of the list, without the drive and with forward slashes:
    // "DATA/report.TXT".
    ASSERT_EQ(pack({"C:\\DATA\\report.TXT"}, archive, 5, false, "", (testDir() / "ziptemp").c_str()), 0);
    EXPECT_EQ(pythonListing(data / "FILEDATA.DAT"), (Listing{{"DATA/report.TXT", {"deflated", false}}}));
    EXPECT_TRUE(fs::is_empty(testDir() / "ziptemp")) << "the work file is gone";

    // Removed so that the last check tells about the failing call and not about the archive
    // written before it.
    fs::remove(data / "FILEDATA.DAT");
    EXPECT_EQ(pack({"C:\\Data\\Report.txt"}, archive, 5, false, "", (testDir() / "no-such-temp").c_str()), 10);
    EXPECT_FALSE(fs::exists(data / "FILEDATA.DAT"));
}

// A temporary folder on another file system: the archive is copied beside the target and
// renamed onto it, replacing the old archive whole and leaving nothing else behind.
// Paths whose case differs from the disk's, as the builder's short paths do, several in one
// folder: each file is found and packed with its own bytes.
TEST(ZipbridgeEngine, PathsInAnotherCaseFindTheirFiles)
{
    const fs::path data = orvane::platform::driveCRoot() / "Pkg" / "Sub Dir";
    fs::create_directories(data);
    // Every file has different content, so a path that led to the wrong one of the three would
    // show in the bytes.
    const std::map<std::string, std::string> files = {
        {"Report.TXT", someText(30)}, {"exact.txt", someText(5)}, {"Photo.JPG", randomBytes(3000, 21)}};
    for (const auto& [name, bytes] : files)
        writeFile(data / name, bytes);
    // `listed` is the spelling handed to the engine, `file` the name on disk whose bytes must come
    // out. The last case also goes up and down again through "..".
    struct Case {
        const char* listed;
        const char* file;
    } cases[] = {
        {"C:\\pkg\\sub dir\\report.txt", "Report.TXT"},
        {"C:\\pkg\\sub dir\\exact.txt", "exact.txt"},
        {"C:\\PKG\\SUB DIR\\PHOTO.JPG", "Photo.JPG"},
        {"C:\\Pkg\\Sub Dir\\..\\Sub Dir\\exact.txt", "exact.txt"},
    };
    std::vector<std::string> listed;
    for (const Case& c : cases)
        listed.push_back(c.listed);
    // Each beside the first, so that one folder serves two listed files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        const fs::path archive = testDir() / "cases.zip";
        fs::remove(archive);
        ASSERT_EQ(pack({listed[0], c.listed}, archive, 5, false), 0);
        // The entry name is taken from the engine's own naming function, so this test checks which
        // bytes were found and leaves the spelling of the name to others.
        const std::string entry = zipbridge::archiveEntryName(c.listed, true);
        EXPECT_EQ(runCommand("unzip -p " + shellQuoted(archive) + " " + shellQuoted(entry)), files.at(c.file));
    }
}

TEST(ZipbridgeEngine, TemporaryFolderOnAnotherFileSystem)
{
    // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
    // the Xs.
    char pattern[] = "/dev/shm/ovzip-test-XXXXXX";
    struct stat shm {
    }, here{};
    if (!::mkdtemp(pattern)) GTEST_SKIP() << "no /dev/shm";
    const fs::path temp = pattern;
    // Removes the folder on every way out, a skip or a failed ASSERT included, as both return from
    // the test. The error_code form of remove_all keeps a failed removal from throwing out of the
    // destructor.
    struct Cleanup {
        fs::path p;
        ~Cleanup()
        {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } cleanup{temp};
    ASSERT_EQ(::stat(temp.c_str(), &shm), 0);
    ASSERT_EQ(::stat(testDir().c_str(), &here), 0);
    // On one file system a plain rename could move the work file, and the copy this test is about
    // would not be needed.
    if (shm.st_dev == here.st_dev) GTEST_SKIP() << "/dev/shm is on the test folder's file system";

    const fs::path c = orvane::platform::driveCRoot();
    writeFile(c / "In" / "a.txt", someText(30));
    // The target exists beforehand, so the call has to replace a file and not just create one.
    writeFile(c / "Out" / "packed.zip", "an old archive");
    ASSERT_EQ(pack({"C:\\In\\a.txt"}, "C:\\Out\\packed.zip", 5, false, "", temp.c_str()), 0);
    EXPECT_EQ(pythonListing(c / "Out" / "packed.zip"), (Listing{{"In/a.txt", {"deflated", false}}}));
    EXPECT_TRUE(fs::is_empty(temp)) << "the work file is gone";
    EXPECT_EQ(orvane::test::namesIn(c / "Out"), std::vector<std::string>{"packed.zip"})
        << "no temporary copy left beside the archive";
}

// Blocks of 64 KB here, so that a file of a few hundred KB spans several.
class ZipbridgeThreads : public ::testing::Test {
protected:
    // The callback holds for every thread until it is set again. Without this reset, a test ended
    // early by a failed assertion would hand its callback and its tuning to the next one.
    void TearDown() override
    {
        zipbridge::setEngineTuning(0, 0);
        IfcSetCancelCallback(nullptr);
    }

    // Packs with the given number of threads and returns the archive's bytes. The archive also
    // stays on disk under `name`, so a caller that compares two runs needs two names.
    std::string packWith(unsigned threads, const std::vector<std::string>& paths, const char* name, int level,
                         const char* password)
    {
        zipbridge::setEngineTuning(threads, 64 * 1024);
        const fs::path archive = testDir() / name;
        EXPECT_EQ(pack(paths, archive, level, false, password), 0);
        return readFile(archive);
    }
};

TEST_F(ZipbridgeThreads, ArchiveBytesDoNotDependOnTheThreadCount)
{
    // 112,890 bytes of text, 100,000 of noise and 74,890 of text make 287,780 bytes, a little over
    // four blocks of 65,536. The noise begins inside the second block and ends inside the fourth,
    // so some blocks hold both kinds of data.
    std::string large = someText(3000) + randomBytes(100000, 7) + someText(2000);
    const std::vector<File> files = {
        {"t/readme.txt", someText(300)},
        {"t/photo.jpg", randomBytes(90000, 8)},
        {"t/large.bin", large},
        {"t/empty.cfg", ""},
        {"t/big.mp3", randomBytes(200000, 9)},
    };
    // The files are written once for all cases, so the archives compared see the same contents and
    // the same file times.
    const std::vector<std::string> paths = writeSamples(files);
    struct Case {
        const char* name;
        int level;
        const char* password;
    } cases[] = {
        {"deflated and stored", 5, ""},
        {"level 0 stores all", 0, ""},
        {"level 9", 9, ""},
        {"encrypted", 5, "S3cret-pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string one = packWith(1, paths, "one.zip", c.level, c.password);
        const std::string eight = packWith(8, paths, "eight.zip", c.level, c.password);
        // The sizes are compared first because they print usefully. The bytes are compared inside
        // EXPECT_TRUE, which on a difference does not print two whole archives. This holds for the
        // encrypted case too: the same files and password must give the same bytes.
        EXPECT_EQ(one.size(), eight.size());
        EXPECT_TRUE(one == eight);
        EXPECT_NE(unzipTest(testDir() / "eight.zip", c.password).find("No errors detected"), std::string::npos)
            << unzipTest(testDir() / "eight.zip", c.password);
        // Clears what the case before extracted; otherwise unzip would find its files in place,
        // and old ones could pass for new.
        fs::remove_all(testDir() / "x");
        const std::string p = *c.password ? std::string(" -P ") + c.password : std::string();
        runCommand("unzip -q" + p + " " + shellQuoted(testDir() / "eight.zip") + " -d x");
        for (const File& f : files)
            EXPECT_EQ(readFile(testDir() / "x" / testDir().relative_path() / f.relative), f.bytes) << f.relative;
    }
    // The large file really spans blocks, and deflates about as well as in one piece.
    EXPECT_GT(large.size(), 4u * 64 * 1024);
}

// Two ways an archive ends early after its list is complete: a cancel request and a file that
// disappears. Both must leave neither the archive nor a partial file.
TEST_F(ZipbridgeThreads, CancelAndUnreadableFilesLeaveNoArchive)
{
    writeFile("c/a.txt", someText(20000));
    writeFile("c/b.txt", someText(100));
    const std::string a = (testDir() / "c/a.txt").string(), b = (testDir() / "c/b.txt").string();
    const fs::path archive = testDir() / "out.zip";
    zipbridge::setEngineTuning(8, 64 * 1024);

    // The steps of pack are spelled out here because something has to happen between the adds and
    // the create call.
    IfcInitDynaZipStruct("", 0, 5);
    IfcResetFileList();
    IfcAddFileListItem(a.c_str());
    IfcAddFileListItem(b.c_str());
    // The request is made before the archive is begun, and the next create call still honours it.
    // It is then used up: the pack that follows returns 0.
    zipbridge::cancelEngine();
    EXPECT_EQ(IfcCreateZipFile(archive.c_str(), 0, ""), zipbridge::EngineCancelled);
    IfcFreeFileList();
    EXPECT_FALSE(fs::exists(archive));
    // The next archive starts afresh.
    EXPECT_EQ(pack({a, b}, archive, 5, false), 0);
    fs::remove(archive);

    // A file that goes between listing and packing: its archive is not written.
    IfcInitDynaZipStruct("", 0, 5);
    IfcResetFileList();
    IfcAddFileListItem(a.c_str());
    IfcAddFileListItem(b.c_str());
    // Both adds are done by now, so the loss can only be noticed when the files are opened for
    // packing.
    fs::remove(b);
    EXPECT_EQ(IfcCreateZipFile(archive.c_str(), 0, ""), zipbridge::EngineCannotOpenFile);
    IfcFreeFileList();
    EXPECT_FALSE(fs::exists(archive));
    // Looks for "out.zip" anywhere in a name, so a temporary file named after the archive would be
    // caught as well.
    for (const fs::directory_entry& e : fs::directory_iterator(testDir()))
        EXPECT_EQ(e.path().filename().string().find("out.zip"), std::string::npos) << e.path();
}

namespace {

// Atomic because the engine may ask from several threads at once.
std::atomic<int> g_questions{0};
std::atomic<int> g_stopAt{0}; // the question that answers "stop"; 0 never

// Answers "stop" from the g_stopAt-th question on.
std::int32_t stopAtQuestion() noexcept
{
    // The increment gives every caller a number of its own. With g_stopAt at 6, questions 1 to 5
    // answer 0 and the sixth and all later ones answer 1, so threads that ask after the stop get
    // the same answer.
    const int asked = ++g_questions;
    return g_stopAt != 0 && asked >= g_stopAt ? 1 : 0;
}

} // namespace

// Runs the same three files with the callback stopping at different questions, on one thread and
// on eight, with and without a temporary folder. A stopped call must return EngineCancelled and
// leave both folders empty.
TEST_F(ZipbridgeThreads, CancelCallbackStopsTheArchiveMidWay)
{
    writeFile("k/large.txt", someText(20000)); // about 14 blocks of 64 KB
    writeFile("k/photo.jpg", randomBytes(300000, 11));
    writeFile("k/small.txt", someText(10));
    const std::vector<std::string> paths = {(testDir() / "k/large.txt").string(), (testDir() / "k/photo.jpg").string(),
                                            (testDir() / "k/small.txt").string()};
    fs::create_directories(testDir() / "ktemp");
    struct Case {
        const char* what;
        int stopAt;
        unsigned threads;
        const char* tempFolder;
    } cases[] = {
        {"never asked to stop", 0, 8, ""},
        {"stopped before the first block", 1, 8, ""},
        {"stopped mid-way", 6, 8, ""},
        {"stopped mid-way on one thread", 6, 1, ""},
        {"stopped mid-way, built in the temporary folder", 6, 8, "ktemp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zipbridge::setEngineTuning(c.threads, 64 * 1024);
        // The count runs on from question to question, so it goes back to 0 before each case;
        // otherwise "the sixth" would be counted from the case before.
        g_questions = 0;
        g_stopAt = c.stopAt;
        IfcSetCancelCallback(&stopAtQuestion);
        // The archive gets a folder to itself, so that listing the folder shows any file left
        // beside it.
        const fs::path archive = testDir() / "kout/packed.zip";
        fs::create_directories(archive.parent_path());
        const std::string temp = *c.tempFolder ? (testDir() / c.tempFolder).string() : "";
        const std::int32_t result = pack(paths, archive, 5, false, "", temp.c_str());
        IfcSetCancelCallback(nullptr);
        if (c.stopAt == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_NE(unzipTest(archive).find("No errors detected"), std::string::npos);
            // large.txt has 768,890 bytes and photo.jpg 300,000, which at 65,536 a block makes 12
            // and 5 blocks; small.txt adds one. With a question before and after each, the count
            // passes 14 easily.
            EXPECT_GT(g_questions.load(), 14) << "asked before and after each block";
        } else {
            EXPECT_EQ(result, zipbridge::EngineCancelled);
            EXPECT_FALSE(fs::exists(archive));
        }
        EXPECT_EQ(orvane::test::namesIn(archive.parent_path()),
                  c.stopAt ? std::vector<std::string>{} : std::vector<std::string>{"packed.zip"});
        EXPECT_TRUE(orvane::test::namesIn(testDir() / "ktemp").empty());
        // The next case creates the folder again and starts with it empty.
        fs::remove_all(archive.parent_path());
    }
    // Without the callback the next archive is written.
    g_stopAt = 1;
    // stopAtQuestion would now say stop at once, so a result of 0 shows that it is no longer
    // asked.
    EXPECT_EQ(pack(paths, testDir() / "after.zip", 5, false), 0);
}

// Each thread has its own file list and command record: archives written at the same time on
// several threads are those written one after another.
TEST_F(ZipbridgeThreads, ThreadsWriteTheirOwnArchivesAtOnce)
{
    constexpr int Writers = 6;
    std::vector<std::vector<std::string>> lists(Writers);
    // Every writer gets two texts of its own lengths, from 200 lines for w = 0, f = 0 to 1400 for
    // w = 5, f = 1, and one .jpg. No two lists pack alike, so an item that strayed into another
    // thread's list would change the bytes.
    for (int w = 0; w < Writers; ++w)
        for (int f = 0; f < 3; ++f) {
            const std::string name = "w" + std::to_string(w) + "/f" + std::to_string(f) + (f == 2 ? ".jpg" : ".txt");
            writeFile(name, f == 2 ? randomBytes(20000, unsigned(w)) : someText(200 * (w + f + 1)));
            lists[std::size_t(w)].push_back((testDir() / name).string());
        }
    // Writers 1, 3 and 5 use a password and the others none, so a command record shared between
    // threads would also show as a wrong or missing encryption.
    const auto password = [](int w) { return w % 2 ? "pw" + std::to_string(w) : std::string(); };
    zipbridge::setEngineTuning(2, 64 * 1024);
    std::vector<std::string> alone;
    // These archives, written one after another, are what the simultaneous ones are compared with.
    for (int w = 0; w < Writers; ++w) {
        const fs::path archive = testDir() / ("alone" + std::to_string(w) + ".zip");
        EXPECT_EQ(pack(lists[std::size_t(w)], archive, 5, false, password(w).c_str()), 0);
        alone.push_back(readFile(archive));
    }
    // All threads fill their lists at the same moment, three rounds over.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Each thread writes only its own element, so no lock is needed; -1 stays where a thread
        // never stored a result.
        std::vector<std::int32_t> results(Writers, -1);
        // Holds each thread until all six have arrived, so the list calls overlap instead of
        // running one thread after another.
        std::latch start(Writers);
        std::vector<std::thread> threads;
        // `w` is captured by copy because the loop goes on changing it while the threads run; the
        // rest is captured by reference and outlives them, as they are joined below.
        for (int w = 0; w < Writers; ++w)
            threads.emplace_back([&, w] {
                const fs::path archive = testDir() / ("together" + std::to_string(w) + ".zip");
                start.arrive_and_wait();
                IfcInitDynaZipStruct("", 0, 5);
                IfcResetFileList();
                for (const std::string& p : lists[std::size_t(w)])
                    IfcAddFileListItem(p.c_str());
                // The string password(w) returns is a temporary that lives until the end of this
                // statement, so its pointer is good for the whole call.
                results[std::size_t(w)] = IfcCreateZipFile(archive.c_str(), 0, password(w).c_str());
                IfcFreeFileList();
            });
        // All threads are joined before their results and archives are read, and before the latch
        // and the vectors they use go out of scope.
        for (std::thread& t : threads)
            t.join();
        for (int w = 0; w < Writers; ++w) {
            SCOPED_TRACE(w);
            EXPECT_EQ(results[std::size_t(w)], 0);
            const fs::path archive = testDir() / ("together" + std::to_string(w) + ".zip");
            EXPECT_TRUE(readFile(archive) == alone[std::size_t(w)]);
            EXPECT_NE(unzipTest(archive, password(w)).find("No errors detected"), std::string::npos);
        }
    }
}

// The builder names each entry by the file's short path, taken once, and hands the engine the
// file's real path as its source. A folder that appears beside the source later shifts the
// short names of its siblings: the short path alone would now lead into the newcomer, while
// the source still gives the file it was taken for.
TEST(ZipbridgeEngine, SourcesAreReadWhereverTheirShortPathsNowLead)
{
    const fs::path shared = orvane::platform::driveCRoot() / "Shared";
    writeFile(shared / "Project Files Alpha" / "readme.txt", "alpha");
    writeFile(shared / "Project Files Beta" / "readme.txt", "beta text");
    // The short name goes by the folders present when it is looked up. With Alpha and Beta alone,
    // "projec~1" is Alpha; once Aardvark exists it leads there, as the first case shows.
    const std::string listed = "c:\\shared\\projec~1\\readme.txt"; // Alpha's, taken before the newcomer came
    writeFile(shared / "Project Files Aardvark" / "readme.txt", "the newcomer's");
    const std::string alpha = (shared / "Project Files Alpha" / "readme.txt").string();
    struct Case {
        const char* what;
        std::string source; // "" lists the short path alone
        std::string bytes;
    } cases[] = {
        {"short path alone", "", "the newcomer's"},
        {"Windows source", "C:\\Shared\\Project Files Alpha\\readme.txt", "alpha"},
        {"native source", orvane::ansi::fromUtf8(alpha), "alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path archive = testDir() / "FILEDATA.DAT";
        IfcInitDynaZipStruct("", 0, 5);
        IfcResetFileList();
        // An empty source is refused by IfcAddFileListSource, so the case without one uses the
        // plain add.
        ASSERT_EQ(c.source.empty() ? IfcAddFileListItem(listed.c_str())
                                   : IfcAddFileListSource(listed.c_str(), c.source.c_str()),
                  1);
        ASSERT_EQ(IfcCreateZipFile(archive.c_str(), 0, ""), 0);
        IfcFreeFileList();
        // The same name in all three cases: the source decides which bytes are read, never what
        // the entry is called.
        EXPECT_EQ(pythonListing(archive), (Listing{{"shared/projec~1/readme.txt", {"deflated", false}}}));
        EXPECT_EQ(runCommand("unzip -p " + shellQuoted(archive) + " shared/projec~1/readme.txt"), c.bytes);
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        ASSERT_EQ(IfcGetPackedItem(0, &size, &crc), 1);
        EXPECT_EQ(size, c.bytes.size());
        // zlib's crc32 over the expected bytes, so the engine's figures are checked against the
        // file that should have been read, not against the archive.
        EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(c.bytes.data()), uInt(c.bytes.size())));
    }
}

// A list given with sources packs to the same bytes as the same list without: the entries
// still come from the items. The engine tells what it read of each item, and only that.
TEST(ZipbridgeEngine, SourcesPackTheSameArchiveAndTellWhatWasRead)
{
    const std::vector<File> files = sampleFiles();
    const std::vector<std::string> paths = writeSamples(files);
    struct Case {
        const char* what;
        int level;
        bool design;
        const char* password;
    } cases[] = {
        {"packed files", 5, false, ""},
        {"stored", 0, false, ""},
        {"encrypted", 5, false, "S3cret-pw"},
        {"design objects", 5, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both archives stay on disk side by side: one from a plain list, one from the same list
        // with every path also given as its own source.
        const fs::path plain = testDir() / "plain.zip", sourced = testDir() / "sourced.zip";
        ASSERT_EQ(pack(paths, plain, c.level, c.design, c.password), 0);
        IfcInitDynaZipStruct("", 0, c.level);
        IfcResetFileList();
        for (const std::string& p : paths)
            ASSERT_EQ(IfcAddFileListSource(p.c_str(), p.c_str()), 1);
        // This repeat gets index 10, after the ten samples. It adds no entry, so the two archives
        // can still be equal, and it has no figures of its own.
        ASSERT_EQ(IfcAddFileListSource(paths[0].c_str(), paths[0].c_str()), 1) << "listed twice";
        ASSERT_EQ(c.design ? IfcCreateDesignZipFile(sourced.c_str()) : IfcCreateZipFile(sourced.c_str(), 0, c.password),
                  0);
        IfcFreeFileList();
        EXPECT_TRUE(readFile(plain) == readFile(sourced));
        // Size and CRC are those of the file as read, before deflating or encrypting, so the same
        // expectation holds in all four cases. The empty file counts as known, with size 0.
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i].relative);
            std::uint64_t size = 0;
            std::uint32_t crc = 0;
            ASSERT_EQ(IfcGetPackedItem(std::int32_t(i), &size, &crc), 1);
            EXPECT_EQ(size, files[i].bytes.size());
            EXPECT_EQ(crc,
                      crc32(0, reinterpret_cast<const Bytef*>(files[i].bytes.data()), uInt(files[i].bytes.size())));
        }
        EXPECT_EQ(IfcGetPackedItem(std::int32_t(files.size()), nullptr, nullptr), 0) << "the second listing";
        EXPECT_EQ(IfcGetPackedItem(-1, nullptr, nullptr), 0);
        // The list had eleven items, 0 to 10, so 11 is the first index past its end; like -1 it
        // gives 0.
        EXPECT_EQ(IfcGetPackedItem(std::int32_t(files.size() + 1), nullptr, nullptr), 0);
    }
    // An archive that fails tells nothing read.
    EXPECT_EQ(pack({paths[0], (testDir() / "missing.txt").string()}, testDir() / "failed.zip", 5, false), 18);
    // Item 0 was known after the last case above, so a 0 here shows that the failed call dropped
    // the earlier figures.
    EXPECT_EQ(IfcGetPackedItem(0, nullptr, nullptr), 0);
}

// A write that fails says why: under a file-size limit the archive write fails with EFBIG
// (the signal the limit sends is ignored, as the editor ignores it), in the archive's folder
// or in the temporary folder. The next archive starts with no error.
TEST(ZipbridgeEngine, FailedWriteKeepsItsSystemError)
{
    // A mebibyte of noise does not get smaller by deflating, so the archive is sure to pass the 64
    // KB limit set below.
    writeFile("big/noise.bin", randomBytes(1 << 20, 31));
    const std::string noise = (testDir() / "big/noise.bin").string();
    fs::create_directories(testDir() / "ftemp");
    const fs::path archive = testDir() / "out/packed.zip";
    fs::create_directories(archive.parent_path());
    for (const char* temp : {"", "ftemp"}) {
        SCOPED_TRACE(*temp ? "temporary folder" : "beside the archive");
        const std::string tempFolder = *temp ? (testDir() / temp).string() : "";
        std::int32_t result = 0, error = 0;
        {
            // The limit lasts only for this inner block. It is lifted before the checks and before
            // the second pack, which needs the full size; the result and the error are carried out
            // in variables declared outside.
            const orvane::test::FileSizeLimit limit(64 * 1024, true);
            result = pack({noise}, archive, 5, false, "", tempFolder.c_str());
            error = IfcGetLastSystemError();
        }
        EXPECT_EQ(result, zipbridge::EngineWriteError);
        EXPECT_EQ(error, EFBIG);
        // Checked in both rounds for both folders, so neither a partial archive nor a work file
        // may remain, wherever it was being built.
        EXPECT_TRUE(orvane::test::namesIn(archive.parent_path()).empty());
        EXPECT_TRUE(orvane::test::namesIn(testDir() / "ftemp").empty());

        EXPECT_EQ(pack({noise}, archive, 5, false, "", tempFolder.c_str()), 0);
        // The error belongs to the last archive call alone: after a successful one EFBIG is gone.
        EXPECT_EQ(IfcGetLastSystemError(), 0);
        // The next round expects this folder to be empty after its failed write.
        fs::remove(archive);
    }
}
