/*
 * Asks for name and company, with optional rows for further details. The constructor hides the
 * region and zip controls and brings them back for the Windows Installer style when the preview
 * flag asks for it. showExtendedInfo governs the other four rows and leaves region and zip alone.
 */
#include "setup-engine/dialogs/InstDlgNameCompany.h"

#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/PreviewData.h"

#include "ui_InstDlgNameCompany.h"

#include <utility>

namespace ov::ui {

InstDlgNameCompany::InstDlgNameCompany(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgNameCompany>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->labRegion), static_cast<QWidget*>(m_ui->labZip),
                       static_cast<QWidget*>(m_ui->tRegion), static_cast<QWidget*>(m_ui->tZip)})
        w->hide();
    loadLayout(DialogBoxes::Preview::NameCompany);
    // The parameter look has been moved from and hides the accessor, hence this->. Both conditions
    // are needed: in the own style the flag alone leaves the four controls hidden.
    if (this->look().windowsInstaller && DialogBoxes::bShowRegionAndZipInPreview) {
        // The dialog is not on screen yet; show clears the hidden mark here, and the controls
        // appear together with the dialog.
        for (QWidget* w : {static_cast<QWidget*>(m_ui->labRegion), static_cast<QWidget*>(m_ui->labZip),
                           static_cast<QWidget*>(m_ui->tRegion), static_cast<QWidget*>(m_ui->tZip)})
            w->show();
    }
    // This preview leaves the focus where it is.
    setFocusButton(QStringLiteral("-"));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgNameCompany::~InstDlgNameCompany() = default;

void InstDlgNameCompany::showExtendedInfo(bool extended)
{
    for (QWidget* w : {static_cast<QWidget*>(m_ui->labText3), static_cast<QWidget*>(m_ui->Text3),
                       static_cast<QWidget*>(m_ui->labText4), static_cast<QWidget*>(m_ui->Text4),
                       static_cast<QWidget*>(m_ui->labText5), static_cast<QWidget*>(m_ui->Text5),
                       static_cast<QWidget*>(m_ui->labText6), static_cast<QWidget*>(m_ui->Text6)})
        w->setVisible(extended);
}

QString InstDlgNameCompany::name() const { return m_ui->Text1->text(); }
QString InstDlgNameCompany::company() const { return m_ui->Text2->text(); }

void InstDlgNameCompany::setNameAndCompany(const QString& name, const QString& company)
{
    m_ui->Text1->setText(name);
    m_ui->Text2->setText(company);
}

} // namespace ov::ui
