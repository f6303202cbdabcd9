#pragma once
// The Sort command's keys: the six columns the sort dialog offers, each sorted ascending as
// text, with sorting left on.

#include <array>

namespace ov {
struct FileListView;
}

namespace ov::FileListSort {

enum class SortKey { Filename, Extension, Directory, Date, Time, Components };
inline constexpr std::array<SortKey, 6> AllKeys{SortKey::Filename, SortKey::Extension, SortKey::Directory,
                                                SortKey::Date,     SortKey::Time,      SortKey::Components};

// The list column of a key: file name 0, extension 9, destination 1, date 3, time 4, component 7.
int ColumnOf(SortKey key);
// Sorts ascending by the key's column and keeps the list sorted; the project is not changed.
void SortList(FileListView& list, SortKey key);

} // namespace ov::FileListSort
