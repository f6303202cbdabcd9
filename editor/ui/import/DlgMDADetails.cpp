/*
 * Edits two project options in a modal dialog. The constructor exposes the form's controls as
 * public pointers, so OpenMDADetailsDialogBox can fill the boxes, wait for the dialog to end and
 * read them back.
 */
#include "editor/ui/import/DlgMDADetails.h"

#include "ui_DlgMDADetails.h"

#include "editor/project/ProjectOptionsData.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/project/DialogSeam.h"

namespace ov::ui {

DlgMDADetails::DlgMDADetails(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgMDADetails>())
{
    m_ui->setupUi(this);
    cHiddenInstall = m_ui->cHiddenInstall;
    cAskUser = m_ui->cAskUser;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed);
}

DlgMDADetails::~DlgMDADetails() = default;

void OpenMDADetailsDialogBox(QWidget* owner)
{
    ProjectOptionsData& p = optionsData();
    DlgMDADetails dialog(owner);
    dialog.cHiddenInstall->setChecked(p.bMDAHiddenInstall);
    dialog.cAskUser->setChecked(p.bMDAAskUser);
    DialogSeam::showModal(dialog);
    // Leaving any way but OK keeps OKPressed false, so the options are not written at all.
    if (!dialog.OKPressed) return;
    p.bMDAHiddenInstall = dialog.cHiddenInstall->isChecked();
    p.bMDAAskUser = dialog.cAskUser->isChecked();
}

} // namespace ov::ui
