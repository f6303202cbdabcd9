/*
 * Pins down helpers that split, clean up and combine Windows paths as text, along with a maximum,
 * a font description and a product version lookup. Tables pair each input with its expected
 * output, and a scoped trace names the input of a failing row. The tests share no state, and only
 * the version test creates a file.
 */
#include "editor/project/General.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ov::General;

struct TextCase {
    const char* in;
    const char* out;
};

// Decodes UTF-8, because some rows spell letters outside ASCII as their bytes, such as C3 B6 for
// "ö".
QString q(const char* s) { return QString::fromUtf8(s); }

std::string trace(const char* in) { return std::string("input: ") + in; }

} // namespace

TEST(General, MaxAndFontDescription)
{
    EXPECT_EQ(Max(3, 5), 5);
    EXPECT_EQ(Max(5, 3), 5);
    EXPECT_EQ(Max(-1, -1), -1);
    EXPECT_EQ(GetFontDescription(q("Arial"), 12, true, false), q("Arial, 12 pt, bold, not italic"));
    EXPECT_EQ(GetFontDescription(q("Tahoma"), 8, false, true), q("Tahoma, 8 pt, not bold, italic"));
}

TEST(General, GetFolderPart)
{
    // The cut falls at the last backslash and drops it too, so a drive root becomes "C:" and a
    // path that ends in a backslash loses nothing else.
    const TextCase cases[] = {
        {"C:\\", "C:"},
        {"C:\\Dir\\", "C:\\Dir"},
        {"C:\\Dir\\File.txt", "C:\\Dir"},
        {"File.txt", ""},
        {"\\File.txt", ""},
        {"", ""},
        {"C:/Dir/File.txt", ""}, // "/" is no separator
        {"\\\\server\\share\\x", "\\\\server\\share"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(trace(c.in));
        const QString in = q(c.in);
        EXPECT_EQ(GetFolderPart(in), q(c.out));
        // The input must survive the call, unlike in RemoveDrivePart, which edits its argument.
        EXPECT_EQ(in, q(c.in));
    }
}

TEST(General, GetFileExtensionAndCodeSignedTypes)
{
    EXPECT_EQ(GetFileExtension(QString()), QString());
    // The extension comes without its dot and in its stored case. That is the form IsExeDllOrOcx
    // needs: it accepts "Ocx" in mixed case but not ".exe".
    EXPECT_EQ(GetFileExtension(q("C:\\Dir\\Setup.EXE")), q("EXE"));
    EXPECT_EQ(GetFileExtension(q("C:\\Dir\\readme")), QString());

    const struct {
        const char* ext;
        bool yes;
    } types[] = {{"exe", true},   {"DLL", true},   {"Ocx", true}, {"", false},
                 {"exe ", false}, {".exe", false}, {"msi", false}};
    for (const auto& t : types) {
        SCOPED_TRACE(trace(t.ext));
        EXPECT_EQ(IsExeDllOrOcx(q(t.ext)), t.yes);
    }
}

TEST(General, RemoveDrivePartChangesTheArgument)
{
    const TextCase cases[] = {
        {"C:\\Dir\\File", "\\Dir\\File"},
        {"C:\\", ""},
        {"C:", ""},
        {"\\\\server\\share", "\\\\server\\share"},
        {"Dir\\a:b", "b"}, // everything up to the first colon, wherever it stands
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(trace(c.in));
        // This has to be a variable, since the function changes what it is given. The returned
        // text and the changed argument must agree.
        QString path = q(c.in);
        const QString result = RemoveDrivePart(path);
        EXPECT_EQ(result, q(c.out));
        EXPECT_EQ(path, q(c.out));
    }
}

TEST(General, RemoveTrailingBackslashRemovesOne)
{
    const TextCase cases[] = {
        {"C:\\Dir\\", "C:\\Dir"}, {"C:\\Dir\\\\", "C:\\Dir\\"}, {"C:\\Dir", "C:\\Dir"}, {"", ""}, {"\\", ""}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(trace(c.in));
        EXPECT_EQ(RemoveTrailingBackslash(q(c.in)), q(c.out));
    }
}

TEST(General, NormalizeUpperCasePath)
{
    // One folder without a lower-case letter is enough to lower the whole path: MYAPP in the first
    // row also turns "Program Files" and "Readme.txt" into lower case.
    const TextCase cases[] = {
        // A folder written in capitals only: the stored case is not the real one.
        {"C:\\Program Files\\MYAPP\\Readme.txt", "c:\\program files\\myapp\\readme.txt"},
        {"C:\\Program Files\\MyApp\\README.TXT", "C:\\Program Files\\MyApp\\README.TXT"},
        {"C:\\PROGRAM FILES\\SETUP.EXE", "c:\\program files\\setup.exe"},
        {"PROGRAM FILES\\SETUP.EXE", "Program files\\setup.exe"},
        {"C:\\PROGRAM FILES\\K\xC3\xB6R.EXE", "C:\\PROGRAM FILES\\K\xC3\xB6R.EXE"}, // a Swedish lower-case letter
        {"\\\\SERVER\\SHARE\\SETUP.EXE", "\\\\server\\share\\setup.exe"},
        // Two backslashes in a row count as a folder without a lower-case letter.
        {"C:\\Dir\\\\file.txt", "c:\\dir\\\\file.txt"},
        // The file name alone never lowers the path; without ":\" nothing is lowered.
        {"C:\\Dir\\README.TXT", "C:\\Dir\\README.TXT"},
        {"Dir\\MYAPP\\readme.txt", "Dir\\MYAPP\\readme.txt"},
        // The drive letter is not looked at.
        {"c:\\PROGRAM\\SETUP.EXE", "c:\\program\\setup.exe"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(trace(c.in));
        EXPECT_EQ(NormalizeUpperCasePath(q(c.in)), q(c.out));
    }
}

TEST(General, CapitalizePathParts)
{
    // Outside Z:, a part gets a capital first letter and a lower-case rest. A part right after two
    // backslashes is lowered entirely, so a server name stays small while its share gets the
    // capital. A part that starts with a dot has no letter in first place to raise.
    const TextCase cases[] = {
        {"C:\\PROGRAM FILES\\MY APP", "C:\\Program files\\My app"},
        {"c:\\windows\\system32\\", "C:\\Windows\\System32\\"},
        {"\\\\SERVER\\SHARE", "\\\\server\\Share"},
        {"C:\\A\\\\B", "C:\\A\\\\b"},
        {"\\windows", "\\Windows"},
        // Z: is this machine's own file system, whose names are kept as they are written.
        {"Z:\\home\\ann\\.local\\share", "Z:\\home\\ann\\.local\\share"},
        {"z:\\HOME\\Ann\\.config", "Z:\\HOME\\Ann\\.config"},
        {"D:\\home\\ann\\.local\\share", "D:\\Home\\Ann\\.local\\Share"},
        {"\xC3\xA5RSTID\\\xC3\x85R", "\xC3\x85rstid\\\xC3\x85r"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(trace(c.in));
        EXPECT_EQ(CapitalizePathParts(q(c.in)), q(c.out));
    }
}

TEST(General, ResolveRelativePath)
{
    // A leading ".." step drops the last part of the base, a leading backslash keeps only the
    // drive, and a plain name is appended. A base that ends in a backslash has an empty last part,
    // so only that is dropped and "Bin" stays in the fourth row.
    const struct {
        const char* relative;
        const char* base;
        const char* result;
    } cases[] = {
        {"..\\Lib\\x.dll", "C:\\App\\Bin", "C:\\App\\Lib\\x.dll"},
        {"\\Windows\\x.dll", "C:\\App\\Bin", "C:\\Windows\\x.dll"},
        {"x.dll", "C:\\App\\Bin", "C:\\App\\Bin\\x.dll"},
        {"..\\Lib\\x.dll", "C:\\App\\Bin\\", "C:\\App\\Bin\\Lib\\x.dll"},
        {"..\\..\\x.dll", "C:\\App\\Bin", "C:\\App\\..\\x.dll"}, // one level only
        {"..\\x.dll", "NoBackslash", "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.relative) + " in " + c.base);
        // Preset because a base without a backslash leaves the output untouched.
        QString result = q("unchanged");
        ResolveRelativePath(q(c.relative), q(c.base), result);
        EXPECT_EQ(result, q(c.result));
    }
}

TEST(General, ProductVersionOfAFileWithoutVersionData)
{
    orvane::test::writeFile("plain.txt", "no version resource here");
    EXPECT_EQ(GetProductVersionOfFile(QString::fromStdString((orvane::test::testDir() / "plain.txt").string())),
              QString());
    // A missing file gives the same empty text as a file without version data, so callers cannot
    // tell the two apart by the result.
    EXPECT_EQ(GetProductVersionOfFile(q("C:\\missing.exe")), QString());
}
