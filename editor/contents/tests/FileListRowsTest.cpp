/*
 * Exercises the basic operations on the file list's rows: sorting, inserting in order, selecting,
 * removing, formatting cells and choosing an icon. The tests put rows straight into the fixture's
 * list, call R and compare names, indexes or text. Sort state, selection flags and current row all
 * live in the list, so each operation that moves rows must also carry the selection and
 * selectedRow along; several tests check exactly that.
 */
#include "editor/contents/FileListRows.h"
#include "editor/project/FileListRow.h"

#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace R = ov::FileListRows;

class FileListRowsTest : public ContentsTest {};

TEST_F(FileListRowsTest, SortsByAnsiUpperCaseOrderAndKeepsSelectionAndCurrentRow)
{
    // Key 0 sorts by name and key 1 by destination; order 0 is ascending and 1 descending.
    struct Case {
        const char* what;
        int key;
        int order;
        QStringList expected;
    };
    // "_" (0x5F) lies between the capitals and the small letters: the comparison is made in
    // upper case, so "b" sorts before "_x"; "é" (0xE9, upper 0xC9) after every ASCII letter.
    const Case cases[] = {
        {"names ascending",
         0,
         0,
         {QStringLiteral("a.txt"), QStringLiteral("B.txt"), QStringLiteral("b.txt"), QStringLiteral("_x.txt"),
          QStringLiteral("\u00e9t\u00e9.txt")}},
        {"names descending",
         0,
         1,
         {QStringLiteral("\u00e9t\u00e9.txt"), QStringLiteral("_x.txt"), QStringLiteral("B.txt"),
          QStringLiteral("b.txt"), QStringLiteral("a.txt")}},
        {"destination ascending, equal keys keep their order",
         1,
         0,
         {QStringLiteral("B.txt"), QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("_x.txt"),
          QStringLiteral("\u00e9t\u00e9.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled anew for each case, since sortBy reorders the list in place. "B.txt" stands
        // before "b.txt" and must stay there in the descending sort too, so descending is not
        // simply the ascending result reversed. "%destdir" equals "%DESTDIR", which leaves the
        // first three destination results in the order given here.
        rows() = {row(QStringLiteral("B.txt"), QStringLiteral("%DESTDIR")),
                  row(QStringLiteral("\u00e9t\u00e9.txt"), QStringLiteral("%DESTDIR\\Z")),
                  row(QStringLiteral("a.txt"), QStringLiteral("%destdir")),
                  row(QStringLiteral("_x.txt"), QStringLiteral("%DESTDIR\\A")),
                  row(QStringLiteral("b.txt"), QStringLiteral("%DESTDIR"))};
        // Selection and current row are both put on "_x.txt" and must follow it: sorting the names
        // in descending order moves it from index 3 to 1.
        rows()[3].selected = true;
        list().selectedRow = 3; // "_x.txt"
        R::sortBy(list(), c.key, c.order);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(list().rows[list().selectedRow].text, QStringLiteral("_x.txt"));
        EXPECT_EQ(R::selectedRows(list()), QList<int>{static_cast<int>(c.expected.indexOf(QStringLiteral("_x.txt")))});
        EXPECT_TRUE(list().sorted);
        EXPECT_EQ(list().sortKey, c.key);
    }
}

TEST_F(FileListRowsTest, InsertedRowsLandInSortOrderAndTheCurrentRowStaysOnItsRow)
{
    list().sorted = true;
    list().sortKey = 0;
    // "M.txt" has the same key as "m.txt" and comes later, so it goes in behind it.
    for (const char* name : {"m.txt", "C.txt", "x.txt", "a.txt", "M.txt"})
        R::insertRow(list(), row(QString::fromLatin1(name)));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("C.txt"), QStringLiteral("m.txt"),
                                    QStringLiteral("M.txt"), QStringLiteral("x.txt")}));
    // Row 3 is "M.txt". "b.txt" then goes in at index 1, so selectedRow has to move to 4 to stay
    // on the same row.
    R::selectOnly(list(), 3);
    R::insertRow(list(), row(QStringLiteral("b.txt")));
    EXPECT_EQ(rows()[list().selectedRow].text, QStringLiteral("M.txt"));

    // Writing sortOrder moves no rows. resort brings them into the new order first, so that
    // insertRow can find the place of "n.txt" between "x.txt" and "m.txt".
    list().sortOrder = 1;
    R::resort(list());
    R::insertRow(list(), row(QStringLiteral("n.txt")));
    EXPECT_EQ(names().mid(0, 3),
              (QStringList{QStringLiteral("x.txt"), QStringLiteral("n.txt"), QStringLiteral("m.txt")}));

    list().sorted = false;
    R::insertRow(list(), row(QStringLiteral("0.txt")));
    EXPECT_EQ(names().last(), QStringLiteral("0.txt"));
}

TEST_F(FileListRowsTest, AListWithRowsAlwaysHasACurrentRow)
{
    // An empty list has no current row, shown as -1, and asking for one must not change that.
    R::ensureCurrentRow(list());
    EXPECT_EQ(list().selectedRow, -1);
    rows() = {row(QStringLiteral("a")), row(QStringLiteral("b")), row(QStringLiteral("c")), row(QStringLiteral("d"))};
    list().selectedRow = 17; // lost
    R::ensureCurrentRow(list());
    EXPECT_EQ(list().selectedRow, 0);

    R::selectAll(list());
    EXPECT_EQ(R::selectedCount(list()), 4);
    R::selectOnly(list(), 2);
    EXPECT_EQ(R::selectedRows(list()), QList<int>{2});
    EXPECT_EQ(list().selectedRow, 2);

    // A delete leaves the first row current, however the rows were named.
    R::removeRows(list(), {2, 0, 2});
    EXPECT_EQ(names(), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_EQ(list().selectedRow, 0);
    R::removeRows(list(), {0, 1});
    EXPECT_EQ(list().selectedRow, -1);
}

TEST_F(FileListRowsTest, SizeCellRoundsHalfUpWithTheUsersDecimalSign)
{
    struct Case {
        qint64 bytes;
        const char* sep;
        const char* expected;
    };
    // The cell holds kilobytes with one decimal: 51 bytes are 0.498 tenths and give 0.0, 52 are
    // 0.508 tenths and give 0.1. In the same way 1075 gives 1.0 and 1076 gives 1.1. Large sizes
    // get no grouping sign, and a negative size shows as 0.0.
    const Case cases[] = {
        {0, ".", "0.0"},    {51, ".", "0.0"},   {52, ".", "0.1"}, // 51.2 bytes is the half
        {1024, ",", "1,0"}, {1075, ".", "1.0"}, {1076, ".", "1.1"}, {10 * 1024 * 1024, ".", "10240.0"},
        {-5, ".", "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        R::CellFormat f;
        f.decimalSep = QString::fromLatin1(c.sep);
        EXPECT_EQ(str(R::formatSize(c.bytes, f)), c.expected);
    }
    R::CellFormat f;
    f.timeSep = QStringLiteral(".");
    // The 59 seconds are dropped and not rounded up, so the time stays at 07.05. Only the time
    // takes a separator from the format; the date always has hyphens.
    const QDateTime t(QDate(2024, 2, 9), QTime(7, 5, 59));
    EXPECT_EQ(str(R::formatDate(t)), "2024-02-09");
    EXPECT_EQ(str(R::formatTime(t, f)), "07.05");
    EXPECT_EQ(str(R::formatTime(QDateTime(QDate(2024, 2, 9), QTime(23, 0)), R::CellFormat{})), "23:00");
}

TEST_F(FileListRowsTest, IconOfARowFromAllItsFields)
{
    struct Case {
        const char* text;
        const char* dest;
        const char* placement;
        qint16 icon;
    };
    // A folder gets 1 whatever its other fields say, and a shortcut gets 2 even in %SYSDIR. After
    // those the destination decides, in any letter case: 3 for %SYSDIR, 4 for %FontDir. It must
    // match as a whole, so "%SYSDIR\x" falls back to 0.
    const Case cases[] = {
        {"<dir>", "%SYSDIR", "Icon", 1}, {"a.dll", "%sysdir", "", 3},  {"a.ttf", "%FontDir", "", 4},
        {"a.exe", "%SYSDIR", "Icon", 2}, {"a.exe", "%DESTDIR", "", 0}, {"a.exe", "%SYSDIR\\x", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" ") + c.dest);
        ov::FileListRow r = row(QString::fromLatin1(c.text), QString::fromLatin1(c.dest));
        r.at(ov::FileColumn::ShortcutPlacement) = QString::fromLatin1(c.placement);
        EXPECT_EQ(R::iconOfRow(r), c.icon);
    }
}

} // namespace
