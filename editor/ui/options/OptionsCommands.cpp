/*
 * Runs the dialogs of the installation options over the open project. The usual path is to load a
 * dialog from the project, show it modally, and return without storing anything unless it was
 * confirmed. installOptionsCommands() binds five of these functions to command ids; the others are
 * called directly. The project and the main form's state are shared, so the order of flag changes
 * and copies matters.
 */
#include "editor/ui/options/OptionsCommands.h"

#include "editor/options/AfterInstallation.h"
#include "editor/options/InstallOptions.h"
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/DlgProgramGroup.h"
#include "editor/ui/dialogs/DlgProgramGroup_Extended.h"
#include "editor/ui/dialogs/DlgRunAppAfter.h"
#include "editor/ui/options/DlgInstallOptions.h"
#include "editor/ui/options/DlgRunScript.h"
#include "editor/ui/options/DlgShowDocAfter.h"
#include "editor/ui/options/DlgUninstallRegKey.h"
#include "editor/ui/project/DialogSeam.h"

namespace ov::ui {

namespace {

// The main window's "Uninstall" box follows the field; a change of its state runs its click
// handler, which marks the project changed.
void syncUninstallationBox()
{
    const qint16 state = projectData().bUninstallSupport ? 1 : 0;
    // Equal states return early, so the project is marked only on a real change: support on with
    // the box at 0 sets the box to 1 and raises the flag.
    if (mainForm().cUninstallation == state) return;
    mainForm().cUninstallation = state;
    projectData().bProjectChanged = true;
}

} // namespace

void EditInstallOptions(QWidget* owner)
{
    ProjectData& d = projectData();
    syncUninstallationBox();
    // The flag is saved after the sync, so a change made by the sync survives the restore below.
    const bool changedBefore = d.bProjectChanged;
    DlgInstallOptions dlg(owner);
    dlg.setControls(::ov::DlgInstallOptions::FromProject(d));
    // Filling the controls may raise the flag through their handlers; restoring it keeps a
    // cancelled dialog from marking the project.
    d.bProjectChanged = changedBefore;
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    ::ov::DlgInstallOptions::ToProject(dlg.controls(), d);
    // The confirmed options may have switched uninstall support, so the box is matched again.
    syncUninstallationBox();
}

void OpenInstallOptionsDialogBox(QWidget* owner) { EditInstallOptions(owner); }

void OpenRunAppAfterDialogBox(QWidget* owner)
{
    namespace R = ::ov::DlgRunAppAfter;
    DlgRunAppAfter dlg(owner);
    dlg.load(R::FromProject(projectData()));
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    R::Values v;
    dlg.store(v);
    R::ToProject(v, projectData());
}

void OpenShowDocAfterDialogBox(QWidget* owner)
{
    namespace S = ::ov::DlgShowDocAfter;
    DlgShowDocAfter dlg(owner);
    dlg.setValues(S::FromProject(projectData()));
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) S::ToProject(dlg.values(), projectData());
}

void ShowSelectedDocumentAfterInstallation(QWidget* owner)
{
    const FileListView& list = mainForm().ListViewFiles;
    // The index is tested before use: with three rows only 0 to 2 pass, and -1 or 3 ends the
    // command without a dialog.
    if (list.rows.isEmpty() || list.selectedRow < 0 || list.selectedRow >= list.rows.size()) return;
    namespace S = ::ov::DlgShowDocAfter;
    DlgShowDocAfter dlg(owner);
    dlg.setValues(S::FromFileListRow(list.rows[list.selectedRow], projectData()));
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) S::ToProjectFromFileList(dlg.values(), projectData());
}

void OpenRunScriptDialogBox(QWidget* owner)
{
    DlgRunScript dlg(owner);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    projectData().sRunScriptBefore = dlg.scriptBefore();
    projectData().sRunScriptAfter = dlg.scriptAfter();
}

void OpenProgramGroupDialogBox(QWidget* owner)
{
    namespace G = ::ov::DlgProgramGroup;
    const QStringList programs = IconFunctions::CollectExeFilesWithIcons(mainForm().ListViewFiles);
    const G::Values start = G::Prepare(projectData(), mainForm().tProjectName, int(programs.size()));
    // The number of programs picks the dialog, and the same flag later tells ToProject() which one
    // was used.
    const bool extended = G::UsesExtendedDialog(int(programs.size()));
    // Starting from the prepared values means that a field the dialog does not store keeps its
    // prepared content.
    G::Values back = start;
    // auto&& accepts either dialog class as a temporary, which lives until the call returns, so
    // store() still reads living widgets.
    const auto edit = [&](auto&& dlg) {
        dlg.load(start);
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) dlg.store(back);
        return dlg.OKPressed;
    };
    if (!(extended ? edit(DlgProgramGroup_Extended(owner)) : edit(DlgProgramGroup(owner)))) return;
    // The main form's choice is set to 1 only if ToProject() returns true; otherwise it stays as
    // it was.
    if (G::ToProject(back, extended, projectData())) mainForm().cSelectProgGroup = 1;
}

void AddUninstallRegistryKey(QWidget* owner)
{
    DlgUninstallRegKey dlg(owner);
    DialogSeam::showModal(dlg);
    if (!dlg.bAddUninstallKey) return;
    ::ov::DlgUninstallRegKey::AppendLine(mainForm().editRegistryList, dlg.uninstallLine());
    // The announcement follows the append, so whoever reacts to it finds the new line in the text.
    announceChange(ModelPart::Registry, MarksProject::Yes);
}

void installOptionsCommands(shell::CommandRegistry& commands, std::function<QWidget*()> owner)
{
    const auto bind = [&commands, owner](shell::CommandId id, void (*command)(QWidget*)) {
        // Each handler keeps its own copy of owner, because it runs long after this function has
        // returned. The window is asked for at dispatch time; an empty owner gives nullptr, as
        // calling an empty std::function would throw.
        commands.setHandler(id, [owner, command] { command(owner ? owner() : nullptr); });
    };
    bind(shell::CommandId::SetupOptions, EditInstallOptions);
    bind(shell::CommandId::RunProgramAfterInstallation, OpenRunAppAfterDialogBox);
    bind(shell::CommandId::ShowDocumentAfterInstallation, OpenShowDocAfterDialogBox);
    bind(shell::CommandId::ExecuteScriptCommands, OpenRunScriptDialogBox);
    bind(shell::CommandId::ProgramGroup, OpenProgramGroupDialogBox);
}

} // namespace ov::ui
