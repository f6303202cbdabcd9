/*
 * Maps a sort key to its list column and sorts the list ascending by it.
 */
#include "editor/contents/FileListSort.h"

#include "editor/contents/FileListRows.h"
#include "editor/project/FileListView.h"
#include "editor/project/ModelChanges.h"

namespace ov::FileListSort {

int ColumnOf(SortKey key)
{
    switch (key) {
    case SortKey::Filename:
        return 0;
    case SortKey::Extension:
        return 9;
    case SortKey::Directory:
        return 1;
    case SortKey::Date:
        return 3;
    case SortKey::Time:
        return 4;
    case SortKey::Components:
        return 7;
    }
    // Reached only by a value outside the enumerators, which then sorts by file name.
    return 0;
}

void SortList(FileListView& list, SortKey key)
{
    FileListRows::sortBy(list, ColumnOf(key), 0);
    // Announced after sorting, so listeners find the rows in their new order.
    announceChange(ModelPart::FileList, MarksProject::No);
}

} // namespace ov::FileListSort
