/*
 * Lays out the file list as pages of positioned items and paints nothing itself. PrintList takes a
 * Source, which currentProject fills from the open project, and moves a y in millimetres down the
 * page, opening a new page when the next row would lie too low. The helpers share one Writer that
 * appends to the last page, so PrintPageHeader, which opens the page, has to run before anything
 * else is placed on it. The name of the PDF file for the list is worked out here too.
 */
#include "editor/contents/PrintLayout.h"

#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectStateData.h"

namespace ov::PrintLayout {

namespace {

constexpr double Left = 17;
constexpr double Right = 190;
constexpr double HeaderY = 15;
constexpr double PageNumberX = 180;
constexpr double FirstBandY = 21;
constexpr double BottomLineY = 271;
constexpr double RowStep = 4;
constexpr double LastRowY = 266; // a row below this starts a new page

// One printed column. Headings and rows both go through the table below, so a changed x moves the
// two together.
struct Column {
    double x;
    const char* heading; // nullptr: no heading
    int cell;            // list view column: 0 the file name, n FileColumn n
};
// The component column (K) comes last and is left out while no component is in use.
constexpr Column Columns[] = {{17, "Filename", 0},
                              {55, "Destination folder", listColumn(FileColumn::Destination)},
                              {124, "Size", listColumn(FileColumn::Size)},
                              {139, "Date", listColumn(FileColumn::Date)},
                              {155, "Time", listColumn(FileColumn::Time)},
                              {166, nullptr, listColumn(FileColumn::ShortcutPlacement)},
                              {174, "Inst", listColumn(FileColumn::InstallFlags)},
                              {187, "K", listColumn(FileColumn::Component)}};
constexpr int ComponentColumn = listColumn(FileColumn::Component);
constexpr int DateColumn = listColumn(FileColumn::Date);

class Writer {
public:
    explicit Writer(std::vector<Page>& pages) : m_pages(pages) {}

    void newPage() { m_pages.emplace_back(); }
    void text(double x, double y, const QString& text, int size, bool bold = false)
    {
        // An empty cell makes no item. For other texts a page must be open, since back() on an
        // empty vector is undefined.
        if (text.isEmpty()) return;
        PageItem item;
        item.x = x;
        item.y = y;
        item.text = text;
        item.pointSize = size;
        item.bold = bold;
        m_pages.back().push_back(std::move(item));
    }
    void band(double y) { shape(PageItem::Kind::Band, y, y + 1); }
    void line(double y) { shape(PageItem::Kind::Line, y, y); }

private:
    void shape(PageItem::Kind kind, double y, double y2)
    {
        PageItem item;
        item.kind = kind;
        item.x = Left;
        item.y = y;
        item.x2 = Right;
        item.y2 = y2;
        m_pages.back().push_back(std::move(item));
    }
    std::vector<Page>& m_pages;
};

void PrintPageHeader(Writer& out, const Source& source, int pageNumber)
{
    out.newPage();
    out.text(Left, HeaderY, Title(source.sProjectFilePath), 10);
    out.text(PageNumberX, HeaderY, QStringLiteral("Page ") + QString::number(pageNumber), 10);
    out.band(FirstBandY);
}

// Returns the y of the band below the block.
double PrintProjectInfo(Writer& out, const Source& source)
{
    out.text(Left, 25, QStringLiteral("Project:"), 11);
    out.text(47, 25, source.projectName, 11, true);
    const std::pair<const char*, QString> lines[] = {
        {"Main folder:", source.mainFolder},
        {"Number of items:", QString::number(source.rows ? source.rows->size() : 0)},
        {"Total size:", source.totalSize}};
    // The three lines land at 32, 36 and 40, above the band at 46; a fourth would start at 44,
    // just 2 mm above it.
    double y = 32;
    for (const auto& [label, value] : lines) {
        out.text(Left, y, QString::fromLatin1(label), 10);
        out.text(47, y, value, 10);
        y += 4;
    }
    out.band(46);
    return 46;
}

void PrintColumnHeadings(Writer& out, const Source& source, double h)
{
    for (const Column& column : Columns) {
        if (!column.heading || (column.cell == ComponentColumn && !source.componentInUse)) continue;
        out.text(column.x, h, QString::fromLatin1(column.heading), 9, true);
    }
    // This line lies 6 mm below the headings and 3 mm above the first row, which PrintList starts
    // 9 mm below the headings on first and later pages alike.
    out.line(h + 6);
    out.line(BottomLineY);
}

void PrintRow(Writer& out, const Source& source, const FileListRow& row, double y)
{
    for (const Column& column : Columns) {
        if (column.cell == ComponentColumn && !source.componentInUse) continue;
        const QString& cell = row.cell(column.cell);
        // "yyyy-mm-dd" prints as yy-mm-dd.
        out.text(column.x, y, column.cell == DateColumn ? cell.mid(2) : cell, 8);
    }
}

} // namespace

Source currentProject()
{
    Source source;
    source.sProjectFilePath = stateData().sProjectFilePath;
    source.projectName = mainForm().tProjectName;
    source.mainFolder = mainForm().tDestinationDirectory;
    source.totalSize = TotalSizeText(MainForm::GetTotalSizeOfFiles());
    source.componentInUse = MainForm::IsAnyComponentInUse();
    // The texts are copies but rows points at the live list, so a change made to it before
    // PrintList runs shows in the rows and not in the total size.
    source.rows = &mainForm().ListViewFiles.rows;
    return source;
}

QString Title(const QString& sProjectFilePath)
{
    if (sProjectFilePath == QStringLiteral("noname")) return QStringLiteral("Orvane 2025 - File list");
    return QStringLiteral("Orvane 2025 - File list - [") + MainForm::FileNameOf(sProjectFilePath) + u']';
}

QString TotalSizeText(qint32 totalKb)
{
    // Blanks in front are dropped while one between digit groups stays: "  2 048.0" becomes "2
    // 048.0 kb".
    QString text = MainForm::FormatTotalSize(totalKb);
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks) + QStringLiteral(" kb");
}

std::vector<Page> PrintList(const Source& source)
{
    std::vector<Page> pages;
    if (!source.rows || source.rows->isEmpty()) return pages;
    // A later page holds 59 rows (y from 34 to 266 in steps of 4), the first one 52 (61 to 265).
    // The 2 makes up for the division rounding down and for the shorter first page.
    pages.reserve(std::size_t(source.rows->size() / 59 + 2));
    Writer out(pages);
    int pageNumber = 1;
    PrintPageHeader(out, source, pageNumber);
    const double band = PrintProjectInfo(out, source);
    PrintColumnHeadings(out, source, band + 6);
    double y = band + 15;
    for (qsizetype i = 0; i < source.rows->size(); ++i) {
        // Tested before a row is printed, so 52 rows stay on one page and the 53rd opens the
        // second; no page is left without rows.
        if (y > LastRowY) {
            PrintPageHeader(out, source, ++pageNumber);
            PrintColumnHeadings(out, source, 25);
            y = 34;
        }
        PrintRow(out, source, source.rows->at(i), y);
        y += RowStep;
    }
    return pages;
}

QString PdfFilePath(const QString& sProjectFilePath, const QString& sMyDocumentsDir)
{
    const QString suffix = QStringLiteral("-filelist.pdf");
    if (sProjectFilePath == QStringLiteral("noname")) return sMyDocumentsDir + QStringLiteral("\\noname") + suffix;
    const QString name = MainForm::FileNameOf(sProjectFilePath);
    // The dot is sought in the file name alone, so a dot in a folder name cuts nothing. A project
    // demo.v2.ext gives demo.v2-filelist.pdf.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.left(dot);
    const qsizetype slash = sProjectFilePath.lastIndexOf(u'\\');
    return sProjectFilePath.left(slash + 1) + stem + suffix;
}

QString PdfFilePath()
{
    const QString& path = stateData().sProjectFilePath;
    QString docs;
    // Only a never-saved project asks for the documents folder. A BindingError leaves docs empty,
    // and the result is then empty as well instead of a path that starts with a backslash.
    if (path == QStringLiteral("noname")) {
        try {
            docs = KORB2000::GetMyDocumentsDir();
        } catch (const BindingError&) {
        }
        if (docs.isEmpty()) return QString();
    }
    return PdfFilePath(path, docs);
}

} // namespace ov::PrintLayout
