// Components, the sort keys, the clipboard text of the file list and the row comments.
#include "editor/contents/Components.h"
#include "editor/contents/FileListSort.h"
#include "editor/contents/FilelistClipBoard.h"
#include "editor/contents/RowComments.h"
#include "editor/project/FilelistComments.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectComponentsData.h"
#include "editor/project/ProjectLoad.h"
#include "editor/project/ProjectStateData.h"
#include "tests/ContentsFixture.h"

namespace {

using namespace contentstest;
namespace C = ov::Components;
namespace K = ov::FilelistClipBoard;
namespace R = ov::FileListRows;
using ov::FileListSort::SortKey;

// Reads the literal as UTF-8, which the tests with characters outside ASCII depend on.
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

class ComponentsTest : public ContentsTest {};

TEST_F(ComponentsTest, TickingAComponentShowsTheColumnAndMarksTheProject)
{
    auto& m = ov::mainForm();
    m.iDefaultColumn2Width = 3900;
    ov::MainForm::ShowHideComponentColumn();
    // While no component is ticked, column 8 has width 0 and column 2 gets its full default width.
    EXPECT_EQ(list().columnWidth[8], 0);
    EXPECT_EQ(list().columnWidth[2], 3900);
    ov::stateData().bProjectChanged = false;
    // The handler is told only the number and reads the new state from the check box field, so the
    // field has to be set before the call.
    m.cComp[3] = 1;
    C::ComponentCheckBoxClicked(3);
    EXPECT_TRUE(m.compRowEnabled[3]);
    EXPECT_FALSE(m.compRowEnabled[4]);
    EXPECT_EQ(list().columnWidth[8], 320);
    // Column 2 gives up 350, which is 30 more than the 320 that column 8 takes: 3900 - 350 = 3550.
    EXPECT_EQ(list().columnWidth[2], 3550);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    // Unticked: the line is disabled, its texts stay.
    m.tCompName[3] = q("Help");
    m.cComp[3] = 0;
    C::ComponentCheckBoxClicked(3);
    EXPECT_FALSE(m.compRowEnabled[3]);
    EXPECT_EQ(m.tCompName[3], q("Help"));
    EXPECT_EQ(list().columnWidth[8], 0);
    EXPECT_EQ(list().columnWidth[2], 3900);
    // A narrow default width never goes below 0.
    m.iDefaultColumn2Width = 200;
    m.cComp[9] = 1;
    C::ComponentCheckBoxClicked(9);
    // 200 - 350 would be -150, so the width is held at 0.
    EXPECT_EQ(list().columnWidth[2], 0);
}

TEST_F(ComponentsTest, TheNewComponentNumberIsADigitOfAComponentInUse)
{
    ov::mainForm().cComp[3] = 1;
    ov::mainForm().cComp[9] = 1;
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"3", "3"}, {"9", "9"},    {"7", ""},   {"-1", ""},  {"10", ""},   {"x", ""},
                 {"0", ""},  {"", ""},      {" 3", "3"}, {"03", "3"}, {"+9", "9"},  {"3x", ""},
                 {"1", ""},  {"99999", ""}, {"3.", "3"}, {".5", ""},  {"9.4", "9"}, {"1e1", ""}};
    // The text is read as a number first, so " 3", "03" and "3." all give 3, and "9.4" loses its
    // fraction and gives 9. Other trailing characters, as in "3x" or "1e1", make it invalid. What
    // remains must be a component that is ticked, here only 3 and 9, so 1 and 7 are dropped
    // although they are single digits. Anything not kept becomes empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(C::CheckComponentNumber(q(c.typed)), q(c.kept));
    }
}

TEST_F(ComponentsTest, TheComponentNumberGoesToEverySelectedRow)
{
    rows() = {row(q("a.txt"), q("%DESTDIR"), q("C:\\a.txt")), row(q("b.txt"), q("%DESTDIR"), q("C:\\b.txt")),
              row(q("<Dir>"), q("%DESTDIR\\Logs")), row(q("d.txt"), q("%DESTDIR"), q("C:\\d.txt"))};
    rows()[0].selected = rows()[2].selected = rows()[3].selected = true;
    rows()[1].at(ov::FileColumn::Component) = q("5");
    // Whether the number can be changed depends on the current row, not on the ticked selection: a
    // folder row or no current row at all says no.
    list().selectedRow = 2; // the folder row
    EXPECT_FALSE(C::CanChangeComponentNumber(list()));
    list().selectedRow = 0;
    EXPECT_TRUE(C::CanChangeComponentNumber(list()));
    // Goes to the selected rows, not only to the current one. Row 1 is not selected and keeps its
    // 5.
    C::SetComponentNumber(list(), q("4"));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Component), q("4"));
    EXPECT_EQ(rows()[1].at(ov::FileColumn::Component), q("5"));
    EXPECT_EQ(rows()[3].at(ov::FileColumn::Component), q("4"));
    // Zero stands for no component, so the cells become empty instead of showing "0".
    C::SetComponentNumber(list(), q("0"));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Component), QString());
    EXPECT_EQ(rows()[2].at(ov::FileColumn::Component), QString());
    list().rows.clear();
    list().selectedRow = -1;
    EXPECT_FALSE(C::CanChangeComponentNumber(list()));
}

TEST_F(ComponentsTest, MoreOptionsKeepAComponentAlwaysInstalledSelectedAsDefault)
{
    EXPECT_EQ(C::ComponentLabel(q("Help files"), 4), q("Help files   (# 4)"));
    C::MoreData data = C::moreDataOf(4);
    EXPECT_EQ(data.isDefault, 1); // the reset's value
    data.text = q("Line 1\r\nLine 2");
    // Sets up a contradiction: not a default, but always installed. Storing settles it in favour
    // of the second, so aCompDefault comes back as 1 below.
    data.isDefault = 0;
    data.mustAlwaysBeInstalled = 1;
    data.advOnlyUpdate = 1;
    // Longer than the field takes, so storing has to cut it to RefFileLength.
    data.advUpdateRefFile = QString(200, u'r');
    C::storeMoreData(4, data);
    const auto& d = ov::componentsData();
    EXPECT_EQ(d.aCompText[4], q("Line 1\r\nLine 2"));
    EXPECT_EQ(d.aCompDefault[4], 1);
    EXPECT_EQ(d.aCompMustAlwaysBeInstalled[4], 1);
    EXPECT_EQ(d.aCompAdvOnlyUpdate[4], 1);
    EXPECT_EQ(d.aCompAdvUpdateRefFile[4].size(), C::RefFileLength);
    // The neighbour is looked at to show that only component 4 was written.
    EXPECT_EQ(d.aCompText[5], QString());
}

// --- Sort ------------------------------------------------------------------------------------

TEST_F(ComponentsTest, EachSortKeyOrdersByItsColumnAscending)
{
    auto make = [](const char* name, const char* ext, const char* dest, const char* date, const char* time,
                   const char* comp) {
        ov::FileListRow r;
        r.text = q(name);
        r.at(ov::FileColumn::Extension) = q(ext);
        r.at(ov::FileColumn::Destination) = q(dest);
        r.at(ov::FileColumn::Date) = q(date);
        r.at(ov::FileColumn::Time) = q(time);
        r.at(ov::FileColumn::Component) = q(comp);
        return r;
    };
    // The names, dates and numbers are mixed so that the starting order b, C, a is not the answer
    // to any key. The upper-case C and the lower-case %destdir would come out in other places if
    // letter case counted.
    const QList<ov::FileListRow> start = {make("b.txt", "TXT", "%DESTDIR\\b", "2024-01-02", "10:00", "2"),
                                          make("C.dll", "DLL", "%destdir", "2023-05-01", "09:30", ""),
                                          make("a.exe", "EXE", "%SYSDIR", "2024-01-01", "23:59", "1")};
    // An empty component sorts before 1 and 2, and %destdir before the longer %DESTDIR\b. Dates
    // and times are compared as text, which is the same as by time since the larger units come
    // first.
    const struct {
        SortKey key;
        int column;
        const char* order;
    } cases[] = {{SortKey::Filename, 0, "a.exe b.txt C.dll"},  {SortKey::Extension, 9, "C.dll a.exe b.txt"},
                 {SortKey::Directory, 1, "C.dll b.txt a.exe"}, {SortKey::Date, 3, "C.dll a.exe b.txt"},
                 {SortKey::Time, 4, "C.dll b.txt a.exe"},      {SortKey::Components, 7, "C.dll a.exe b.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        rows() = start;
        // Order and flag start at the opposite of what is expected, so that the checks below prove
        // that the sort itself sets them to ascending and sorted.
        list().sortOrder = 1;
        list().sorted = false;
        ov::stateData().bProjectChanged = false;
        ov::FileListSort::SortList(list(), c.key);
        EXPECT_EQ(ov::FileListSort::ColumnOf(c.key), c.column);
        EXPECT_EQ(names().join(u' '), q(c.order));
        EXPECT_EQ(list().sortKey, c.column);
        EXPECT_EQ(list().sortOrder, 0);
        EXPECT_TRUE(list().sorted);
        // Sorting changes only the view, so the project must not ask to be saved.
        EXPECT_FALSE(ov::stateData().bProjectChanged);
    }
}

// --- Clipboard text --------------------------------------------------------------------------

TEST_F(ComponentsTest, LinesAndTabFields)
{
    // Positions count from 1. After a line with an end, next is the place behind the CR LF: in
    // "ab", CR LF, "cd" that is 5, where c stands. A line without an end gives the length of the
    // text instead, here 6. A start beyond the text gives an empty line and also the length.
    const struct {
        const char* text;
        int start;
        const char* line;
        int next;
    } lines[] = {
        {"ab\r\ncd", 1, "ab", 5}, {"ab\r\ncd", 5, "cd", 6}, {"ab\r\n", 1, "ab", 5}, {"abc", 2, "bc", 3},
        {"ab\r\ncd", 9, "", 6},   {"\r\nx", 1, "", 3},      {"", 1, "", 0},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(c.text);
        int next = -1;
        EXPECT_EQ(K::GetNextLine(q(c.text), c.start, next), q(c.line));
        EXPECT_EQ(next, c.next);
    }
    // Fields count from 1, and a number outside the line gives an empty text. Blanks around a
    // field are cut off first, then the quotes around it, so blanks inside the quotes survive: the
    // quoted " q " keeps both of its blanks.
    const struct {
        const char* line;
        int n;
        const char* field;
    } fields[] = {
        {"a\tb\tc", 1, "a"}, {"a\tb\tc", 3, "c"},   {"a\tb\tc", 4, ""},
        {"a\tb\tc", 0, ""},  {"a\t b \tc", 2, "b"}, {"a\t\"x y\"\tc", 2, "x y"},
        {"a\tb\t", 2, "b"},  {"a\tb\t", 3, ""},     {"\" q \"", 1, " q "},
        {"", 1, ""},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(K::GetTabField(q(c.line), c.n), q(c.field));
    }
}

// Makes a row whose generated cells carry their own column and row number, so a value that lands
// in the wrong column or row is noticed. Destination and ShortcutPlacement are then set to fixed
// values. The name is padded to three digits, which keeps the order by name equal to the order of
// the numbers.
ov::FileListRow fullRow(int i)
{
    ov::FileListRow r;
    r.text = QStringLiteral("File%1.exe").arg(i, 3, 10, QLatin1Char('0'));
    for (ov::FileColumn c : ov::AllFileColumns)
        r.at(c) = QStringLiteral("c%1-%2").arg(ov::listColumn(c)).arg(i);
    r.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
    r.at(ov::FileColumn::ShortcutPlacement) = QString();
    return r;
}

TEST_F(ComponentsTest, CopiedRowsPasteBackWithColumnsOneToFourteen)
{
    rows() = {fullRow(1), fullRow(2), fullRow(3), fullRow(4)};
    EXPECT_EQ(K::CopySelectedRowsText(list()), QString()); // nothing selected
    rows()[0].selected = rows()[1].selected = rows()[3].selected = true;
    const QString text = K::CopySelectedRowsText(list());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4); // three lines and the empty rest after the last CR LF
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) {
        const QStringList f = lines[i].split(u'\t');
        // The tag, the file name and columns 1 to 14 make 16 fields. Empty cells still count,
        // because split keeps them.
        ASSERT_EQ(f.size(), 16);
        EXPECT_EQ(f[0], q("Orvane"));
    }
    // The third row was not selected, so the third line holds the fourth row.
    EXPECT_EQ(lines[2].split(u'\t')[1], q("File004.exe"));

    // Copied before the reset, which empties the list that they are compared with afterwards.
    const QList<ov::FileListRow> copied = {rows()[0], rows()[1], rows()[3]};
    ov::MainForm::ResetProjectToDefaults();
    // Ascending order, so the pasted rows come back in the order in which they were copied and can
    // be compared by index.
    list().sortOrder = 0;
    ov::stateData().bProjectChanged = false;
    EXPECT_EQ(K::PasteRows(list(), text), 3);
    EXPECT_TRUE(ov::stateData().bProjectChanged);
    ASSERT_EQ(rows().size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows()[i].text, copied[i].text);
        for (ov::FileColumn c : ov::AllFileColumns) {
            // These two columns are not part of the copied text. They come back empty, which the
            // checks after the loop confirm.
            if (c != ov::FileColumn::DocumentViewer && c != ov::FileColumn::Comment) {
                EXPECT_EQ(rows()[i].at(c), copied[i].at(c)) << ov::listColumn(c);
            }
        }
        EXPECT_EQ(rows()[i].at(ov::FileColumn::DocumentViewer), QString());
        EXPECT_EQ(rows()[i].at(ov::FileColumn::Comment), QString());
        EXPECT_FALSE(rows()[i].selected);
    }
}

TEST_F(ComponentsTest, PastedLinesThatAreNotRowsAreSkipped)
{
    // A complete line of 16 fields as the copy writes it: the tag, the name and the 14 columns,
    // with empty ones kept as bare tabs.
    const QString good = q("Orvane\tgood.txt\t%DESTDIR\t1.0\t2024-01-01\t10:00\t\tD\t\t\tTXT\tC:\\good.txt\t\t\t\t");
    const struct {
        const char* what;
        QString line;
        int added;
    } cases[] = {
        {"a row", good, 1},
        {"other text", q("Hello world"), 0},
        {"tag in another case", q("orvane\tx.txt"), 0},
        {"tag with blanks", q("  Orvane \tx.txt"), 1},
        {"no file name", q("Orvane\t  \t%DESTDIR"), 0},
        {"semicolon in a field", q("Orvane\tx.txt\t%DESTDIR\t\t\t\t\t\t\t\t\tC:\\a;b.txt"), 0},
        {"semicolon in the name", q("Orvane\tx;y.txt"), 0},
        {"a character outside Windows-1252", q("Orvane\tx.txt\t%DESTDIR\\\u4e2d"), 0},
        {"a Windows-1252 character", q("Orvane\tcaf\u00e9\u20ac.txt"), 1},
        {"a control character", q("Orvane\tx\u0001.txt"), 0},
        {"quotes and blanks", q("Orvane\t \"x y.txt\" \t \"%DESTDIR\""), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rows().clear();
        // The good line comes second, so a skipped line must not end the paste. A refused case
        // therefore gives 1 and an accepted one 2.
        EXPECT_EQ(K::PasteRows(list(), c.line + q("\r\n") + good), c.added + 1);
        EXPECT_EQ(rows().size(), c.added + 1);
    }
    rows().clear();
    K::PasteRows(list(), q("Orvane\t \"x y.txt\" \t \"%DESTDIR\""));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0].text, q("x y.txt"));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Destination), q("%DESTDIR"));
    // Text from elsewhere leaves the list and the project as they were.
    rows().clear();
    ov::stateData().bProjectChanged = false;
    EXPECT_EQ(K::PasteRows(list(), q("one\r\ntwo\r\n")), 0);
    EXPECT_FALSE(ov::stateData().bProjectChanged);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ComponentsTest, PastedRowsGetTheirIconAndPlaceAndLineEndsOfAnyForm)
{
    // The icon follows from the pasted cells, checked in a certain order: a folder row gets 1 even
    // with a shortcut and %SYSDIR, then a shortcut placement gives 2 even in %sysdir, and only
    // then does the destination decide, with 3 for the system folder, 4 for fonts and 0 for the
    // rest. Letter case does not matter.
    const struct {
        const char* line;
        qint16 icon;
    } cases[] = {
        {"Orvane\t<Dir>\t%DESTDIR\\Logs", 1},
        {"Orvane\t<dir>\t%SYSDIR\t\t\t\tShortcut", 1},
        {"Orvane\ta.dll\t%sysdir", 3},
        {"Orvane\tf.ttf\t%FontDir", 4},
        {"Orvane\tb.dll\t%sysdir\t\t\t\tProgMenu", 2},
        {"Orvane\tc.txt\t%DESTDIR", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        rows().clear();
        K::PasteRows(list(), q(c.line)); // the last line needs no line end
        ASSERT_EQ(rows().size(), 1);
        EXPECT_EQ(rows()[0].smallIcon, c.icon);
    }
    // LF alone and CR alone end lines as CR LF does; new rows take their place by the order.
    rows() = {row(q("b.txt")), row(q("d.txt"))};
    // The current row is d.txt at index 1. Two of the three new rows come before it, so the index
    // has to move to 3 to stay on the same file.
    list().selectedRow = 1;
    EXPECT_EQ(K::PasteRows(list(), q("Orvane\tc.txt\nOrvane\ta.txt\rOrvane\te.txt\r\n")), 3);
    EXPECT_EQ(names().join(u' '), q("a.txt b.txt c.txt d.txt e.txt"));
    EXPECT_EQ(rows()[list().selectedRow].text, q("d.txt"));
}

TEST_F(ComponentsTest, PasteStopsWhenTheListIsFull)
{
    QList<ov::FileListRow> many;
    // Leaves exactly one free place, so only the first of three pasted lines fits. The paste then
    // stops with a single message instead of one for each line left over.
    for (int i = 0; i < K::FullListRows - 1; ++i)
        many.append(row(QStringLiteral("f%1").arg(i)));
    rows() = many;
    EXPECT_EQ(K::PasteRows(list(), q("Orvane\tx1\r\nOrvane\tx2\r\nOrvane\tx3\r\n")), 1);
    EXPECT_EQ(rows().size(), K::FullListRows);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The file list is full!");
    EXPECT_EQ(messages.messages[0].title, "File list is full");
    // Only these four bits of the flags are compared; the others are left open.
    EXPECT_EQ(messages.messages[0].flags & 0xF0u, 0x30u);
}

// --- Comments --------------------------------------------------------------------------------

TEST_F(ComponentsTest, CommentsAreTrimmedAndRefusedWithThreeColons)
{
    // Two colons are allowed, and three in a row are refused wherever they stand. An empty text is
    // valid, which is how a comment is removed.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"plain", false}, {"a::b", false}, {"a:::b", true}, {":::", true}, {":::start", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(!ov::RowComments::CommentProblem(q(c.text)).isEmpty(), c.refused);
    }
    EXPECT_EQ(ov::RowComments::CommentProblem(q("x:::y")), q("A comment can not contain ':::'!"));
    // The list is still empty and there is no current row, so an empty text must come back.
    EXPECT_EQ(ov::RowComments::CurrentComment(list()), QString());
    rows() = {row(q("a.txt"))};
    list().selectedRow = 0;
    ov::RowComments::SetCurrentComment(list(), q("   spaced   "));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Comment), q("spaced"));
    // A text that is too long is cut to the limit, not refused.
    ov::RowComments::SetCurrentComment(list(), QString(300, u'c'));
    EXPECT_EQ(rows()[0].at(ov::FileColumn::Comment).size(), ov::RowComments::MaxCommentLength);
}

// The longest comment the dialog takes, on the highest row number, comes back whole; a loaded
// list is sorted only after each comment found its row by file position.
TEST_F(ComponentsTest, CommentsComeBackOnTheirRowsAfterSaveAndLoad)
{
    ov::FilelistComments::ClearComments();
    ov::FilelistComments::AddComment(32767, QString(ov::RowComments::MaxCommentLength, u'z'));
    qint32 item = 0;
    QString text;
    const QString line = ov::FilelistComments::GetCommentLine(1);
    // The limit covers the whole line, the row number and what surrounds the comment included, so
    // the longest comment is tried with a five-digit row.
    EXPECT_LE(line.size(), 199);
    ov::FilelistComments::ParseCommentLine(line, item, text);
    EXPECT_EQ(item, 32767);
    EXPECT_EQ(text.size(), ov::RowComments::MaxCommentLength);

    const QString path = ov::text::windowsPathOf(orvane::test::testDir() / "Comments.ovp");
    ov::stateData().sProjectFilePath = path;
    rows() = {row(q("c.txt"), q("%DESTDIR"), q("C:\\c.txt")), row(q("a.txt"), q("%DESTDIR"), q("C:\\a.txt")),
              row(q("b.txt"), q("%DESTDIR"), q("C:\\b.txt"))};
    // The comments sit on the first and third row of an unsorted list. Sorted by name, c.txt ends
    // up last and b.txt second. If the sort came before the comments were attached, the first
    // comment would land on a.txt and the third on c.txt.
    rows()[0].at(ov::FileColumn::Comment) = q("third by name");
    rows()[2].at(ov::FileColumn::Comment) = q("second by name");
    ov::mainForm().cComp[2] = 1;
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
    // Both ways in: the batch build's and printing's load, and the editor's Open.
    for (const bool editorOpen : {false, true}) {
        SCOPED_TRACE(editorOpen ? "Open" : "load");
        // Clears the rows and comments of the round before, so that what is checked below can only
        // come from the file.
        ov::MainForm::ResetProjectToDefaults();
        if (editorOpen) {
            ASSERT_EQ(ov::MainForm::LoadProjectFile(path), ov::MainForm::LoadResult::Loaded);
        } else {
            // This load takes no path and goes by the project state, so the path is set again
            // after the reset.
            ov::stateData().sProjectFilePath = path;
            ASSERT_TRUE(ov::MainForm::LoadCurrentProject());
        }
        EXPECT_EQ(names().join(u' '), q("a.txt b.txt c.txt"));
        EXPECT_EQ(rows()[0].at(ov::FileColumn::Comment), QString());
        EXPECT_EQ(rows()[1].at(ov::FileColumn::Comment), q("second by name"));
        EXPECT_EQ(rows()[2].at(ov::FileColumn::Comment), q("third by name"));
    }
    // The loaded components' lines and the "K" column follow their check boxes.
    EXPECT_TRUE(ov::mainForm().compRowEnabled[2]);
    EXPECT_FALSE(ov::mainForm().compRowEnabled[1]);
    EXPECT_EQ(list().columnWidth[8], 320);
}

} // namespace
