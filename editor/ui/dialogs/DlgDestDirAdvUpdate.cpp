#include "editor/ui/dialogs/DlgDestDirAdvUpdate.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/options/ProgramGroupAndKeys.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/dialogs/EditorHelp.h"

#include "ui_DlgDestDirAdvUpdate.h"

namespace ov::ui {

DlgDestDirAdvUpdate::DlgDestDirAdvUpdate(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgDestDirAdvUpdate>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this);
    ui->PanelInfo->setAutoFillBackground(true);
    ui->ComboHKEY->clear();
    ui->ComboHKEY->addItems(::ov::DlgUninstallRegKey::RootNames());
    setFields(projectData().iAdvUpdateRegHKEYIndex, QString(), QString(), false);
    EditorHelp::connectOkCancel(*this, ui->cmdOK, ui->cmdCancel, OKPressed, true);
}

DlgDestDirAdvUpdate::~DlgDestDirAdvUpdate() = default;

void DlgDestDirAdvUpdate::setFields(qint16 rootIndex, const QString& subKey, const QString& valueName, bool always)
{
    ui->ComboHKEY->setCurrentIndex(::ov::DlgDestDirAdvUpdate::RootSelection(rootIndex));
    ui->tSubKey->setText(subKey);
    ui->tValueName->setText(valueName);
    ui->cAlwaysUseUserDefKey->setChecked(always);
}

int DlgDestDirAdvUpdate::rootIndex() const { return ui->ComboHKEY->currentIndex(); }
QString DlgDestDirAdvUpdate::subKey() const { return ui->tSubKey->text(); }
QString DlgDestDirAdvUpdate::valueName() const { return ui->tValueName->text(); }
bool DlgDestDirAdvUpdate::alwaysUseUserDefKey() const { return ui->cAlwaysUseUserDefKey->isChecked(); }

} // namespace ov::ui
