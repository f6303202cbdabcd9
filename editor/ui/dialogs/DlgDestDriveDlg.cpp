/*
 * Lets the user choose the drive dialog box's options and try them out. A shared helper wires OK
 * and Cancel, while the test button builds the setup engine's dialog box from the current state of
 * the boxes, so a preview needs no OK first.
 */
#include "editor/ui/dialogs/DlgDestDriveDlg.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/MainFormState.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/project/DialogSeam.h"
#include "setup-engine/dialogs/InstDlgDestDrive.h"

#include "ui_DlgDestDriveDlg.h"

namespace ov::ui {

DlgDestDriveDlg::DlgDestDriveDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDestDriveDlg>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    EditorHelp::connectOkCancel(*this, m_ui->cmdOK, m_ui->cmdCancel, OKPressed, true);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgDestDriveDlg::cmdTest_Click);
}

DlgDestDriveDlg::~DlgDestDriveDlg() = default;

void DlgDestDriveDlg::cmdTest_Click()
{
    // Before the preview loads: its drive list follows the box as it stands now.
    DialogBoxes::bPreviewNetworkDrives = m_ui->cShowNetworkDrives->isChecked();
    InstDlgDestDrive preview(previewLook(), this);
    // The remaining two choices go straight to the preview object, unlike the network drive flag,
    // which is shared state.
    preview.showSizeInfo(m_ui->cShowDiskSpaceDirectly->isChecked(), m_ui->cShowDiskSpaceButton->isChecked());
    preview.setPicture(mainForm().sDlgBitmapFilename);
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
