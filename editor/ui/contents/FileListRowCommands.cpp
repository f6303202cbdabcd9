/*
 * Carries out the row commands of the file list on the one model in mainForm().ListViewFiles. The
 * dialog commands share a pattern: fill the dialog from the model, show it through DialogSeam, and
 * write back only when OKPressed is set, so Cancel leaves the model untouched. Copy and paste go
 * through the clipboard as text under a busy guard. Sort is registered by id when the components
 * tab is installed, while the others are called directly.
 */
#include "editor/ui/contents/FileListRowCommands.h"

#include "editor/contents/Components.h"
#include "editor/contents/FileListRows.h"
#include "editor/contents/FileListSort.h"
#include "editor/contents/FilelistClipBoard.h"
#include "editor/contents/RowComments.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/StatusBar.h"
#include "editor/ui/contents/ComponentsPage.h"
#include "editor/ui/contents/DlgChCompNr.h"
#include "editor/ui/contents/DlgComments.h"
#include "editor/ui/contents/DlgCompMoreData.h"
#include "editor/ui/contents/DlgSortList.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/shell/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace ov::ui {

namespace C = ::ov::Components;

namespace {

FileListView& list() { return mainForm().ListViewFiles; }

// The hourglass and a status text while rows are copied or pasted; window messages go
// through once before the work.
class BusyWithRows {
public:
    // User input is held back while the pending events run, so a click or key cannot start another
    // command halfway; repaints still go through and can show the status text.
    explicit BusyWithRows(const QString& status)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CreateStatusBar::SetStatusBarText(status);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Override cursors stack in Qt, so each set needs exactly one restore. Doing it here covers
    // early returns and exceptions, and copying is deleted because a copy would restore twice.
    ~BusyWithRows()
    {
        QApplication::restoreOverrideCursor();
        ov::MainForm::UpdateStatusBar();
    }
    BusyWithRows(const BusyWithRows&) = delete;
    BusyWithRows& operator=(const BusyWithRows&) = delete;
};

} // namespace

void OpenSortListDialogBox(QWidget* owner)
{
    DlgSortList dialog(owner);
    dialog.oFilename->setChecked(true);
    dialog.oComponents->setEnabled(ov::MainForm::IsAnyComponentInUse());
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    ov::FileListSort::SortList(list(), dialog.chosenKey());
}

void CopySelectedRows(QWidget*)
{
    // Tested before the clipboard is cleared, so a copy with nothing selected keeps what was
    // there.
    if (list().rows.isEmpty() || FileListRows::selectedCount(list()) == 0) return;
    BusyWithRows busy(QStringLiteral("Copying..."));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ov::FilelistClipBoard::CopySelectedRowsText(list()));
}

void PasteRows(QWidget*)
{
    {
        BusyWithRows busy(QStringLiteral("Pasting..."));
        ov::FilelistClipBoard::PasteRows(list(), QGuiApplication::clipboard()->text());
    }
}

void EditComment(QWidget* owner)
{
    if (list().rows.isEmpty()) return;
    // Makes sure there is a current row before its comment is read; the empty list has been ruled
    // out above.
    FileListRows::ensureCurrentRow(list());
    DlgComments dialog(owner);
    dialog.tComment->setText(ov::RowComments::CurrentComment(list()));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    ov::RowComments::SetCurrentComment(list(), dialog.tComment->text());
}

void ChangeComponentNumber(QWidget* owner)
{
    // The current row is indexed below without another check, so this test has to come first.
    if (!C::CanChangeComponentNumber(list())) return;
    DlgChCompNr dialog(owner);
    dialog.tInputData->setText(list().rows[list().selectedRow].at(FileColumn::Component));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    C::SetComponentNumber(list(), dialog.tInputData->text());
}

// Moves the settings of component n into the dialog and, after OK, back into a new MoreData. That
// one starts out blank, so a field added to MoreData must be copied in both directions or it is
// lost on OK.
void OpenCompMoreDataDialogBox(QWidget* owner, int n, const QString& name)
{
    const C::MoreData data = C::moreDataOf(n);
    DlgCompMoreData dialog(owner);
    dialog.sComponent->setText(C::ComponentLabel(name, n));
    dialog.setCompText(data.text);
    // Only the value 1 shows as checked; 0 or 2 would show unchecked and be stored as 0 after OK.
    dialog.cCompDefault->setChecked(data.isDefault == 1);
    dialog.cCanChangeDestDir->setChecked(data.canChangeDir == 1);
    dialog.cMustAlwaysBeInstalled->setChecked(data.mustAlwaysBeInstalled == 1);
    // These four have no check box here; the dialog carries them as plain members, and they return
    // with whatever values it holds at OK.
    dialog.iCompAdvOnlyUpdate = data.advOnlyUpdate;
    dialog.sCompAdvUpdateRefFile = data.advUpdateRefFile;
    dialog.sCompAdvUpdateInfoBoxTitle = data.advUpdateInfoBoxTitle;
    dialog.sCompAdvUpdateInfoBoxText = data.advUpdateInfoBoxText;
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    C::MoreData back;
    back.text = dialog.compText();
    back.isDefault = dialog.cCompDefault->isChecked() ? 1 : 0;
    back.canChangeDir = dialog.cCanChangeDestDir->isChecked() ? 1 : 0;
    back.mustAlwaysBeInstalled = dialog.cMustAlwaysBeInstalled->isChecked() ? 1 : 0;
    back.advOnlyUpdate = dialog.iCompAdvOnlyUpdate;
    back.advUpdateRefFile = dialog.sCompAdvUpdateRefFile;
    back.advUpdateInfoBoxTitle = dialog.sCompAdvUpdateInfoBoxTitle;
    back.advUpdateInfoBoxText = dialog.sCompAdvUpdateInfoBoxText;
    C::storeMoreData(n, back);
}

std::vector<std::pair<shell::CommandId, FileListCommand>> fileListRowCommands()
{
    return {{shell::CommandId::Sort, [](QWidget* owner, CommonDialogs&) { OpenSortListDialogBox(owner); }}};
}

// Page index 5 and the handlers are only registered here; no command runs yet.
void installComponentsTab(MainForm& window)
{
    // The window keeps the page's widget; the page is made when first shown.
    window.setPageMaker(5, [] { return new ComponentsPage; });
    // Each handler keeps its own copy of the function, since the list is a temporary that ends
    // with the loop. The window is captured by reference and must outlive its handlers.
    for (auto& [id, command] : fileListRowCommands())
        window.commands().setHandler(id, [&window, run = command] { run(&window, window.commonDialogs()); });
}

} // namespace ov::ui
