/*
 * Edits one set of FTP settings held in four text boxes and a port number. The caller passes
 * values in with load, shows the dialog, and checks OKPressed before reading them back with store.
 * The port has no box here: it lives in PortNumber and changes through a child dialog or through
 * the previous-settings callback.
 */
#include "editor/ui/builder/DlgFTPOptions.h"

#include "ui_DlgFTPOptions.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Text.h"
#include "editor/ui/builder/DlgFTPOptionsPort.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/Messages.h"

namespace ov::ui {

bool IsValidFtpServer(const QString& sServer)
{
    // "a.bc" fails with four characters and "a.bcd" passes; an empty name passes, so the server
    // can be left blank.
    return sServer.isEmpty() || (sServer.contains(QLatin1Char('.')) && sServer.size() >= 5);
}

DlgFTPOptions::DlgFTPOptions(QWidget* parent, PreviousSettings previous)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgFTPOptions>()), m_previous(std::move(previous))
{
    m_ui->setupUi(this);
    connect(m_ui->OKButton, &QPushButton::clicked, this, &DlgFTPOptions::OKButton_Click);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &DlgFTPOptions::CancelButton_Click);
    connect(m_ui->CmdPort, &QPushButton::clicked, this, &DlgFTPOptions::CmdPort_Click);
    connect(m_ui->CmdGetPreviousSettings, &QPushButton::clicked, this, &DlgFTPOptions::CmdGetPreviousSettings_Click);
    EditorFontHandling::ApplyEditorFont(*this);
}

DlgFTPOptions::~DlgFTPOptions() = default;

void DlgFTPOptions::load(const FtpFields& f)
{
    m_ui->tFtpServer->setText(f.server);
    m_ui->tFtpUsername->setText(f.username);
    m_ui->tFtpPassword->setText(f.password);
    m_ui->tFtpServerPath->setText(f.serverPath);
    PortNumber = f.port;
}

void DlgFTPOptions::store(FtpFields& f) const
{
    f = FtpFields{m_ui->tFtpServer->text(), m_ui->tFtpUsername->text(), m_ui->tFtpPassword->text(),
                  m_ui->tFtpServerPath->text(), PortNumber};
}

void DlgFTPOptions::OKButton_Click()
{
    // On a bad name the dialog stays open and OKPressed is left untouched, so the user can correct
    // the text.
    if (!IsValidFtpServer(m_ui->tFtpServer->text())) {
        orvane::platform::showMessage("Invalid domain name!", "Error", orvane::platform::MbOk | MbIconExclamation);
        m_ui->tFtpServer->setFocus();
        return;
    }
    OKPressed = true;
    hide();
}

void DlgFTPOptions::CancelButton_Click()
{
    OKPressed = false;
    hide();
}

// Escape and the title bar's close button arrive here, so OKPressed is cleared on those ways out
// too.
void DlgFTPOptions::reject()
{
    CancelButton_Click();
    QDialog::reject();
}

void DlgFTPOptions::CmdPort_Click()
{
    DlgFTPOptionsPort port(this);
    port.setPort(QString::number(PortNumber));
    DialogSeam::showModal(port);
    if (!port.OKPressed) return;
    bool number = false;
    const qint32 value = port.port().toInt(&number);
    // The port dialog has already turned text that is no number into 21; the same fallback is
    // repeated for a failed conversion here.
    PortNumber = number ? value : 21;
}

void DlgFTPOptions::CmdGetPreviousSettings_Click()
{
    // Without a callback the button does nothing.
    if (!m_previous) return;
    FtpFields fields;
    // The callback gets what is on screen now, unsaved edits included, so a field it leaves alone
    // comes back unchanged from load.
    store(fields);
    m_previous(fields);
    load(fields);
}

} // namespace ov::ui
