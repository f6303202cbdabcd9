/*
 * Edits which details the registration dialog box asks for, where name and company come from, and
 * its picture. The caller fills the fields before showing the dialog, because the show event then
 * brings the region and zip box into line with the dialog style and the extended box. OK marks the
 * project as changed, and the test button builds a preview from the current boxes.
 */
#include "editor/ui/dialogs/DlgNameCompany.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/project/DialogSeam.h"
#include "platform/Prefix.h"
#include "setup-engine/dialogs/InstDlgNameCompany.h"

#include "ui_DlgNameCompany.h"

#include <QKeyEvent>

namespace ov::ui {

namespace D = ::ov::DialogBoxes;

DlgNameCompany::DlgNameCompany(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgNameCompany>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    DialogBoxesCommands::installPictureProbe();
    // This flag is shared and outlives the dialog, so a value left by an earlier preview is
    // cleared here.
    D::bShowRegionAndZipInPreview = false;
    m_ui->cAskRegionAndZip->setEnabled(false);
    // clicked() fires for the user's clicks but not for setChecked(), so setFields() does not
    // trigger the update; showEvent() makes up for that.
    connect(m_ui->cExtendedInfo, &QCheckBox::clicked, this, &DlgNameCompany::UpdateRegionAndZipOption);
    connect(m_ui->cmdSelectBitmap, &QPushButton::clicked, this, &DlgNameCompany::cmdSelectBitmap_Click);
    connect(m_ui->cmdStdBitmap, &QPushButton::clicked, this, &DlgNameCompany::cmdStdBitmap_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgNameCompany::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgNameCompany::cmdCancel_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgNameCompany::cmdTest_Click);
}

DlgNameCompany::~DlgNameCompany() = default;

void DlgNameCompany::setFields(bool extended, bool regionAndZip, bool fromRegistry, const QString& bitmap)
{
    m_ui->cExtendedInfo->setChecked(extended);
    m_ui->cAskRegionAndZip->setChecked(regionAndZip);
    m_ui->cGetNameCompanyFromRegistry->setChecked(fromRegistry);
    m_ui->sBitmapFilename->setText(bitmap);
}

bool DlgNameCompany::extendedInfo() const { return m_ui->cExtendedInfo->isChecked(); }
bool DlgNameCompany::askRegionAndZip() const { return m_ui->cAskRegionAndZip->isChecked(); }
bool DlgNameCompany::fromRegistry() const { return m_ui->cGetNameCompanyFromRegistry->isChecked(); }
QString DlgNameCompany::bitmap() const { return m_ui->sBitmapFilename->text(); }

void DlgNameCompany::UpdateRegionAndZipOption()
{
    // Both conditions are needed. With the extended box ticked but another dialog style chosen,
    // enabled is false, so the region and zip box is greyed and its tick removed.
    const bool enabled = mainForm().oDlgStyleWindowsInstaller && m_ui->cExtendedInfo->isChecked();
    m_ui->cAskRegionAndZip->setEnabled(enabled);
    // The tick is dropped, not just hidden: ticking the extended box again enables the option but
    // leaves it unticked.
    if (!enabled) m_ui->cAskRegionAndZip->setChecked(false);
}

void DlgNameCompany::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateRegionAndZipOption();
    m_ui->cExtendedInfo->setFocus();
}

void DlgNameCompany::cmdSelectBitmap_Click()
{
    QString label = m_ui->sBitmapFilename->text();
    if (D::AcceptChosenPicture(DialogBoxesCommands::ShowPictureOpenDialog(this), label))
        m_ui->sBitmapFilename->setText(label);
}

void DlgNameCompany::cmdStdBitmap_Click() { m_ui->sBitmapFilename->setText(mainForm().sDlgBitmapFilename); }

void DlgNameCompany::cmdOK_Click()
{
    stateData().bProjectChanged = true;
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
    // Set before the preview is constructed, so it is already in place when the preview starts up.
    D::bShowRegionAndZipInPreview = m_ui->cAskRegionAndZip->isChecked() && m_ui->cExtendedInfo->isChecked();
    InstDlgNameCompany preview(previewLook(), this);
    preview.showExtendedInfo(m_ui->cExtendedInfo->isChecked());
    if (m_ui->cGetNameCompanyFromRegistry->isChecked()) {
        QString owner, organisation;
        try {
            // If the call fails, the error is swallowed and the preview still opens, with the two
            // strings as they stand.
            KORB2000::GetWindowsRegisteredOwner(owner, organisation);
        } catch (const BindingError&) {
        }
        preview.setNameAndCompany(owner, organisation);
    }
    // An empty name means the default picture from the editor's Res folder. This fallback serves
    // the preview; the field itself stays empty.
    const QString picture = m_ui->sBitmapFilename->text().isEmpty()
                                ? text::editorFolderOf(QStringLiteral("Res")) + QStringLiteral("\\SetupDef-1.bmp")
                                : m_ui->sBitmapFilename->text();
    preview.setPicture(picture);
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
