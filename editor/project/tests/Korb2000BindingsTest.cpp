/*
 * Tests the editor's bindings to KORB2000.DLL, KORB2000X.DLL and Zipbridge.DLL at two levels. At
 * the lower one a function is looked up by library, name and C++ type, a failed lookup must arrive
 * as BindingError, and the import table is held against the signatures the libraries export. At
 * the upper one the QString wrappers are called and compared with fixed results, mostly at the
 * edges: embedded NULs, full buffers, missing registry values and missing folders.
 */
#include "editor/project/Korb2000Bindings.h"

#include "editor/project/Text.h"
#include "platform/Loader.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

namespace K = ov::KORB2000;

constexpr qint32 HkeyCurrentUser = 2;

QString q(const char* s) { return QString::fromUtf8(s); }

using ov::text::windowsPathOf;

// Passes only when the call throws BindingError with this library and function, and with the
// function's name in its message. Another exception type is not caught here; it leaves the helper
// and fails the running test.
void expectBindingError(const std::function<void()>& call, const std::string& library, const std::string& function)
{
    try {
        call();
        ADD_FAILURE() << "no BindingError for " << function;
    } catch (const ov::BindingError& e) {
        EXPECT_EQ(e.library(), library);
        EXPECT_EQ(e.function(), function);
        EXPECT_NE(std::string(e.what()).find(function), std::string::npos);
    }
}

} // namespace

TEST(Korb2000Bindings, AMissingLibraryOrFunctionFailsAtTheCall)
{
    // Nothing is loaded when a binding is made; the call is what fails, every time.
    ov::binding::BoundLibrary missing("NOSUCHLIB.DLL");
    for (int attempt = 0; attempt < 2; ++attempt)
        expectBindingError([&] { missing.function<std::int32_t() noexcept>("AnyFunction"); }, "NOSUCHLIB.DLL",
                           "AnyFunction");

    // Unlike the library above, this one loads, so the two lookups that follow fail on the
    // function alone: first on an unknown name, then on a known one asked for with another type.
    auto& korb = ov::binding::korb2000();
    expectBindingError([&] { korb.function<std::int32_t() noexcept>("NoSuchExport"); }, "KORB2000.DLL", "NoSuchExport");
    // An export bound with other argument types is refused rather than called wrongly.
    expectBindingError([&] { korb.function<void(std::int32_t) noexcept>("FileExists"); }, "KORB2000.DLL", "FileExists");
    // The library itself stays usable.
    EXPECT_EQ(K::StrCount(q("a-b-c"), q("-")), 2);
}

// A wrapper whose function could not be bound would throw at the call and fail the test. That is
// all the two list calls at the end check, as they have no result to compare.
TEST(Korb2000Bindings, SecondLibraryAndZipbridgeAnswer)
{
    orvane::test::writeFile("plain.exe", "MZ not signed");
    const QString plain = QString::fromStdString((orvane::test::testDir() / "plain.exe").string());
    EXPECT_EQ(ov::KORB2000X::CSGetPublisherName(plain), QString());
    EXPECT_FALSE(ov::KORB2000X::IsFileCodeSigned(plain));
    EXPECT_EQ(ov::KORB2000X::GetFirstUsbFlashDrive(), QString());
    ov::OVDZAPI::IfcResetFileList();
    ov::OVDZAPI::IfcFreeFileList();
}

TEST(Korb2000Bindings, EveryBoundFunctionExistsWithItsSignature)
{
    // Keys are library!function, so one name in two libraries is no duplicate. The set lives
    // across the three rounds because the last loop needs the names from all of them.
    std::set<std::string> seen;
    for (const char* name : {"KORB2000.DLL", "KORB2000X.DLL", "Zipbridge.DLL"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto lib = orvane::platform::Library::load(name, &error);
        ASSERT_TRUE(lib) << error;
        int bound = 0;
        for (const ov::binding::Import& i : ov::binding::imports()) {
            if (std::string(i.library) != name) continue;
            ++bound;
            EXPECT_TRUE(seen.insert(std::string(name) + "!" + i.name).second) << i.name << " is bound twice";
            const OrvaneExport* e = lib->find(i.name);
            ASSERT_NE(e, nullptr) << i.name;
            EXPECT_STREQ(e->signature, i.signature) << i.name;
        }
        // Without this a misspelt library name would match no import, and its round would pass
        // with nothing checked.
        EXPECT_GT(bound, 0) << "the editor binds this library";
    }
    // An import whose library is not among the three names was skipped in every round, so its key
    // is not in the set.
    for (const ov::binding::Import& i : ov::binding::imports())
        EXPECT_TRUE(seen.count(std::string(i.library) + "!" + i.name)) << i.library << " is none of our libraries";
}

// QString compares a null text equal to an empty one, so the table can use QString() for both;
// only the isNull checks at the end tell them apart.
TEST(Korb2000Bindings, NulHelpers)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString(), QString()},
        {q("abc"), q("abc")},
        {q("ab") + QChar(0) + q("cd"), q("ab")},
        {QString(QChar(0)) + q("x"), QString()},
        {QString(3, QChar(0)), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        // CutAtNul changes its argument, so it gets a copy and the TextBeforeNul calls still see
        // the full input.
        QString s = c.in;
        K::CutAtNul(s);
        EXPECT_EQ(s, c.out);
        EXPECT_EQ(K::TextBeforeNul(c.in), c.out);
        EXPECT_EQ(ov::KORB2000X::TextBeforeNul(c.in), c.out);
    }
    EXPECT_TRUE(QString().isNull());
    EXPECT_FALSE(K::NullToEmpty(QString()).isNull());
    EXPECT_TRUE(K::NullToEmpty(QString()).isEmpty());
    EXPECT_EQ(K::NullToEmpty(q("x")), q("x"));
}

TEST(Korb2000Bindings, StrStartsWith)
{
    const struct {
        const char* searched;
        const char* text;
        bool yes;
    } cases[] = {
        {"C:\\", "C:\\Dir", true}, {"c:\\", "C:\\Dir", false}, {"", "abc", false},   {"abc", "", false},
        {"", "", false},           {"abcd", "abc", false},     {"abc", "abc", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.searched) + " / " + c.text);
        EXPECT_EQ(K::StrStartsWith(q(c.searched), q(c.text)), c.yes);
    }
}

TEST(Korb2000Bindings, TextLimitsOfStrBetweenAndStrDelStr)
{
    // 1 + 1997 + 1 = 1999 still gives an answer. One space more makes 2000 and the result is
    // empty, although both marks are still in the text.
    const QString inner = q("<") + QString(1997, QLatin1Char('m')) + q(">"); // 1999 characters
    EXPECT_EQ(K::StrBetween(q("<a>"), q("<"), q(">")), q("a"));
    EXPECT_EQ(K::StrBetween(inner, q("<"), q(">")), QString(1997, QLatin1Char('m')));
    EXPECT_EQ(K::StrBetween(inner + q(" "), q("<"), q(">")), QString());

    // 62996 + 3 = 62999 characters: the mark is removed. The next text has 62997 + 3 = 63000 and
    // comes back unchanged, so the limit lies between the two.
    QString text = QString(62996, QLatin1Char('t')) + q("xyz");
    K::StrDelStr(q("xyz"), text);
    EXPECT_EQ(text, QString(62996, QLatin1Char('t')));

    QString tooLong = QString(62997, QLatin1Char('t')) + q("xyz");
    K::StrDelStr(q("xyz"), tooLong);
    EXPECT_EQ(tooLong.size(), 63000);
    EXPECT_TRUE(tooLong.endsWith(q("xyz")));
}

TEST(Korb2000Bindings, InPlacePathWrappers)
{
    // In the first row the double backslash that opens a server path stays and only the later one
    // is reduced. In the last row 350 letters and a backslash make 351 characters; the cut to 300
    // takes the backslash away with the surplus, so 300 letters remain.
    const struct {
        std::function<void(QString&)> call;
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {K::RemoveDupBackslashesEx, "RemoveDupBackslashesEx", q("\\\\srv\\a\\\\b"), q("\\\\srv\\a\\b")},
        {K::RemoveLastBackslash, "RemoveLastBackslash", q("C:\\Dir\\"), q("C:\\Dir")},
        {K::RemoveLastBackslash, "RemoveLastBackslash", q("C:\\D\xC3\xA4r"), q("C:\\D\xC3\xA4r")},
        {[](QString& s) { K::ChangeFilenameExt(s, q("bak")); }, "ChangeFilenameExt", q("C:\\a.txt"), q("C:\\a.bak")},
        // A path longer than the 300-character buffer is cut to it before the call.
        {K::RemoveLastBackslash, "RemoveLastBackslash", QString(350, QLatin1Char('p')) + q("\\"),
         QString(300, QLatin1Char('p'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.in.left(40).toStdString());
        QString s = c.in;
        c.call(s);
        EXPECT_EQ(s, c.out);
    }
}

TEST(Korb2000Bindings, ExtractWrappersReturnWhatTheLibraryGives)
{
    EXPECT_EQ(K::ExtractFilename(q("C:\\Dir\\File.txt")), q("File.txt"));
    EXPECT_EQ(K::ExtractFilename(q("C:\\Dir\\")), QString());
    EXPECT_EQ(K::ExtractFilenameExt(q("C:\\Dir\\File.tar.gz")), q("gz"));
    EXPECT_EQ(K::ExtractDirectory(q("C:\\Dir\\File.txt")), q("C:\\Dir"));
    // Texts cross as ANSI and come back as the same characters.
    EXPECT_EQ(K::ExtractFilename(q("C:\\\xC3\x85r\\R\xC3\xA4kning \xE2\x82\xAC.txt")),
              q("R\xC3\xA4kning \xE2\x82\xAC.txt"));
}

TEST(Korb2000Bindings, AbsolutePathFromRelativePath)
{
    // The base folder has to exist: against base\missing the result is empty. The file itself need
    // not, as x.txt is never created.
    std::filesystem::create_directories(orvane::test::testDir() / "proj" / "sub");
    const QString base = windowsPathOf(orvane::test::testDir() / "proj");
    EXPECT_EQ(K::CreateAbsolutePathFromRelativePath(base, q("sub\\x.txt")), base + q("\\sub\\x.txt"));
    EXPECT_EQ(K::CreateAbsolutePathFromRelativePath(base, q("..\\x.txt")),
              windowsPathOf(orvane::test::testDir()) + q("\\x.txt"));
    EXPECT_EQ(K::CreateAbsolutePathFromRelativePath(base + q("\\missing"), q("x.txt")), QString());
}

// The editor's own resolution gives what the library gives, and goes on where the library's
// 255-byte buffer ends.
TEST(Korb2000Bindings, AbsolutePathOfAnyLength)
{
    std::filesystem::create_directories(orvane::test::testDir() / "proj" / "sub");
    const QString base = windowsPathOf(orvane::test::testDir() / "proj");
    const QString native = QString::fromStdString((orvane::test::testDir() / "proj").string());
    // The rows carry no expected text, because the library's own answer is the measure. They must
    // therefore stay within its buffer.
    const struct {
        QString base;
        const char* relative;
    } cases[] = {
        {base, "sub\\x.txt"},
        {base, ".\\sub\\.\\x.txt"},
        {base, "..\\..\\x.txt"},
        {base, "sub\\"},
        {base, "\\top\\x.txt"},
        {base, "C:\\a\\..\\b.txt"},
        {base, "C:rel.txt"},
        {base, "D:rel.txt"},
        {base, "a/b/../c.txt"},
        {base, "\\\\srv\\share\\..\\x"},
        {base, ".."},
        {native, "sub\\x.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(K::AbsolutePathFromRelativePath(c.base, q(c.relative)),
                  K::CreateAbsolutePathFromRelativePath(c.base, q(c.relative)));
    }

    const QString longName(120, QLatin1Char('n'));
    // 4 + 120 + 1 + 120 + 6 = 251 characters, and the base with its ending \proj brings the whole
    // past 255. The library then gives an empty text, the editor's own function the full path.
    const QString relative = q("sub\\") + longName + q("\\") + longName + q("\\x.txt");
    EXPECT_EQ(K::CreateAbsolutePathFromRelativePath(base, relative), QString()) << "past the library's buffer";
    EXPECT_EQ(K::AbsolutePathFromRelativePath(base, relative), base + q("\\") + relative);
    EXPECT_EQ(K::AbsolutePathFromRelativePath(base + q("\\missing"), q("x.txt")), QString());
}

TEST(Korb2000Bindings, RelativePathFromAbsolutePath)
{
    // from is a folder, to a file. Each folder of from that the two paths do not share costs one
    // ..\: from C:\App\Bin\Deep to C:\Data\y.txt only the drive is common, which gives three.
    const struct {
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"C:\\App", "C:\\App\\y.txt", ".\\y.txt"},
        {"C:\\App", "C:\\App\\Bin\\x.dll", ".\\Bin\\x.dll"},
        {"C:\\App\\Bin", "C:\\App\\Lib\\x.dll", "..\\Lib\\x.dll"},
        {"C:\\App\\Bin\\Deep", "C:\\Data\\y.txt", "..\\..\\..\\Data\\y.txt"},
        {"c:\\app", "C:\\APP\\y.txt", ".\\y.txt"},           // without regard to case
        {"C:\\App", "C:\\Apple\\y.txt", "..\\Apple\\y.txt"}, // whole folder names only
        {"C:\\", "C:\\y.txt", ".\\y.txt"},
        {"C:", "C:\\Dir\\y.txt", ".\\Dir\\y.txt"}, // the folder part of a project in a root
        {"C:\\App", "D:\\App\\y.txt", ""},         // another drive: no relative path
        {"\\\\srv\\share\\a", "\\\\srv\\share\\b\\y.txt", "..\\b\\y.txt"},
        {"\\\\srv\\share", "C:\\y.txt", ""},
        {"", "C:\\y.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(K::CreateRelativePathFromAbsolutePath(q(c.from), q(c.to)), q(c.result));
    }
    // A result that would not fit a Windows path is no result.
    const QString deep = q("C:\\") + QString(200, QLatin1Char('d'));
    // Four folders below the root give four times ..\, 12 characters. With the 250 of the name
    // that makes 262, over the 260 of MAX_PATH, although both inputs are shorter.
    EXPECT_EQ(K::CreateRelativePathFromAbsolutePath(deep + q("\\e\\f\\g"), q("C:\\") + QString(250, QLatin1Char('x'))),
              QString());
}

TEST(Korb2000Bindings, RegistryTextsAreEmptiedUnlessRead)
{
    const QString key = q("Software\\Tarnwick\\BindingTest");
    ASSERT_NE(K::CreateRegKey(HkeyCurrentUser, key), 0);
    ASSERT_NE(K::SetRegKeyStr(HkeyCurrentUser, key, q("Name"), q("V\xC3\xA4rde")), 0);
    ASSERT_NE(K::SetRegKeyVal(HkeyCurrentUser, key, q("Number"), 42), 0);

    QString text = q("default");
    EXPECT_NE(K::GetRegKeyStr(HkeyCurrentUser, key, q("Name"), text), 0);
    EXPECT_EQ(text, q("V\xC3\xA4rde"));

    text = q("default");
    EXPECT_EQ(K::GetRegKeyStr(HkeyCurrentUser, key, q("Missing"), text), 0);
    EXPECT_EQ(text, QString());

    qint32 number = 7;
    EXPECT_NE(K::GetRegKeyVal(HkeyCurrentUser, key, q("Number"), number), 0);
    EXPECT_EQ(number, 42);
    // Numbers and texts differ on a missing value: the number keeps its 7, while the text above
    // was emptied. A caller that wants a default text has to set it after the call.
    number = 7;
    EXPECT_EQ(K::GetRegKeyVal(HkeyCurrentUser, key, q("Missing"), number), 0);
    EXPECT_EQ(number, 7); // a default the caller set survives a missing value

    text = q("default");
    EXPECT_NE(K::RPGetRegKeyStr(q("HKEY_CURRENT_USER\\Software\\Tarnwick\\BindingTest::Name"), 0, text), 0);
    EXPECT_EQ(text, q("V\xC3\xA4rde"));
}

TEST(Korb2000Bindings, TextsChangedInPlaceAreCopiedBack)
{
    QString text = q("hello world");
    K::StrUprF(text);
    EXPECT_EQ(text, q("Hello world"));

    const QString plain = q("Secret value");
    QString scrambled = plain;
    EXPECT_NE(K::CryEncryptStr(scrambled, 3), 0);
    // Without this check two functions that both did nothing would pass the round trip.
    EXPECT_NE(scrambled, plain);
    EXPECT_NE(K::CryDecryptStr(scrambled, 3), 0);
    EXPECT_EQ(scrambled, plain);
}

TEST(Korb2000Bindings, FilesAndShell)
{
    const auto file = orvane::test::writeFile("a.txt", "text");
    EXPECT_NE(K::FileExists(windowsPathOf(file)), 0);
    EXPECT_EQ(K::FileExists(windowsPathOf(orvane::test::testDir() / "none.txt")), 0);

    // Nothing is started for an empty name or a file that is not there.
    EXPECT_FALSE(K::ShellExecuteOpen(QString()));
    EXPECT_FALSE(K::ShellExecuteOpen(windowsPathOf(orvane::test::testDir() / "none.txt")));

    // The test program is not the development environment.
    EXPECT_FALSE(K::IsRunningInVB6IDE());
}
