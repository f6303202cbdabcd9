/*
 * Shows licence text with a footer and two buttons that both close the box.
 */
#include "setup-engine/dialogs/InstDlgLicenseInfo.h"

#include "ui_InstDlgLicenseInfo.h"

#include <utility>

namespace ov::ui {

InstDlgLicenseInfo::InstDlgLicenseInfo(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgLicenseInfo>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::LicenseInfo);
    setFocusButton(QString());
    // Both answers end in reject, so the dialog's result cannot tell them apart; a caller must
    // watch the buttons themselves.
    connect(m_ui->cmdYes, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->cmdNo, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgLicenseInfo::~InstDlgLicenseInfo() = default;

void InstDlgLicenseInfo::setTexts(const QString& title, const QString& licenseText, const QString& footText)
{
    setWindowTitle(title);
    // Set as plain text, so markup in the licence appears as typed.
    m_ui->tLicenseText->setPlainText(licenseText);
    m_ui->sFootText->setText(footText);
}

} // namespace ov::ui
