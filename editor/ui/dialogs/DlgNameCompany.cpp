#include "editor/ui/dialogs/DlgNameCompany.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/InstDlgNameCompany.h"
#include "editor/ui/project/DialogSeam.h"
#include "platform/Prefix.h"

#include "ui_DlgNameCompany.h"

#include <QKeyEvent>

namespace ov::ui {

namespace D = ::ov::DialogBoxes;

DlgNameCompany::DlgNameCompany(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgNameCompany>())
{
    ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    DialogBoxesCommands::installPictureProbe();
    D::bShowRegionAndZipInPreview = false;
    ui->cAskRegionAndZip->setEnabled(false);
    connect(ui->cExtendedInfo, &QCheckBox::clicked, this, &DlgNameCompany::UpdateRegionAndZipOption);
    connect(ui->cmdSelectBitmap, &QPushButton::clicked, this, &DlgNameCompany::cmdSelectBitmap_Click);
    connect(ui->cmdStdBitmap, &QPushButton::clicked, this, &DlgNameCompany::cmdStdBitmap_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgNameCompany::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgNameCompany::cmdCancel_Click);
    connect(ui->cmdTest, &QPushButton::clicked, this, &DlgNameCompany::cmdTest_Click);
}

DlgNameCompany::~DlgNameCompany() = default;

void DlgNameCompany::setFields(bool extended, bool regionAndZip, bool fromRegistry, const QString& bitmap)
{
    ui->cExtendedInfo->setChecked(extended);
    ui->cAskRegionAndZip->setChecked(regionAndZip);
    ui->cGetNameCompanyFromRegistry->setChecked(fromRegistry);
    ui->sBitmapFilename->setText(bitmap);
}

bool DlgNameCompany::extendedInfo() const { return ui->cExtendedInfo->isChecked(); }
bool DlgNameCompany::askRegionAndZip() const { return ui->cAskRegionAndZip->isChecked(); }
bool DlgNameCompany::fromRegistry() const { return ui->cGetNameCompanyFromRegistry->isChecked(); }
QString DlgNameCompany::bitmap() const { return ui->sBitmapFilename->text(); }

void DlgNameCompany::UpdateRegionAndZipOption()
{
    const bool enabled = D::isWindowsInstallerStyle() && ui->cExtendedInfo->isChecked();
    ui->cAskRegionAndZip->setEnabled(enabled);
    if (!enabled) ui->cAskRegionAndZip->setChecked(false);
}

void DlgNameCompany::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateRegionAndZipOption();
    ui->cExtendedInfo->setFocus();
}

void DlgNameCompany::cmdSelectBitmap_Click()
{
    QString label = ui->sBitmapFilename->text();
    if (D::AcceptChosenPicture(DialogBoxesCommands::ShowPictureOpenDialog(this), label))
        ui->sBitmapFilename->setText(label);
}

void DlgNameCompany::cmdStdBitmap_Click() { ui->sBitmapFilename->setText(mainForm().sDlgBitmapFilename); }

void DlgNameCompany::cmdOK_Click()
{
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgNameCompany::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

void DlgNameCompany::cmdTest_Click()
{
    D::bShowRegionAndZipInPreview = ui->cAskRegionAndZip->isChecked() && ui->cExtendedInfo->isChecked();
    InstDlgNameCompany preview(this);
    preview.showExtendedInfo(ui->cExtendedInfo->isChecked());
    if (ui->cGetNameCompanyFromRegistry->isChecked()) {
        QString owner, organisation;
        try {
            KORB2000::GetWindowsRegisteredOwner(owner, organisation);
        } catch (const BindingError&) {
        }
        preview.setNameAndCompany(owner, organisation);
    }
    const QString picture = ui->sBitmapFilename->text().isEmpty()
                                ? text::editorFolderOf(QStringLiteral("Res")) + QStringLiteral("\\SetupDef-1.bmp")
                                : ui->sBitmapFilename->text();
    preview.setPicture(picture);
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
