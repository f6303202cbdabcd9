/*
 * Edits the update handling switch and its reference file, and leads to the registry settings
 * behind it. EditUpdates fills the dialog and copies the two fields back after OK, while
 * cmdOK_Click decides whether OK is accepted at all. The registry settings follow a path of their
 * own: they go into the project when the inner dialog is confirmed, so cancelling this dialog does
 * not take them back.
 */
#include "editor/ui/dialogs/DlgDestDirDlgUpdates.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/ProjectDialogsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/DlgDestDirAdvUpdate.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/project/DialogSeam.h"

#include "ui_DlgDestDirDlgUpdates.h"

namespace ov::ui {

DlgDestDirDlgUpdates::DlgDestDirDlgUpdates(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgDestDirDlgUpdates>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    m_ui->tUpdateReferenceFile->installEventFilter(this);
    connect(m_ui->cmdAdvUpdate, &QPushButton::clicked, this, &DlgDestDirDlgUpdates::cmdAdvUpdate_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDestDirDlgUpdates::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgDestDirDlgUpdates::~DlgDestDirDlgUpdates() = default;

void DlgDestDirDlgUpdates::setFields(bool handleUpdate, const QString& referenceFile)
{
    m_ui->cHandleUpdate->setChecked(handleUpdate);
    m_ui->tUpdateReferenceFile->setText(referenceFile);
}

bool DlgDestDirDlgUpdates::handleUpdate() const { return m_ui->cHandleUpdate->isChecked(); }
QString DlgDestDirDlgUpdates::referenceFile() const { return m_ui->tUpdateReferenceFile->text(); }

// Leaving the reference file box replaces its text with the core's adjusted form. The event is
// passed on afterwards, because the line edit needs its own focus handling too.
bool DlgDestDirDlgUpdates::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->tUpdateReferenceFile && event->type() == QEvent::FocusOut)
        m_ui->tUpdateReferenceFile->setText(
            ::ov::DlgDestDirDlgUpdates::ReferenceFileAfterLeaving(m_ui->tUpdateReferenceFile->text()));
    return QDialog::eventFilter(watched, event);
}

void DlgDestDirDlgUpdates::cmdAdvUpdate_Click()
{
    ProjectDialogsData& d = dialogsData();
    DlgDestDirAdvUpdate dlg(this);
    dlg.setFields(d.iAdvUpdateRegHKEYIndex, d.sAdvUpdateRegSubKey, d.sAdvUpdateRegValueName,
                  d.bAdvUpdateRegAlwaysUseUserDefKey);
    DialogSeam::showModal(dlg);
    // Cancel in the inner dialog leaves all four registry settings unchanged.
    if (!dlg.OKPressed) return;
    d.sAdvUpdateRegSubKey = dlg.subKey();
    d.sAdvUpdateRegValueName = dlg.valueName();
    // The selection can be -1 when no root is chosen, so the core also gets the stored index to
    // settle on the new value.
    d.iAdvUpdateRegHKEYIndex = ::ov::DlgDestDirAdvUpdate::RootAfterOK(dlg.rootIndex(), d.iAdvUpdateRegHKEYIndex);
    d.bAdvUpdateRegAlwaysUseUserDefKey = dlg.alwaysUseUserDefKey();
}

void DlgDestDirDlgUpdates::cmdOK_Click()
{
    // The check also receives the project data, which by now holds any registry settings confirmed
    // in the inner dialog. A notice keeps this dialog open with its entries intact.
    if (const auto notice = ::ov::DlgDestDirDlgUpdates::CheckOK(m_ui->cHandleUpdate->isChecked(),
                                                                m_ui->tUpdateReferenceFile->text(), dialogsData())) {
        showNotice(*notice);
        return;
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

// The fields are read after the window has closed, while the dialog object still exists, and are
// stored together or not at all.
void EditUpdates(QWidget* owner)
{
    ProjectDialogsData& d = dialogsData();
    DlgDestDirDlgUpdates dlg(owner);
    dlg.setFields(d.bHandleUpdate, d.sUpdateReferenceFile);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    d.bHandleUpdate = dlg.handleUpdate();
    d.sUpdateReferenceFile = dlg.referenceFile();
}

} // namespace ov::ui
