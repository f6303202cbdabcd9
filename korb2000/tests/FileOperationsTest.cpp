/*
 * Runs Windows-style file calls against a POSIX file system and checks both their answers and what
 * is left on disk. A test writes small files, hands their paths over in native or Windows form and
 * compares the result, where -1 mostly means success and 0 failure; the text searches use other
 * codes. For version data, Program describes a program file, peFile turns it into bytes, and
 * VersionTexts collects what GetFileVersionData reads back. Bare file names are used as well, so
 * the working directory has to be the test folder.
 */
#include "korb2000/FileOperations.h"
#include "platform/PeFile.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/WinPath.h"
#include "testsupport/PeFixture.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
namespace pe = orvane::test::pe;
using orvane::test::readFile;
using orvane::test::writeFile;

namespace {

using pe::versionResource;
using pe::VersionSpec;

// The tests fill this by position, as in {false, true, 2, versionResource(v)}. The first two
// fields are both bool, so changing their order would still compile and silently swap the meaning.
struct Program {
    bool pe32Plus = false;
    bool dll = true;
    std::uint16_t subsystem = 2;
    std::optional<std::string> version; // the RT_VERSION data, none for no resource
};

std::string peFile(const Program& p)
{
    pe::PeSpec spec;
    spec.pe32Plus = p.pe32Plus;
    spec.dll = p.dll;
    spec.subsystem = p.subsystem;
    // Tests whether a value is present, not whether it has content: an empty string still adds a
    // resource, one without data, while std::nullopt adds none.
    if (p.version) spec.resources.push_back({16, 1, 0x409, *p.version});
    return pe::peFile(spec);
}

// Sets strings only; the fixed part and the translations stay at the defaults of VersionSpec. The
// two version texts are written differently, so that mixing them up shows. The last character of
// LegalCopyright has no place in the 8-bit result and is expected back as "?". OLESelfRegister has
// an empty value because its mere presence is what FileSupportsRegSvr32Registration looks for.
VersionSpec fullStrings()
{
    VersionSpec v;
    v.strings = {{u"CompanyName", u"Tarnwick AB"},
                 {u"ProductName", u"Demo"},
                 {u"ProductVersion", u"2, 3, 4, 5"},
                 {u"FileDescription", u"Demo library"},
                 {u"FileVersion", u"2.3.4.5"},
                 {u"InternalName", u"demo"},
                 {u"LegalCopyright", u"\u00A9 2024 Caf\u00E9 \u4E2D"},
                 {u"Comments", u"none"},
                 {u"OLESelfRegister", u""}};
    return v;
}

// Holds the eight output texts. They start as "untouched", which lets a test tell a buffer that
// was emptied from one that was never written. 400 bytes leave room for the longest text passed
// on, 300 characters and the closing zero.
struct VersionTexts {
    char out[8][400];
    VersionTexts()
    {
        for (auto& o : out)
            std::strcpy(o, "untouched");
    }
    std::int32_t read(const std::string& path)
    {
        return GetFileVersionData(path.c_str(), out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7]);
    }
};

std::string win(const fs::path& native) { return orvane::platform::toWindowsPath(native); }

// Reads the owner's write bit instead of trying to open the file, so the answer does not depend on
// whether permissions stop the user who runs the tests.
bool writable(const fs::path& p) { return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none; }

} // namespace

// ---- Program files ----------------------------------------------------------------------------

TEST(FileOperations, VersionResourceOfPe32DllAndPe32PlusExe)
{
    // Covers both header layouts, which place later fields at different offsets. Program has no
    // machine field, so the expected value follows from pe32Plus alone.
    struct Case {
        const char* name;
        bool pe32Plus, dll;
        std::uint16_t subsystem, machine;
    } cases[] = {{"demo.dll", false, true, 2, 0x014C}, {"tool.exe", true, false, 3, 0x8664}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = writeFile(c.name, peFile({c.pe32Plus, c.dll, c.subsystem, versionResource(fullStrings())}));

        auto pe = orvane::platform::readPeFile(file.string());
        ASSERT_TRUE(pe);
        EXPECT_EQ(pe->machine, c.machine);
        EXPECT_EQ(pe->bitness(), c.pe32Plus ? 64 : 32);
        EXPECT_EQ(pe->isDll, c.dll);
        EXPECT_EQ(pe->subsystem, c.subsystem);

        // Start values other than the expected ones prove that both outputs were written.
        std::int32_t high = 7, low = 7;
        EXPECT_EQ(GetFileVersionNumber(file.c_str(), &high, &low), -1);
        EXPECT_EQ(high, 0x00020003);
        EXPECT_EQ(low, 0x00040005);

        VersionTexts t;
        EXPECT_EQ(t.read(win(file)), -1);
        const char* expected[] = {"Tarnwick AB", "Demo", "2, 3, 4, 5",          "Demo library",
                                  "2.3.4.5",     "demo", "\xA9 2024 Caf\xE9 ?", "none"};
        for (int i = 0; i < 8; ++i)
            EXPECT_STREQ(t.out[i], expected[i]) << i;

        EXPECT_EQ(FileContainsVersionData(file.c_str()), -1);
        EXPECT_EQ(FileSupportsRegSvr32Registration(file.c_str()), -1);
    }
}

TEST(FileOperations, VersionStringsFromTheFirstTranslationOnly)
{
    VersionSpec v;
    // The two long texts sit on either side of the limit: 300 characters come through whole, 301
    // are replaced by "-".
    v.strings = {{u"CompanyName", u"Maker"},
                 {u"Comments", std::u16string(301, u'c')},
                 {u"ProductName", std::u16string(300, u'p')}};
    // A translation holds the language in its low half and the code page in its high half, but a
    // table's name puts the language first. 0x04E40409 thus asks for table 040904E4, which is the
    // one present, so the texts are found.
    v.translations = {0x04E40409, 0x04B00409}; // the string table is the second one's
    v.tables = {u"040904e4"};                  // hex digits match without regard to case
    fs::path file = writeFile("lib.dll", peFile({false, true, 2, versionResource(v)}));

    // Null outputs are skipped, the others filled; too long a text reads as "-".
    char company[400] = "x", comments[400] = "x", product[400] = "x", version[400] = "x";
    // The fifth output is the file version, for which this resource has no string.
    EXPECT_EQ(GetFileVersionData(file.c_str(), company, product, nullptr, nullptr, version, nullptr, nullptr, comments),
              -1);
    EXPECT_STREQ(company, "Maker");
    EXPECT_EQ(std::string(product), std::string(300, 'p'));
    EXPECT_STREQ(comments, "-");
    EXPECT_STREQ(version, ""); // absent value: emptied
    EXPECT_EQ(FileSupportsRegSvr32Registration(file.c_str()), 0);

    // A table under another translation than the first gives empty texts, still -1.
    v.translations = {0x04B00407};
    fs::path other = writeFile("other.dll", peFile({false, true, 2, versionResource(v)}));
    VersionTexts t;
    EXPECT_EQ(t.read(other.string()), -1);
    EXPECT_STREQ(t.out[0], "");
}

TEST(FileOperations, WithoutVersionDataNothingIsTouched)
{
    VersionSpec noTranslation = fullStrings();
    noTranslation.translations.clear();
    VersionSpec noFixed = fullStrings();
    noFixed.fixed = false;
    // The two readers need different parts of the resource: the number comes from the fixed part,
    // the texts need a translation. So "notable.dll" gives -1 and 0, and "nofixed.exe" gives 0 and
    // -1.
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t number, data;
    } cases[] = {
        {"text.dll", "just text, not a program", 0, 0},
        {"nores.dll", peFile({false, true, 2, std::nullopt}), 0, 0},
        {"notable.dll", peFile({false, true, 2, versionResource(noTranslation)}), -1, 0},
        {"nofixed.exe", peFile({true, false, 2, versionResource(noFixed)}), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = writeFile(c.name, c.bytes);
        std::int32_t high = 9, low = 9;
        EXPECT_EQ(GetFileVersionNumber(file.c_str(), &high, &low), c.number);
        // A failed number read sets both outputs to zero, whereas a failed text read further down
        // leaves its buffers alone.
        if (!c.number) {
            EXPECT_EQ(high + low, 0);
        }
        VersionTexts t;
        EXPECT_EQ(t.read(file.string()), c.data);
        if (!c.data) {
            EXPECT_STREQ(t.out[0], "untouched");
        }
        EXPECT_EQ(FileContainsVersionData(file.c_str()), c.data);
    }
    std::int32_t high = 9, low = 9;
    EXPECT_EQ(GetFileVersionNumber("missing.dll", &high, &low), 0);
    EXPECT_EQ(high + low, 0);
    EXPECT_EQ(GetFileVersionNumber(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(FileSupportsRegSvr32Registration(""), 0);
}

TEST(FileOperations, TruncatedAndHostileProgramFilesAreReadSafely)
{
    const std::string version = versionResource(fullStrings());
    const std::string good = peFile({false, true, 2, version});
    // .rsrc is the second section; its tree for one resource takes 0x58 bytes before the data.
    const std::size_t section = pe::OptionalHeader + 224 + 40;
    const std::size_t rsrc = pe::get32(good, section + 20);
    // 0x58 is three directory levels of 16 + 8 bytes, 72 in all, and one 16-byte data entry. That
    // places the entry at 0x48, which the patches below rely on.
    const std::size_t versionEnd = rsrc + 0x58 + version.size();
    // Every prefix of the file: no crash, and nothing but a header-only answer or none.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        auto parsed = orvane::platform::parsePe(std::string_view(good).substr(0, n));
        // A prefix that ends before the resource section cannot hold version data. For longer ones
        // the test asks only that parsing returns.
        if (n < rsrc) {
            EXPECT_FALSE(parsed && parsed->version) << n;
        }
    }
    // The last 40 bytes of the version data are missing, so the size in the data entry runs past
    // the end of the file. The read has to fail as a whole rather than give the texts that are
    // still there.
    fs::path cut = writeFile("cut.dll", good.substr(0, versionEnd - 40));
    VersionTexts t;
    EXPECT_EQ(t.read(cut.string()), 0);

    // Offsets and counts pointing far outside the file.
    struct Patch {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } patches[] = {
        {"e_lfanew", 0x3C, 0xFFFFFFF0},
        {"section count", 0x86, 0xFFFF},
        {"optional header size", 0x94, 0xFFFF},
        {"raw data offset", section + 20, 0xFFFFFF00},
        {"raw data size", section + 16, 0xFFFFFFFF},
        {"directory entries", rsrc + 0x0C, 0xFFFFFFFF},
        {"subdirectory offset", rsrc + 0x14, 0xFFFFFFFF},
        {"data entry rva", rsrc + 0x48, 0xFFFFFFF0},
        {"data entry size", rsrc + 0x4C, 0xFFFFFFFF},
        {"root block length", rsrc + 0x58, 0xFFFF},
        {"fixed part length", rsrc + 0x5A, 0xFFFF},
    };
    for (const Patch& p : patches) {
        SCOPED_TRACE(p.what);
        std::string bad = good;
        pe::put32(bad, p.at, p.value);
        EXPECT_EQ(bad.size(), good.size());
        orvane::platform::parsePe(bad);
        fs::path file = writeFile("bad.dll", bad);
        VersionTexts texts;
        // The answer is left open, since some patches may still leave readable texts. What must
        // hold is that each buffer ends within 300 characters.
        texts.read(file.string());
        for (auto& o : texts.out)
            EXPECT_LT(std::strlen(o), 301u);
    }

    // Every byte of the version data set to 0xFF in turn, and zero-length blocks.
    for (std::size_t i = rsrc + 0x58; i < versionEnd; ++i) {
        std::string bad = good;
        bad[i] = '\xFF';
        orvane::platform::parsePe(bad);
        bad[i] = '\0';
        orvane::platform::parsePe(bad);
    }
}

TEST(FileOperations, KorbcallPrintsTheVersionStringsOfADll)
{
    fs::path file = writeFile("demo.dll", peFile({false, true, 2, versionResource(fullStrings())}));
    std::string korbcall = (orvane::test::binDir() / "korbcall").string();
    std::string out =
        orvane::test::runCommand(korbcall + " GetFileVersionData '" + file.string() + "' '' '' '' '' '' '' '' ''");
    EXPECT_NE(out.find("-1"), std::string::npos) << out;
    EXPECT_NE(out.find("Tarnwick AB"), std::string::npos) << out;
    EXPECT_NE(out.find("2.3.4.5"), std::string::npos) << out;
}

// ---- Existence, attributes, times -------------------------------------------------------------

TEST(FileOperations, FileExists)
{
    fs::path file = writeFile("drive/Data.TXT", "x");
    fs::create_directories(orvane::platform::driveCRoot() / "Apps" / "Tool");
    // This file is under the folder that serves as drive C, so it can be asked for as "C:\\..." in
    // any mix of cases.
    std::string inC = (orvane::platform::driveCRoot() / "Apps" / "Tool" / "Readme.txt").string();
    writeFile(inC, "r");
    // Another program holding the file open for writing does not hide it.
    int holder = ::open(file.c_str(), O_WRONLY);
    // Folders do not count as files, and neither does the name of an existing file with a
    // backslash after it.
    struct Case {
        std::string path;
        std::int32_t result;
    } cases[] = {
        {file.string(), -1},   {win(file), -1},       {"c:\\APPS\\tool\\README.TXT", -1}, {win(file.parent_path()), 0},
        {win(file) + "\\", 0}, {"C:\\Apps\\Tool", 0}, {"C:\\Apps\\Tool\\missing.txt", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(c.path.c_str()), c.result);
    }
    ::close(holder);
    EXPECT_EQ(FileExists(nullptr), 0);
}

TEST(FileOperations, WriteProtectionAndForcedDelete)
{
    fs::path file = writeFile("a.txt", "x");
    fs::path folder = orvane::test::testDir() / "folder";
    fs::create_directory(folder);

    EXPECT_EQ(SetWriteProtAttribute(file.c_str()), -1);
    EXPECT_FALSE(writable(file));
    EXPECT_TRUE(korb::isReadOnly(file.string()));
    EXPECT_EQ(RemoveWriteProtAttribute(file.c_str()), -1);
    EXPECT_TRUE(writable(file));
    EXPECT_EQ(SetWriteProtAttribute("missing.txt"), 0);
    EXPECT_EQ(RemoveWriteProtAttribute(""), 0);

    // The file is protected again first, so that the deletion has something to overcome. The
    // second call then finds nothing to delete and answers 0.
    EXPECT_EQ(SetWriteProtAttribute(file.c_str()), -1);
    EXPECT_EQ(ForceDeleteFile(win(file).c_str()), -1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ForceDeleteFile(file.c_str()), 0);
    // A folder is refused even when it is empty.
    EXPECT_EQ(ForceDeleteFile(folder.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ForceDeleteFile(nullptr), 0);
}

TEST(FileOperations, SetFileDateTimeConvertsLocalTimeToUtc)
{
    // Central European time: one hour ahead of UTC, two from the last Sunday in March to the last
    // Sunday in October. tzset makes the C library take up the changed variable, and the expected
    // UTC values below depend on it.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    fs::path file = writeFile("stamp.txt", "x");
    auto mtime = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return static_cast<long long>(st.st_mtime);
    };
    struct Case {
        int y, mo, d, h, mi, s;
        std::int32_t result;
        // Noon on 15 January is 11:00 UTC, noon on 1 July is 10:00 UTC. Dates that do not exist
        // are refused, not carried over: 29 February 2023 must not turn into 1 March.
        long long utc; // 0: unchanged
    } cases[] = {
        {2024, 1, 15, 12, 0, 0, -1, 1705316400}, // CET: 11:00 UTC
        {2024, 7, 1, 12, 0, 30, -1, 1719828030}, // CEST: 10:00:30 UTC
        {2024, 2, 29, 0, 0, 0, -1, 1709161200},  // leap day
        {2023, 2, 29, 0, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0, 0},
        {2024, 6, 31, 0, 0, 0, 0, 0},
        {2024, 6, 1, 24, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
        // Taken before the call, so that a refused date can be shown to leave the time as it was.
        long long before = mtime();
        EXPECT_EQ(SetFileDateTime(win(file).c_str(), c.y, c.mo, c.d, c.h, c.mi, c.s), c.result);
        EXPECT_EQ(mtime(), c.utc ? c.utc : before);
    }

    // Pins the current time for the library, which makes the result exact. The text is in UTC
    // already, so the zone set above does not shift it.
    setenv("ORVANE_NOW", "2024-05-01T12:30:00Z", 1);
    EXPECT_EQ(SetFileDateTime_Now(file.c_str()), -1);
    EXPECT_EQ(mtime(), 1714566600);

    // Not open for writing: folders, missing and read-only files.
    fs::create_directory("folder");
    EXPECT_EQ(SetFileDateTime("folder", 2024, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(SetFileDateTime_Now("missing.txt"), 0);
    // The read-only bit alone must stop both calls below, and the time set before must survive.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(SetFileDateTime_Now(file.c_str()), 0);
    EXPECT_EQ(mtime(), 1714566600);
    EXPECT_EQ(SetFileDateTime_Creation(file.c_str(), 2020, 1, 1, 0, 0, 0), 0);
}

TEST(FileOperations, CreationTimeIsKeptWhereTheFileSystemAllows)
{
    fs::path file = writeFile("made.txt", "x");
    // The call has to succeed even where the attribute cannot be stored, which is why it comes
    // before the check that may skip the test.
    EXPECT_EQ(SetFileDateTime_Creation(file.c_str(), 2020, 1, 2, 3, 4, 5), -1);
    EXPECT_EQ(SetFileDateTime_Creation(file.c_str(), 2020, 2, 30, 3, 4, 5), 0);
    EXPECT_EQ(SetFileDateTime_Creation("missing.txt", 2020, 1, 2, 3, 4, 5), 0);
    // getxattr adds no closing zero. The cleared buffer and the size less one make sure that the
    // text ends.
    char text[32] = {};
    ssize_t n = ::getxattr(file.c_str(), "user.orvane.creationtime", text, sizeof text - 1);
    if (n < 0) GTEST_SKIP() << "the test folder's file system keeps no user attributes";
    // The time is kept as text, in seconds since 1970: 1577923200 for 2 January 2020 plus 11045
    // for 03:04:05. This takes local time to be the same as UTC.
    EXPECT_STREQ(text, "1577934245");
}

TEST(FileOperations, FileSpace)
{
    // The results follow (size / cluster + 1) * cluster, so an exact multiple still gets one
    // cluster more: 4096 / 4096 + 1 = 2 clusters, or 8192. An empty file takes one cluster, a
    // cluster size of 0 gives 0, and the last row reaches 2^32, which wraps to 0 in 32 bits.
    struct Case {
        std::uint32_t size, cluster, result;
    } cases[] = {{4096, 4096, 8192}, {1, 4096, 4096}, {0, 512, 512},
                 {5000, 4096, 8192}, {100, 0, 0},     {0xFFFFFFFF, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " / " + std::to_string(c.cluster));
        EXPECT_EQ(FileSpace(c.size, c.cluster), c.result);
    }
}

// ---- Renaming, copying, deleting ----------------------------------------------------------------

TEST(FileOperations, ChangeFileExtRenamesOnlyTheLastComponent)
{
    fs::path dir = orvane::test::testDir();
    writeFile("a.txt", "A");
    // The target name is taken already; the rename has to replace this file.
    writeFile("a.bak", "old backup");
    EXPECT_EQ(ChangeFileExt(win(dir / "a.txt").c_str(), "bak"), -1);
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    EXPECT_EQ(readFile(dir / "a.bak"), "A");

    // A name without a dot in a folder with one: nothing happens to it or to a neighbour.
    writeFile("pkg.d/file", "F");
    writeFile("pkg.txt", "unrelated");
    EXPECT_EQ(ChangeFileExt(win(dir / "pkg.d" / "file").c_str(), "txt"), 0);
    EXPECT_EQ(readFile(dir / "pkg.d" / "file"), "F");
    EXPECT_EQ(readFile(dir / "pkg.txt"), "unrelated");

    // The same name, or one that differs only in case, is the file itself: it stays.
    writeFile("same.txt", "S");
    // Source and target are one file here, so clearing the target out of the way first would
    // destroy the only copy.
    EXPECT_EQ(ChangeFileExt((dir / "same.txt").c_str(), "txt"), -1);
    EXPECT_EQ(readFile(dir / "same.txt"), "S");
    writeFile("case.TXT", "C");
    EXPECT_EQ(ChangeFileExt((dir / "case.TXT").c_str(), "txt"), -1);
    EXPECT_EQ(readFile(dir / "case.txt"), "C");
    EXPECT_FALSE(fs::exists(dir / "case.TXT"));

    // A missing file deletes nothing; a read-only or folder target stops the rename.
    writeFile("missing.bak", "keep");
    // The source has to be checked before the target is removed, or the old "missing.bak" would be
    // lost for nothing.
    EXPECT_EQ(ChangeFileExt((dir / "missing.txt").c_str(), "bak"), 0);
    EXPECT_EQ(readFile(dir / "missing.bak"), "keep");
    writeFile("r.txt", "R");
    writeFile("r.bak", "protected");
    fs::permissions(dir / "r.bak", fs::perms::owner_read);
    EXPECT_EQ(ChangeFileExt((dir / "r.txt").c_str(), "bak"), 0);
    EXPECT_EQ(readFile(dir / "r.txt"), "R");
    fs::create_directory(dir / "f.old");
    writeFile("f.txt", "F");
    EXPECT_EQ(ChangeFileExt((dir / "f.txt").c_str(), "old"), 0);
    // An extension with path parts in it is refused, so a rename cannot move the file to another
    // folder.
    EXPECT_EQ(ChangeFileExt((dir / "f.txt").c_str(), "..\\x"), 0);
    EXPECT_EQ(readFile(dir / "f.txt"), "F");
    EXPECT_EQ(ChangeFileExt(nullptr, "x"), 0);
    EXPECT_EQ(ChangeFileExt("", "x"), 0);
}

TEST(FileOperations, MakeFileBackupCopiesBesideTheFile)
{
    fs::path dir = orvane::test::testDir();
    writeFile("doc.txt", "content");
    writeFile("doc.BAK", "older");
    // An age of two days makes sure that the time compared below was copied from the source and is
    // not just the time of the backup.
    fs::last_write_time(dir / "doc.txt", fs::file_time_type::clock::now() - std::chrono::hours(48));
    EXPECT_EQ(MakeFileBackup(win(dir / "doc.txt").c_str(), "bak"), -1);
    EXPECT_EQ(readFile(dir / "doc.BAK"), "content"); // the existing backup, whatever its case
    // On a file system that ignores case both names lead to the same file, so "doc.bak" may exist
    // there as long as it is "doc.BAK" itself.
    EXPECT_FALSE(fs::exists(dir / "doc.bak") && !fs::equivalent(dir / "doc.bak", dir / "doc.BAK"));
    EXPECT_EQ(fs::last_write_time(dir / "doc.BAK"), fs::last_write_time(dir / "doc.txt"));
    EXPECT_EQ(readFile(dir / "doc.txt"), "content");

    EXPECT_EQ(MakeFileBackup((dir / "doc.txt").c_str(), "TXT"), 0); // onto itself
    EXPECT_EQ(readFile(dir / "doc.txt"), "content");
    // Without an extension there is nothing to replace, so no backup is made.
    writeFile("noext", "n");
    EXPECT_EQ(MakeFileBackup((dir / "noext").c_str(), "bak"), 0);
    EXPECT_EQ(MakeFileBackup((dir / "missing.txt").c_str(), "bak"), 0);
    // A leading dot is taken as the mark of a temporary copy, so no name in the folder may start
    // with one.
    for (const auto& entry : fs::directory_iterator(dir)) // no temporary copies left behind
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(FileOperations, AppendFile)
{
    fs::path dir = orvane::test::testDir();
    writeFile("t.txt", "head-");
    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after "tail". Five bytes of "head-" and these ten make the 15 expected below.
    writeFile("s.txt", std::string("tail\0bytes", 10));
    EXPECT_EQ(AppendFile(win(dir / "t.txt").c_str(), (dir / "s.txt").c_str()), -1);
    EXPECT_EQ(readFile(dir / "t.txt"), std::string("head-tail\0bytes", 15));

    // Appending a file to itself would read what it is writing, so the same file has to be
    // recognised by any spelling. A missing target is an error and is not created.
    struct Case {
        std::string target, source;
    } refused[] = {
        {(dir / "t.txt").string(), (dir / "T.TXT").string()},    // the same text
        {win(dir / "t.txt"), (dir / "t.txt").string()},          // the same file by two texts
        {(dir / "new.txt").string(), (dir / "s.txt").string()},  // no target
        {(dir / "t.txt").string(), (dir / "none.txt").string()}, // no source
        {(dir / "t.txt").string(), ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.target + " <- " + c.source);
        EXPECT_EQ(AppendFile(c.target.c_str(), c.source.c_str()), 0);
    }
    // The size is still that of the one successful append, so no refused call wrote anything.
    EXPECT_EQ(readFile(dir / "t.txt").size(), 15u);
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
}

TEST(FileOperations, MultiFileCopyMoveAndDelete)
{
    fs::path src = orvane::test::testDir() / "src";
    fs::path dst = orvane::test::testDir() / "dst";
    writeFile(src / "a.txt", "a");
    writeFile(src / "B.TXT", "b");
    writeFile(src / "c.log", "c");
    // The folder's name fits "*.txt" as well, which shows that the calls below act on files only.
    fs::create_directories(src / "folder.txt");
    fs::create_directories(dst);
    // It differs from "a.txt" only in case, so the copy has to write into this file instead of
    // making a second one.
    writeFile(dst / "A.TXT", "old");

    EXPECT_EQ(MultiFileCopy(win(src / "*.txt").c_str(), win(dst).c_str()), -1);
    EXPECT_EQ(readFile(dst / "A.TXT"), "a"); // overwritten in place
    EXPECT_EQ(readFile(dst / "B.TXT"), "b");
    EXPECT_FALSE(fs::exists(dst / "c.log"));
    EXPECT_FALSE(fs::exists(dst / "folder.txt"));
    // A pattern without a match and a missing target folder both count as failures.
    EXPECT_EQ(MultiFileCopy(win(src / "*.doc").c_str(), win(dst).c_str()), 0);
    EXPECT_EQ(MultiFileCopy(win(src / "*.txt").c_str(), win(dst / "none").c_str()), 0);
    // Into its own folder: refused, nothing lost.
    EXPECT_EQ(MultiFileCopy(win(src / "*.txt").c_str(), win(src).c_str()), 0);
    EXPECT_EQ(readFile(src / "a.txt"), "a");

    fs::create_directories(orvane::test::testDir() / "moved");
    EXPECT_EQ(MultiFileMove(win(src / "?.log").c_str(), win(orvane::test::testDir() / "moved").c_str()), -1);
    EXPECT_EQ(readFile(orvane::test::testDir() / "moved" / "c.log"), "c");
    EXPECT_FALSE(fs::exists(src / "c.log"));
    // Moving does not overwrite, while MultiFileCopy does. The source file has to stay when its
    // target exists.
    EXPECT_EQ(MultiFileMove(win(src / "*.txt").c_str(), win(dst).c_str()), 0); // targets exist
    EXPECT_EQ(readFile(src / "a.txt"), "a");

    fs::permissions(dst / "B.TXT", fs::perms::owner_read);
    EXPECT_EQ(MultiFileDelete(win(dst / "*.*").c_str()), 0); // A.TXT first, then stops at B.TXT
    EXPECT_FALSE(fs::exists(dst / "A.TXT"));
    EXPECT_TRUE(fs::exists(dst / "B.TXT"));
    // The upper-case pattern also takes "a.txt". Afterwards only the folder fits the pattern, so
    // the same call again finds no file and answers 0.
    EXPECT_EQ(MultiFileDelete(win(src / "*.TXT").c_str()), -1);
    EXPECT_TRUE(fs::is_directory(src / "folder.txt"));
    EXPECT_TRUE(fs::is_empty(src / "folder.txt"));
    EXPECT_EQ(MultiFileDelete(win(src / "*.txt").c_str()), 0);
    EXPECT_EQ(MultiFileDelete(nullptr), 0);
}

TEST(FileOperations, WildcardMatch)
{
    // "*.*" also fits a name without a dot, as on Windows, and a pattern must cover the name to
    // its end, so "*.txt" does not fit "a.txt.bak". The row with \xE5 and \xC5 shows that case is
    // ignored for letters beyond ASCII too.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "README", true},  {"*.txt", "A.TXT", true},   {"*.txt", "a.txt.bak", false},
        {"?.log", "c.log", true}, {"?.log", "cc.log", false}, {"a*b*c", "aXbYbZc", true},
        {"*", "", true},          {"\xE5*", "\xC5sa", true},  {"data.txt", "DATA.TXT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
        EXPECT_EQ(korb::wildcardMatch(c.pattern, c.name), c.match);
    }
}

// ---- Associations ------------------------------------------------------------------------------

TEST(FileOperations, Associations)
{
    // An association takes two steps: the key of the extension names a class, and the key of that
    // class holds the description and the open command. ".xyz" names a class that has no key, so
    // the second step fails.
    ASSERT_TRUE(orvane::platform::registry::importRegText(
        "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\.txt]\r\n@=\"txtfile\"\r\n"
        "[HKEY_CLASSES_ROOT\\txtfile]\r\n@=\"Text Document\"\r\n"
        "[HKEY_CLASSES_ROOT\\txtfile\\shell\\open\\command]\r\n@=\"notepad.exe %1\"\r\n"
        "[HKEY_CLASSES_ROOT\\.xyz]\r\n@=\"xyzfile\"\r\n"));
    // app and description are the expected answers of the two calls. The extension works with or
    // without its dot.
    struct Case {
        const char* extension;
        std::int32_t app;
        const char* command;
        std::int32_t description;
        const char* text;
    } cases[] = {
        {"txt", -1, "notepad.exe %1", -1, "Text Document"},
        {".txt", -1, "notepad.exe %1", -1, "Text Document"},
        {".xyz", 0, "", 0, ""}, // a class without its key
        {"none", 0, "", 0, ""},
        {"", 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        char out[850] = {};
        EXPECT_EQ(GetAssociatedApp(c.extension, out), c.app);
        EXPECT_STREQ(out, c.command);
        char desc[850] = {};
        EXPECT_EQ(GetFilenameExtDescription(c.extension, desc), c.description);
        EXPECT_STREQ(desc, c.text);
    }
    char out[850] = {};
    EXPECT_EQ(GetAssociatedApp(nullptr, out), 0);
}

// ---- Reading and searching ----------------------------------------------------------------------

TEST(FileOperations, ReadFileDataBytes)
{
    fs::path file = writeFile("data.bin", "0123456789");
    // Positions count from 1: position 8 of ten bytes gives "789", fewer than asked for but a
    // success, and 11, just past the end, gives an empty text. Position 0, a count of 0 and a
    // count of 2049 are refused.
    struct Case {
        std::int32_t position, count, result;
        const char* text;
    } cases[] = {
        {1, 4, -1, "0123"}, {8, 10, -1, "789"}, {11, 5, -1, ""},   {0, 4, 0, "?"},
        {-1, 4, 0, "?"},    {1, 0, 0, "?"},     {1, 2049, 0, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + "," + std::to_string(c.count));
        // Sets the first byte to "?" and the rest to zero. A refused call has to leave the "?" in
        // place, and a full read is still a string that ends.
        char out[2100] = {'?'};
        EXPECT_EQ(ReadFileDataBytes(file.c_str(), c.position, c.count, out), c.result);
        EXPECT_STREQ(out, c.text);
    }
    // A full read writes exactly count bytes.
    char exact[5];
    std::memset(exact, '#', sizeof exact);
    EXPECT_EQ(ReadFileDataBytes(win(file).c_str(), 3, 4, exact), -1);
    EXPECT_EQ(std::string(exact, 5), "2345#");
    EXPECT_EQ(ReadFileDataBytes("missing.bin", 1, 4, exact), 0);
    EXPECT_EQ(ReadFileDataBytes(file.c_str(), 1, 4, nullptr), 0);
}

TEST(FileOperations, FindAndCountTextInFile)
{
    std::string big(20000, '.');
    big.replace(16380, 8, "NEEDLE!!"); // across the first block boundary
    // A zero byte ahead of the hits shows that the search goes by the file's length and does not
    // stop where a C string would.
    big[100] = '\0';
    big.replace(200, 3, "a\0b", 3);
    writeFile("big.bin", big);
    writeFile("aaa.txt", "aaa");
    writeFile("as.txt", std::string(20000, 'a'));
    writeFile("swedish.txt", "r\xE4kning R\xC4KNING");
    struct Case {
        const char* file;
        // The pattern with \xFF is written as two literals because "b" is a hex digit and would
        // otherwise be read as part of the escape.
        std::string pattern;
        // exact is 1 to respect case and 0 to ignore it, and found is an offset from 0. A found
        // value of 0 may mean either no hit or a hit at the start, as "needle" in "big.bin" and
        // "aa" in "aaa.txt" show; only the count tells them apart.
        std::int32_t exact, found, count;
    } cases[] = {
        {"big.bin", "NEEDLE", 1, 16380, 1},
        {"big.bin", "needle", 0, 16380, 1},
        {"big.bin", "needle", 1, 0, 0},
        {"big.bin",
         "a\xFF"
         "b",
         1, 200, 1},                   // zero bytes read as 255
        {"aaa.txt", "aa", 1, 0, 2},    // a hit at the first byte reads as 0
        {"as.txt", "aa", 1, 0, 19999}, // overlapping blocks count each hit once
        {"as.txt", "a", 1, 0, 20000},
        {"swedish.txt", "R\xC4KNING", 0, 0, 2},
        {"swedish.txt", "kning", 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.pattern);
        EXPECT_EQ(FindTextInFile(c.file, c.pattern.c_str(), c.exact), c.found);
        EXPECT_EQ(CountTextInFile(c.file, c.pattern.c_str(), c.exact), c.count);
    }
    std::string tooLong(257, 'a');
    EXPECT_EQ(FindTextInFile("as.txt", tooLong.c_str(), 1), -1);
    // 256 characters are still accepted and 257 are not. A run of 20000 equal letters has 20000 -
    // 255 = 19745 places where 256 of them fit.
    EXPECT_EQ(CountTextInFile("as.txt", std::string(256, 'a').c_str(), 1), 20000 - 255);
    EXPECT_EQ(FindTextInFile("as.txt", "", 1), -1);
    EXPECT_EQ(FindTextInFile(nullptr, "a", 1), -1);
    // -2 is the answer for a file that cannot be read, a folder included, while -1 stands for
    // arguments that cannot be used.
    EXPECT_EQ(CountTextInFile("missing.txt", "a", 1), -2);
    fs::create_directory("folder");
    EXPECT_EQ(FindTextInFile("folder", "a", 1), -2);
}

// ---- Recent documents ---------------------------------------------------------------------------

TEST(FileOperations, RecentDocuments)
{
    fs::path a = writeFile("a.ovp", "a");
    fs::create_directories(orvane::platform::driveCRoot() / "Work");
    writeFile(orvane::platform::driveCRoot() / "Work" / "B.ovp", "b");

    AddFileToRecentDocsInWindows(a.c_str());
    AddFileToRecentDocsInWindows("c:\\work\\b.OVP");
    AddFileToRecentDocsInWindows(win(a).c_str()); // again: moves to the front, once
    AddFileToRecentDocsInWindows("missing.ovp");
    AddFileToRecentDocsInWindows("");
    AddFileToRecentDocsInWindows(nullptr);
    // The newest entry comes first. Entries are kept as Windows paths in the spelling found on
    // disk, so "c:\\work\\b.OVP" is listed as "C:\\Work\\B.ovp" and another spelling of a path
    // cannot add it twice.
    EXPECT_EQ(korb::recentDocuments(), (std::vector<std::string>{win(a), "C:\\Work\\B.ovp"}));

    for (int i = 0; i < 30; ++i)
        AddFileToRecentDocsInWindows(writeFile("n" + std::to_string(i), "").c_str());
    std::vector<std::string> list = korb::recentDocuments();
    // The list is cut to 20 entries, and the last file added, "n29", leads it.
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), win(orvane::test::testDir() / "n29"));

    // A Windows without the shell function adds nothing.
    writeFile(orvane::platform::platformIniPath(), "[System]\r\nMissingFunctions = SHAddToRecentDocs\r\n");
    AddFileToRecentDocsInWindows(a.c_str());
    // The call returns nothing, so the list is the only evidence: had the file been added, it
    // would now be at the front.
    EXPECT_EQ(korb::recentDocuments().front(), list.front());
}
