#include "editor/ui/dialogs/DlgDestDriveDlg.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/MainFormState.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/InstDlgDestDrive.h"
#include "editor/ui/project/DialogSeam.h"

#include "ui_DlgDestDriveDlg.h"

namespace ov::ui {

DlgDestDriveDlg::DlgDestDriveDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDestDriveDlg>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    EditorHelp::connectOkCancel(*this, ui->cmdOK, ui->cmdCancel, OKPressed, true);
    connect(ui->cmdTest, &QPushButton::clicked, this, &DlgDestDriveDlg::cmdTest_Click);
}

DlgDestDriveDlg::~DlgDestDriveDlg() = default;

void DlgDestDriveDlg::cmdTest_Click()
{
    // Before the preview loads: its drive list follows the box as it stands now.
    DialogBoxes::bPreviewNetworkDrives = ui->cShowNetworkDrives->isChecked();
    InstDlgDestDrive preview(this);
    preview.showSizeInfo(ui->cShowDiskSpaceDirectly->isChecked(), ui->cShowDiskSpaceButton->isChecked());
    preview.setPicture(mainForm().sDlgBitmapFilename);
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
