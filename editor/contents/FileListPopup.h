#pragma once
// The file list's popup menu by the type of the current row, the status text of a selection,
// Delete, and "Run this program after installation" over the project's two program slots.

#include "editor/project/RunAppAfter.h"

#include <QString>

#include <optional>

namespace ov {
struct FileListRow;
struct FileListView;
struct ProjectOptionsData;
} // namespace ov

namespace ov::FileListPopup {

// The items shown only for some rows; the rest are always shown.
struct Visibility {
    bool mPopupRegNetAssembly = false; // extension column "DLL" (any case)
    bool mPopupRegFont = false;        // extension column "TTF"
    bool mPopupRunAsAdmin = false;     // ".EXE" anywhere in the file name
    bool mPopupShowDoc = false;        // no ".EXE" in the file name
    bool mPopupRunProg = false;        // ".EXE" in the file name
    bool operator==(const Visibility&) const = default;
};
// By the list's current row; all hidden on an empty list or without a current row.
Visibility VisibilityOf(const FileListView& list);

// The status text after a click or key: the totals below two selected rows, else
// "<n> selected items". Sets it through the status bar.
void ShowSelectionStatus(const FileListView& list);

// The question of Delete for the selected rows; nothing when the list is empty or no row is
// selected.
std::optional<QString> DeleteQuestion(const FileListView& list);
inline QString DeleteTitle() { return QStringLiteral("File list"); }
// Removes the selected rows, first to last.
void DeleteSelected(FileListView& list);

// A click on header `column` (0 file name .. 16 comments): ascending by that column for the
// file name, destination, date, time, "Inst", "K" and source; descending by "Icon" on a list with
// rows (rows with a shortcut first; true: show the first row); other headers sort ascending by
// the key before. Sorting stays on. The project is not marked changed.
bool SortByHeader(FileListView& list, int column);

// The current row's destination, "\" and name, doubled backslashes made single.
QString InstalledPath(const FileListRow& row);

// "Run this program after installation": the two program slots and their options.
using RunAfter = DlgRunAppAfter::Values;
// The dialog's start: the program goes into the first empty slot; nothing when both are
// filled (then RunAfterBothFilledMessage).
std::optional<RunAfter> RunAfterStart(const ProjectOptionsData& d, const QString& program);
inline void RunAfterToProject(const RunAfter& v, ProjectOptionsData& d) { DlgRunAppAfter::ToProject(v, d); }
inline QString RunAfterBothFilledMessage()
{
    return QStringLiteral("You have already specified two programs that will be run after installation. If you want "
                          "to change any program you can open the 'List' menu and select the menu item 'Run program "
                          "after installation' and change there.");
}

} // namespace ov::FileListPopup
