#include "editor/ui/builder/DlgFTPOptionsPort.h"

#include "ui_DlgFTPOptionsPort.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgFTPOptionsPort::DlgFTPOptionsPort(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgFTPOptionsPort>())
{
    ui->setupUi(this);
    connect(ui->OKButton, &QPushButton::clicked, this, &DlgFTPOptionsPort::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &DlgFTPOptionsPort::CancelButton_Click);
    EditorFontHandling::ApplyEditorFont(*this);
}

DlgFTPOptionsPort::~DlgFTPOptionsPort() = default;

QString DlgFTPOptionsPort::port() const { return ui->tPort->text(); }

void DlgFTPOptionsPort::setPort(const QString& text) { ui->tPort->setText(text); }

void DlgFTPOptionsPort::OKButton_Click()
{
    OKPressed = true;
    const QString text = ui->tPort->text().trimmed();
    bool number = false;
    text.toInt(&number);
    // No range check: 0 or a negative number passes as typed.
    ui->tPort->setText(number ? text : QStringLiteral("21"));
    hide();
}

void DlgFTPOptionsPort::CancelButton_Click()
{
    OKPressed = false;
    hide();
}

void DlgFTPOptionsPort::reject()
{
    CancelButton_Click();
    QDialog::reject();
}

} // namespace ov::ui
