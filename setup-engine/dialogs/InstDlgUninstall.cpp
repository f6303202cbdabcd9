/*
 * Builds the uninstall box from its form, applies the Uninstall layout and names cmdUninstall as
 * the focus button. The form is set up first because the later steps and setTexts reach its
 * controls through m_ui. cmdClose rejects the dialog.
 */
#include "setup-engine/dialogs/InstDlgUninstall.h"

#include "ui_InstDlgUninstall.h"

#include <utility>

namespace ov::ui {

InstDlgUninstall::InstDlgUninstall(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgUninstall>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::Uninstall);
    setFocusButton(QStringLiteral("cmdUninstall"));
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgUninstall::~InstDlgUninstall() = default;

void InstDlgUninstall::setTexts(const QString& caption, const QString& appName, const QString& text)
{
    setWindowTitle(caption);
    m_ui->labAppName->setText(appName);
    m_ui->sText->setText(text);
}

} // namespace ov::ui
