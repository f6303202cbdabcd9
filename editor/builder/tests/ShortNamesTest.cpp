/*
 * Pins down how 8.3 names are judged, generated and looked up, from a single name through a whole
 * folder to a full path. The name tests are pure tables of input and expected text. The path tests
 * first create files on the test's drive C, or in a native folder, because aliases there depend on
 * which neighbours exist on disk. A Cache or an AliasTable passed between calls keeps earlier
 * answers, so the moment at which a folder is created matters.
 */
#include "editor/builder/ShortNames.h"

#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

namespace S = ov::ShortNames;

// The tables hold UTF-8 bytes. Read as Latin-1, the two bytes of "Å" would count as two characters
// and upset the length checks.
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(ShortNames, ValidShortNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Limits are eight characters before the dot and three after it, with one dot at most.
    // "{A}(1)'@^.`-_" fails on length alone, with nine characters before the dot, while
    // "{A}(1)'.@^`" has seven and three. Lower case and some letters outside ASCII pass, Japanese
    // ones do not.
    const Case cases[] = {
        {"README.TXT", true},
        {"readme.txt", true},
        {"A", true},
        {"ABCDEFGH.ABC", true},
        {"~$X.DOC", true},
        {"ÅÄÖ.TXT", true},
        {"X€.TXT", true},
        {"{A}(1)'@^.`-_", false},
        {"{A}(1)'.@^`", true},
        {"ABCDEFGHI", false},
        {"A.ABCD", false},
        {".TXT", false},
        {"A.", false},
        {"A.B.C", false},
        {"MY FILE.TXT", false},
        {"A+B.TXT", false},
        {"A[1].TXT", false},
        {"A;B", false},
        {"A=B", false},
        {"", false},
        {".", false},
        {"..", false},
        {"\u65e5\u672c.TXT", false},
        {"TAB\tX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(S::isValidShortName(q(c.name)), c.valid);
    }
}

TEST(ShortNames, GeneratedNames)
{
    struct Case {
        const char* name;
        int n;
        const char* expected;
    };
    // The tilde and number count towards the eight characters, so the stem shrinks as n grows: n =
    // 10 leaves five letters, "LONGN~10". With n = 1234567 the tail fills all eight, no letter
    // fits and the result is empty. Spaces and extra dots drop out, other forbidden characters
    // become "_", and the last dot marks the extension, unless it begins or ends the name.
    const Case cases[] = {
        {"Program Files", 1, "PROGRA~1"},
        {"Program Files (x86)", 2, "PROGRA~2"},
        {"Read me first.txt", 1, "README~1.TXT"},
        {"archive.tar.gz", 1, "ARCHIV~1.GZ"},
        {".config", 1, "CONFIG~1"},
        {"a+b,c;d.html", 1, "A_B_C_~1.HTM"},
        {"long name.jpeg", 10, "LONGN~10.JPE"},
        {"x", 123456, "X~123456"},
        {"abcdef", 1234567, ""},
        {"\u65e5\u672c\u8a9e.txt", 1, "___~1.TXT"},
        {"...", 1, "_~1"},
        {"MyFile.", 1, "MYFILE~1"},
        {"ålder och ära.txt", 3, "ÅLDERO~3.TXT"},
        {"a b.c d", 1, "AB~1.CD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(S::generateShortName(q(c.name), c.n), q(c.expected));
    }
}

TEST(ShortNames, NamesOfAFolderNeverCollide)
{
    struct Case {
        std::vector<const char*> names;
        std::vector<const char*> expected;
    };
    // Valid names are reserved before any alias is made, wherever they stand in the list:
    // "docume~1" comes second, yet "Documents" before it already has to take ~2. A kept name also
    // keeps its case.
    const Case cases[] = {
        // An entry already called PROGRA~1 keeps it; the long names move on.
        {{"PROGRA~1", "Program Files", "Program Files (x86)"}, {"PROGRA~1", "PROGRA~2", "PROGRA~3"}},
        // Two valid names that differ only in case: the first keeps its name.
        {{"README.TXT", "readme.txt"}, {"README.TXT", "README~1.TXT"}},
        {{"Documents", "docume~1", "Document Files"}, {"DOCUME~2", "docume~1", "DOCUME~3"}},
        {{"abc", "abcdefghij", "abcdefghijk"}, {"abc", "ABCDEF~1", "ABCDEF~2"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> names;
        for (const char* n : c.names)
            names.push_back(q(n));
        const std::vector<QString> shortNames = S::shortNamesOfFolder(names);
        // The loop below indexes both lists by i, so a difference in length has to end the test
        // here.
        ASSERT_EQ(shortNames.size(), c.expected.size());
        for (std::size_t i = 0; i < shortNames.size(); ++i) {
            SCOPED_TRACE(c.names[i]);
            EXPECT_EQ(shortNames[i], q(c.expected[i]));
        }
    }

    // Many similar names: all valid 8.3 and distinct without regard to case, also past ~9.
    std::vector<QString> many;
    for (int i = 1; i <= 120; ++i)
        many.push_back(QStringLiteral("Document %1.txt").arg(i));
    // Put last on purpose: its number must be skipped although 120 names ahead of it need an
    // alias.
    many.push_back(q("DOCUME~5.TXT"));
    const std::vector<QString> shortNames = S::shortNamesOfFolder(many);
    std::set<QString> seen;
    for (const QString& s : shortNames) {
        EXPECT_TRUE(S::isValidShortName(s)) << s.toStdString();
        // insert() reports false for a name already in the set, and upper case makes names that
        // differ only in case collide.
        EXPECT_TRUE(seen.insert(s.toUpper()).second) << s.toStdString();
    }
    EXPECT_EQ(shortNames[0], q("DOCUME~1.TXT"));
    // Document 1 to 4 take ~1 to ~4 and Document 5 has to pass over the reserved ~5. From there
    // numbers run one ahead, so the tenth file gets ~11 and loses a letter of its stem.
    EXPECT_EQ(shortNames[4], q("DOCUME~6.TXT"));
    EXPECT_EQ(shortNames[9], q("DOCUM~11.TXT"));
}

TEST(ShortNames, ShortPathOfExistingFiles)
{
    // drive_c holds Program Files, Program Files (x86) and ProgramData: PROGRA~1..3 in that order.
    const fs::path c = orvane::platform::driveCRoot();
    orvane::test::writeFile(c / "Program Files/My Tools/Read me.txt", "x");
    // "My Toolbox" sorts before "My Tools", which gives it MYTOOL~1 and leaves ~2 for the other,
    // although it is created later.
    orvane::test::writeFile(c / "Program Files/My Toolbox/x.txt", "x");
    orvane::test::writeFile(c / "ProgramData/App/DATA.BIN", "x");

    struct Case {
        const char* path;
        const char* expected; // "" = no short form
    };
    // Lookup ignores case, while the drive letter stays as typed and valid names as they are on
    // disk. "Gone" does not exist, so ".." must cancel it before folders are looked up. Missing
    // entries, network shares, relative paths and an unknown drive have no short form.
    const Case cases[] = {
        {"C:\\Program Files\\My Tools\\Read me.txt", "C:\\PROGRA~1\\MYTOOL~2\\README~1.TXT"},
        {"c:\\PROGRAM FILES\\my tools\\READ ME.TXT", "c:\\PROGRA~1\\MYTOOL~2\\README~1.TXT"},
        {"C:/Program Files/My Toolbox/x.txt", "C:\\PROGRA~1\\MYTOOL~1\\x.txt"},
        {"C:\\Program Files\\.\\Gone\\..\\\\My Tools\\Read me.txt", "C:\\PROGRA~1\\MYTOOL~2\\README~1.TXT"},
        {"C:\\ProgramData\\App\\DATA.BIN", "C:\\PROGRA~3\\App\\DATA.BIN"},
        {"C:\\Program Files (x86)", "C:\\PROGRA~2"},
        {"C:\\", "C:\\"},
        {"C:\\Program Files\\Nope\\x.txt", ""},
        {"C:\\Program Files\\My Tools\\missing.txt", ""},
        {"\\\\server\\share\\x.txt", ""},
        {"relative\\x.txt", ""},
        {"C:relative.txt", ""},
        {"Q:\\x.txt", ""},
        {"", ""},
    };
    // One cache serves all cases, so later paths meet listings stored by earlier ones; each answer
    // must equal the one worked out without a cache.
    S::Cache cache;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        const std::optional<QString> viaCache = S::shortPath(q(k.path), &cache);
        const std::optional<QString> direct = S::shortPath(q(k.path));
        EXPECT_EQ(direct, viaCache);
        if (*k.expected)
            EXPECT_EQ(direct, q(k.expected));
        else
            EXPECT_FALSE(direct.has_value());
    }
}

// A folder that appears beside a source during a build moves the aliases of its neighbours; the
// build's table keeps the names it gave out first, so every file of the package names a
// source alike.
TEST(ShortNames, AliasTableKeepsItsFirstAnswers)
{
    const fs::path c = orvane::platform::driveCRoot();
    fs::create_directories(c / "Build/Long folder name");
    orvane::test::writeFile(c / "Build/Long folder name/Readme file.txt", "x");
    const QString source = q("C:\\Build\\Long folder name\\Readme file.txt");

    S::AliasTable table;
    // This first question must come before the second folder is created, or the table would have
    // nothing older to hold on to.
    EXPECT_EQ(table.shortPath(source), q("C:\\Build\\LONGFO~1\\README~1.TXT"));
    fs::create_directories(c / "Build/Long folder a"); // sorts first: now LONGFO~1
    // Without a table the folder is read as it is now, which shows that the alias really has
    // moved.
    EXPECT_EQ(S::shortPath(source), q("C:\\Build\\LONGFO~2\\README~1.TXT"));
    EXPECT_EQ(table.shortPath(source), q("C:\\Build\\LONGFO~1\\README~1.TXT"));
}

TEST(ShortNames, NativePathsReadAsDriveZ)
{
    const fs::path file = orvane::test::writeFile("Long Folder Name/file.txt", "x");
    const QString native = QString::fromStdString(file.string());
    // One listing for both calls: other tests add and remove folders in /tmp meanwhile.
    S::Cache cache;
    const std::optional<QString> s = S::shortPath(native, &cache);
    ASSERT_TRUE(s.has_value());
    // Only the two ends are compared, since the folders between them depend on where the test
    // directory lies.
    EXPECT_TRUE(s->startsWith(QLatin1String("Z:\\tmp\\"))) << s->toStdString();
    EXPECT_TRUE(s->endsWith(QLatin1String("\\LONGFO~1\\file.txt"))) << s->toStdString();
    // The same file spelled as a drive Z path must give the same alias. replace() changes a string
    // in place, hence the copy of the constant native.
    EXPECT_EQ(S::shortPath(QLatin1String("Z:") + QString(native).replace(QLatin1Char('/'), QLatin1Char('\\')), &cache),
              s);
}
