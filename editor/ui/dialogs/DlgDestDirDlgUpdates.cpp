#include "editor/ui/dialogs/DlgDestDirDlgUpdates.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/DlgDestDirAdvUpdate.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/project/DialogSeam.h"

#include "ui_DlgDestDirDlgUpdates.h"

namespace ov::ui {

DlgDestDirDlgUpdates::DlgDestDirDlgUpdates(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgDestDirDlgUpdates>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    ui->tUpdateReferenceFile->installEventFilter(this);
    connect(ui->cmdAdvUpdate, &QPushButton::clicked, this, &DlgDestDirDlgUpdates::cmdAdvUpdate_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDestDirDlgUpdates::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgDestDirDlgUpdates::~DlgDestDirDlgUpdates() = default;

void DlgDestDirDlgUpdates::setFields(bool handleUpdate, const QString& referenceFile)
{
    ui->cHandleUpdate->setChecked(handleUpdate);
    ui->tUpdateReferenceFile->setText(referenceFile);
}

bool DlgDestDirDlgUpdates::handleUpdate() const { return ui->cHandleUpdate->isChecked(); }
QString DlgDestDirDlgUpdates::referenceFile() const { return ui->tUpdateReferenceFile->text(); }

bool DlgDestDirDlgUpdates::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->tUpdateReferenceFile && event->type() == QEvent::FocusOut)
        ui->tUpdateReferenceFile->setText(
            ::ov::DlgDestDirDlgUpdates::ReferenceFileAfterLeaving(ui->tUpdateReferenceFile->text()));
    return QDialog::eventFilter(watched, event);
}

void DlgDestDirDlgUpdates::cmdAdvUpdate_Click()
{
    ProjectData& d = projectData();
    DlgDestDirAdvUpdate dlg(this);
    dlg.setFields(d.iAdvUpdateRegHKEYIndex, d.sAdvUpdateRegSubKey, d.sAdvUpdateRegValueName,
                  d.bAdvUpdateRegAlwaysUseUserDefKey);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    d.sAdvUpdateRegSubKey = dlg.subKey();
    d.sAdvUpdateRegValueName = dlg.valueName();
    d.iAdvUpdateRegHKEYIndex = ::ov::DlgDestDirAdvUpdate::RootAfterOK(dlg.rootIndex(), d.iAdvUpdateRegHKEYIndex);
    d.bAdvUpdateRegAlwaysUseUserDefKey = dlg.alwaysUseUserDefKey();
}

void DlgDestDirDlgUpdates::cmdOK_Click()
{
    if (const auto notice = ::ov::DlgDestDirDlgUpdates::CheckOK(ui->cHandleUpdate->isChecked(),
                                                                ui->tUpdateReferenceFile->text(), projectData())) {
        showNotice(*notice);
        return;
    }
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void EditUpdates(QWidget* owner)
{
    ProjectData& d = projectData();
    DlgDestDirDlgUpdates dlg(owner);
    dlg.setFields(d.bHandleUpdate, d.sUpdateReferenceFile);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    d.bHandleUpdate = dlg.handleUpdate();
    d.sUpdateReferenceFile = dlg.referenceFile();
}

} // namespace ov::ui
