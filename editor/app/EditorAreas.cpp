#include "editor/app/EditorAreas.h"

#include "editor/contents/FileListRefresh.h"
#include "editor/ui/builder/SigningWindows.h"
#include "editor/ui/contents/CurrentRowCommands.h"
#include "editor/ui/contents/FileListCommands.h"
#include "editor/ui/contents/FileListEvents.h"
#include "editor/ui/contents/FileListHooks.h"
#include "editor/ui/contents/FileListRowCommands.h"
#include "editor/ui/contents/ListViewFiles.h"
#include "editor/ui/contents/PrintFileList.h"
#include "editor/ui/contents/RegistryIniHooks.h"
#include "editor/ui/contents/RegistryIniInstall.h"
#include "editor/ui/design/DesignInstall.h"
#include "editor/ui/design/DesignObjectCommands.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/dialogs/AskDialogsCommands.h"
#include "editor/ui/dialogs/DialogBoxesInstall.h"
#include "editor/ui/import/DlgMDADetails.h"
#include "editor/ui/import/ImportDialogs.h"
#include "editor/ui/import/ImportInstall.h"
#include "editor/ui/import/NetImportCommands.h"
#include "editor/ui/options/DlgVariables.h"
#include "editor/ui/options/FtpOptionsForm.h"
#include "editor/ui/options/OptionsCommands.h"
#include "editor/ui/options/OtherAreaForms.h"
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
        ov::MainForm::ShowHideSourcePathColumn();
        ov::MainForm::ShowHideCommentsColumn();
        m_view->applyColumnWidths();
    }

private:
    ov::ui::MainForm& m_window;
    ov::ui::ListViewFiles* m_view;
    ov::ui::FileListEditTarget m_editTarget;
};

void installFileList(ov::ui::MainForm& window)
{
    auto* page = new FileListPage(window);
    QObject::connect(&window, &QObject::destroyed, [page] { delete page; });
    window.setPage(0, page);
    page->editorSettingsApplied();
    page->readModel();
    for (auto& [id, command] : ov::ui::fileListCommands())
        window.commands().setHandler(id, [&window, run = command] { run(&window, window.commonDialogs()); });
    window.commands().setHandler(110, [&window] { ov::ui::OpenPrintFileListDialogBox(&window); });
    for (auto& [id, command] : ov::ui::currentRowCommands())
        window.commands().setHandler(id, [&window, run = command] { run(&window, window.commonDialogs()); });
}

// The file list's popup items that open forms of the options and dialog-box areas.
void installFileListForms()
{
    namespace H = ov::ui::FileListHooks;
    namespace F = ov::ui::OtherAreaForms;
    H::setShowDocument(&ov::ui::ShowSelectedDocumentAfterInstallation);
    H::setMdaDetails(&ov::ui::OpenMDADetailsDialogBox);
    H::setRunAfterForm([](QWidget* owner, const ov::FileListPopup::RunAfter& start) {
        std::optional<ov::FileListPopup::RunAfter> chosen;
        const auto form = F::make(QString::fromLatin1(F::RunAppAfter), owner);
        if (!form) return chosen;
        F::setText(*form, "tProgramName1", start.tProgramName1);
        F::setText(*form, "tParameters1", start.tParameters1);
        F::setText(*form, "tProgramName2", start.tProgramName2);
        F::setText(*form, "tParameters2", start.tParameters2);
        F::setChecked(*form, "cDoNotRunIfInUse", start.cDoNotRunIfInUse);
        F::setChecked(*form, "cShowCheckBox", start.cShowCheckBox);
        F::setText(*form, "tCheckBoxText", start.tCheckBoxText);
        if (F::showForOk(*form))
            chosen = ov::FileListPopup::RunAfter{
                F::text(*form, "tProgramName1"),         F::text(*form, "tParameters1"),
                F::text(*form, "tProgramName2"),         F::text(*form, "tParameters2"),
                F::isChecked(*form, "cDoNotRunIfInUse"), F::isChecked(*form, "cShowCheckBox"),
                F::text(*form, "tCheckBoxText")};
        return chosen;
    });
}

} // namespace

void installEditorAreas(ov::ui::MainForm& window)
{
    ov::ui::DesignView& design = ov::ui::installDesignTab(window);
    ov::ui::installDesignObjectCommands(window, design);
    ov::ui::installDialogBoxesTab(window);
    ov::ui::installOptionsCommands(window.commands(), [&window] { return static_cast<QWidget*>(&window); });
    window.setInstallOptionsOpener(&ov::ui::OpenInstallOptionsDialogBox);
    // After the options: its "Register files" (122) takes the registry page's list.
    ov::ui::installRegistryAndIniTabs(window);
    ov::ui::RegistryIniHooks::setUninstallKeyCommand(&ov::ui::AddUninstallRegistryKey);
    // The variable picker of the registry and INI pages; the dialog-box and main-folder buttons
    // of pages already in place.
    ov::ui::installVariablesCommands(window);
    ov::ui::installAskDialogs(window);
    ov::ui::setVariablePicker(&ov::ui::PickVariable);
    installFileList(window);
    ov::ui::installComponentsTab(window);
    installFileListForms();
    ov::ui::installVB6Import(window);
    ov::ui::installNetImports(window);
    ov::ui::ImportDialogs::setIconDialogOpener(&ov::ui::OpenIconDialogBox);
    ov::ui::InstallSigningAndUpload();
    ov::ui::registerFtpOptionsForm();
}

} // namespace ov::app
