/*
 * Shows a text with one labelled input field and hands back what was typed, which masking leaves
 * unchanged.
 */
#include "setup-engine/dialogs/InstDlgPassword.h"

#include "ui_InstDlgPassword.h"

#include <utility>

namespace ov::ui {

InstDlgPassword::InstDlgPassword(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgPassword>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::Password);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgPassword::~InstDlgPassword() = default;

QString InstDlgPassword::typed() const { return m_ui->tField->text(); }

void InstDlgPassword::setText(const QString& text) { m_ui->sText->setText(text); }

void InstDlgPassword::setField(const QString& label, bool masked)
{
    // Replaces the label the base class took from the language texts.
    m_ui->labField->setText(label);
    // The echo mode changes the display alone; the style sheet below is not removed later, but has
    // no effect in Normal mode.
    m_ui->tField->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // The setup's masking character.
    if (masked) m_ui->tField->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace ov::ui
