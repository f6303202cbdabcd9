/*
 * Edits two text values and, unlike a dialog that leaves storing to its caller, writes them to the
 * project in its own OK handler. The caller supplies the starting texts through setValues().
 */
#include "editor/ui/options/DlgRegionAndZip.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgRegionAndZip.h"

#include "editor/options/SetupVariables.h"

namespace ov::ui {

DlgRegionAndZip::DlgRegionAndZip(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgRegionAndZip>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // The texts reach the project before accept() ends the dialog, so they are already stored when
    // the caller continues.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        ::ov::DlgRegionAndZip::ToProject(m_ui->tUserRegion->text(), m_ui->tUserZipCode->text(), projectData());
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgRegionAndZip::reject);
}

DlgRegionAndZip::~DlgRegionAndZip() = default;

void DlgRegionAndZip::setValues(const QString& region, const QString& zipCode)
{
    m_ui->tUserRegion->setText(region);
    m_ui->tUserZipCode->setText(zipCode);
}

// Closing without OK clears the flag and leaves the project's values untouched.
void DlgRegionAndZip::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
