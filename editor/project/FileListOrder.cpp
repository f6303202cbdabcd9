#include "editor/project/FileListOrder.h"

#include "editor/project/FileListView.h"
#include "editor/project/Text.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace ov::FileListOrder {

namespace {

bool isAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

} // namespace

std::string sortKey(const QString& text)
{
    if (isAscii(text)) return text.toUpper().toStdString();
    return text::ansi(text::ansiUpper(text));
}

void sortBy(FileListView& list, int column, int order)
{
    list.sortKey = static_cast<qint16>(column);
    list.sortOrder = static_cast<qint16>(order == 0 ? 0 : 1);
    list.sorted = true;
    const qsizetype n = list.rows.size();
    std::vector<std::string> keys(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        keys[static_cast<std::size_t>(i)] = sortKey(list.rows[i].cell(column));
    std::vector<int> order_(static_cast<std::size_t>(n));
    std::iota(order_.begin(), order_.end(), 0);
    const bool descending = list.sortOrder != 0;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const auto& ka = keys[static_cast<std::size_t>(a)];
        const auto& kb = keys[static_cast<std::size_t>(b)];
        return descending ? kb < ka : ka < kb;
    });
    QList<FileListRow> sorted;
    sorted.reserve(n);
    int current = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const int from = order_[static_cast<std::size_t>(i)];
        if (from == list.selectedRow) current = static_cast<int>(i);
        sorted.append(std::move(list.rows[from]));
    }
    list.rows = std::move(sorted);
    list.selectedRow = current;
}

void sortLoaded(FileListView& list)
{
    if (list.sorted) sortBy(list, list.sortKey, list.sortOrder);
}

} // namespace ov::FileListOrder
