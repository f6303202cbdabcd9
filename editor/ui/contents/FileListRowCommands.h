#pragma once
// Sorting, copy and paste of rows, comments and component numbers of the file list, and the
// components' more options. The popup menu's items call these:
//   mPopupFilelistCopy CopySelectedRows, mPopupFilelistPaste PasteRows, mPopupComment
//   EditComment, mPopupCompNr ChangeComponentNumber (enabled while IsAnyComponentInUse).

#include "editor/ui/contents/FileListCommands.h"
#include "editor/ui/shell/MainTabPage.h"

#include <QString>
#include <QWidget>

namespace ov::ui {

void OpenSortListDialogBox(QWidget* owner); // 115
// The selected rows to the clipboard as text; nothing without a selected row.
void CopySelectedRows(QWidget* owner);
// Rows from the clipboard's text.
void PasteRows(QWidget* owner);
// The comment of the current row (DlgComments).
void EditComment(QWidget* owner);
// The component number of the selected rows (DlgChCompNr).
void ChangeComponentNumber(QWidget* owner);
// The more options of component n (DlgCompMoreData), n = 1..9.
void OpenCompMoreDataDialogBox(QWidget* owner, int n, const QString& name);

// Copy and Paste (136, 137) of the main window while the file list has the focus.
class FileListEditTarget : public EditTarget {
public:
    explicit FileListEditTarget(QWidget* owner) : m_owner(owner) {}
    void copy() override { CopySelectedRows(m_owner); }
    void paste() override { PasteRows(m_owner); }

private:
    QWidget* m_owner;
};

// The menu commands above by id.
std::vector<std::pair<shell::CommandId, FileListCommand>> fileListRowCommands();

class MainForm;
// The components page as tab 5 and the commands above in the window.
void installComponentsTab(MainForm& window);

} // namespace ov::ui
