/*
 * Asks for one port number as text. The caller sets the text, shows the dialog and, when OKPressed
 * is true, reads the text back after OK has normalised it in the box itself.
 */
#include "editor/ui/builder/DlgFTPOptionsPort.h"

#include "ui_DlgFTPOptionsPort.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgFTPOptionsPort::DlgFTPOptionsPort(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgFTPOptionsPort>())
{
    m_ui->setupUi(this);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &DlgFTPOptionsPort::OKButton_Click);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &DlgFTPOptionsPort::CancelButton_Click);
    EditorFontHandling::ApplyEditorFont(*this);
}

DlgFTPOptionsPort::~DlgFTPOptionsPort() = default;

QString DlgFTPOptionsPort::port() const { return m_ui->tPort->text(); }

void DlgFTPOptionsPort::setPort(const QString& text) { m_ui->tPort->setText(text); }

void DlgFTPOptionsPort::OKButton_Click()
{
    OKPressed = true;
    const QString text = m_ui->tPort->text().trimmed();
    bool number = false;
    // " 8080 " becomes "8080"; "abc", an empty box and "3000000000", which overflows 32 bits, all
    // become "21".
    text.toInt(&number);
    // No range check: 0 or a negative number passes as typed.
    m_ui->tPort->setText(number ? text : QStringLiteral("21"));
    hide();
}

void DlgFTPOptionsPort::CancelButton_Click()
{
    OKPressed = false;
    hide();
}

// Closing by Escape or the title bar counts as Cancel.
void DlgFTPOptionsPort::reject()
{
    CancelButton_Click();
    QDialog::reject();
}

} // namespace ov::ui
