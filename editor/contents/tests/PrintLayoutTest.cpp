/*
 * Checks the printed file list as data, without a printer: the layout code turns the current
 * project into pages, and a page is a list of texts, bands and lines with coordinates. The tests
 * fill the shared project state, call layout() and look items up by their exact position. Shared
 * helpers separate row texts from headings and collect the drawn shapes. The title, total size and
 * PDF path are tested as plain string functions. Positions are whole numbers, so comparing doubles
 * exactly works.
 */
#include "editor/contents/PrintLayout.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "tests/ContentsFixture.h"

#include <optional>

namespace {

using namespace contentstest;
namespace P = ov::PrintLayout;
using Kind = P::PageItem::Kind;

class PrintLayoutTest : public ContentsTest {
protected:
    // n rows named 0001.txt ... with a component number and a shortcut code.
    static void fill(int n)
    {
        // Rows are appended to what the list already holds, so a caller that fills repeatedly must
        // clear it first. Numbers are padded to four digits, 1 giving 0001.txt, which lets a test
        // tell the row order from the name. Each row counts 1.0 toward the total size.
        for (int i = 1; i <= n; ++i) {
            ov::FileListRow r = row(QStringLiteral("%1.txt").arg(i, 4, 10, QChar(u'0')), QStringLiteral("%DESTDIR"));
            r.at(ov::FileColumn::Size) = QStringLiteral("1.0");
            // Stored with a four-digit year; the printed cell shows 24-05-01.
            r.at(ov::FileColumn::Date) = QStringLiteral("2024-05-01");
            r.at(ov::FileColumn::Time) = QStringLiteral("12:00");
            r.at(ov::FileColumn::ShortcutPlacement) = QStringLiteral("D");
            r.at(ov::FileColumn::InstallFlags) = QStringLiteral("DV");
            r.at(ov::FileColumn::Component) = QStringLiteral("3");
            rows().append(r);
        }
    }
    // Takes the project state as it is at the call, so change rows or fields before calling it.
    static std::vector<P::Page> layout() { return P::PrintList(P::currentProject()); }

    static const P::PageItem* textAt(const P::Page& page, double x, double y)
    {
        // Returns the first text at that exact spot, or null if there is none. The pointer goes
        // into the page, so the page must outlive it.
        for (const P::PageItem& item : page)
            if (item.kind == Kind::Text && item.x == x && item.y == y) return &item;
        return nullptr;
    }
    static std::optional<QString> textOf(const P::Page& page, double x, double y)
    {
        // nullopt says that nothing is printed at the spot, which differs from a text that is
        // printed but empty.
        const P::PageItem* item = textAt(page, x, y);
        return item ? std::optional(item->text) : std::nullopt;
    }
    // The y of every row (file name cells, 8 points) on a page.
    static std::vector<double> rowYs(const P::Page& page)
    {
        std::vector<double> ys;
        for (const P::PageItem& item : page)
            if (item.kind == Kind::Text && item.x == 17 && item.pointSize == 8) ys.push_back(item.y);
        return ys;
    }
    static std::vector<std::pair<Kind, double>> shapes(const P::Page& page)
    {
        // Besides collecting kind and y, this checks that bands and lines run from 17 to 190, that
        // a band is 1 high and that a line is level. The order is that of the page's items, so
        // expected lists must follow it.
        std::vector<std::pair<Kind, double>> out;
        for (const P::PageItem& item : page) {
            if (item.kind == Kind::Text) continue;
            EXPECT_EQ(item.x, 17);
            EXPECT_EQ(item.x2, 190);
            EXPECT_EQ(item.y2, item.kind == Kind::Band ? item.y + 1 : item.y);
            out.emplace_back(item.kind, item.y);
        }
        return out;
    }
};

TEST_F(PrintLayoutTest, TitleAndTotalSizeTexts)
{
    // "noname" adds no brackets; any of the other paths adds its file name without the folder.
    const std::pair<const char*, const char*> titles[] = {
        {"noname", "Orvane 2025 - File list"},
        {"C:\\Work\\Sample.ovp", "Orvane 2025 - File list - [Sample.ovp]"},
        {"Z:\\home\\a\\My Project.ovp", "Orvane 2025 - File list - [My Project.ovp]"},
    };
    for (const auto& [path, title] : titles)
        EXPECT_EQ(P::Title(QString::fromLatin1(path)), QString::fromLatin1(title)) << path;

    // A single space is set before the last three digits and nowhere else: 2048 gives 2 048.0, but
    // 1234567 gives 1234 567.0.
    const std::pair<qint32, const char*> totals[] = {
        {0, "0.0 kb"}, {7, "7.0 kb"}, {512, "512.0 kb"}, {2048, "2 048.0 kb"}, {1234567, "1234 567.0 kb"}};
    for (const auto& [kb, text] : totals)
        EXPECT_EQ(P::TotalSizeText(kb), QString::fromLatin1(text)) << kb;
}

TEST_F(PrintLayoutTest, PdfBesideTheProjectOrInTheDocuments)
{
    const QString docs = QStringLiteral("C:\\Users\\me\\Documents");
    // Only the last extension is replaced, so my.setup.ovp keeps my.setup, and the dot in the
    // folder Work.d is not taken for one. The documents folder is used for noname alone.
    const std::pair<const char*, const char*> cases[] = {
        {"noname", "C:\\Users\\me\\Documents\\noname-filelist.pdf"},
        {"C:\\Work\\Sample.ovp", "C:\\Work\\Sample-filelist.pdf"},
        {"Z:\\home\\a\\my.setup.ovp", "Z:\\home\\a\\my.setup-filelist.pdf"},
        {"C:\\Work.d\\Plain", "C:\\Work.d\\Plain-filelist.pdf"},
    };
    for (const auto& [project, pdf] : cases)
        EXPECT_EQ(P::PdfFilePath(QString::fromLatin1(project), docs), QString::fromLatin1(pdf)) << project;
}

TEST_F(PrintLayoutTest, PagesTakeFiftyTwoRowsThenFiftyNine)
{
    struct Case {
        int rows;
        std::vector<int> perPage;
    };
    // The counts sit on both sides of each page break. Rows are 4 apart and may not go below 266:
    // on the first page row 52 is at 61 + 4 * 51 = 265 and the next would be at 269; on later
    // pages row 59 is at 34 + 4 * 58 = 266. So 111 rows fill two pages and 112 start a third,
    // while an empty list gives no page at all.
    const Case cases[] = {{0, {}},         {1, {1}},           {52, {52}},          {53, {52, 1}},
                          {111, {52, 59}}, {112, {52, 59, 1}}, {170, {52, 59, 59}}, {171, {52, 59, 59, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        rows().clear();
        fill(c.rows);
        const std::vector<P::Page> pages = layout();
        // Must stop the test on a mismatch, because perPage is indexed by page number below.
        ASSERT_EQ(pages.size(), c.perPage.size());
        // Number of the first row expected on the page, counted from 1: with 112 rows it is 1,
        // then 53, then 112.
        int first = 1;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const std::vector<double> ys = rowYs(pages[p]);
            // Expected counts are at least 1 for any page, so passing this also makes ys.back()
            // valid.
            ASSERT_EQ(int(ys.size()), c.perPage[p]);
            const double top = p == 0 ? 61 : 34;
            for (std::size_t i = 0; i < ys.size(); ++i)
                EXPECT_EQ(ys[i], top + 4 * double(i));
            EXPECT_LE(ys.back(), 266);
            // Rows keep their order across the pages.
            EXPECT_EQ(textOf(pages[p], 17, top), QStringLiteral("%1.txt").arg(first, 4, 10, QChar(u'0')));
            first += c.perPage[p];
            EXPECT_EQ(textOf(pages[p], 180, 15), QStringLiteral("Page %1").arg(p + 1));
        }
    }
}

TEST_F(PrintLayoutTest, FirstPageBlockBandsHeadingsAndLines)
{
    ov::stateData().sProjectFilePath = QStringLiteral("C:\\Work\\Sample.ovp");
    ov::mainForm().tProjectName = QStringLiteral("Sample");
    ov::mainForm().tDestinationDirectory = QStringLiteral("%PROGRAMFILES\\Sample");
    // One row more than the first page holds, to get a second page with a single row.
    fill(53);
    // With the other 52 rows at 1.0 the total is 2047 + 52 = 2099, printed as 2 099.0 kb. The cell
    // itself is printed without the grouping space.
    rows()[0].at(ov::FileColumn::Size) = QStringLiteral("2047.0");
    const std::vector<P::Page> pages = layout();
    ASSERT_EQ(pages.size(), 2u);
    const P::Page& one = pages[0];
    const P::Page& two = pages[1];

    struct Expected {
        double x, y;
        const char* text;
        int size;
        bool bold;
    };
    // Everything expected on the first page down to its first row. An entry is found by its
    // position, so a text that moves shows up as missing.
    const Expected first[] = {{17, 15, "Orvane 2025 - File list - [Sample.ovp]", 10, false},
                              {180, 15, "Page 1", 10, false},
                              {17, 25, "Project:", 11, false},
                              {47, 25, "Sample", 11, true},
                              {17, 32, "Main folder:", 10, false},
                              {47, 32, "%PROGRAMFILES\\Sample", 10, false},
                              {17, 36, "Number of items:", 10, false},
                              {47, 36, "53", 10, false},
                              {17, 40, "Total size:", 10, false},
                              {47, 40, "2 099.0 kb", 10, false},
                              {17, 52, "Filename", 9, true},
                              {55, 52, "Destination folder", 9, true},
                              {124, 52, "Size", 9, true},
                              {139, 52, "Date", 9, true},
                              {155, 52, "Time", 9, true},
                              {174, 52, "Inst", 9, true},
                              {17, 61, "0001.txt", 8, false},
                              {55, 61, "%DESTDIR", 8, false},
                              {124, 61, "2047.0", 8, false},
                              {139, 61, "24-05-01", 8, false},
                              {155, 61, "12:00", 8, false},
                              {166, 61, "D", 8, false},
                              {174, 61, "DV", 8, false}};
    for (const Expected& e : first) {
        SCOPED_TRACE(e.text);
        const P::PageItem* item = textAt(one, e.x, e.y);
        // Has to be an ASSERT, since the item is read through the pointer right after.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, QString::fromLatin1(e.text));
        EXPECT_EQ(item->pointSize, e.size);
        EXPECT_EQ(item->bold, e.bold);
    }
    EXPECT_FALSE(textAt(one, 166, 52)) << "the shortcut column has no heading";
    // From the top: the band under the page header, the one under the project block, the line
    // under the headings and the line at the foot.
    const std::vector<std::pair<Kind, double>> oneShapes{
        {Kind::Band, 21}, {Kind::Band, 46}, {Kind::Line, 58}, {Kind::Line, 271}};
    EXPECT_EQ(shapes(one), oneShapes);

    // The next page: header, band, headings at 25 and the row at 34; no project block.
    EXPECT_EQ(textOf(two, 17, 15), QStringLiteral("Orvane 2025 - File list - [Sample.ovp]"));
    EXPECT_EQ(textOf(two, 17, 25), QStringLiteral("Filename"));
    EXPECT_EQ(textOf(two, 17, 34), QStringLiteral("0053.txt"));
    EXPECT_FALSE(textAt(two, 47, 25));
    const std::vector<std::pair<Kind, double>> twoShapes{{Kind::Band, 21}, {Kind::Line, 31}, {Kind::Line, 271}};
    EXPECT_EQ(shapes(two), twoShapes);
}

TEST_F(PrintLayoutTest, ComponentColumnOnlyWithAComponentInUse)
{
    // 60 rows give two pages, 52 and 8, so the column is checked on both kinds of page.
    fill(60);
    // The rows carry component 3 in both passes; only the tick in cComp decides whether heading
    // and cells appear.
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse);
        ov::mainForm().cComp[3] = inUse ? 1 : 0;
        ov::mainForm().cComp[5] = 2; // only 1 counts as ticked
        const std::vector<P::Page> pages = layout();
        ASSERT_EQ(pages.size(), 2u);
        // Heading y and first row y, for the first page and for the next.
        const std::pair<double, double> headings[] = {{52, 61}, {25, 34}};
        for (std::size_t p = 0; p < 2; ++p) {
            const auto [h, r] = headings[p];
            EXPECT_EQ(textOf(pages[p], 187, h), inUse ? std::optional(QStringLiteral("K")) : std::nullopt);
            EXPECT_EQ(textOf(pages[p], 187, r), inUse ? std::optional(QStringLiteral("3")) : std::nullopt);
            EXPECT_EQ(textOf(pages[p], 166, r), QStringLiteral("D"));
            EXPECT_FALSE(textAt(pages[p], 166, h));
        }
    }
}

TEST_F(PrintLayoutTest, NeverSavedProjectEmptyCellsAndLongTexts)
{
    // The expectations below hold only for an unsaved project, so the test stops if the fixture
    // starts with another path.
    ASSERT_EQ(ov::stateData().sProjectFilePath, QStringLiteral("noname"));
    // 129 characters, far more than fit before the Size column at 124.
    const QString longFolder = QStringLiteral("%DESTDIR\\") + QString(120, u'x');
    ov::FileListRow folderRow = row(QStringLiteral("<Dir>"), longFolder);
    rows().append(folderRow);
    const std::vector<P::Page> pages = layout();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(textOf(pages[0], 17, 15), QStringLiteral("Orvane 2025 - File list"));
    // The only row has an empty size cell, which counts as zero in the total.
    EXPECT_EQ(textOf(pages[0], 47, 40), QStringLiteral("0.0 kb"));
    EXPECT_EQ(textOf(pages[0], 55, 61), longFolder) << "nothing is cut";
    // A folder row has no size, date or time: nothing is printed there.
    for (const double x : {124.0, 139.0, 155.0, 166.0, 174.0})
        EXPECT_FALSE(textAt(pages[0], x, 61)) << x;
}

} // namespace
