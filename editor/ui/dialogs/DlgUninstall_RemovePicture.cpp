/*
 * Asks which of two pictures should replace the current one; the caller presets the choice, runs
 * the dialog and reads the choice if OKPressed is set.
 */
#include "editor/ui/dialogs/DlgUninstall_RemovePicture.h"

#include "ui_DlgUninstall_RemovePicture.h"

namespace ov::ui {

DlgUninstall_RemovePicture::DlgUninstall_RemovePicture(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgUninstall_RemovePicture>())
{
    m_ui->setupUi(this); // keeps its designed font
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgUninstall_RemovePicture::~DlgUninstall_RemovePicture() = default;

// Only the chosen button is checked and the other is not cleared, which relies on the two
// excluding each other.
void DlgUninstall_RemovePicture::setClassicSelected(bool classic)
{
    (classic ? m_ui->oClassicUninstallPicture : m_ui->oSetupStandardPicture)->setChecked(true);
}

bool DlgUninstall_RemovePicture::classicSelected() const { return m_ui->oClassicUninstallPicture->isChecked(); }

} // namespace ov::ui
