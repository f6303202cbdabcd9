#include "editor/ui/dialogs/DlgDestDirDlgUsers.h"

#include "editor/dialogs/DialogSelection.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/InstDlgDestDirUsers.h"
#include "editor/ui/project/DialogSeam.h"

#include "ui_DlgDestDirDlgUsers.h"

namespace ov::ui {

namespace U = ::ov::DlgDestDirDlgUsers;

DlgDestDirDlgUsers::DlgDestDirDlgUsers(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgDestDirDlgUsers>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    ui->PanelInfo->setAutoFillBackground(true);
    connect(ui->cActivateFunction, &QCheckBox::clicked, this, &DlgDestDirDlgUsers::UpdateEnabled);
    // Exactly one default after any click.
    connect(ui->cDefault1, &QCheckBox::clicked, this, [this](bool on) { ui->cDefault2->setChecked(!on); });
    connect(ui->cDefault2, &QCheckBox::clicked, this, [this](bool on) { ui->cDefault1->setChecked(!on); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDestDirDlgUsers::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
    connect(ui->cmdTest, &QPushButton::clicked, this, &DlgDestDirDlgUsers::cmdTest_Click);
}

DlgDestDirDlgUsers::~DlgDestDirDlgUsers() = default;

void DlgDestDirDlgUsers::setBoxes(const U::Boxes& b)
{
    ui->cActivateFunction->setChecked(b.cActivateFunction);
    ui->cCanChangeFolders->setChecked(b.cCanChangeFolders);
    ui->tOptionText1->setText(b.tOptionText1);
    ui->tDestinationFolder1->setText(b.tDestinationFolder1);
    ui->tAdditionalInfo1->setText(b.tAdditionalInfo1);
    ui->tOptionText2->setText(b.tOptionText2);
    ui->tDestinationFolder2->setText(b.tDestinationFolder2);
    ui->tAdditionalInfo2->setText(b.tAdditionalInfo2);
    ui->cDefault1->setChecked(b.cDefault1);
    ui->cDefault2->setChecked(b.cDefault2);
}

U::Boxes DlgDestDirDlgUsers::boxes() const
{
    return {ui->cActivateFunction->isChecked(), ui->cCanChangeFolders->isChecked(), ui->tOptionText1->text(),
            ui->tDestinationFolder1->text(),    ui->tAdditionalInfo1->text(),       ui->tOptionText2->text(),
            ui->tDestinationFolder2->text(),    ui->tAdditionalInfo2->text(),       ui->cDefault1->isChecked(),
            ui->cDefault2->isChecked()};
}

void DlgDestDirDlgUsers::UpdateEnabled()
{
    const bool on = ui->cActivateFunction->isChecked();
    // The frames hold the labels, boxes and default boxes.
    for (QWidget* w : {static_cast<QWidget*>(ui->cCanChangeFolders), static_cast<QWidget*>(ui->FrameCurrentUser),
                       static_cast<QWidget*>(ui->FrameAllUsers), static_cast<QWidget*>(ui->cmdTest)})
        w->setEnabled(on);
}

void DlgDestDirDlgUsers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateEnabled();
}

void DlgDestDirDlgUsers::cmdOK_Click()
{
    U::Boxes b = boxes();
    const auto notice = U::CheckOK(b);
    ui->tOptionText1->setText(b.tOptionText1);
    ui->tOptionText2->setText(b.tOptionText2);
    ui->tDestinationFolder1->setText(b.tDestinationFolder1);
    ui->tDestinationFolder2->setText(b.tDestinationFolder2);
    if (notice) {
        showNotice(*notice);
        return;
    }
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDestDirDlgUsers::cmdTest_Click()
{
    const bool white = DialogBoxes::isWhiteBackground();
    InstDlgDestDirUsers preview(this);
    preview.sDirPath1 = ui->tDestinationFolder1->text();
    preview.sDirPath2 = ui->tDestinationFolder2->text();
    preview.fill(U::PreviewText(DialogBoxes::isWindowsInstallerStyle()), boxes());
    preview.bLockedTextControls = !ui->cCanChangeFolders->isChecked();
    preview.setFolderBoxes(white, !preview.bLockedTextControls);
    preview.setPicture(mainForm().sDlgBitmapFilename);
    DialogSeam::showModal(preview);
}

void EditUserFolders(QWidget* owner)
{
    ProjectData& d = projectData();
    DlgDestDirDlgUsers dlg(owner);
    dlg.setBoxes(U::Open(d, mainForm().tDestinationDirectory));
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) U::ToProject(dlg.boxes(), d);
}

} // namespace ov::ui
