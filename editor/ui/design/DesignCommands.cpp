/*
 * Opens the design dialogs one at a time and carries their values between the dialog and the
 * shared project design data. Each function loads the dialog, shows it modally and writes back
 * only if OKPressed is set. Where a view is passed, it is redrawn afterwards from the stored data,
 * so storing has to come first.
 */
#include "editor/ui/design/DesignCommands.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/design/DesignLayout.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/design/DlgDesBackground.h"
#include "editor/ui/design/DlgDesLogotype.h"
#include "editor/ui/design/DlgDesPercentGauge.h"
#include "editor/ui/design/DlgDesWindow.h"
#include "editor/ui/design/DlgNewProjectSettings.h"
#include "editor/ui/design/DlgSound.h"
#include "editor/ui/project/DialogSeam.h"

namespace ov::ui {

void OpenDesWindowDialogBox(QWidget* owner)
{
    ProjectDesignData& d = designData();
    DlgDesWindow dlg(owner);
    dlg.load(ov::DlgDesWindow::FromProject(d));
    dlg.activate();

    DialogSeam::showModal(dlg);
    // Leaving here keeps the project data and its changed mark as they were.
    if (!dlg.OKPressed) return;
    // The values pass through a separate choice, because StoreInProject also receives the
    // project's changed mark along with the data.
    SetupWindowChoice choice;
    dlg.store(choice);
    ov::DlgDesWindow::StoreInProject(d, stateData().bProjectChanged, choice);
}

void OpenDesBackgroundDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        // The inner block ends the dialog's life before the view is redrawn.
        DlgDesBackground dlg(owner);
        dlg.commonDialogs = pickers;
        dlg.load(d);

        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) {
            dlg.store(d);
            // Lower-casing makes "LOGO.WMF" match too. The colour is worked out from the data just
            // stored, so this has to follow store().
            if (view && d.sLogotypeFilename.toLower().contains(QStringLiteral(".wmf"))) {
                view->setLogotypeBackColor(MainForm::metafileLogotypeBackColor(d));
            }
        }
    }
    // Runs after Cancel as well, unlike the logotype dialog, which returns without drawing.
    if (view) {
        view->DrawDesBackground();
        view->DrawDesTitle();
    }
}

// Only the file name is exchanged, so there is no load or store of the whole design data.
void OpenSoundDialogBox(QWidget* owner, CommonDialogs* pickers)
{
    ProjectDesignData& d = designData();
    DlgSound dlg(owner);
    dlg.commonDialogs = pickers;
    dlg.setBackSoundFilename(d.sBackSoundFilename);
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) d.sBackSoundFilename = dlg.backSoundFilename();
}

void OpenDesPercentGaugeDialogBox(QWidget* owner)
{
    ProjectDesignData& d = designData();
    DlgDesPercentGauge dlg(owner);
    dlg.load(d);
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) dlg.store(d);
}

void OpenDesLogotypeDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectDesignData& d = designData();
    {
        DlgDesLogotype dlg(owner);
        dlg.commonDialogs = pickers;
        dlg.load(d);
        DialogSeam::showModal(dlg);
        if (!dlg.OKPressed) return;
        dlg.store(d);
    }
    // Reached only after OK; without a view the new logotype is stored but not drawn.
    if (view) view->DrawDesLogotype(true);
}

// Returns true only after OK. The settings travel through load and store, while the window size
// and screen position are copied directly to and from the new project. On Cancel nothing is
// written back to either.
bool RunNewProjectSettings(QWidget* owner, EditorSettings& s, ProjectDesignData& newProject)
{
    DlgNewProjectSettings dlg(owner);
    dlg.load(s);
    // Set after load(), so the new project's own values are the ones the dialog starts with.
    dlg.iCurrentSetupWinUserValue = newProject.iUser_DesSizeInPercent;
    dlg.iScreenPosition = newProject.iUser_ScreenPosition;

    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    dlg.store(s);
    newProject.iUser_DesSizeInPercent = dlg.iCurrentSetupWinUserValue;
    newProject.iUser_ScreenPosition = dlg.iScreenPosition;
    return true;
}

} // namespace ov::ui
