/*
 * Sorts the file list by turning a column's cells into byte keys once, sorting row numbers by
 * those keys and then moving the rows into that order. sortLoaded repeats the list's recorded sort
 * through the same function.
 */
#include "editor/project/FileListOrder.h"

#include "editor/project/FileListView.h"
#include "editor/project/Text.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace ov::FileListOrder {

std::string sortKey(const QString& text)
{
    // Plain ASCII, the common cell, goes straight into the key: one pass, and no allocation
    // for a short one.
    const qsizetype n = text.size();
    std::string key(static_cast<std::size_t>(n), '\0');
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i];
        // A single character beyond ASCII drops the partial key, and the whole text is converted
        // instead.
        if (c >= 0x80) return text::ansi(text::ansiUpper(text));
        key[static_cast<std::size_t>(i)] = static_cast<char>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
    }
    return key;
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
        // Descending swaps the operands instead of negating the result, so equal keys compare
        // false both ways and keep their order: the cells b, A, a become A, a, b ascending and
        // stay b, A, a descending.
        return descending ? kb < ka : ka < kb;
    });
    QList<FileListRow> sorted;
    sorted.reserve(n);
    int current = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const int from = order_[static_cast<std::size_t>(i)];
        // selectedRow still holds the old position here; with none selected, -1 matches no row and
        // current stays -1.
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
