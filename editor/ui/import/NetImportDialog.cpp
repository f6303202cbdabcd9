/*
 * Runs the window side of a .NET import and leaves the rules to NetImportFamily, which gets the
 * member with each picker or import request. A subclass sets up its form, Form_Load copies the
 * control pointers, and load resets the state and connects the buttons. The labels hold the chosen
 * paths until cmdImport_Click gathers them into a Choice and supplies hooks for the steps that
 * need a window.
 */
#include "editor/ui/import/NetImportDialog.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/contents/CurrentRowCommands.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/import/ImportDialogs.h"
#include "editor/ui/options/DlgTestNETFramework.h"
#include "editor/ui/project/CommonDialogs.h"

#include <QCheckBox>
#include <QLabel>

namespace ov::ui {

namespace N = ::ov::NetImportFamily;

namespace {

// The picker with the member's settings; the chosen path, "" after Cancel.
QString pick(CommonDialogs& dialogs, const N::Picker& p)
{
    // Cancel becomes an empty string, so the callers need only one test.
    if (!ImportDialogs::pickFile(dialogs, p.Flags, p.InitDir, p.FileName, p.Filter, p.DialogTitle)) return QString();
    return dialogs.FileName;
}

} // namespace

NetImportDialog::NetImportDialog(N::Member member, QWidget* parent, CommonDialogs* dialogs)
    : QDialog(parent), m_member(member), m_dialogs(dialogs)
{
    // After this m_dialogs is never null. A control passed in is not owned and must outlive the
    // dialog.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<CommonDialogs>(this);
        m_dialogs = m_ownDialogs.get();
    }
}

NetImportDialog::~NetImportDialog() = default;

// Form_Load must have filled the public control pointers first, because they are used here without
// a null check. Only cUseDepFile may be null.
void NetImportDialog::load(VIDoziza* cmdSelectProject, QLabel* sProjectFile, QCheckBox* cUseDepFile)
{
    m_sProjectFile = sProjectFile;
    m_cUseDepFile = cUseDepFile;
    loadFixedDialog(*this);
    // This writes to the project's options as soon as the dialog loads, and closing it does not
    // undo that. It must precede ShowNetCheckStatus, which displays the value.
    optionsData().bNET_TestIfInstalled = true;
    m_sProjectFile->clear();
    sEXEfile->clear();
    if (m_cUseDepFile) m_cUseDepFile->setChecked(true);
    ShowNetCheckStatus();
    connect(cmdSelectProject, &VIDoziza::Click, this, &NetImportDialog::cmdSelectProject_Click);
    connect(cmdSelectEXE, &VIDoziza::Click, this, &NetImportDialog::cmdSelectEXE_Click);
    connect(CmdTestNETFramework, &VIDoziza::Click, this, &NetImportDialog::CmdTestNETFramework_Click);
    connect(cmdImport, &VIDoziza::Click, this, &NetImportDialog::cmdImport_Click);
    connect(cmdClose, &VIDoziza::Click, this, &NetImportDialog::cmdClose_Click);
}

void NetImportDialog::ShowNetCheckStatus()
{
    labNETtestStatus->setText(N::ShowNetCheckStatus(optionsData().bNET_TestIfInstalled));
}

void NetImportDialog::cmdSelectProject_Click()
{
    const QString chosen = pick(*m_dialogs, N::ProjectPicker(m_member));
    // After Cancel the earlier path stays and ProjectChosen is not told.
    if (chosen.isEmpty()) return;
    m_sProjectFile->setText(chosen);
    N::ProjectChosen(m_member, chosen);
}

void NetImportDialog::cmdSelectEXE_Click()
{
    // The project path goes along as context for the picker; it is empty if no project has been
    // chosen yet.
    const QString chosen = pick(*m_dialogs, N::ProgramPicker(m_member, m_sProjectFile->text()));
    if (!chosen.isEmpty()) sEXEfile->setText(chosen);
}

void NetImportDialog::CmdTestNETFramework_Click()
{
    EditNetRequirement(this);
    // The settings dialog may have changed the option, so the status text is built again.
    ShowNetCheckStatus();
}

void NetImportDialog::cmdImport_Click()
{
    N::Hooks hooks;
    hooks.askDestination = [](const QString& caption) {
        return ImportDialogs::chooseDestination(nullptr, caption); // without an owner
    };
    // The shortcut editor belongs to the parent window, since this dialog can be hidden by
    // hideDialog during the import.
    QWidget* owner = parentWidget();
    hooks.editShortcut = [owner](const QString& caption) { OpenIconDialogBox(owner, caption); };
    hooks.hideDialog = [this] { ImportDialogs::hideWhileImporting(*this); };
    hooks.updateStatusBar = [] { ::ov::MainForm::UpdateStatusBar(); };
    // The null test comes first: without a DEP check box the choice is false.
    const N::Choice choice{m_sProjectFile->text(), sEXEfile->text(), m_cUseDepFile && m_cUseDepFile->isChecked()};
    N::Import(m_member, choice, hooks, sProgramDestinationDirectory);
}

void NetImportDialog::cmdClose_Click() { hide(); }

} // namespace ov::ui
