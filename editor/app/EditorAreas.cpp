/*
 * Fills the editor's main window at start-up, area by area. Each installer receives what it needs,
 * mostly the window itself, and binds handlers to command ids in the window's command table. The
 * file list is wired up here: its page wraps a view, keeps command states in step with the
 * selection, and is registered as tab 0. The handlers hold the window by reference, so it has to
 * outlive them.
 */
#include "editor/app/EditorAreas.h"

#include "editor/contents/FileListRefresh.h"
#include "editor/ui/builder/SigningWindows.h"
#include "editor/ui/contents/CurrentRowCommands.h"
#include "editor/ui/contents/FileListCommands.h"
#include "editor/ui/contents/FileListEvents.h"
#include "editor/ui/contents/FileListRowCommands.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/contents/PrintFileList.h"
#include "editor/ui/contents/RegistryIniInstall.h"
#include "editor/ui/design/DesignInstall.h"
#include "editor/ui/design/DesignObjectCommands.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/dialogs/AskDialogsCommands.h"
#include "editor/ui/dialogs/DialogBoxesInstall.h"
#include "editor/ui/import/ImportInstall.h"
#include "editor/ui/import/NetImportCommands.h"
#include "editor/ui/options/OptionsCommands.h"
#include "editor/ui/options/VariablesCommands.h"
#include "editor/ui/shell/MainForm.h"

#include <QItemSelectionModel>

namespace ov::app {

namespace {

// The file list as tab 0's page: the view follows the model's rows.
class FileListPage : public ov::ui::MainTabPage {
public:
    explicit FileListPage(ov::ui::MainForm& window)
        : m_window(window), m_view(new ov::ui::ListViewFiles), m_editTarget(&window)
    {
        // The menu items that depend on the selected row follow the selection.
        QObject::connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, &window,
                         [this] { m_window.updateCommandStates(); });
        new ov::ui::FileListEvents(
            *m_view, [&window](int id) { window.raiseCommand(id); }, window.commonDialogs());
    }
    QWidget* widget() override { return m_view; }
    void readModel() override { m_view->readModel(); }
    // Copy and Paste of rows while the list has the focus.
    ov::ui::EditTarget* editTarget() override { return &m_editTarget; }
    void editorSettingsApplied() override
    {
        // Both calls go to ov::MainForm, a different class from the window's ov::ui::MainForm.
        // Column widths are applied last, once the visibility of both columns is settled.
        ov::MainForm::ShowHideSourcePathColumn();
        ov::MainForm::ShowHideCommentsColumn();
        m_view->applyColumnWidths();
    }

private:
    ov::ui::MainForm& m_window;
    ov::ui::ListViewFiles* m_view;
    // Held by value and handed out by address, so the pointer from editTarget() is good only while
    // the page lives.
    ov::ui::FileListEditTarget m_editTarget;
};

void installFileList(ov::ui::MainForm& window)
{
    auto* page = new FileListPage(window);
    // Ties the page's lifetime to the window's. QObject emits destroyed from its own destructor,
    // when the MainForm part is already gone, so nothing in the page's destruction may use
    // m_window.
    QObject::connect(&window, &QObject::destroyed, [page] { delete page; });
    window.setPage(0, page);
    // Runs the settings hook once by hand, so the columns are set up before the rows are read.
    page->editorSettingsApplied();
    page->readModel();
    // Each handler keeps its own copy of the command, so nothing refers to the list after the
    // loop.
    for (auto& [id, command] : ov::ui::fileListCommands())
        window.commands().setHandler(id, [&window, run = command] { run(&window, window.commonDialogs()); });
    window.commands().setHandler(ov::shell::CommandId::Print,
                                 [&window] { ov::ui::OpenPrintFileListDialogBox(&window); });
    for (auto& [id, command] : ov::ui::currentRowCommands())
        window.commands().setHandler(id, [&window, run = command] { run(&window, window.commonDialogs()); });
}

} // namespace

void installEditorAreas(ov::ui::MainForm& window)
{
    // The design tab comes first because the object commands on the next line work on the view it
    // returns.
    ov::ui::DesignView& design = ov::ui::installDesignTab(window);
    ov::ui::installDesignObjectCommands(window, design);
    ov::ui::installDialogBoxesTab(window);
    ov::ui::installOptionsCommands(window.commands(), [&window] { return static_cast<QWidget*>(&window); });
    ov::ui::installRegistryAndIniTabs(window);
    ov::ui::installVariablesCommands(window);
    ov::ui::installAskDialogs(window);
    installFileList(window);
    ov::ui::installComponentsTab(window);
    ov::ui::installVB6Import(window);
    ov::ui::installNetImports(window);
    ov::ui::InstallSigningAndUpload();
}

} // namespace ov::app
