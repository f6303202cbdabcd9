/*
 * Builds the preview of the license box, with its title, license text and foot text supplied by
 * the caller.
 */
#include "editor/ui/dialogs/InstDlgLicenseInfo.h"

#include "ui_InstDlgLicenseInfo.h"

namespace ov::ui {

InstDlgLicenseInfo::InstDlgLicenseInfo(QWidget* parent)
    : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgLicenseInfo>())
{
    ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::LicenseInfo);
    setFocusButton(QString());
    // Both answers just close the preview with the same result, so the caller cannot tell Yes from
    // No.
    connect(ui->cmdYes, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdNo, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgLicenseInfo::~InstDlgLicenseInfo() = default;

void InstDlgLicenseInfo::setTexts(const QString& title, const QString& licenseText, const QString& footText)
{
    setWindowTitle(title);
    ui->tLicenseText->setPlainText(licenseText);
    ui->sFootText->setText(footText);
}

} // namespace ov::ui
