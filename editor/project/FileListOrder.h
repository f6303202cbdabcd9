#pragma once
// The one order of the file list's rows: cells compared as their ANSI upper-case bytes, equal
// cells keeping their order. The list, the project loader and every sort use it.

#include <QString>

#include <string>

namespace ov {
struct FileListView;
}

namespace ov::FileListOrder {

// The bytes a cell is compared by: its ANSI upper-case form.
std::string sortKey(const QString& text);
// Sorts the rows by `column` (ascending when order is 0); equal cells keep their order. The
// selection marks travel with the rows and the current row stays on the same row. Sets the
// list's sort key, order and switch.
void sortBy(FileListView& list, int column, int order);
// After a project is read: the reader has given each comment to its row by file position, and
// only now a sorted list takes its order.
void sortLoaded(FileListView& list);

} // namespace ov::FileListOrder
