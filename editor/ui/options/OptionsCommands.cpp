#include "editor/ui/options/OptionsCommands.h"

#include "editor/options/AfterInstallation.h"
#include "editor/options/InstallOptions.h"
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/options/DlgInstallOptions.h"
#include "editor/ui/options/DlgRunScript.h"
#include "editor/ui/options/DlgShowDocAfter.h"
#include "editor/ui/options/DlgUninstallRegKey.h"
#include "editor/ui/options/OtherAreaForms.h"
#include "editor/ui/project/DialogSeam.h"

namespace ov::ui {

namespace {

namespace F = OtherAreaForms;

// The main window's "Uninstall" box follows the field; a change of its state runs its click
// handler, which marks the project changed.
void syncUninstallationBox()
{
    const qint16 state = projectData().bUninstallSupport ? 1 : 0;
    if (mainForm().cUninstallation == state) return;
    mainForm().cUninstallation = state;
    projectData().bProjectChanged = true;
}

} // namespace

void EditInstallOptions(QWidget* owner)
{
    ProjectData& d = projectData();
    syncUninstallationBox();
    const bool changedBefore = d.bProjectChanged;
    DlgInstallOptions dlg(owner);
    dlg.setControls(::ov::DlgInstallOptions::FromProject(d));
    d.bProjectChanged = changedBefore;
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    ::ov::DlgInstallOptions::ToProject(dlg.controls(), d);
    syncUninstallationBox();
}

void OpenInstallOptionsDialogBox(QWidget* owner) { EditInstallOptions(owner); }

void OpenRunAppAfterDialogBox(QWidget* owner)
{
    const auto form = F::make(QString::fromLatin1(F::RunAppAfter), owner);
    if (!form) return;
    namespace R = ::ov::DlgRunAppAfter;
    const R::Values v = R::FromProject(projectData());
    F::setText(*form, "tProgramName1", v.tProgramName1);
    F::setText(*form, "tParameters1", v.tParameters1);
    F::setText(*form, "tProgramName2", v.tProgramName2);
    F::setText(*form, "tParameters2", v.tParameters2);
    F::setChecked(*form, "cDoNotRunIfInUse", v.cDoNotRunIfInUse);
    F::setChecked(*form, "cShowCheckBox", v.cShowCheckBox);
    F::setText(*form, "tCheckBoxText", v.tCheckBoxText);
    if (!F::showForOk(*form)) return;
    R::ToProject({F::text(*form, "tProgramName1"), F::text(*form, "tParameters1"), F::text(*form, "tProgramName2"),
                  F::text(*form, "tParameters2"), F::isChecked(*form, "cDoNotRunIfInUse"),
                  F::isChecked(*form, "cShowCheckBox"), F::text(*form, "tCheckBoxText")},
                 projectData());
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

void EditRegisterFileList(QWidget* owner)
{
    // A new dialog each time, so it shows the project's list and never a cancelled text.
    const auto form = F::make(QString::fromLatin1(F::RegisterFiles), owner);
    if (!form) return;
    F::setText(*form, "tRegFileList", projectData().sRegisterFileList);
    if (F::showForOk(*form)) projectData().sRegisterFileList = F::text(*form, "tRegFileList");
}

void OpenProgramGroupDialogBox(QWidget* owner)
{
    namespace G = ::ov::DlgProgramGroup;
    const QStringList programs = IconFunctions::CollectExeFilesWithIcons(mainForm().ListViewFiles);
    const G::Values start = G::Prepare(projectData(), mainForm().tProjectName, int(programs.size()));
    const bool extended = G::UsesExtendedDialog(int(programs.size()));
    const auto form = F::make(QString::fromLatin1(extended ? F::ProgramGroupExtended : F::ProgramGroup), owner);
    if (!form) return;
    F::setText(*form, "tProgramGroupName", start.tProgramGroupName);
    form->setProperty("sSubMenu", start.sSubMenu);
    F::setChecked(*form, "oCurrentUser", start.oCurrentUser);
    F::setChecked(*form, "oAllUsers", start.oAllUsers);
    F::setChecked(*form, "oUserChoice", start.oUserChoice);
    if (extended) {
        form->setProperty("sMainProgram", start.sMainProgram);
        form->setProperty("nNumberOfExeFilesWithIcons", start.nNumberOfExeFilesWithIcons);
        form->setProperty("bExeFileNotRelevant", start.bExeFileNotRelevant);
    }
    if (!F::showForOk(*form)) return;
    const G::Values back{F::text(*form, "tProgramGroupName"), form->property("sSubMenu").toString(),
                         F::isChecked(*form, "oCurrentUser"), F::isChecked(*form, "oAllUsers"),
                         F::isChecked(*form, "oUserChoice"),  form->property("sMainProgram").toString(),
                         start.nNumberOfExeFilesWithIcons,    form->property("bExeFileNotRelevant").toBool()};
    if (G::ToProject(back, extended, projectData())) mainForm().cSelectProgGroup = 1;
}

void AddUninstallRegistryKey(QWidget* owner)
{
    DlgUninstallRegKey dlg(owner);
    DialogSeam::showModal(dlg);
    if (!dlg.bAddUninstallKey) return;
    ::ov::DlgUninstallRegKey::AppendLine(mainForm().editRegistryList, dlg.uninstallLine());
    projectData().bProjectChanged = true; // the registry text changed
}

void installOptionsCommands(shell::CommandRegistry& commands, std::function<QWidget*()> owner)
{
    const auto bind = [&commands, owner](int id, void (*command)(QWidget*)) {
        commands.setHandler(id, [owner, command] { command(owner ? owner() : nullptr); });
    };
    bind(138, EditInstallOptions);
    bind(140, OpenRunAppAfterDialogBox);
    bind(141, OpenShowDocAfterDialogBox);
    bind(142, OpenRunScriptDialogBox);
    bind(122, EditRegisterFileList);
    bind(123, OpenProgramGroupDialogBox);
}

} // namespace ov::ui
