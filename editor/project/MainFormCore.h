#pragma once
// Implemented in ProjectData.cpp and ResetProject.cpp (ResetProjectToDefaults, ClearComponent).

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace ov {

struct FileListRow;

// Core halves of main-window methods.
namespace MainForm {

// Gives the open project its defaults: a new, unchanged "noname" project with an empty
// file list, then the user's own defaults for new projects when the settings ask for them.
// Never fails as a whole.
void ResetProjectToDefaults();
// Component n (1 to 9) back to its reset values: check box, name, folder and the component
// arrays (the check box's click handler is the caller's business).
void ClearComponent(std::size_t n);

// Status text: rows, " items,  ", total size formatted "## ##0.0", " kb".
void UpdateStatusBar();
// A total in KB as "## ##0.0" with the user's decimal sign (" 512.0", "2 048.0").
QString FormatTotalSize(qint32 total);
// Sum of the "Size (kb)" cells, rounded half to even; 0 with an error message when a cell
// is not a number or the total does not fit 32 bits.
qint32 GetTotalSizeOfFiles();
// The same over the rows `counts` accepts (all rows when it is empty).
qint32 GetTotalSizeOfFiles(const std::function<bool(const FileListRow&)>& counts);
// True when one of cComp(1..9) is 1.
bool IsAnyComponentInUse();
// Widths of the component column (header 8) and the destination column (header 2).
void ShowHideComponentColumn();

} // namespace MainForm

} // namespace ov
