/*
 * Translates paths between Windows and host form on a real directory tree. toNativePath maps a
 * drive letter to a folder and then matches each component against the disk without regard to
 * case; toWindowsPath goes the other way. Files are made before the lookups that need them, and
 * the order matters, since an answer depends on what exists at that moment. The last two tests
 * repeat lookups with a PathCache in use and hold it to the answers of the plain walk.
 */
#include "platform/WinPath.h"
#include "platform/PathCache.h"
#include "platform/Prefix.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace orvane::platform;
using orvane::test::testDir;
using orvane::test::writeFile;

TEST(WinPath, DriveCIsInThePrefixAndCreatedOnUse)
{
    // Must come before the first path call: the translation itself creates the prefix, including
    // folders such as Documents that the path doesn't name.
    EXPECT_FALSE(fs::exists(prefixDir()));
    std::string native = toNativePath("c:\\windows\\SYSTEM32");
    EXPECT_EQ(native, (prefixDir() / "drive_c" / "Windows" / "System32").string());
    EXPECT_TRUE(fs::is_directory(native));
    EXPECT_TRUE(fs::is_directory(prefixDir() / "drive_c" / "Users" / userName() / "Documents"));
    EXPECT_EQ(toWindowsPath(native), "C:\\Windows\\System32");
}

TEST(WinPath, CaseInsensitiveResolutionComponentByComponent)
{
    writeFile("Data/Sub Dir/File.TXT", "x");
    const std::string base = (testDir() / "data").string();
    EXPECT_EQ(toNativePath(base + "/SUB DIR/file.txt"), (testDir() / "Data/Sub Dir/File.TXT").string());
    // A missing tail is kept as given, so files can be created.
    EXPECT_EQ(toNativePath(base + "\\sub dir\\New\\x.txt"), (testDir() / "Data/Sub Dir/New/x.txt").string());
    // An exact name is preferred where two differ only in case.
    writeFile("Data/Sub Dir/file.txt", "y");
    // The same path would have led to File.TXT until file.txt was written beside it.
    EXPECT_EQ(toNativePath(base + "/Sub Dir/file.txt"), (testDir() / "Data/Sub Dir/file.txt").string());
}

TEST(WinPath, NativeAndZDrive)
{
    writeFile("n\xC3\xA4me.txt", "x"); // UTF-8 name on disk
    const std::string winName = toWindowsPath(testDir() / "n\xC3\xA4me.txt");
    EXPECT_EQ(winName.substr(0, 3), "Z:\\");
    EXPECT_NE(winName.find("n\xE4me.txt"), std::string::npos); // ANSI in the Windows form
    EXPECT_EQ(toNativePath(winName), (testDir() / "n\xC3\xA4me.txt").string());
    EXPECT_EQ(toNativePath("Z:\\"), "/");
    // A network share and an unassigned letter give an empty string, not a guess.
    EXPECT_EQ(toNativePath("\\\\server\\share\\x"), "");
    EXPECT_EQ(toNativePath("Q:\\x"), "");
}

TEST(WinPath, DrivesFromPlatformIni)
{
    fs::create_directories(testDir() / "cd");
    writeFile(platformIniPath(), "[Drives]\r\nD = " + (testDir() / "cd").string() + ", cdrom, MY DISC, 1A2B3C4D\r\n");
    auto d = drive('d');
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type, DriveType::CdRom);
    EXPECT_EQ(d->volumeName, "MY DISC");
    EXPECT_EQ(d->serial, 0x1A2B3C4Du);
    EXPECT_EQ(toNativePath("D:\\setup.exe"), (testDir() / "cd" / "setup.exe").string());
    // The folder can be reached through Z: too; the configured drive wins.
    EXPECT_EQ(toWindowsPath(testDir() / "cd" / "x"), "D:\\x");
    std::string letters;
    for (const DriveInfo& i : drives())
        letters += i.letter;
    // C and Z exist without being configured.
    EXPECT_EQ(letters, "CDZ");
}

TEST(WinPath, ShortAliasesOpenTheEntryTheyWereMadeFor)
{
    writeFile("Apps/Program Files/tool.txt", "a");
    writeFile("Apps/Program Files (x86)/tool.txt", "b");
    writeFile("Apps/My Long Document.text", "c");
    const std::string base = (testDir() / "Apps").string();
    // An alias is the first six letters without spaces, a tilde and a number, then up to three
    // letters of the extension: My Long Document.text gives MYLONG~1.TEX. Both program folders
    // share PROGRA, so the number alone picks one.
    struct Case {
        const char* alias;
        const char* real;
    } cases[] = {
        {"\\PROGRA~1\\tool.txt", "Apps/Program Files/tool.txt"},
        {"\\progra~2\\TOOL.TXT", "Apps/Program Files (x86)/tool.txt"},
        {"\\MYLONG~1.TEX", "Apps/My Long Document.text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        EXPECT_EQ(toNativePath(base + c.alias), (testDir() / c.real).string());
    }
    // An alias no entry has stays as given.
    EXPECT_EQ(toNativePath(base + "\\PROGRA~3"), (testDir() / "Apps/PROGRA~3").string());
}

TEST(WinPath, DotsLinksAndLongPathsResolveAsTheSystemWalksThem)
{
    auto repeated = [](const std::string& part, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += part;
        return out;
    };
    writeFile("Data/Sub Dir/File.TXT", "x");
    writeFile("Other/Inner/Deep.txt", "y");
    fs::create_directory_symlink(testDir() / "Other/Inner", testDir() / "Data/Link");
    const std::string base = (testDir() / "data").string();
    const std::string data = (testDir() / "Data").string();
    const std::string longTail = std::string(4100, 'x');
    // Linux takes paths of up to 4096 bytes. 2100 times "/." makes 4200, so the last component
    // keeps its given case; 1000 times makes 2000, and it is still matched. Dots stay in the
    // result because links give them meaning: Data/Link/.. is Other, where a cleanup of the text
    // alone would give Data and miss Inner.
    struct Case {
        std::string path;
        std::string native;
    } cases[] = {
        {base + "\\.\\sub dir\\..\\SUB DIR\\file.txt", data + "/./Sub Dir/../Sub Dir/File.TXT"},
        // After a missing folder, ".." is not looked through: the rest stays as given.
        {base + "\\missing\\..\\SUB DIR\\file.txt", data + "/missing/../SUB DIR/file.txt"},
        // ".." after a link leaves the folder the link points to.
        {base + "\\link\\..\\INNER\\deep.TXT", data + "/Link/../Inner/Deep.txt"},
        // A file is no folder: what follows it stays as given.
        {base + "\\sub dir\\file.txt\\..\\FILE.TXT", data + "/Sub Dir/File.TXT/../FILE.TXT"},
        // Past the longest path the system takes, nothing more is looked up.
        {base + "\\" + longTail + "\\..\\SUB DIR", data + "/" + longTail + "/../SUB DIR"},
        {base + repeated("\\.", 2100) + "\\sub dir", data + repeated("/.", 2100) + "/sub dir"},
        {base + repeated("\\.", 1000) + "\\sub dir", data + repeated("/.", 1000) + "/Sub Dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 200));
        EXPECT_EQ(toNativePath(c.path), c.native);
    }
}

TEST(WinPath, RelativePathByTheShellsRules)
{
    // The first path is taken as a folder, and both are compared name by name from the root.
    // C:\App\Bin\Deep shares nothing but the root with C:\Data, so three steps up come before
    // Data\y.txt. Without a common root there is no relative path.
    const struct {
        const char* from;
        const char* to;
        std::optional<std::string> result;
    } cases[] = {
        {"C:\\App", "C:\\App\\Bin\\x.dll", ".\\Bin\\x.dll"},
        {"C:\\App\\Bin\\Deep", "C:\\Data\\y.txt", "..\\..\\..\\Data\\y.txt"},
        {"C:\\\xC9t\xE9", "c:\\\xE9T\xC9\\y.txt", ".\\y.txt"}, // case by the ANSI code page
        {"C:\\App", "C:\\Apple\\y.txt", "..\\Apple\\y.txt"},   // whole folder names only
        {"C:", "C:\\Dir\\y.txt", ".\\Dir\\y.txt"},             // a root without its "\"
        {"\\\\srv\\share\\a", "\\\\srv\\share\\b\\y.txt", "..\\b\\y.txt"},
        {"C:\\App", "D:\\App\\y.txt", std::nullopt},
        {"\\\\srv\\share", "C:\\y.txt", std::nullopt},
        {"C:\\App", "\\\\srv\\share\\y.txt", std::nullopt},
        {"", "C:\\y.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(relativeWindowsPath(c.from, c.to), c.result);
    }
    // Each side counts up to 259 characters, and a result of 260 or more is none.
    const std::string folder = "C:\\" + std::string(200, 'd');
    // Four folders up take 12 characters, and 250 more make 262, past the limit although both
    // inputs fit.
    EXPECT_EQ(relativeWindowsPath(folder + "\\e\\f\\g", "C:\\" + std::string(250, 'x')), std::nullopt);
    EXPECT_EQ(relativeWindowsPath(folder, folder + "\\" + std::string(40, 'y')), ".\\" + std::string(40, 'y'));
    // The target has 203 + 1 + 80 = 284 characters and is cut to 259, which leaves 55 of the 80.
    EXPECT_EQ(relativeWindowsPath(folder, folder + "\\" + std::string(80, 'y')),
              ".\\" + std::string(259 - folder.size() - 1, 'y'));
}

// The cache must answer as the walk does: case twins, links, missing tails, "." and "..".
TEST(WinPath, CachedFoldersGiveTheWalksAnswers)
{
    writeFile("Tree/Sub Dir/File.TXT", "x");
    writeFile("Tree/Sub Dir/file.txt", "y");
    writeFile("Tree/Twin/a.txt", "a");
    writeFile("Tree/twin/b.txt", "b");
    writeFile("Tree/Other/Deep/c.txt", "c");
    fs::create_symlink(testDir() / "Tree/Sub Dir", testDir() / "Tree/Link");
    // The target is never created, so the name exists but leads nowhere.
    fs::create_symlink(testDir() / "Tree/Gone", testDir() / "Tree/Dangling");
    const std::string t = (testDir() / "tree").string();
    const std::string w = toWindowsPath(testDir() / "Tree");
    const std::vector<std::string> paths = {
        t + "/sub dir/file.txt",
        t + "/SUB DIR/FILE.TXT",
        t + "/Sub Dir/File.TXT",
        t + "/twin/a.txt",
        t + "/Twin/a.txt",
        t + "/TWIN/b.txt",
        t + "/twin/b.txt",
        t + "/link/FILE.txt",
        t + "/LINK/../other/c.txt",
        t + "/link/./file.txt",
        t + "/dangling/x",
        t + "/Missing/New/x.txt",
        t + "/sub dir/file.txt/x",
        t + "/other/deep/C.TXT",
        t + "/other/deep",
        w + "\\SUB DIR\\file.txt",
        w + "\\other\\..\\twin\\..\\link\\file.txt",
        "C:\\windows\\system32\\x.dll",
        "/",
    };
    // Collected before a PathCacheUse exists, so these answers come from the walk itself.
    std::vector<std::string> walked;
    for (const std::string& p : paths)
        walked.push_back(toNativePath(p));
    PathCache cache;
    // From here to the end of the scope toNativePath uses the cache, though no call passes it.
    PathCacheUse use(cache);
    for (int round = 0; round < 2; ++round) // first filling the cache, then from it
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(toNativePath(paths[i]), walked[i]) << paths[i] << " round " << round;
}

TEST(WinPath, CacheKeepsOnlyFoldersThatWereFound)
{
    const std::string t = (testDir() / "late").string();
    PathCache cache;
    PathCacheUse use(cache);
    // Nothing is there yet, and that result must not be remembered: the same call has to find the
    // file once it is made.
    EXPECT_EQ(toNativePath(t + "/NEW/x.txt"), t + "/NEW/x.txt");
    writeFile("Late/New/X.txt", "x");
    EXPECT_EQ(toNativePath(t + "/NEW/x.txt"), (testDir() / "Late/New/X.txt").string());
    writeFile("Late/New/x.txt", "y");
    // The folder has been looked up through the cache by now, yet a new exact match must still win
    // over X.txt, so remembered names can't outlive a change in the folder.
    EXPECT_EQ(toNativePath(t + "/NEW/x.txt"), (testDir() / "Late/New/x.txt").string());
}
