/*
 * Holds the decisions behind the file list's popup menu, Delete key and header clicks, apart from
 * the window that shows them. Functions that ask something return a value or nothing, and the
 * caller shows the box or dialog. DeleteSelected and SortByHeader change the list and then
 * announce it, but only deletion marks the project as changed.
 */
#include "editor/contents/FileListPopup.h"

#include "editor/contents/FileListRefresh.h"
#include "editor/contents/FileListRows.h"
#include "editor/project/FileListView.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/StatusBar.h"
#include "editor/project/Text.h"

namespace ov::FileListPopup {

// The type comes from two places: the extension column for DLL and TTF, the file name for
// programs. A name such as "setup.exe.bak" therefore counts as a program and hides the document
// item.
Visibility VisibilityOf(const FileListView& list)
{
    Visibility v;
    if (list.rows.isEmpty() || list.selectedRow < 0 || list.selectedRow >= list.rows.size()) return v;
    const FileListRow& row = list.rows[list.selectedRow];
    const QString ext = text::ansiUpper(row.at(FileColumn::Extension));
    const bool program = text::ansiUpper(row.text).contains(QLatin1String(".EXE"));
    v.mPopupRegNetAssembly = ext == QLatin1String("DLL");
    v.mPopupRegFont = ext == QLatin1String("TTF");
    v.mPopupRunAsAdmin = program;
    v.mPopupRunProg = program;
    v.mPopupShowDoc = !program;
    return v;
}

void ShowSelectionStatus(const FileListView& list)
{
    const int selected = FileListRows::selectedCount(list);
    if (selected < 2)
        MainForm::UpdateStatusBar();
    else
        CreateStatusBar::SetStatusBarText(QString::number(selected) + QStringLiteral(" selected items"));
}

std::optional<QString> DeleteQuestion(const FileListView& list)
{
    const int selected = list.rows.isEmpty() ? 0 : FileListRows::selectedCount(list);
    if (selected == 0) return std::nullopt;
    return selected == 1 ? QStringLiteral("Do you want to delete the selected item from the list?")
                         : QStringLiteral("Do you want to delete the selected items from the list?");
}

void DeleteSelected(FileListView& list)
{
    // The selected rows are collected completely before removeRows starts to change the list.
    FileListRows::removeRows(list, FileListRows::selectedRows(list));
    announceChange(ModelPart::FileList, MarksProject::Yes);
}

// Order 0 is ascending and 1 descending. A header without a case of its own keeps the current key
// but resets the order: on a list sorted by column 5 descending, a click on header 2 sorts by
// column 5 ascending.
bool SortByHeader(FileListView& list, int column)
{
    int key = list.sortKey;
    int order = 0;
    bool showFirst = false;
    switch (column) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 7:
    case 10:
        key = column;
        break;
    case 5:
        // An empty list has no first row to show, so the key stays as it was.
        if (list.rows.isEmpty()) break;
        key = 5;
        order = 1;
        showFirst = true;
        break;
    default:
        break;
    }
    FileListRows::sortBy(list, key, order);
    announceChange(ModelPart::FileList, MarksProject::No);
    return showFirst;
}

QString InstalledPath(const FileListRow& row)
{
    QString path = row.at(FileColumn::Destination) + QLatin1Char('\\') + row.text;
    // Repeated because one pass only halves a run: four backslashes become two, and the next pass
    // makes them one.
    while (path.contains(QStringLiteral("\\\\")))
        path.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return path;
}

// Starts from the project's values, so the other slot and the options survive. A free first slot
// is taken even when the second is filled.
std::optional<RunAfter> RunAfterStart(const ProjectOptionsData& d, const QString& program)
{
    if (!d.sAppFileName1.isEmpty() && !d.sAppFileName2.isEmpty()) return std::nullopt;
    RunAfter v = DlgRunAppAfter::FromProject(d);
    // The program takes the first empty slot, with no parameters.
    if (d.sAppFileName1.isEmpty()) {
        v.tProgramName1 = program;
        // Cleared so that the new program does not inherit parameters left in the slot.
        v.tParameters1.clear();
    } else {
        v.tProgramName2 = program;
        v.tParameters2.clear();
    }
    return v;
}

} // namespace ov::FileListPopup
