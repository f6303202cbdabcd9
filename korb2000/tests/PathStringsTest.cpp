#include "korb2000/PathStrings.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A 300-byte buffer, as the editor passes, holding text.
struct Buf {
    char data[300] = {};
    explicit Buf(const std::string& s = "") { std::strncpy(data, s.c_str(), sizeof data - 1); }
    std::string str() const { return data; }
};

using InPlace = std::int32_t (*)(char*) noexcept;

} // namespace

TEST(PathStrings, InPlaceEdits)
{
    struct Case {
        InPlace fn;
        const char* name;
        const char* in;
        const char* out;
        int result;
    } cases[] = {
        {AppendBackslash, "Append", "C:", "C:\\", 0},
        {AppendBackslash, "Append", "C:\\", "C:\\", 0},
        {AppendBackslash, "Append", "", "", 0},
        {InsertBackslash, "Insert", "dir", "\\dir", 5},
        {InsertBackslash, "Insert", "\\dir", "\\dir", 0},
        {InsertBackslash, "Insert", "", "", 0},
        {RemoveLastBackslash, "RemoveLast", "C:\\", "C:", 0},
        {RemoveLastBackslash, "RemoveLast", "C:\\a\\\\", "C:\\a\\", 0},
        {RemoveDupBackslashes, "RemoveDup", "\\\\server\\share", "\\server\\share", 0},
        {RemoveDupBackslashes, "RemoveDup", "C:\\a\\\\\\b", "C:\\a\\b", 0},
        {RemoveDupBackslashesEx, "RemoveDupEx", "\\\\server\\share", "\\\\server\\share", 0},
        {RemoveDupBackslashesEx, "RemoveDupEx", "C:\\a\\\\\\b", "C:\\a\\b", 0},
        {RemoveDupBackslashesEx, "RemoveDupEx", "\\\\\\x", "\\\\x", 0},
        {MakeFilenameSafeStr, "Safe", "R\xE4kning: 2024/05", "R\xE4kning 202405", 15},
        {MakeFilenameSafeStr, "Safe", "", "", 0},
        {MakeFilenameSafeStr, "Safe", "\xC5\xC4\xD6\xE5\xE4\xF6\xC9\xE9\xFC", "\xC5\xC4\xD6\xE5\xE4\xF6\xC9\xE9", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.in);
        Buf b(c.in);
        EXPECT_EQ(c.fn(b.data), c.result);
        EXPECT_EQ(b.str(), c.out);
    }
}

TEST(PathStrings, InPlaceEditsNeverPassTheBuffer)
{
    Buf full(std::string(299, 'a'));
    AppendBackslash(full.data);
    EXPECT_EQ(full.str().size(), 299u);
    EXPECT_EQ(InsertBackslash(full.data), 0);
    EXPECT_EQ(full.str().size(), 299u);
    InsertDriveName(full.data, "C:");
    EXPECT_EQ(full.str().size(), 299u);
    Buf longExt(std::string(290, 'a') + ".x");
    ChangeFilenameExt(longExt.data, "abcdefghijkl");
    EXPECT_EQ(longExt.str(), std::string(290, 'a') + ".x");

    char tooLong[400];
    std::memset(tooLong, 'b', 299);
    tooLong[299] = '\0';
    EXPECT_EQ(MakeFilenameSafeStr(tooLong), 0);
    EXPECT_EQ(std::strlen(tooLong), 299u);
}

TEST(PathStrings, DriveNameAndExtension)
{
    Buf p("\\dir\\file.txt");
    InsertDriveName(p.data, "D:");
    EXPECT_EQ(p.str(), "D:\\dir\\file.txt");
    InsertDriveName(p.data, "E:");
    EXPECT_EQ(p.str(), "D:\\dir\\file.txt");
    InsertDriveName(nullptr, "E:");
    InsertDriveName(p.data, nullptr);

    Buf e("C:\\a.b\\file");
    ChangeFilenameExt(e.data, "exe");
    EXPECT_EQ(e.str(), "C:\\a.exe");
    Buf n("C:\\dir\\file");
    ChangeFilenameExt(n.data, "exe");
    EXPECT_EQ(n.str(), "C:\\dir\\file");
    Buf t("setup.ovp");
    ChangeFilenameExt(t.data, "bak");
    EXPECT_EQ(t.str(), "setup.bak");
}

TEST(PathStrings, Extraction)
{
    struct Case {
        const char* path;
        const char* filename;
        const char* namePart;
        const char* ext;
        const char* dir;
    } cases[] = {
        {"C:\\Program Files\\App\\tool.exe", "tool.exe", "tool", "exe", "C:\\Program Files\\App"},
        {"C:\\a.b\\file", "file", "file", "b\\file", "C:\\a.b"},
        {"archive.tar.gz", "", "archive.tar", "gz", ""},
        {"C:\\dir\\.profile", ".profile", "", "profile", "C:\\dir"},
        {"C:\\dir\\", "", "", "", "C:\\dir"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Buf out;
        ExtractFilename(c.path, out.data);
        EXPECT_EQ(out.str(), c.filename);
        ExtractNamePart(c.path, out.data);
        EXPECT_EQ(out.str(), c.namePart);
        ExtractFilenameExt(c.path, out.data);
        EXPECT_EQ(out.str(), c.ext);
        ExtractDirectory(c.path, out.data);
        EXPECT_EQ(out.str(), c.dir);
    }
    Buf out("x");
    ExtractFilename(nullptr, out.data);
    EXPECT_EQ(out.str(), "");
    ExtractDirectory(nullptr, out.data);
    EXPECT_EQ(out.str(), "");

    // Outputs stop at the 300-byte buffer whatever the input.
    std::string huge = "C:\\" + std::string(1000, 'x') + "\\" + std::string(1000, 'y') + ".z";
    char guarded[310];
    std::memset(guarded, '#', sizeof guarded);
    ExtractDirectory(huge.c_str(), guarded);
    EXPECT_EQ(std::strlen(guarded), 299u);
    EXPECT_EQ(guarded[300], '#');
    std::memset(guarded, '#', sizeof guarded);
    ExtractFilename(huge.c_str(), guarded);
    EXPECT_EQ(guarded[300], '#');
}

TEST(PathStrings, JoiningAndSystemPath)
{
    Buf out;
    EXPECT_EQ(CreatePath("C:\\dir", "file.txt", out.data), 0);
    EXPECT_EQ(out.str(), "C:\\dir\\file.txt");
    CreatePath("C:\\dir\\", "file.txt", out.data);
    EXPECT_EQ(out.str(), "C:\\dir\\\\file.txt");
    CreateSystemPath("kernel32.dll", out.data);
    EXPECT_EQ(out.str(), "c:\\windows\\system32\\kernel32.dll");
}

TEST(PathStrings, CompactPath)
{
    struct Case {
        const char* in;
        int n;
        const char* out;
        int result;
    } cases[] = {
        {"C:\\Program Files\\Maker\\App\\tool.exe", 20, "C:\\...\\App\\tool.exe", 20},
        {"C:\\Program Files\\Maker\\App\\tool.exe", 16, "C:\\Program Files\\Maker\\App\\tool.exe", 16},
        {"C:\\Program Files\\Maker\\App\\tool.exe", 35, "C:\\Program Files\\Maker\\App\\tool.exe", 35},
        {"averyveryverylongfilename.txt", 20, "averyveryverylongfilename.txt", 0},
        {"\\\\server\\share\\folder\\sub\\file.txt", 20, "\\...\\sub\\file.txt", 18},
        // The compact form would be longer than the text: left alone.
        {"C:\\a\\averyveryverylongfilename.txt", 20, "C:\\a\\averyveryverylongfilename.txt", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Buf b(c.in);
        EXPECT_EQ(CreateCompactPath(b.data, c.n), c.result);
        EXPECT_EQ(b.str(), c.out);
    }
}

TEST(PathStrings, AbsoluteFromRelative)
{
    namespace fs = std::filesystem;
    const fs::path base = orvane::test::testDir() / "Base" / "Sub";
    fs::create_directories(base);
    const std::string winBase = orvane::platform::toWindowsPath(base);
    struct Case {
        const char* relative;
        std::string expected;
    } cases[] = {
        {"file.txt", winBase + "\\file.txt"},
        {"..\\x\\.\\y.txt", orvane::platform::toWindowsPath(base.parent_path()) + "\\x\\y.txt"},
        {"a/b.txt", winBase + "\\a\\b.txt"},
        {"D:\\one\\..\\two", "D:\\two"},
        {"\\top\\f", "Z:\\top\\f"},
        {"sub\\", winBase + "\\sub\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        char out[512] = {};
        EXPECT_EQ(CreateAbsolutePathFromRelativePath(base.c_str(), c.relative, out), -1);
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_EQ(fs::current_path(), base);
    }
    // The Windows form of the base works as well, in any case.
    char out[512] = {};
    std::string upperBase = winBase;
    for (char& ch : upperBase)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(CreateAbsolutePathFromRelativePath(upperBase.c_str(), "f", out), -1);
    EXPECT_EQ(fs::current_path(), base);

    EXPECT_EQ(CreateAbsolutePathFromRelativePath("Z:\\no\\such\\folder", "f", out), 0);
    std::string deep(300, 'd');
    EXPECT_EQ(CreateAbsolutePathFromRelativePath(base.c_str(), deep.c_str(), out), 0);
}
