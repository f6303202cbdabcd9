/*
 * Shows the message once more and, on Send, runs the sending window and takes over its result. The
 * caller sets account, message and shortening choice after construction and before showing the
 * window. Afterwards it looks at bCancelPressed first, and at the error code and status only if
 * that is false.
 */
#include "editor/ui/shell/DlgSendMessageToTwitter_Confirm.h"

#include "ui_DlgSendMessageToTwitter_Confirm.h"

#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/shell/DlgSendMessageToTwitter_Sending.h"

namespace ov::ui {

DlgSendMessageToTwitter_Confirm::DlgSendMessageToTwitter_Confirm(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSendMessageToTwitter_Confirm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    connect(m_ui->CmdSendMessage, &QPushButton::clicked, this, &DlgSendMessageToTwitter_Confirm::CmdSendMessage_Click);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &DlgSendMessageToTwitter_Confirm::reject);
    nErrorCode = 0;
    sTwitterStatus.clear();
    bCancelPressed = false;
}

DlgSendMessageToTwitter_Confirm::~DlgSendMessageToTwitter_Confirm() = default;

void DlgSendMessageToTwitter_Confirm::setMessage(const QString& message)
{
    m_ui->tTwitterMessage->setPlainText(message);
}
QString DlgSendMessageToTwitter_Confirm::message() const { return m_ui->tTwitterMessage->toPlainText(); }

void DlgSendMessageToTwitter_Confirm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The user name is assigned after the constructor has run, so the text naming the account can
    // only be put together here.
    m_ui->labInfo->setText(
        QStringLiteral("Press the 'Send Message' button below to send the message (tweet) below to your Twitter "
                       "account. The message will be sent to the '%1' acount")
            .arg(sTwitterMessage_Username));
    m_ui->CmdSendMessage->setFocus();
}

void DlgSendMessageToTwitter_Confirm::CmdSendMessage_Click()
{
    // An empty message or account makes the button do nothing, and the window stays open. The
    // message is read from the box itself, so what is posted is what the box shows.
    if (message().isEmpty() || sTwitterMessage_Username.isEmpty() || sTwitterMessage_Password.isEmpty()) return;
    DlgSendMessageToTwitter_Sending sending(this);
    sending.sTwitterMessage_Original = message();
    sending.bShortenURLs = bShortenURLs;
    sending.sTwitterMessage_Username = sTwitterMessage_Username;
    sending.sTwitterMessage_Password = sTwitterMessage_Password;
    DialogSeam::showModal(sending);
    if (sending.bCancelled) {
        // Closed before the post started: as the confirmation's Cancel.
        bCancelPressed = true;
        QDialog::reject();
        return;
    }
    // Failures are accepted too: the code travels to the message window, which decides what to
    // show.
    nErrorCode = sending.nErrorCode;
    sTwitterStatus = sending.sTwitterStatus;
    accept();
}

// Cancel, Escape and the close box all end here, so each of them counts as a cancel for the
// caller.
void DlgSendMessageToTwitter_Confirm::reject()
{
    bCancelPressed = true;
    QDialog::reject();
}

} // namespace ov::ui
