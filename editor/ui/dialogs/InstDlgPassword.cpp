/*
 * Builds the preview of the password box, whose text, field label and masking are set by the
 * caller.
 */
#include "editor/ui/dialogs/InstDlgPassword.h"

#include "ui_InstDlgPassword.h"

namespace ov::ui {

InstDlgPassword::InstDlgPassword(QWidget* parent) : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgPassword>())
{
    ui->setupUi(this);
    loadLayout(DialogBoxes::Preview::Password);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgPassword::~InstDlgPassword() = default;

void InstDlgPassword::setText(const QString& text) { ui->sText->setText(text); }

void InstDlgPassword::setField(const QString& label, bool masked)
{
    ui->labField->setText(label);
    // A later unmasked call leaves the style sheet in place, which has no effect because Normal
    // echo shows the characters themselves.
    ui->tField->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // The setup's masking character.
    if (masked) ui->tField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace ov::ui
