/*
 * Hub dialog of the destination folder options, which opens the update and per-user folder editors
 * and a preview. Its own check boxes are not copied to the project here; OKPressed tells the
 * caller how the dialog ended.
 */
#include "editor/ui/dialogs/DlgDestDirDlg.h"

#include "editor/project/MainFormState.h"
#include "editor/ui/dialogs/DlgDestDirDlgUpdates.h"
#include "editor/ui/dialogs/DlgDestDirDlgUsers.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/project/DialogSeam.h"
#include "setup-engine/dialogs/InstDlgDestDir.h"

#include "ui_DlgDestDirDlg.h"

namespace ov::ui {

DlgDestDirDlg::DlgDestDirDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDestDirDlg>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    EditorHelp::connectOkCancel(*this, m_ui->cmdOK, m_ui->cmdCancel, OKPressed, true);
    connect(m_ui->cmdUpdates, &QPushButton::clicked, this, &DlgDestDirDlg::cmdUpdates_Click);
    connect(m_ui->cmdUsers, &QPushButton::clicked, this, &DlgDestDirDlg::cmdUsers_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgDestDirDlg::cmdTest_Click);
}

DlgDestDirDlg::~DlgDestDirDlg() = default;

// The sub-dialogs write into the project at their own OK, whatever this dialog's end.
void DlgDestDirDlg::cmdUpdates_Click() { EditUpdates(this); }
void DlgDestDirDlg::cmdUsers_Click() { EditUserFolders(this); }

// The preview takes the disk space settings from the check boxes as they stand, before any OK,
// while its picture comes from the main form's state. Nothing is stored, so it can be opened
// repeatedly while the options are being changed.
void DlgDestDirDlg::cmdTest_Click()
{
    InstDlgDestDir preview(previewLook(), this);
    preview.showSizeInfo(m_ui->cShowDiskSpaceDirectly->isChecked(), m_ui->cShowDiskSpaceButton->isChecked());
    preview.setPicture(mainForm().sDlgBitmapFilename);
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
