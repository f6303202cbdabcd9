/*
 * Checks with GoogleTest how the folder, drive and volume functions behave: their result codes,
 * the text they put into the caller's buffer and what they leave on disk. A typical test first
 * arranges its surroundings (files under the test folder, platform settings, registry values,
 * environment variables), then calls the function and compares the outcome, often case by case
 * from a local table. Functions that fill a path buffer mostly run through one helper that also
 * watches for writes past 260 bytes. Settings, registry and current folder are shared by the whole
 * process, so the order of steps inside a test matters: a later check often builds on what an
 * earlier step left behind.
 */
#include "korb2000/Folders.h"
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace reg = orvane::platform::registry;
using orvane::platform::toWindowsPath;
using orvane::test::runCommand;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

using FolderFn = std::int32_t (*)(char*) noexcept;

// A buffer larger than any folder function may write, so a write past 260 bytes shows.
struct Out {
    // The '#' filling marks bytes that nobody has written. str() stops at the first NUL, so the
    // function under test must have stored a terminator before the text is read.
    std::array<char, 1024> data;
    Out() { data.fill('#'); }
    std::string str() const { return data.data(); }
    bool untouchedFrom(std::size_t offset) const
    {
        for (std::size_t i = offset; i < data.size(); ++i)
            if (data[i] != '#') return false;
        return true;
    }
};

// The meaning of code differs from function to function: a length, a length plus one for the
// terminator, or a plain 0 or -1. The tests therefore compare it with exact numbers.
struct Result {
    std::int32_t code;
    std::string text;
};

// Offsets 0 to 259 belong to the function; offset 260 is the first that must still hold '#'. The
// check is an EXPECT, so a failure is recorded and the result still goes back to the test.
Result call(FolderFn fn)
{
    Out out;
    std::int32_t code = fn(out.data.data());
    EXPECT_TRUE(out.untouchedFrom(260));
    return {code, out.str()};
}

// Sets (or unsets) an environment variable for the length of a scope.
class EnvVar {
public:
    // An empty optional unsets the variable, while an empty string sets it to nothing, and the
    // tests rely on that difference. The old value is copied into a string first, because setenv
    // may invalidate what getenv returned. The name is kept as a bare pointer and must outlive the
    // object; string literals do.
    EnvVar(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was absent before is removed again rather than left empty, so code that runs
    // after the scope sees the same state as before it.
    ~EnvVar()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The text in more follows directly after the Profile line and so still belongs to the [System]
// section. It must bring its own line endings, as in "Is64Bit = 0\r\n".
void useSystem(const std::string& profile, const std::string& more = "")
{
    writeFile(orvane::platform::platformIniPath(), "[System]\r\nProfile = " + profile + "\r\n" + more);
}

// The text is in .reg form, where a backslash inside a quoted value is doubled; with C++ escaping
// on top, "D:\\\\Apps" in the source becomes the value D:\Apps. A failed ASSERT leaves only this
// helper, not the test that called it.
void seed(const std::string& regText)
{
    std::string error;
    ASSERT_TRUE(reg::importRegText("REGEDIT4\r\n\r\n" + regText, &error, reg::View::Default)) << error;
}

fs::path home() { return testDir() / "home"; }
std::string win(const fs::path& p) { return toWindowsPath(p); }
fs::path driveC() { return orvane::platform::driveCRoot(); }

// Names are relative to root, and root itself is not among them. The iterator does not descend
// into linked folders by default, so a link counts as one entry. A set makes the comparison
// independent of the order in which the file system lists things.
std::set<std::string> treeOf(const fs::path& root)
{
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        names.insert(fs::relative(it->path(), root).string());
    return names;
}

} // namespace

// --- folders ---

TEST(Folders, DirExistsTellsFoldersFromFilesAndKeepsTheCurrentFolder)
{
    fs::create_directories(driveC() / "Data" / "Sub");
    writeFile(driveC() / "Data" / "file.txt", "x");
    const fs::path cwd = fs::current_path();
    struct Case {
        const char* path;
        std::int32_t expected;
    } cases[] = {
        {"C:\\", -1},
        {"C:\\Data", -1},
        {"C:\\Data\\", -1},
        {"c:\\DATA\\sub", -1},
        {"", 0},
        {"C:\\Data\\file.txt", 0},
        {"C:\\Data\\missing", 0},
        {"Q:\\", 0},
        {"Z:\\", -1},
        {"/", -1},
    };
    // The result -1 means yes and 0 means no. The mixed-case path must find Data\Sub, a file does
    // not count as a folder, and the native root "/" is accepted beside the drive forms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirExists(c.path), c.expected);
        // Checked after each path, so that a probe which enters the folder and fails to come back
        // is noticed at the case that caused it.
        EXPECT_EQ(fs::current_path(), cwd);
    }
    EXPECT_EQ(DirExists(nullptr), 0);
    EXPECT_EQ(DirExists(win(testDir()).c_str()), -1);
}

TEST(Folders, DirExistsNeedsPermissionToEnterTheFolder)
{
    if (geteuid() == 0) GTEST_SKIP() << "root enters every folder, so the mode bits cannot be tested";
    fs::create_directories(testDir() / "closed");
    // Read and write without execute: on POSIX the owner may list such a folder but not enter it.
    // Giving execute back below turns the answer to -1, which shows that this bit alone decides.
    fs::permissions(testDir() / "closed", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(DirExists("closed"), 0);
    fs::permissions(testDir() / "closed", fs::perms::owner_all);
    EXPECT_EQ(DirExists("closed"), -1);
}

TEST(Folders, DirCreateMakesEveryMissingLevel)
{
    EXPECT_EQ(DirCreate("C:\\a\\b\\c"), -1);
    EXPECT_TRUE(fs::is_directory(driveC() / "a" / "b" / "c"));
    // Existing levels are matched without regard to case and passed over.
    EXPECT_EQ(DirCreate("C:\\A\\B\\c\\d\\"), -1);
    EXPECT_TRUE(fs::is_directory(driveC() / "a" / "b" / "c" / "d"));
    // On a case-sensitive file system a careless implementation would make a second folder "A"
    // beside "a"; this check catches that.
    EXPECT_FALSE(fs::exists(driveC() / "A"));
    // A native path works the same way.
    EXPECT_EQ(DirCreate((testDir() / "n1" / "n2").c_str()), -1);
    EXPECT_TRUE(fs::is_directory(testDir() / "n1" / "n2"));
}

TEST(Folders, DirCreateRefusesLengthsOutsideFourTo255AndPassesOverFailures)
{
    EXPECT_EQ(DirCreate(nullptr), 0);
    // Both this path and "abc" have three characters, one below the smallest accepted length.
    EXPECT_EQ(DirCreate("C:\\"), 0);
    EXPECT_EQ(DirCreate("abc"), 0);
    // 3 + 253 = 256 characters, one too many. The name itself would still fit the usual limit of
    // 255 bytes for one name on Linux, so the refusal comes from the length of the whole path.
    const std::string tooLong = "C:\\" + std::string(253, 'x');
    EXPECT_EQ(DirCreate(tooLong.c_str()), 0);
    EXPECT_FALSE(fs::exists(driveC() / std::string(253, 'x')));
    // 3 + 252 = 255 characters, the longest path accepted.
    const std::string longest = "C:\\" + std::string(252, 'y');
    EXPECT_EQ(DirCreate(longest.c_str()), -1);
    EXPECT_TRUE(fs::is_directory(driveC() / std::string(252, 'y')));

    // A level that is a file cannot be made: the call still reports -1, the caller tests.
    writeFile(driveC() / "blocked", "file");
    EXPECT_EQ(DirCreate("C:\\blocked\\inner"), -1);
    EXPECT_EQ(DirExists("C:\\blocked\\inner"), 0);
}

// The result runs opposite to DirExists and DirCreate: here 0 is success, and -1 means that the
// folder was not removed or never existed.
TEST(Folders, ForceRemoveDirEmptiesAndRemovesTheFolder)
{
    fs::create_directories(testDir() / "gone");
    writeFile("gone/a.txt", "a");
    writeFile("gone/b.txt", "b");
    // On Windows the read-only attribute blocks deletion, while POSIX asks for write permission on
    // the containing folder. The removal must succeed in spite of the file's mode.
    fs::permissions(testDir() / "gone" / "b.txt", fs::perms::owner_read); // read-only
    EXPECT_EQ(ForceRemoveDir("gone"), 0);
    EXPECT_FALSE(fs::exists(testDir() / "gone"));

    fs::create_directories(testDir() / "empty");
    EXPECT_EQ(ForceRemoveDir(win(testDir() / "empty").c_str()), 0);
    EXPECT_FALSE(fs::exists(testDir() / "empty"));

    EXPECT_EQ(ForceRemoveDir("missing"), -1);
    EXPECT_EQ(ForceRemoveDir(""), -1);
    EXPECT_EQ(ForceRemoveDir(nullptr), -1);
}

TEST(Folders, ForceRemoveDirReportsAFolderThatStays)
{
    // A subfolder ends the work; the folder stays, and that is reported as -1.
    fs::create_directories(testDir() / "keep" / "sub");
    writeFile("keep/sub/inner.txt", "i");
    EXPECT_EQ(ForceRemoveDir("keep"), -1);
    EXPECT_TRUE(fs::exists(testDir() / "keep" / "sub" / "inner.txt"));
}

// Leaving means stepping out of the folder: the folder is removed, and the process ends up in the
// root of drive C instead of in a folder that no longer exists. The expected path is made
// canonical because current_path() returns a path with its links resolved.
TEST(Folders, ForceRemoveDirLeavesTheFolderWhenItIsTheCurrentOne)
{
    fs::create_directories(testDir() / "here");
    fs::current_path(testDir() / "here");
    EXPECT_EQ(ForceRemoveDir(win(testDir() / "here").c_str()), 0);
    EXPECT_FALSE(fs::exists(testDir() / "here"));
    EXPECT_EQ(fs::current_path(), fs::canonical(driveC()));
}

TEST(Folders, ForceRemoveDirNeverFollowsLinksOutOfTheFolder)
{
    writeFile("outside/precious.txt", "keep me");
    fs::create_directories(testDir() / "tree");
    // A link to a folder must be removed as an entry of its own. If it were treated as a
    // subfolder, the call would stop with -1 as it does for "keep"; if it were followed, the file
    // outside would be lost.
    fs::create_symlink(testDir() / "outside", testDir() / "tree" / "dirlink");
    fs::create_symlink(testDir() / "outside" / "precious.txt", testDir() / "tree" / "filelink");
    EXPECT_EQ(ForceRemoveDir("tree"), 0);
    EXPECT_FALSE(fs::exists(testDir() / "tree"));
    EXPECT_EQ(orvane::test::readFile(testDir() / "outside" / "precious.txt"), "keep me");

    // A link given as the folder is not emptied.
    fs::create_symlink(testDir() / "outside", testDir() / "alias");
    EXPECT_EQ(ForceRemoveDir("alias"), -1);
    EXPECT_EQ(orvane::test::readFile(testDir() / "outside" / "precious.txt"), "keep me");
}

namespace {
// root/
//   keep.txt  TMPfile.txt  notes/ (a.tmp  b.txt  inner/)  TmpDir/ (x.txt  deep/ (y.txt))  empty/
fs::path makeDelTreeFixture()
{
    // The names mix upper and lower case and carry "tmp" at the start or as an extension. The file
    // deep/y.txt has no match in its own name, only in a folder above it, and inner and empty are
    // folders without content, which the folder-only mode needs.
    const fs::path root = testDir() / "root";
    writeFile(root / "keep.txt", "k");
    writeFile(root / "TMPfile.txt", "t");
    writeFile(root / "notes" / "a.tmp", "a");
    writeFile(root / "notes" / "b.txt", "b");
    fs::create_directories(root / "notes" / "inner");
    writeFile(root / "TmpDir" / "x.txt", "x");
    writeFile(root / "TmpDir" / "deep" / "y.txt", "y");
    fs::create_directories(root / "empty");
    return root;
}
} // namespace

// Mode 1 deletes files, mode 2 deletes folders that are empty, and mode 3 does both. The filter
// matches part of a name without regard to case, and a matching folder covers what lies below it.
// With "tmp" and mode 1, TMPfile.txt, notes/a.tmp, TmpDir/x.txt and TmpDir/deep/y.txt go, while
// both folders stay. With "tmp" and mode 2 nothing goes, since TmpDir and deep still hold files.
// An empty filter matches everything, so mode 2 then removes notes/inner and empty.
TEST(Folders, DelTreeByModeAndFilter)
{
    struct Case {
        const char* filter;
        std::int32_t mode;
        std::set<std::string> left;
    } cases[] = {
        {"tmp", 3, {"keep.txt", "notes", "notes/b.txt", "notes/inner", "empty"}},
        {"tmp", 1, {"keep.txt", "notes", "notes/b.txt", "notes/inner", "TmpDir", "TmpDir/deep", "empty"}},
        {"tmp",
         2,
         {"keep.txt", "TMPfile.txt", "notes", "notes/a.tmp", "notes/b.txt", "notes/inner", "TmpDir", "TmpDir/x.txt",
          "TmpDir/deep", "TmpDir/deep/y.txt", "empty"}},
        {"", 1, {"notes", "notes/inner", "TmpDir", "TmpDir/deep", "empty"}},
        {"",
         2,
         {"keep.txt", "TMPfile.txt", "notes", "notes/a.tmp", "notes/b.txt", "TmpDir", "TmpDir/x.txt", "TmpDir/deep",
          "TmpDir/deep/y.txt"}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("filter '") + c.filter + "' mode " + std::to_string(c.mode));
        // Each case leaves different remains, so the tree is built afresh before the next one.
        fs::remove_all(testDir() / "root");
        const fs::path root = makeDelTreeFixture();
        // The result is -1 even when nothing was deleted, as in the case "tmp" with mode 2. It
        // says that the request was accepted, not that something went.
        EXPECT_EQ(DelTree(win(root).c_str(), c.filter, c.mode), -1);
        ASSERT_TRUE(fs::is_directory(root)); // the folder given is never removed
        EXPECT_EQ(treeOf(root), c.left);
    }
}

TEST(Folders, DelTreeRefusesBadModesMissingFoldersAndOverlongFilters)
{
    const fs::path root = makeDelTreeFixture();
    const std::set<std::string> before = treeOf(root);
    // Valid modes are 1 to 3. The value -1 matters because all its bits are set, so testing single
    // bits without a range check would take it for files and folders together.
    for (std::int32_t mode : {0, 4, -1}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(DelTree("root", "", mode), 0);
    }
    EXPECT_EQ(DelTree("missing", "", 3), 0);
    // A null filter is refused, unlike the empty filter, which would match the whole tree.
    EXPECT_EQ(DelTree("root", nullptr, 3), 0);
    EXPECT_EQ(DelTree(nullptr, "", 3), 0);
    // The filter "tmp" followed by 509 characters of no name: cut short it would match.
    const std::string overlong = "tmp" + std::string(509, 'q');
    EXPECT_EQ(DelTree("root", overlong.c_str(), 3), 0);
    // One comparison at the end covers the refused calls above: none of them may have deleted
    // anything before giving up.
    EXPECT_EQ(treeOf(root), before);
}

TEST(Folders, DelTreeNeverFollowsLinksOutOfTheTree)
{
    writeFile("outside/tmp-precious.txt", "keep me");
    writeFile("outside/sub/tmp-deep.txt", "keep me too");
    const fs::path root = testDir() / "root";
    // The three links cover different cases: tmplink matches by its own name, other lies inside a
    // matching folder, and tmpfile points to a file. The targets outside also have matching names,
    // so following a link would delete them and show up below.
    fs::create_directories(root / "tmpdir");
    fs::create_symlink(testDir() / "outside", root / "tmplink");
    fs::create_symlink(testDir() / "outside", root / "tmpdir" / "other");
    fs::create_symlink(testDir() / "outside" / "tmp-precious.txt", root / "tmpfile");
    EXPECT_EQ(DelTree("root", "TMP", 3), -1);
    EXPECT_EQ(treeOf(root), std::set<std::string>{});
    EXPECT_EQ(orvane::test::readFile(testDir() / "outside" / "tmp-precious.txt"), "keep me");
    EXPECT_EQ(orvane::test::readFile(testDir() / "outside" / "sub" / "tmp-deep.txt"), "keep me too");
}

TEST(Folders, ExploreFolderOfAMissingFolderFails)
{
    EXPECT_EQ(ExploreFolder("C:\\no such folder"), 0);
    EXPECT_EQ(ExploreFolder(""), 0);
    EXPECT_EQ(ExploreFolder(nullptr), 0);
}

// --- Windows and special folders ---

TEST(Folders, WindowsFoldersLiveInDriveC)
{
    // For the Windows and System folders the code is the text length without the terminator:
    // "C:\Windows" has 10 characters and "C:\Windows\System32" has 19. The other three functions
    // report -1 for success.
    struct Case {
        FolderFn fn;
        const char* name;
        std::int32_t code;
        const char* text;
    } cases[] = {
        {GetWindowsDir, "Windows", 10, "C:\\Windows"},
        {GetSystemDir, "System", 19, "C:\\Windows\\System32"},
        {GetProgramFilesDir, "ProgramFiles", -1, "C:\\Program Files (x86)"},
        {GetCommonFilesDir, "CommonFiles", -1, "C:\\Program Files (x86)\\Common Files"},
        {GetFontDir, "Fonts", -1, "C:\\Windows\\Fonts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = call(c.fn);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.text, c.text);
        // The text alone is not enough; the folder it names must also exist on the emulated drive.
        EXPECT_EQ(DirExists(r.text.c_str()), -1);
    }
    EXPECT_EQ(GetWindowsDir(nullptr), 0);
}

TEST(Folders, ProgramFoldersFollowTheRegistryAndTheBitness)
{
    // On a 32-bit system the " (x86)" suffix disappears from both program folders. This setting
    // stays in force for the registry checks that follow.
    useSystem("Windows7", "Is64Bit = 0\r\n");
    EXPECT_EQ(call(GetProgramFilesDir).text, "C:\\Program Files");
    EXPECT_EQ(call(GetCommonFilesDir).text, "C:\\Program Files\\Common Files");

    // ProgramFilesDir and Fonts get ordinary values that must replace the defaults, while
    // CommonFilesDir gets 300 characters, more than the 260 bytes a caller provides.
    seed("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]\r\n"
         "\"ProgramFilesDir\"=\"D:\\\\Apps\"\r\n"
         "\"CommonFilesDir\"=\"" +
         std::string(300, 'c') +
         "\"\r\n"
         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n"
         "\"Fonts\"=\"E:\\\\Fonts\"\r\n");
    EXPECT_EQ(call(GetProgramFilesDir).text, "D:\\Apps");
    EXPECT_EQ(call(GetFontDir).text, "E:\\Fonts");
    // A value that would not fit the caller's 260 bytes is not handed out cut.
    Result r = call(GetCommonFilesDir);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, "");
}

TEST(Folders, UserFoldersAreTheXdgFoldersInWindowsForm)
{
    EnvVar state("XDG_STATE_HOME", (home() / "state").string());
    // The lines exercise different rules: $HOME is expanded, an absolute path is taken as it is,
    // and a relative path is ignored, so Templates falls back to home/Templates. Documents has no
    // line and also gets its default.
    writeFile(home() / ".config" / "user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                                     "XDG_DESKTOP_DIR=\"$HOME/Skrivbord\"\n"
                                                     "XDG_PICTURES_DIR=\"/srv/pictures\"\n"
                                                     "XDG_TEMPLATES_DIR=\"relative/ignored\"\n");
    struct Case {
        FolderFn fn;
        const char* name;
        fs::path folder;
    } cases[] = {
        {GetMyDocumentsDir, "Documents", home() / "Documents"},
        {GetMyPicturesDir, "Pictures", "/srv/pictures"},
        {GetDesktopDir, "Desktop", home() / "Skrivbord"},
        {GetSysAppDataDirectory, "AppData", home() / ".local" / "share"},
        {GetSysLocalAppDataDirectory, "LocalAppData", home() / "state"},
        {GetSysTemplatesDirectory, "Templates", home() / "Templates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = call(c.fn);
        const std::string expected = win(c.folder);
        EXPECT_EQ(r.text, expected);
        // These functions count the terminator in their result, one more than the text length.
        EXPECT_EQ(r.code, static_cast<std::int32_t>(expected.size() + 1));
    }
    EXPECT_EQ(call(GetMyDocumentsDir).text.substr(0, 3), "Z:\\");
}

// The registry value is the same for the three profiles, so the profile alone decides: XP returns
// the stored path with code 0, whereas Vista and Windows 10 pass over it and return the XDG folder
// with its length plus one.
TEST(Folders, BeforeVistaTheRegistryValueIsTheAnswer)
{
    seed("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n"
         "\"Personal\"=\"C:\\\\Documents and Settings\\\\anna\\\\My Documents\"\r\n");
    const std::string xdg = win(home() / "Documents");
    struct Case {
        const char* profile;
        std::int32_t code;
        std::string text;
    } cases[] = {
        {"WindowsXP", 0, "C:\\Documents and Settings\\anna\\My Documents"},
        {"WindowsVista", static_cast<std::int32_t>(xdg.size() + 1), xdg},
        {"Windows10", static_cast<std::int32_t>(xdg.size() + 1), xdg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        useSystem(c.profile);
        Result r = call(GetMyDocumentsDir);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.text, c.text);
    }
    // Without a registry value an XP machine still has its folder, with the result 0.
    useSystem("WindowsXP");
    // The registry was given "Personal" but no entry for pictures, so this call takes the fallback
    // path.
    Result r = call(GetMyPicturesDir);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, win(home() / "Pictures"));
}

TEST(Folders, AFolderTooLongForTheBufferIsNeverWrittenCut)
{
    // 200 + 1 + 100 = 301 characters for the two last parts alone, already more than 260, although
    // each part is short enough to be a valid name.
    const fs::path deep = testDir() / std::string(200, 'd') / std::string(100, 'e');
    EnvVar longHome("HOME", deep.string());
    Result r = call(GetMyDocumentsDir);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, "");
    r = call(GetHomePath);
    EXPECT_EQ(r.text, "");
}

TEST(Folders, AllUsersSharedAndPublicFoldersByVersion)
{
    // The codes for the all-users folder include the terminator: "C:\ProgramData" has 14
    // characters and gives 15, and the XP path has 52 and gives 53. Windows 95 has no such folder
    // and reports -1 with an empty text. On the two older profiles GetPublicDir gives the same
    // path as the shared documents.
    struct Case {
        const char* profile;
        Result allUsers;
        const char* shared;
        const char* pub;
    } cases[] = {
        {"Windows10", {15, "C:\\ProgramData"}, "C:\\Users\\Public\\Documents", "C:\\Users\\Public"},
        {"WindowsXP",
         {53, "C:\\Documents and Settings\\All Users\\Application Data"},
         "C:\\Users\\Public\\Documents",
         "C:\\Users\\Public\\Documents"},
        {"Windows95", {-1, ""}, "C:\\Users\\Public\\Documents", "C:\\Users\\Public\\Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        useSystem(c.profile);
        Result r = call(GetSysAppDataAllUsersDirectory);
        EXPECT_EQ(r.code, c.allUsers.code);
        EXPECT_EQ(r.text, c.allUsers.text);
        r = call(GetSharedDocumentsDir);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.text, c.shared);
        r = call(GetPublicDir);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.text, c.pub);
    }
}

TEST(Folders, SharedAndPublicFoldersFollowTheVariables)
{
    seed("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n"
         "\"Common Documents\"=\"D:\\\\Shared\"\r\n");
    {
        // PUBLIC wins over the seeded registry value; the shared documents folder is derived from
        // it by adding "\Documents".
        EnvVar pub("PUBLIC", "E:\\Pub");
        EXPECT_EQ(call(GetSharedDocumentsDir).text, "E:\\Pub\\Documents");
        EXPECT_EQ(call(GetPublicDir).text, "E:\\Pub");
    }
    {
        // One character is not enough for the shared documents; the registry value stays.
        EnvVar pub("PUBLIC", "E");
        EXPECT_EQ(call(GetSharedDocumentsDir).text, "D:\\Shared");
        EXPECT_EQ(call(GetPublicDir).text, "E");
    }
    {
        // With PUBLIC empty both functions fall back to the registry value, so the public folder
        // becomes the shared documents folder itself.
        EnvVar pub("PUBLIC", "");
        EXPECT_EQ(call(GetSharedDocumentsDir).text, "D:\\Shared");
        EXPECT_EQ(call(GetPublicDir).text, "D:\\Shared");
    }
    {
        // Set but empty is not the same as unset: the result is an empty text with code 0, not a
        // default path.
        EnvVar all("ALLUSERSPROFILE", "");
        Result r = call(GetSysAppDataAllUsersDirectory);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.text, "");
    }
}

TEST(Folders, TemporaryFolderIsThePrivateTempWithoutBackslash)
{
    Result r = call(GetTemporaryDir);
    EXPECT_EQ(r.code, 0);
    // This must be an ASSERT, because calling back() on an empty string is undefined.
    ASSERT_FALSE(r.text.empty());
    EXPECT_NE(r.text.back(), '\\');
    EXPECT_EQ(r.text, win(orvane::platform::tempDir()));
    // Converting back must give the native folder again, which shows that the Windows form loses
    // nothing.
    EXPECT_EQ(fs::path(orvane::platform::toNativePath(r.text)), orvane::platform::tempDir());
}

TEST(Folders, HomeDropboxAndOneDrive)
{
    const std::string h = win(home());
    Result r = call(GetHomePath);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, h);
    EXPECT_EQ(call(GetDropboxFolder).text, "");
    EXPECT_EQ(call(GetOneDriveFolder).text, "");

    // Order matters here: with only Documents/Dropbox present that folder is found, and once
    // home/Dropbox exists as well it takes precedence.
    fs::create_directories(home() / "Documents" / "Dropbox");
    EXPECT_EQ(call(GetDropboxFolder).text, win(home() / "Documents" / "Dropbox"));
    fs::create_directories(home() / "Dropbox");
    fs::create_directories(home() / "OneDrive");
    EXPECT_EQ(call(GetDropboxFolder).text, h + "\\Dropbox");
    r = call(GetOneDriveFolder);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.text, h + "\\OneDrive");

    {
        // The home path is HOMEDRIVE and HOMEPATH joined without a separator, so HOMEPATH must
        // begin with the backslash.
        EnvVar drive("HOMEDRIVE", "Q:");
        EnvVar path("HOMEPATH", "\\Users\\anna");
        EXPECT_EQ(call(GetHomePath).text, "Q:\\Users\\anna");
    }
    {
        // An empty HOMEPATH gives an empty home path. GetOneDriveFolder builds on the home path,
        // so it turns empty too, although the OneDrive folder still exists.
        EnvVar path("HOMEPATH", "");
        EXPECT_EQ(call(GetHomePath).text, "");
        EXPECT_EQ(call(GetOneDriveFolder).text, "");
    }

    // The folders made above are still there, so the -1 and the empty text come from the profile
    // alone.
    useSystem("Windows98");
    for (FolderFn fn : {GetHomePath, GetDropboxFolder, GetOneDriveFolder}) {
        r = call(fn);
        EXPECT_EQ(r.code, -1);
        EXPECT_EQ(r.text, "");
    }
}

TEST(Folders, KorbcallCreatesFourLevelsAndNamesTheDocumentsFolder)
{
    const std::string k = (orvane::test::binDir() / "korbcall").string() + " ";
    // The functions run in a separate process here. The single quotes keep a POSIX shell from
    // interpreting the backslashes.
    EXPECT_EQ(runCommand(k + "DirCreate 'C:\\Setups\\Orvane\\Projects\\First'"), "-1\n");
    EXPECT_TRUE(fs::is_directory(driveC() / "Setups" / "Orvane" / "Projects" / "First"));

    const std::string documents = win(home() / "Documents");
    // The tool prints the return value on the first line and then the content of argument 1 after
    // the call; the '' stands in the place of the output buffer.
    EXPECT_EQ(runCommand(k + "GetMyDocumentsDir ''"),
              std::to_string(documents.size() + 1) + "\n[1] " + documents + "\n");
}

// --- drives and volumes ---

namespace {
// An entry holds the folder, the drive type, the label and the serial number in hexadecimal. The
// folder for E is deliberately not created, which gives a drive that is configured but has nothing
// to read.
void configureDrives()
{
    fs::create_directories(testDir() / "cd");
    writeFile(orvane::platform::platformIniPath(), "[Drives]\r\n"
                                                   "D = " +
                                                       (testDir() / "cd").string() +
                                                       ", cdrom, MY DISC, 1A2B3C4D\r\n"
                                                       "E = " +
                                                       (testDir() / "no-stick").string() +
                                                       ", removable, STICK, 00000001\r\n"
                                                       "N = " +
                                                       testDir().string() + ", network, SHARE, 0000BEEF\r\n");
}
} // namespace

TEST(Folders, DriveTypesFromTheConfiguredDrives)
{
    configureDrives();
    // The numbers are those of the Windows GetDriveType call: 1 no such root, 2 removable, 3
    // fixed, 4 network, 5 CD-ROM. "C:\Windows\" gives 1 because it is a folder and not a root, and
    // E gives 2 although its folder is missing.
    struct Case {
        const char* root;
        std::int32_t type;
    } cases[] = {
        {"C:\\", 3}, {"c:", 3}, {"D:\\", 5}, {"E:\\", 2},          {"N:\\", 4},
        {"Z:\\", 3}, {"/", 3},  {"Q:\\", 1}, {"C:\\Windows\\", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(DriveType(c.root), c.type);
        // Any removable drive counts as a floppy here. For type 1 the four predicates all answer
        // 0.
        EXPECT_EQ(IsFloppyDrive(c.root), c.type == 2 ? -1 : 0);
        EXPECT_EQ(IsHarddiskDrive(c.root), c.type == 3 ? -1 : 0);
        EXPECT_EQ(IsNetworkDrive(c.root), c.type == 4 ? -1 : 0);
        EXPECT_EQ(IsCdRomDrive(c.root), c.type == 5 ? -1 : 0);
    }
}

TEST(Folders, FirstCdRomDrive)
{
    char out[8] = "#######";
    GetFirstCdRomDrive(out);
    EXPECT_STREQ(out, "");
    configureDrives();
    std::memcpy(out, "#######", 8);
    GetFirstCdRomDrive(out);
    EXPECT_STREQ(out, "D:\\");
    // "D:\" and its terminator take up indexes 0 to 3, so index 4 must be untouched.
    EXPECT_EQ(out[4], '#');
    // Nothing can be compared here; the call merely has to return without writing through the null
    // pointer.
    GetFirstCdRomDrive(nullptr);
}

TEST(Folders, VolumeNamesSerialsAndFileSystems)
{
    configureDrives();
    struct Case {
        const char* root;
        std::int32_t read;
        const char* label;
        std::uint32_t serial;
    } cases[] = {
        {"C:\\", -1, "Windows", 0x4F52564E},
        {"D:\\", -1, "MY DISC", 0x1A2B3C4D},
        {"N:\\", -1, "SHARE", 0xBEEF},
        {"E:\\", 0, "", 0}, // configured, but its folder is missing: nothing to read
        {"Q:\\", 0, "", 0},
        {"C:\\Windows\\", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // The '#' filling shows that a failed read really stores an empty label instead of leaving
        // the buffer as it was.
        std::array<char, 200> label;
        label.fill('#');
        EXPECT_EQ(GetVolumeName(c.root, label.data()), c.read);
        EXPECT_STREQ(label.data(), c.label);
        EXPECT_EQ(static_cast<std::uint32_t>(VolumeSerialNumber(c.root)), c.serial);
        std::array<char, 200> fileSystem;
        fileSystem.fill('#');
        EXPECT_EQ(GetFileSystem(c.root, fileSystem.data()), c.read);
        EXPECT_EQ(fileSystem[0] != '\0', c.read != 0);
        // The file system name has 128 bytes at its disposal, so index 128 must keep its mark.
        EXPECT_EQ(fileSystem[128], '#');
    }
    // The whole native tree reads as a volume with a label of its own (none).
    std::array<char, 128> label{};
    EXPECT_EQ(GetVolumeName("Z:\\", label.data()), -1);
    EXPECT_STREQ(label.data(), "");
    // Labels are configuration: relabelling is refused.
    EXPECT_EQ(SetVolumeName("D:\\", "NEW"), 0);
    // Reading the label again shows that the refused call changed nothing.
    EXPECT_EQ(GetVolumeName("D:\\", label.data()), -1);
    EXPECT_STREQ(label.data(), "MY DISC");
}

TEST(Folders, DiskSizesFromTheVolume)
{
    struct statvfs st {};
    ASSERT_EQ(statvfs(driveC().c_str(), &st), 0);
    // statvfs counts blocks in units of f_frsize. Widening before the multiplication keeps the
    // product from overflowing where the fields are 32 bits wide.
    const std::uint64_t total = std::uint64_t(st.f_blocks) * st.f_frsize;
    EXPECT_EQ(DiskSize("C:\\"), total);
    // The shifts round down: 5,000,000 bytes would be 4882 KB and 4 MB.
    EXPECT_EQ(DiskSizeKB("C:\\"), total >> 10);
    EXPECT_EQ(DiskSizeMB("C:\\"), total >> 20);
    // Free space can change between two calls, so it is checked against bounds and not for
    // equality.
    EXPECT_GT(DiskFree("C:\\"), 0u);
    EXPECT_LE(DiskFree("C:\\"), total);
    EXPECT_LE(DiskFreeKB("C:\\"), total >> 10);
    EXPECT_LE(DiskFreeMB("C:\\"), total >> 20);
    for (auto fn : {DiskSize, DiskSizeKB, DiskSizeMB, DiskFree, DiskFreeKB, DiskFreeMB}) {
        EXPECT_EQ(fn("Q:\\"), 0u);
        EXPECT_EQ(fn("C:\\no such folder"), 0u);
    }
    // Without the extended call the older one gives the same numbers for an ordinary volume.
    useSystem("Windows10", "MissingFunctions = GetDiskFreeSpaceExA\r\n");
    EXPECT_EQ(DiskSize("C:\\"), total);
}

TEST(Folders, ClusterSizes)
{
    // Sizes are in KB, so 8388608 is 8 GB and the first size with 8192-byte clusters; one KB less
    // still gives 4096. The next steps show 16384 at 20 GB and 32768 from 33554432, which is 32
    // GB. Names other than exactly "FAT32", lower case included, return the 512 passed as the
    // third argument.
    struct Case {
        const char* fileSystem;
        std::int32_t sizeKB;
        std::int32_t expected;
    } cases[] = {
        {"FAT32", 2 * 1024 * 1024, 4096}, {"FAT32", 8388607, 4096},           {"FAT32", 8388608, 8192},
        {"FAT32", 16777215, 8192},        {"FAT32", 20 * 1024 * 1024, 16384}, {"FAT32", 33554432, 32768},
        {"NTFS", 20 * 1024 * 1024, 512},  {"fat32", 20 * 1024 * 1024, 512},   {"FAT", 20 * 1024 * 1024, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fileSystem) + " " + std::to_string(c.sizeKB));
        EXPECT_EQ(korb::clusterSizeFor(c.fileSystem, c.sizeKB, 512), c.expected);
    }

    struct statvfs st {};
    ASSERT_EQ(statvfs(driveC().c_str(), &st), 0);
    char fileSystem[128] = {};
    ASSERT_EQ(GetFileSystem("C:\\", fileSystem), -1);
    // On a FAT32 volume the size table would decide instead of the block size, so the comparison
    // holds only for other file systems.
    if (std::string(fileSystem) != "FAT32") {
        EXPECT_EQ(ClusterSize("C:\\"), static_cast<std::int32_t>(st.f_frsize));
    }
    EXPECT_EQ(ClusterSize("Q:\\"), 0);
}

TEST(Folders, FileSystemNamesAsWindowsGivesThem)
{
    // The left name is the one the Linux mount reports. A name without a Windows counterpart, such
    // as ext4, passes through unchanged.
    struct Case {
        const char* mounted;
        const char* windows;
    } cases[] = {{"vfat", "FAT32"}, {"msdos", "FAT"},   {"iso9660", "CDFS"}, {"udf", "UDF"},
                 {"ntfs3", "NTFS"}, {"exfat", "exFAT"}, {"ext4", "ext4"}};
    for (const Case& c : cases)
        EXPECT_EQ(korb::windowsFileSystemName(c.mounted), c.windows) << c.mounted;
}

TEST(Folders, CdDoorStaysShutUnlessAllowed)
{
    // A CD-ROM drive is configured, so the 0 from both calls cannot be blamed on a missing drive.
    configureDrives();
    EXPECT_EQ(CDOpenDoor(), 0);
    EXPECT_EQ(CDCloseDoor(), 0);
}
