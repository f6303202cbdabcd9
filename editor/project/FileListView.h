#pragma once
// The main window's file list as the model holds it.

#include "editor/project/FileListRow.h"

#include <QList>
#include <QtGlobal>

#include <array>

namespace ov {

// The file list ListViewFiles: its rows in displayed order (row k is rows[k - 1]), sorting
// and the widths of headers 1..17 in twips, starting at the list's design widths.
struct FileListView {
    QList<FileListRow> rows;
    qint16 sortKey = 0;   // column index the list sorts on, 0 = file name
    bool sorted = false;  // sorting switched on
    qint16 sortOrder = 0; // 0 ascending, 1 descending
    int selectedRow = -1; // the selected (focused) row, 0-based; -1 none
    std::array<qint32, 18> columnWidth{0, 1440, 2800, 1100, 1050, 650, 550, 1000, 40, 0, 0, 0, 0, 0, 0, 0, 0, 1440};
};

} // namespace ov
