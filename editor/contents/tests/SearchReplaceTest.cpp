/*
 * Checks the search and replace rules for the destination, source and copy options columns of the
 * file list. Replaced decides on a single cell and gives no value when the cell does not match;
 * ReplaceAll works on the rows of a list and returns how many it changed. The remaining tests
 * cover what surrounds a replacement: the text a search starts with, refused input, typed copy
 * option keys and the clean-up of an edited source path. Rows and list come from the shared
 * fixture.
 */
#include "editor/contents/SearchReplace.h"
#include "editor/project/FileListRow.h"

#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace S = ov::SearchReplace;
using Col = S::Column;

class SearchReplaceTest : public ContentsTest {};

TEST_F(SearchReplaceTest, RulesOfTheThreeColumns)
{
    struct Case {
        Col column;
        const char* cell;
        const char* find;
        const char* replacement;
        bool part;
        const char* after; // nullptr: no match
    };
    // Without part, a destination or copy options cell must equal the search text, while a source
    // cell is compared by its folder: "c:\src" fits "c:\src\app.exe" and keeps the file name, but
    // does not fit "c:\src\sub\x.dll". Matching respects case, and an empty search matches
    // nothing, not even an empty cell. Copy options are put in upper case and cut to ten
    // characters, so "ABCDEFGHIJKL" ends at J.
    const Case cases[] = {
        {Col::Destination, "%DESTDIR\\Data", "%DESTDIR", "%PROGRAMFILES\\App", true, "%PROGRAMFILES\\App\\Data"},
        {Col::Destination, "%DESTDIR", "%DESTDIR", "%PROGRAMFILES\\App", true, "%PROGRAMFILES\\App"},
        {Col::Destination, "%DESTDIR\\Data", "%DESTDIR", "%PROGRAMFILES\\App", false, nullptr},
        {Col::Destination, "%DESTDIR", "%DESTDIR", "%X\\", false, "%X\\"},
        {Col::Destination, "%destdir", "%DESTDIR", "%X", true, nullptr},
        {Col::Destination, "aaa", "aa", "b", true, "ba"},
        {Col::Destination, "", "", "%X", false, nullptr},
        {Col::Destination, "%DESTDIR", "", "%X", true, nullptr},
        {Col::Source, "c:\\src\\app.exe", "c:\\src", "d:\\build", false, "d:\\build\\app.exe"},
        {Col::Source, "c:\\src\\sub\\x.dll", "c:\\src", "d:\\build", false, nullptr},
        {Col::Source, "c:\\src\\sub\\x.dll", "c:\\src", "d:\\build", true, "d:\\build\\sub\\x.dll"},
        {Col::Source, "c:\\src\\app.exe", "C:\\SRC", "d:\\build", true, nullptr},
        {Col::Source, "", "", "d:\\x", false, nullptr},
        {Col::CopyOptions, "DV5", "DV5", "dxa", false, "DXA"},
        {Col::CopyOptions, "DV5", "DV", "X", false, nullptr},
        {Col::CopyOptions, "D", "D", "ABCDEFGHIJKL", false, "ABCDEFGHIJ"},
        {Col::CopyOptions, "D", "D", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " / " + c.find);
        const auto out = S::Replaced(c.column, QString::fromLatin1(c.cell), QString::fromLatin1(c.find),
                                     QString::fromLatin1(c.replacement), c.part);
        // No match is an empty optional, which differs from a match that leaves an empty text, as
        // when "D" is replaced by nothing.
        EXPECT_EQ(out.has_value(), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(str(*out), c.after);
        }
    }
}

TEST_F(SearchReplaceTest, AllRowsInListOrderAndAnEmptySearchChangesNothing)
{
    rows() = {row(QStringLiteral("a"), QStringLiteral("%DESTDIR\\Data")),
              row(QStringLiteral("<Dir>"), QStringLiteral("%DESTDIR")), row(QStringLiteral("c"), QString())};
    // A copy taken before the calls, since ReplaceAll changes the rows in place.
    const QList<ov::FileListRow> before = rows();
    for (Col column : {Col::Destination, Col::Source, Col::CopyOptions})
        for (bool part : {false, true})
            EXPECT_EQ(S::ReplaceAll(list(), column, QString(), QStringLiteral("%X"), part), 0);
    for (qsizetype i = 0; i < rows().size(); ++i)
        EXPECT_TRUE(rows()[i].sameSubItems(before[i])) << i;

    // Two rows count: the file row and the "<Dir>" row. The third has an empty destination and
    // stays out.
    EXPECT_EQ(S::ReplaceAll(list(), Col::Destination, QStringLiteral("%DESTDIR"), QStringLiteral("%APPDATADIR"), true),
              2);
    EXPECT_EQ(str(rows()[0].at(ov::FileColumn::Destination)), "%APPDATADIR\\Data");
    EXPECT_EQ(str(rows()[1].at(ov::FileColumn::Destination)), "%APPDATADIR");
}

TEST_F(SearchReplaceTest, RefusedReplacementsAndTypedKeys)
{
    // A refusal returns its message and an accepted text returns no value; value_or turns a
    // missing refusal into empty text, which then fails the comparison.
    EXPECT_EQ(str(S::RefusedReplacement(Col::Destination, QStringLiteral("%X;1")).value_or(QString())),
              "Invalid characters found in destination folder!");
    EXPECT_EQ(str(S::RefusedReplacement(Col::Source, QStringLiteral("c:\\a;b")).value_or(QString())),
              "Invalid characters found in source path!");
    EXPECT_FALSE(S::RefusedReplacement(Col::Source, QStringLiteral("c:\\ab")).has_value());

    // Letters a to z are raised to upper case, and the other keys tried here become X, including
    // the digit, the backspace and the accented letter, which is not raised to its own capital.
    const std::pair<char16_t, char16_t> keys[] = {{u'd', u'D'}, {u'1', u'X'}, {u'a', u'A'},     {u'\b', u'X'},
                                                  {u'+', u'X'}, {u'Z', u'Z'}, {u'\u00e9', u'X'}};
    for (const auto& [typed, expected] : keys) {
        // Traced as a number because a key such as backspace has no readable form.
        SCOPED_TRACE(static_cast<int>(typed));
        EXPECT_EQ(S::CopyOptionsKey(QChar(typed)), QChar(expected));
    }
}

TEST_F(SearchReplaceTest, StartTextsAndTheChangedSourcePath)
{
    // No row is selected yet, so there is nothing to start from.
    EXPECT_EQ(S::StartText(list(), Col::Destination), QString());
    ov::FileListRow r =
        row(QStringLiteral("app.exe"), QStringLiteral("%DESTDIR\\Bin"), QStringLiteral("c:\\src\\app.exe"));
    r.at(ov::FileColumn::InstallFlags) = QStringLiteral("VA5");
    rows() = {r};
    list().selectedRow = 0;
    EXPECT_EQ(str(S::StartText(list(), Col::Destination)), "%DESTDIR\\Bin");
    // The source search starts with the folder alone, the form that a whole-cell source search
    // compares with.
    EXPECT_EQ(str(S::StartText(list(), Col::Source)), "c:\\src");
    EXPECT_EQ(str(S::StartText(list(), Col::CopyOptions)), "VA5");

    // Outer blanks go in both cases; the second argument decides only whether the path is also put
    // in lower case.
    EXPECT_EQ(str(S::NormalizedSourcePath(QStringLiteral("  C:\\Src\\App2.EXE "), true)), "c:\\src\\app2.exe");
    EXPECT_EQ(str(S::NormalizedSourcePath(QStringLiteral(" C:\\Src\\App2.EXE"), false)), "C:\\Src\\App2.EXE");
    // Only the last part of the path is compared, without case, so another folder makes no
    // difference.
    EXPECT_TRUE(S::FileNameDiffers(QStringLiteral("c:\\src\\app2.exe"), QStringLiteral("app.exe")));
    EXPECT_FALSE(S::FileNameDiffers(QStringLiteral("c:\\other\\APP.EXE"), QStringLiteral("app.exe")));
}

} // namespace
