#include "editor/ui/dialogs/DlgPassword.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/dialogs/EditorHelp.h"
#include "editor/ui/dialogs/PreviewLook.h"
#include "editor/ui/dialogs/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "setup-engine/dialogs/InstDlgPassword.h"

#include "ui_DlgPassword.h"

#include <QKeyEvent>

namespace ov::ui {

DlgPassword::DlgPassword(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgPassword>())
{
    m_ui->setupUi(this);
    EditorHelp::setUpFixedDialog(*this, HelpContextID);
    // The text is stored as one line, so the box holds one: a typed or pasted line break
    // becomes a blank and the box never shows what a save would drop.
    connect(m_ui->tDialogText, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_ui->tDialogText->toPlainText();
        const QString line = ::ov::DlgPassword::OneLine(text);
        if (line == text) return;
        QTextCursor cursor = m_ui->tDialogText->textCursor();
        const int at = cursor.position();
        m_ui->tDialogText->setPlainText(line);
        cursor = m_ui->tDialogText->textCursor();
        cursor.setPosition(std::min(at, int(line.size())));
        m_ui->tDialogText->setTextCursor(cursor);
    });
    // As much as a project file gives back.
    TextBoxes::limitTyping(*m_ui->tDialogText, DialogBoxes::PasswordMax);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgPassword::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgPassword::cmdCancel_Click);
    connect(m_ui->cmdTest, &QPushButton::clicked, this, &DlgPassword::cmdTest_Click);
}

DlgPassword::~DlgPassword() = default;

void DlgPassword::setFields(const QString& dialogText, const QString& password)
{
    m_ui->tDialogText->setPlainText(::ov::DlgPassword::OneLine(dialogText));
    m_ui->tPassword->setText(password);
}

QString DlgPassword::dialogText() const { return m_ui->tDialogText->toPlainText(); }
QString DlgPassword::password() const { return m_ui->tPassword->text(); }

void DlgPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ui->tDialogText->setFocus();
}

void DlgPassword::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgPassword::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

void DlgPassword::cmdTest_Click()
{
    InstDlgPassword preview(previewLook(), this);
    preview.setField(QStringLiteral("&Password:"), true);
    preview.setText(m_ui->tDialogText->toPlainText());
    // A picture that cannot be loaded leaves the area empty.
    preview.setPicture(mainForm().sDlgBitmapFilename);
    DialogSeam::showModal(preview);
}

} // namespace ov::ui
