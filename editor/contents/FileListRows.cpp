/*
 * Turns file data into cell texts and icons, and edits the rows, selection marks and current row
 * of a FileListView in place. Comparing, sorting names and placing a new row share the key of
 * FileListOrder::sortKey. A row's `selected` mark is separate from the list's `selectedRow`, the
 * index of the current row, so code that inserts or removes rows has to correct that index as
 * well.
 */
#include "editor/contents/FileListRows.h"

#include "editor/project/FileListOrder.h"
#include "editor/project/FileListView.h"
#include "editor/project/Text.h"
#include "platform/Locale.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ov::FileListRows {

namespace {

// Gate for the short way past full case conversion; an empty text counts as ASCII.
bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

std::string key(const QString& text) { return FileListOrder::sortKey(text); }

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace

qint16 iconOfDestination(const QString& sDestination)
{
    // Plain ASCII compares without an upper-case copy: every row of a tree asks.
    if (isAscii(sDestination)) {
        if (sDestination.compare(QLatin1String("%SYSDIR"), Qt::CaseInsensitive) == 0)
            return FilelistHandleSmallIcons::GetSysDirIconIndex();
        if (sDestination.compare(QLatin1String("%FONTDIR"), Qt::CaseInsensitive) == 0)
            return FilelistHandleSmallIcons::GetFontDirIconIndex();
        return 0;
    }
    const QString upper = sDestination.toUpper();
    if (upper == QLatin1String("%SYSDIR")) return FilelistHandleSmallIcons::GetSysDirIconIndex();
    if (upper == QLatin1String("%FONTDIR")) return FilelistHandleSmallIcons::GetFontDirIconIndex();
    return 0;
}

// The order of the tests is the priority: a "<Dir>" row with destination %SYSDIR gets 1, not 3,
// and a shortcut placement also outranks the destination.
qint16 iconOfRow(const FileListRow& row)
{
    if (row.text.toUpper() == QLatin1String("<DIR>")) return FilelistHandleSmallIcons::GetFolderIconIndex();
    if (!row.at(FileColumn::ShortcutPlacement).isEmpty()) return FilelistHandleSmallIcons::GetShortcutIconIndex();
    return iconOfDestination(row.at(FileColumn::Destination));
}

CellFormat CellFormat::current()
{
    const orvane::platform::LocaleProfile locale = orvane::platform::systemLocale();
    CellFormat f;
    // An empty separator from the system leaves the default "." or ":" in place.
    if (!locale.decimalSep.empty()) f.decimalSep = text::fromAnsi(locale.decimalSep);
    if (!locale.timeSep.empty()) f.timeSep = text::fromAnsi(locale.timeSep);
    return f;
}

// Negative sizes count as 0. With 1536 bytes the sum is (30720 + 1024) / 2048 = 15, shown as
// "1.5"; 51 bytes still give "0.0" and 52 give "0.1".
QString formatSize(qint64 bytes, const CellFormat& format)
{
    // Tenths of a kilobyte, rounded half up, in whole numbers so no binary fraction decides.
    const qint64 tenths = (qMax<qint64>(0, bytes) * 20 + 1024) / 2048;
    return QString::number(tenths / 10) + format.decimalSep + QString::number(tenths % 10);
}

// Year first and fixed widths make text order equal date order, which sorting the Date column as
// text needs.
QString formatDate(const QDate& d)
{
    return QString::number(d.year()).rightJustified(4, u'0') + u'-' + twoDigits(d.month()) + u'-' + twoDigits(d.day());
}

// Seconds are dropped, not rounded: 09:05:59 becomes "09:05".
QString formatTime(const QTime& t, const CellFormat& format)
{
    return twoDigits(t.hour()) + format.timeSep + twoDigits(t.minute());
}

QString formatDate(const QDateTime& time) { return formatDate(time.date()); }

QString formatTime(const QDateTime& time, const CellFormat& format) { return formatTime(time.time(), format); }

QString sortForm(const QString& text) { return isAscii(text) ? text.toUpper() : text::ansiUpper(text); }

QString lowerForm(const QString& text) { return isAscii(text) ? text.toLower() : text::ansiLower(text); }

// Works out each key once before sorting instead of twice in every comparison. The comparison
// looks at the key alone, so the stable sort keeps names with equal keys in their incoming order.
void sortNames(QStringList& names)
{
    std::vector<std::pair<std::string, QString>> keyed;
    keyed.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names)
        keyed.emplace_back(key(name), name);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    names.clear();
    for (auto& [k, name] : keyed)
        names.append(std::move(name));
}

int compareText(const QString& a, const QString& b)
{
    const int c = key(a).compare(key(b));
    // std::string::compare promises only a sign, so the result is brought to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void sortBy(FileListView& list, int column, int order) { FileListOrder::sortBy(list, column, order); }

void resort(FileListView& list)
{
    if (list.sorted) sortBy(list, list.sortKey, list.sortOrder);
}

// Needs rows already in the order of list.sortKey and list.sortOrder when sorting is on; otherwise
// the binary search lands anywhere.
int insertRow(FileListView& list, FileListRow row)
{
    qsizetype at = list.rows.size();
    if (list.sorted) {
        const std::string k = key(row.cell(list.sortKey));
        const bool descending = list.sortOrder != 0;
        // Binary search for the first row that sorts after the new one.
        qsizetype lo = 0, hi = list.rows.size();
        // Equal keys move `lo` onward, so the new row ends up after them. Inserting B into A, B,
        // B, C: mid 2 is B, lo becomes 3; mid 3 is C, hi becomes 3; the row goes in at 3.
        while (lo < hi) {
            const qsizetype mid = (lo + hi) / 2;
            const std::string m = key(list.rows[mid].cell(list.sortKey));
            const bool after = descending ? m < k : k < m;
            if (after)
                hi = mid;
            else
                lo = mid + 1;
        }
        at = lo;
    }
    list.rows.insert(at, std::move(row));
    // Rows from `at` on have moved down by one, so the current index follows its row; -1 stays -1.
    if (list.selectedRow >= at) ++list.selectedRow;
    return static_cast<int>(at);
}

int selectedCount(const FileListView& list)
{
    return static_cast<int>(
        std::count_if(list.rows.begin(), list.rows.end(), [](const FileListRow& r) { return r.selected; }));
}

QList<int> selectedRows(const FileListView& list)
{
    QList<int> out;
    for (qsizetype i = 0; i < list.rows.size(); ++i)
        if (list.rows[i].selected) out.append(static_cast<int>(i));
    return out;
}

void clearSelection(FileListView& list)
{
    for (FileListRow& r : list.rows)
        r.selected = false;
}

void selectAll(FileListView& list)
{
    for (FileListRow& r : list.rows)
        r.selected = true;
    ensureCurrentRow(list);
}

// An index outside the list clears the selection and makes the first row current without marking
// it selected.
void selectOnly(FileListView& list, int row)
{
    clearSelection(list);
    if (row < 0 || row >= list.rows.size()) {
        list.selectedRow = -1;
        ensureCurrentRow(list);
        return;
    }
    list.rows[row].selected = true;
    list.selectedRow = row;
}

void ensureCurrentRow(FileListView& list)
{
    if (list.rows.isEmpty()) {
        list.selectedRow = -1;
        return;
    }
    if (list.selectedRow < 0 || list.selectedRow >= list.rows.size()) list.selectedRow = 0;
}

void removeRows(FileListView& list, const QList<int>& remove)
{
    // Duplicates must go, since removing an index twice would also take the row that moved up into
    // it. Removal runs from the back so that the remaining indexes stay valid: {3, 1, 1} removes
    // 3, then 1.
    QList<int> sortedRemove = remove;
    std::sort(sortedRemove.begin(), sortedRemove.end());
    sortedRemove.erase(std::unique(sortedRemove.begin(), sortedRemove.end()), sortedRemove.end());
    for (auto it = sortedRemove.rbegin(); it != sortedRemove.rend(); ++it)
        if (*it >= 0 && *it < list.rows.size()) list.rows.removeAt(*it);
    // The old index may now name another row, so it is dropped; an emptied list keeps -1.
    list.selectedRow = -1;
    ensureCurrentRow(list);
}

} // namespace ov::FileListRows
