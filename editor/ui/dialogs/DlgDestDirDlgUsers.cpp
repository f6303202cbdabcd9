/*
 * Edits two alternative destination folders with their texts, and which of the two is the default.
 * The widgets' contents travel as one Boxes value: Open builds it from the project, setBoxes shows
 * it, boxes reads it back, and ToProject stores it after an accepted OK. The same value feeds the
 * check at OK and the preview, so both work on what is on screen rather than on the stored
 * project.
 */
#include "editor/ui/dialogs/DlgDestDirDlgUsers.h"

#include "editor/dialogs/DialogSelection.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/project/DialogSeam.h"
#include "setup-engine/dialogs/InstDlgDestDirUsers.h"

#include "ui_DlgDestDirDlgUsers.h"

namespace ov::ui {

namespace DestUsers = ::ov::DlgDestDirDlgUsers;

DlgDestDirDlgUsers::DlgDestDirDlgUsers(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDestDirDlgUsers>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    m_ui->PanelInfo->setAutoFillBackground(true);
    connect(m_ui->cActivateFunction, &QCheckBox::clicked, this, &DlgDestDirDlgUsers::UpdateEnabled);
    // Exactly one default after any click.
    connect(m_ui->cDefault1, &QCheckBox::clicked, this, [this](bool on) { m_ui->cDefault2->setChecked(!on); });
    // Unchecking one default checks the other. setChecked does not emit clicked, so the two
    // handlers do not call each other in a loop.
    connect(m_ui->cDefault2, &QCheckBox::clicked, this, [this](bool on) { m_ui->cDefault1->setChecked(!on); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDestDirDlgUsers::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgDestDirDlgUsers::cmdTest_Click);
}

DlgDestDirDlgUsers::~DlgDestDirDlgUsers() = default;

// Setting the activation box here does not trigger UpdateEnabled, as that is tied to clicks;
// showEvent brings the enabled state into line later.
void DlgDestDirDlgUsers::setBoxes(const DestUsers::Boxes& b)
{
    m_ui->cActivateFunction->setChecked(b.cActivateFunction);
    m_ui->cCanChangeFolders->setChecked(b.cCanChangeFolders);
    m_ui->tOptionText1->setText(b.tOptionText1);
    m_ui->tDestinationFolder1->setText(b.tDestinationFolder1);
    m_ui->tAdditionalInfo1->setText(b.tAdditionalInfo1);
    m_ui->tOptionText2->setText(b.tOptionText2);
    m_ui->tDestinationFolder2->setText(b.tDestinationFolder2);
    m_ui->tAdditionalInfo2->setText(b.tAdditionalInfo2);
    m_ui->cDefault1->setChecked(b.cDefault1);
    m_ui->cDefault2->setChecked(b.cDefault2);
}

// The values are matched to the members of Boxes by position. Two swapped texts would still
// compile and end up in the wrong fields, so this order has to follow the struct.
DestUsers::Boxes DlgDestDirDlgUsers::boxes() const
{
    return {m_ui->cActivateFunction->isChecked(), m_ui->cCanChangeFolders->isChecked(), m_ui->tOptionText1->text(),
            m_ui->tDestinationFolder1->text(),    m_ui->tAdditionalInfo1->text(),       m_ui->tOptionText2->text(),
            m_ui->tDestinationFolder2->text(),    m_ui->tAdditionalInfo2->text(),       m_ui->cDefault1->isChecked(),
            m_ui->cDefault2->isChecked()};
}

// Disabling a frame disables its children with it, and their contents stay, so switching the
// function off and on again loses no input.
void DlgDestDirDlgUsers::UpdateEnabled()
{
    const bool on = m_ui->cActivateFunction->isChecked();
    // The frames hold the labels, boxes and default boxes.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->cCanChangeFolders), static_cast<QWidget*>(m_ui->FrameCurrentUser),
                       static_cast<QWidget*>(m_ui->FrameAllUsers), static_cast<QWidget*>(m_ui->cmdTest)})
        w->setEnabled(on);
}

// The boxes are filled between construction and showing, so this is the first point where the
// activation state is final.
void DlgDestDirDlgUsers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateEnabled();
}

void DlgDestDirDlgUsers::cmdOK_Click()
{
    DestUsers::Boxes b = boxes();
    // The check works on a local copy and may adjust it. The four texts go back into the widgets
    // before the notice is handled, so the user sees the adjusted values even when OK is refused,
    // and EditUserFolders later reads them through boxes().
    const auto notice = DestUsers::CheckOK(b);
    m_ui->tOptionText1->setText(b.tOptionText1);
    m_ui->tOptionText2->setText(b.tOptionText2);
    m_ui->tDestinationFolder1->setText(b.tDestinationFolder1);
    m_ui->tDestinationFolder2->setText(b.tDestinationFolder2);
    if (notice) {
        showNotice(*notice);
        return;
    }
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

// Shows the present entries, saved or not, in the setup's own dialog.
void DlgDestDirDlgUsers::cmdTest_Click()
{
    InstDlgDestDirUsers preview(previewLook(), this);
    preview.sDirPath1 = m_ui->tDestinationFolder1->text();
    preview.sDirPath2 = m_ui->tDestinationFolder2->text();
    preview.fill(DestUsers::PreviewText(preview.look().windowsInstaller), boxes());
    // Locking is the reverse of the permission to change folders, and setFolderBoxes gets the
    // permission itself. The lock is set first because the next line derives its argument from it.
    preview.bLockedTextControls = !m_ui->cCanChangeFolders->isChecked();
    preview.setFolderBoxes(preview.look().whiteBackground, !preview.bLockedTextControls);
    preview.setPicture(mainForm().sDlgBitmapFilename);
    DialogSeam::showModal(preview);
}

// Open gets the main destination folder as well as the project data, as that folder is kept in the
// main form's state. Without OK nothing is written to the project.
void EditUserFolders(QWidget* owner)
{
    ProjectData& d = projectData();
    DlgDestDirDlgUsers dlg(owner);
    dlg.setBoxes(DestUsers::Open(d, mainForm().tDestinationDirectory));
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) DestUsers::ToProject(dlg.boxes(), d);
}

} // namespace ov::ui
