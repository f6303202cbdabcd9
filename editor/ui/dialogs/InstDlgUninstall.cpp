/*
 * Builds the preview of the uninstall box, with caption, program name and text supplied by the
 * caller.
 */
#include "editor/ui/dialogs/InstDlgUninstall.h"

#include "ui_InstDlgUninstall.h"

namespace ov::ui {

InstDlgUninstall::InstDlgUninstall(QWidget* parent) : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgUninstall>())
{
    ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::Uninstall);
    // Names the uninstall button as the one for the focus, although cmdClose is what closes the
    // preview.
    setFocusButton(QStringLiteral("cmdUninstall"));
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgUninstall::~InstDlgUninstall() = default;

void InstDlgUninstall::setTexts(const QString& caption, const QString& appName, const QString& text)
{
    setWindowTitle(caption);
    ui->labAppName->setText(appName);
    ui->sText->setText(text);
}

} // namespace ov::ui
