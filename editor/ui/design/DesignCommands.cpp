#include "editor/ui/design/DesignCommands.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgDesBackground.h"
#include "ui_DlgDesLogotype.h"
#include "ui_DlgDesPercentGauge.h"
#include "ui_DlgDesWindow.h"
#include "ui_DlgNewProjectSettings.h"
#include "ui_DlgSound.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/design/DesignLayout.h"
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
    ProjectData& d = projectData();
    DlgDesWindow dlg(owner);
    Ui::DlgDesWindow& ui = *dlg.ui;
    const SetupWindowChoice stored = ov::DlgDesWindow::FromProject(d);
    dlg.selectType(SetupWindowType::Maximized);
    if (stored.type != SetupWindowType::Maximized) dlg.selectType(stored.type);
    // The 50 % option's handler sets its own size; the stored values come after it.
    ui.oSetSizePercent->setChecked(stored.sizeMode == SetupWindowSizeMode::Percent);
    ui.oSetSizeAbsolute->setChecked(stored.sizeMode == SetupWindowSizeMode::Absolute);
    dlg.iCurrentPercentSizeValue = stored.iCurrentPercentSizeValue;
    dlg.sCurrentAbsWidth = stored.sCurrentAbsWidth;
    dlg.sCurrentAbsHeight = stored.sCurrentAbsHeight;
    ui.cShowCaption->setChecked(stored.showCaption);
    ui.tCaption->setText(stored.caption);
    dlg.activate();

    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    SetupWindowChoice choice;
    choice.type = dlg.selectedType();
    choice.sizeMode = dlg.selectedSizeMode();
    choice.iCurrentPercentSizeValue = dlg.iCurrentPercentSizeValue;
    choice.sCurrentAbsWidth = dlg.sCurrentAbsWidth;
    choice.sCurrentAbsHeight = dlg.sCurrentAbsHeight;
    choice.showCaption = ui.cShowCaption->isChecked();
    choice.caption = ui.tCaption->text();
    choice.position = ui.cbPosition->currentIndex();
    ov::DlgDesWindow::StoreInProject(d, choice);
}

void OpenDesBackgroundDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgDesBackground dlg(owner);
        dlg.commonDialogs = pickers;
        Ui::DlgDesBackground& ui = *dlg.ui;
        ui.oColor->setChecked(d.iDesBackgroundType == 1);
        ui.oPicture->setChecked(d.iDesBackgroundType == 2);
        DesignDialogParts::setSwatch(*ui.srBackColor1, d.lBackColor1);
        DesignDialogParts::setSwatch(*ui.srBackColor2, d.lBackColor2);
        ui.tBlendDepth->setText(d.sBlendDepth);
        ui.ComboBlendDirection->setCurrentIndex(d.iBlendDirection >= 0 && d.iBlendDirection <= 5 ? d.iBlendDirection
                                                                                                 : -1);
        ui.tBlendDepth->setText(d.sBlendDepth);
        ui.sPictureFileName->setText(d.sDesBackgroundPictureFilename);
        ui.cStretchPictureToScreen->setChecked(d.bDesBackgroundStretchPicture);

        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) {
            if (ui.oColor->isChecked()) d.iDesBackgroundType = 1;
            if (ui.oPicture->isChecked()) d.iDesBackgroundType = 2;
            d.lBackColor1 = DesignDialogParts::swatchColor(*ui.srBackColor1);
            d.lBackColor2 = DesignDialogParts::swatchColor(*ui.srBackColor2);
            d.iBlendDirection = qint16(ui.ComboBlendDirection->currentIndex());
            d.sBlendDepth = ui.tBlendDepth->text();
            d.sDesBackgroundPictureFilename = ui.sPictureFileName->text();
            if (view && d.sLogotypeFilename.toLower().contains(QStringLiteral(".wmf"))) {
                view->setLogotypeBackColor(MainForm::metafileLogotypeBackColor(d));
            }
            d.bDesBackgroundStretchPicture = ui.cStretchPictureToScreen->isChecked();
        }
    }
    if (view) {
        view->DrawDesBackground();
        view->DrawDesTitle();
    }
}

void OpenSoundDialogBox(QWidget* owner, CommonDialogs* pickers)
{
    ProjectData& d = projectData();
    DlgSound dlg(owner);
    dlg.commonDialogs = pickers;
    dlg.ui->sBackSoundFilenameX->setText(d.sBackSoundFilename);
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) d.sBackSoundFilename = dlg.ui->sBackSoundFilenameX->text();
}

void OpenDesPercentGaugeDialogBox(QWidget* owner)
{
    ProjectData& d = projectData();
    DlgDesPercentGauge dlg(owner);
    Ui::DlgDesPercentGauge& ui = *dlg.ui;
    ui.oLeft->setChecked(d.iGaugeAlignmentH == 1);
    ui.oHCenter->setChecked(d.iGaugeAlignmentH == 2);
    ui.oRight->setChecked(d.iGaugeAlignmentH == 3);
    ui.oTop->setChecked(d.iGaugeAlignmentV == 1);
    ui.oVCenter->setChecked(d.iGaugeAlignmentV == 2);
    ui.oBottom->setChecked(d.iGaugeAlignmentV == 3);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    if (ui.oLeft->isChecked()) d.iGaugeAlignmentH = 1;
    if (ui.oHCenter->isChecked()) d.iGaugeAlignmentH = 2;
    if (ui.oRight->isChecked()) d.iGaugeAlignmentH = 3;
    if (ui.oTop->isChecked()) d.iGaugeAlignmentV = 1;
    if (ui.oVCenter->isChecked()) d.iGaugeAlignmentV = 2;
    if (ui.oBottom->isChecked()) d.iGaugeAlignmentV = 3;
}

void OpenDesLogotypeDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgDesLogotype dlg(owner);
        dlg.commonDialogs = pickers;
        Ui::DlgDesLogotype& ui = *dlg.ui;
        ui.sFilename->setText(d.sLogotypeFilename);
        ui.cTransparentBkg->setChecked(d.bDesLogotypeUseTransparentBkg);
        ui.ComboTransparentColor->setCurrentIndex(d.iDesLogotypeTransparentColorNr >= 0 &&
                                                          d.iDesLogotypeTransparentColorNr <= 11
                                                      ? d.iDesLogotypeTransparentColorNr
                                                      : -1);
        ui.oLeft->setChecked(d.iLogotypeAlignment == 1);
        ui.oRight->setChecked(d.iLogotypeAlignment == 3);
        ui.tLogotypeWMFWidth->setText(QString::number(d.iLogotypeWMFWidth));
        ui.tLogotypeWMFHeight->setText(QString::number(d.iLogotypeWMFHeight));

        DialogSeam::showModal(dlg);
        if (!dlg.OKPressed) return;
        d.sLogotypeFilename = ui.sFilename->text();
        d.bDesLogotypeUseTransparentBkg = ui.cTransparentBkg->isChecked();
        d.iDesLogotypeTransparentColorNr = qint16(ui.ComboTransparentColor->currentIndex());
        if (ui.oLeft->isChecked()) d.iLogotypeAlignment = 1;
        if (ui.oRight->isChecked()) d.iLogotypeAlignment = 3;
        d.iLogotypeWMFWidth = qint16(ui.tLogotypeWMFWidth->text().trimmed().toInt());
        d.iLogotypeWMFHeight = qint16(ui.tLogotypeWMFHeight->text().trimmed().toInt());
    }
    if (view) view->DrawDesLogotype(true);
}

bool RunNewProjectSettings(QWidget* owner, EditorSettings& s, ProjectData& newProject)
{
    DlgNewProjectSettings dlg(owner);
    Ui::DlgNewProjectSettings& ui = *dlg.ui;
    ui.oMaximized->setAutoExclusive(false);
    ui.oSetupScreenUserValue->setAutoExclusive(false);
    ui.oMaximized->setChecked(false);
    ui.oSetupScreenUserValue->setChecked(false);
    ui.oMaximized->setAutoExclusive(true);
    ui.oSetupScreenUserValue->setAutoExclusive(true);
    if (s.iNewProject_UseSetupScreen_Full == 1) ui.oMaximized->click();
    if (s.iNewProject_UseSetupScreen_User == 1) ui.oSetupScreenUserValue->click();
    dlg.iCurrentSetupWinUserValue = newProject.iUser_DesSizeInPercent;
    dlg.iScreenPosition = newProject.iUser_ScreenPosition;

    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return false;
    s.iNewProject_UseSetupScreen_Full = ui.oMaximized->isChecked() ? 1 : 0;
    s.iNewProject_UseSetupScreen_User = ui.oSetupScreenUserValue->isChecked() ? 1 : 0;
    newProject.iUser_DesSizeInPercent = dlg.iCurrentSetupWinUserValue;
    newProject.iUser_ScreenPosition = dlg.iScreenPosition;
    return true;
}

} // namespace ov::ui
